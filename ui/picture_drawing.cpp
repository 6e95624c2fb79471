/*
 * Draws pictures on one shared single-thread pool, handing each result over through a future. Each
 * PictureDrawing also holds a flag the task reads when it starts. It draws only while the flag is
 * still set, so a drawing that is replaced or destroyed first is skipped.
 */
#include "ui/picture_drawing.h"

#include "ui/pictures.h"

#include <QThreadPool>

#include <utility>

namespace arkvel::ui {
namespace {

QThreadPool& Drawer() {
    static QThreadPool pool;
    // The static lambda runs once, limiting the pool to one thread, so drawings are made in the
    // order started.
    static const bool once = [] {
        pool.setMaxThreadCount(1);
        return true;
    }();
    static_cast<void>(once);
    return pool;
}

} // namespace

PictureDrawing::PictureDrawing(const QString& name, const QSize& pixels, Qt::AspectRatioMode mode)
    : wanted_(std::make_shared<std::atomic<bool>>(true)) {
    auto result = std::make_shared<std::promise<QImage>>();
    result_ = result->get_future();
    Drawer().start([result, wanted = wanted_, name, pixels, mode] {
        // The flag is read only when the task begins, so a drawing already under way is finished
        // even if it is no longer wanted.
        result->set_value(*wanted ? DrawPicture(name, pixels, mode) : QImage());
    });
}

// The replaced drawing's future is dropped without waiting; the destructor of this object waits on
// the new one instead.
PictureDrawing& PictureDrawing::operator=(PictureDrawing&& other) noexcept {
    if (wanted_)
        *wanted_ = false;
    wanted_ = std::move(other.wanted_);
    result_ = std::move(other.result_);
    return *this;
}

PictureDrawing::~PictureDrawing() {
    if (wanted_)
        *wanted_ = false;
    if (result_.valid())
        result_.wait();
}

// get leaves the future invalid, so pending turns false and a second take gives a null image.
QImage PictureDrawing::take() { return result_.valid() ? result_.get() : QImage(); }

} // namespace arkvel::ui
