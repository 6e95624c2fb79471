#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>
#include <future>
#include <memory>

namespace arkvel::ui {

// A picture being drawn on the drawing thread while the window that shows
// it is made and shown. There is one such thread, so that the pictures take
// no more than the core the window does not use, and it draws in the order
// asked.
class PictureDrawing {
public:
    PictureDrawing() = default;
    // Starts drawing the named picture as DrawPicture does.
    PictureDrawing(const QString& name, const QSize& pixels, Qt::AspectRatioMode mode);
    PictureDrawing(PictureDrawing&&) = default;
    // The drawing replaced is skipped if not begun yet; this one's end
    // covers it, as the thread draws in order.
    PictureDrawing& operator=(PictureDrawing&& other) noexcept;
    // Waits until the thread is past this drawing (skipped if not begun), so
    // that none runs after the application has ended.
    ~PictureDrawing();

    bool pending() const { return result_.valid(); }
    // The drawing, waited for if the thread is still at it; once only.
    QImage take();

private:
    std::shared_ptr<std::atomic<bool>> wanted_;
    std::future<QImage> result_;
};

} // namespace arkvel::ui
