/*
 * Checks that InstallProgramStyle puts a QProxyStyle over the chosen style, and that a second call
 * keeps the same proxy. The proxy must keep the chosen style's palette. A menu bar too narrow for
 * its twelve menus must show an overflow button drawing the chosen style's own icon.
 */
#include "tests/gui_support/event_wait.h"
#include "ui/program_style.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace arkvel;
using namespace arkvel::testing;

namespace {

TEST(ProgramStyle, KeepsTheChosenStyleAndItsOverflowIcon) {
    ui::InstallProgramStyle();
    const auto* layer = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(layer, nullptr);
    QStyle* chosen = layer->baseStyle();
    ui::InstallProgramStyle();
    // A second install must leave the proxy from the first call in place rather than stacking
    // another one.
    EXPECT_EQ(QApplication::style(), layer) << "installed twice";
    EXPECT_EQ(layer->standardPalette(), chosen->standardPalette());

    // A menu bar too narrow for its items shows its overflow button, with
    // the chosen style's own icon.
    QMainWindow window;
    for (int i = 0; i < 12; ++i)
        window.menuBar()->addMenu(QStringLiteral("&Menu %1").arg(i));
    // At 120 pixels wide, the twelve menus cannot fit, which forces the overflow button to appear.
    window.setFixedSize(120, 100);
    window.show();
    auto* overflow = window.menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(overflow, nullptr);
    EXPECT_TRUE(ProcessEventsUntil([&] { return overflow->isVisible(); }));
    const QImage own = chosen->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, window.menuBar())
                           .pixmap(16)
                           .toImage();
    ASSERT_FALSE(own.isNull());
    EXPECT_FALSE(overflow->icon().isNull());
    // The button's icon must be pixel-equal to the base style's own icon at 16 pixels, not one
    // drawn by the proxy.
    EXPECT_TRUE(overflow->icon().pixmap(16).toImage() == own);
    EXPECT_FALSE(overflow->sizeHint().isEmpty());
}

} // namespace
