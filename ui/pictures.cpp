#include "ui/pictures.h"

#include <QLabel>
#include <QPixmap>
#include <QThreadPool>

#include <atomic>
#include <future>
#include <memory>
#include <utility>

namespace arkvel::ui {
namespace {

// The thread that draws the pictures: one, so that the pictures take no
// more than the one core the window being made and shown does not use.
QThreadPool& Drawer() {
    static QThreadPool pool;
    static const bool once = [] {
        pool.setMaxThreadCount(1);
        return true;
    }();
    static_cast<void>(once);
    return pool;
}

// A picture stretched over the inside of its frame, drawn at just the
// pixels it is shown on, again whenever they change (a window shrunk to fit
// a small screen): a picture of any other size would cost the first paint a
// smooth scaling, and a smaller one would blur. It is drawn on the drawing
// thread while the window is made and shown, and taken as soon as the event
// loop runs, or when the label is painted if that comes first.
class PictureLabel : public QLabel {
public:
    PictureLabel(QString name, QWidget* parent) : QLabel(parent), name_(std::move(name)) {}

    // A label gone, or a window closed before its pictures were drawn,
    // leaves no drawing to run after the application has ended.
    ~PictureLabel() override {
        if (!job_)
            return;
        job_->wanted = false;
        if (drawing_.valid())
            drawing_.wait();
    }

    void drawAtSize() {
        const qreal ratio = devicePixelRatioF();
        const QSize inside = contentsRect().size();
        if (drawnFor_ == inside && drawnAt_ == ratio)
            return;
        drawnFor_ = inside;
        drawnAt_ = ratio;
        if (job_)
            job_->wanted = false;
        job_ = std::make_shared<Job>();
        drawing_ = job_->result.get_future();
        Drawer().start([job = job_, name = name_, pixels = inside * ratio] {
            job->result.set_value(job->wanted ? DrawPicture(name, pixels, Qt::IgnoreAspectRatio) : QImage());
        });
        QMetaObject::invokeMethod(this, &PictureLabel::takeDrawing, Qt::QueuedConnection);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        drawAtSize();
    }

    void paintEvent(QPaintEvent* event) override {
        takeDrawing();
        QLabel::paintEvent(event);
    }

private:
    // The latest drawing, waited for if the thread is still at it.
    void takeDrawing() {
        if (!drawing_.valid())
            return;
        QImage image = drawing_.get();
        image.setDevicePixelRatio(drawnAt_);
        setPixmap(QPixmap::fromImage(std::move(image)));
    }

    // A drawing asked of the thread; one no longer wanted is skipped. The
    // thread takes them in order, so once the latest is done all are.
    struct Job {
        std::atomic<bool> wanted{true};
        std::promise<QImage> result;
    };

    QString name_;
    QSize drawnFor_;
    qreal drawnAt_ = 0;
    std::shared_ptr<Job> job_;
    std::future<QImage> drawing_;
};

} // namespace

QLabel* MakePicture(QWidget* parent, const QString& objectName, TwipRect place, const QString& picture,
                    const QString& description) {
    auto* label = MakeControl<PictureLabel>(parent, objectName, place, picture);
    label->setAccessibleName(description);
    label->setScaledContents(true);
    label->setFrameShape(QFrame::Box);
    label->drawAtSize();
    return label;
}

QLabel* MakeHeader(QWidget* parent, const QString& objectName, TwipRect place, const QString& text) {
    auto* label = MakeControl<QLabel>(parent, objectName, place, text);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setAutoFillBackground(true);
    // The panel is light grey whatever the desktop's colours, so its text
    // and border are dark whatever they are too: a dark theme's light text
    // would vanish on it.
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    palette.setColor(QPalette::WindowText, QColor(0x20, 0x20, 0x20));
    label->setPalette(palette);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(15.75);
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace arkvel::ui
