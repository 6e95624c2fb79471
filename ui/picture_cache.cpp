/*
 * Keeps drawn pictures as raw-pixel files named from the picture and its size, and hands them out
 * in place of drawing again. CachedPicture first asks the cache through find, which accepts a file
 * only if its header, key, size and checksum all match. On a miss it draws the picture, returns it
 * at once and queues it in the one application-owned keeper. The keeper writes its queue on a pool
 * thread through keep once some window has been exposed. UsePictureCache swaps the cache, dropping
 * whatever was still queued for the old one.
 */
#include "ui/picture_cache.h"

#include "ui/pictures.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QResource>
#include <QSaveFile>
#include <QThreadPool>
#include <QTimer>
#include <QWindow>

#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace arkvel::ui {
namespace {

// Raw pixels behind a small header: reading them is one read into the
// image, with no decoding. The files stay on the machine that wrote them,
// so the numbers are in its own byte order.
constexpr char kMagic[8] = {'A', 'R', 'K', 'P', 'I', 'C', '0', '1'};
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
constexpr int kKeySize = 32;

// Eight bytes of magic, the 32-byte key, two 32-bit sides and a 64-bit checksum come to 56 bytes
// with no padding, so the struct is read and written as it lies.
struct Header {
    char magic[8];
    unsigned char key[kKeySize];
    std::uint32_t width;
    std::uint32_t height;
    std::uint64_t checksum;
};
static_assert(sizeof(Header) == 56);

// A checksum of the pixels, word by word. Every step maps the running sum
// one to one, so a change to any single word always changes the result.
std::uint64_t Checksum(const uchar* bytes, qsizetype size) {
    // The size is mixed into the start, so pixel data that differ only by trailing zero bytes
    // still give different sums.
    std::uint64_t sum = 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(size);
    qsizetype at = 0;
    const auto mix = [&sum](std::uint64_t word) {
        sum = (sum ^ word) * 0x100000001B3ull;
        sum ^= sum >> 29;
    };
    for (; at + 8 <= size; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + at, 8);
        mix(word);
    }
    // The tail shorter than a word goes into a zeroed word: for 13 bytes, one full word and then 5
    // bytes padded with 3 zeros.
    if (at < size) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + at, static_cast<std::size_t>(size - at));
        mix(word);
    }
    return sum;
}

// Only ASCII letters, digits and underscores pass, so a name can never bring a separator or ".."
// into the cache file's path.
bool PlainName(const QString& name) {
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_'))
            return false;
    }
    return true;
}

} // namespace

PictureCache::PictureCache(QString folder, const QByteArray& environment)
    : folder_(std::move(folder)), environment_(QCryptographicHash::hash(environment, QCryptographicHash::Sha256)) {}

QString PictureCache::fileFor(const QString& name, const QSize& pixels) const {
    if (folder_.isEmpty() || !PlainName(name) || pixels.isEmpty())
        return {};
    // For folder "/c", name "info" and 32x32 this gives "/c/info-32x32.pixels".
    return QStringLiteral("%1/%2-%3x%4.pixels").arg(folder_, name).arg(pixels.width()).arg(pixels.height());
}

QByteArray PictureCache::key(const QString& name, const QSize& pixels) const {
    // The picture's source as it lies in the program, whatever its packing.
    const QResource source(PictureFile(name));
    // A picture the program does not hold gives an empty key, which find and keep both refuse
    // because it is not kKeySize long.
    if (!source.isValid() || source.data() == nullptr)
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Environment digest, name, compression, size and source bytes all go in, so a change to any
    // of them makes an older file's key differ and the file unused.
    hash.addData(environment_);
    hash.addData(name.toUtf8());
    const std::int32_t numbers[] = {static_cast<std::int32_t>(source.compressionAlgorithm()), pixels.width(),
                                    pixels.height()};
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(numbers), sizeof numbers));
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(source.data()), source.size()));
    return hash.result();
}

QImage PictureCache::find(const QString& name, const QSize& pixels) const {
    const QString path = fileFor(name, pixels);
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    Header header;
    if (file.read(reinterpret_cast<char*>(&header), sizeof header) != static_cast<qint64>(sizeof header))
        return {};
    const QByteArray wanted = key(name, pixels);
    // The key is checked before any pixels are read, so a file of another drawing costs only its
    // header.
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || wanted.size() != kKeySize ||
        std::memcmp(header.key, wanted.constData(), kKeySize) != 0)
        return {};
    // Drawn to fit: never larger than asked.
    const QSize drawn(static_cast<int>(header.width), static_cast<int>(header.height));
    if (header.width > static_cast<std::uint32_t>(pixels.width()) ||
        header.height > static_cast<std::uint32_t>(pixels.height()) || drawn.isEmpty())
        return {};
    // Each pixel is 4 bytes in kFormat: for a 64x48 drawing asked at 64x64 that is 12288 bytes, so
    // the file must be exactly 12344 bytes.
    const qint64 bytes = qint64(drawn.width()) * drawn.height() * 4;
    if (file.size() != static_cast<qint64>(sizeof header) + bytes)
        return {};
    QImage image(drawn, kFormat);
    // The image's own size is checked too, so the read can never write past its buffer.
    if (image.sizeInBytes() != bytes || file.read(reinterpret_cast<char*>(image.bits()), bytes) != bytes ||
        Checksum(image.constBits(), bytes) != header.checksum)
        return {};
    return image;
}

bool PictureCache::keep(const QString& name, const QSize& pixels, const QImage& drawing) const {
    const QString path = fileFor(name, pixels);
    const QByteArray wanted = path.isEmpty() ? QByteArray() : key(name, pixels);
    if (wanted.size() != kKeySize || drawing.isNull())
        return false;
    // Converted to the format find makes its image in, so the bytes written are the bytes find
    // reads back.
    const QImage image = drawing.convertToFormat(kFormat);
    const qint64 bytes = qint64(image.width()) * image.height() * 4;
    if (image.sizeInBytes() != bytes || !QDir().mkpath(folder_))
        return false;
    Header header;
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    std::memcpy(header.key, wanted.constData(), kKeySize);
    header.width = static_cast<std::uint32_t>(image.width());
    header.height = static_cast<std::uint32_t>(image.height());
    header.checksum = Checksum(image.constBits(), bytes);
    // QSaveFile writes beside the target and replaces it only on commit, so a failed write leaves
    // any older file whole.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(&header), sizeof header) == static_cast<qint64>(sizeof header) &&
           file.write(reinterpret_cast<const char*>(image.constBits()), bytes) == bytes && file.commit();
}

namespace {

struct Drawing {
    QString name;
    QSize pixels;
    QImage image;
};

// Drawings made at the start are kept only after a window has been
// exposed, and so painted: writing them must not hold up the first paint.
class KeepAfterExpose : public QObject {
public:
    using QObject::QObject;

    std::optional<PictureCache> cache;
    std::vector<Drawing> waiting;

    // A drawing whose file is already queued is dropped, so each file is written at most once per
    // batch.
    void add(Drawing drawing) {
        const QString file = cache->fileFor(drawing.name, drawing.pixels);
        for (const Drawing& other : waiting)
            if (cache->fileFor(other.name, other.pixels) == file)
                return;
        waiting.push_back(std::move(drawing));
        // Installed on the application, so it sees the first Expose of any window.
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched->isWindowType() && static_cast<QWindow*>(watched)->isExposed()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // After the exposed window has painted.
            QTimer::singleShot(0, this, [this] { keepWaiting(); });
        }
        // Always false: the keeper only watches and lets every event reach its window.
        return false;
    }

private:
    void keepWaiting() {
        if (!cache || waiting.empty())
            return;
        // The task gets its own copy of the cache and takes the whole queue, so a later
        // UsePictureCache or new add does not touch what it writes.
        QThreadPool::globalInstance()->start([cache = *cache, drawings = std::exchange(waiting, {})] {
            for (const Drawing& drawing : drawings)
                cache.keep(drawing.name, drawing.pixels, drawing.image);
        });
    }
};

// Made with the application, which owns it; used on its thread only.
QPointer<KeepAfterExpose>& Keeper() {
    // The QPointer is cleared when the application deletes the keeper, and stays null before there
    // is an application, so callers then get no cache.
    static QPointer<KeepAfterExpose> keeper;
    if (!keeper && QCoreApplication::instance() != nullptr)
        keeper = new KeepAfterExpose(QCoreApplication::instance());
    return keeper;
}

} // namespace

void UsePictureCache(const QString& folder, const QByteArray& environment) {
    KeepAfterExpose* keeper = Keeper();
    if (keeper == nullptr)
        return;
    // Queued drawings are dropped with the old cache, so none lands in a folder it was not meant
    // for.
    keeper->waiting.clear();
    keeper->cache.reset();
    if (!folder.isEmpty())
        keeper->cache.emplace(folder, environment);
}

QImage CachedPicture(const QString& name, const QSize& pixels) {
    KeepAfterExpose* keeper = Keeper();
    // Null when there is no application or no cache, and the picture is then only drawn.
    const PictureCache* cache = keeper != nullptr && keeper->cache ? &*keeper->cache : nullptr;
    if (cache != nullptr) {
        QImage kept = cache->find(name, pixels);
        if (!kept.isNull())
            return kept;
    }
    QImage drawn = DrawPicture(name, pixels);
    // The drawn image is returned at once; keeping it waits for an exposed window.
    if (cache != nullptr && !drawn.isNull() && !cache->fileFor(name, pixels).isEmpty())
        keeper->add({name, pixels, drawn});
    return drawn;
}

} // namespace arkvel::ui
