#include "ui/program_style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QWidget>

namespace arkvel::ui {
namespace {

// One of the style's own icons, asked of it on first use.
class LaterIcon : public QIconEngine {
public:
    LaterIcon(QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
        : style_(style), which_(which), widget_(const_cast<QWidget*>(widget)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // Asked whenever a button's size is worked out: the style has this icon,
    // and whether it is empty is known only once it is loaded.
    bool isNull() override { return loaded_ && icon_.isNull(); }
    QIconEngine* clone() const override { return new LaterIcon(*this); }
    QString key() const override { return QStringLiteral("arkvel-later"); }

private:
    QIcon& icon() {
        if (!loaded_) {
            loaded_ = true;
            if (style_)
                icon_ = style_->standardIcon(which_, nullptr, widget_);
        }
        return icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    QPointer<QWidget> widget_;
    bool loaded_ = false;
    QIcon icon_;
};

class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        if (option == nullptr &&
            (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton))
            return QIcon(new LaterIcon(baseStyle(), which, widget));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

void InstallProgramStyle() {
    // The style the application would have had: the desktop's, or the one
    // asked for with -style or QT_STYLE_OVERRIDE. The layer takes it over.
    QStyle* chosen = QApplication::style();
    if (dynamic_cast<ProgramStyle*>(chosen) == nullptr)
        QApplication::setStyle(new ProgramStyle(chosen));
}

} // namespace arkvel::ui
