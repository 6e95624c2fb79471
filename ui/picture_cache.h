#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace arkvel::ui {

// Pictures drawn at a size, kept on disk so that a later start reads their
// pixels instead of drawing them again, as desktops keep icon caches. A
// file holds one drawing, its key and a checksum of its pixels; a file that
// is short, damaged, of another size or of another drawing is not used.
class PictureCache {
public:
    // folder: the cache's own folder, made when the first drawing is kept.
    // environment: whatever besides the picture's source and size changes
    // its pixels (the toolkit, the program, the system's fonts).
    PictureCache(QString folder, const QByteArray& environment);

    // The named picture as kept for pixels, or a null image.
    QImage find(const QString& name, const QSize& pixels) const;
    // Keeps a drawing made for pixels. The file is replaced whole or not at
    // all; false when it cannot be written.
    bool keep(const QString& name, const QSize& pixels, const QImage& drawing) const;
    // The file that keeps the named picture drawn for pixels; empty for a
    // name that is not a plain file name.
    QString fileFor(const QString& name, const QSize& pixels) const;

private:
    QByteArray key(const QString& name, const QSize& pixels) const;

    QString folder_;
    QByteArray environment_; // a digest
};

// Gives the program's pictures a cache. Without one they are drawn each time.
void UsePictureCache(const QString& folder, const QByteArray& environment);

// The named picture drawn to fit pixels (as DrawPicture draws it): read from
// the program's cache, or drawn and kept there once a window has been
// shown, on a thread of its own, so that the start does not wait for it.
QImage CachedPicture(const QString& name, const QSize& pixels);

} // namespace arkvel::ui
