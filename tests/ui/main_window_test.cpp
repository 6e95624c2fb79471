#include "create/options_dialog.h"
#include "create/target_step.h"
#include "tests/gui_support/gui_support.h"
#include "ui/info_dialog.h"
#include "ui/main_window.h"
#include "ui/pictures.h"
#include "tests/support/run_script_seam.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>

using namespace arkvel;
using namespace arkvel::testing;

namespace {

class MainWindow : public MainWindowTest {
protected:
    QAction* action(const QString& name) const {
        auto* found = window_->findChild<QAction*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // A picture label once the event loop has run, as the user first sees
    // it: pictures are drawn on a thread while the window is shown.
    const QLabel* shownPicture(const char* name) const {
        QCoreApplication::processEvents();
        return Child<QLabel>(window_.get(), name);
    }
};

TEST_F(MainWindow, ShowsItsCaptionsAndControls) {
    EXPECT_EQ(window_->windowTitle(), "Arkvel Archiver");
    const std::vector<std::pair<QString, QString>> buttons{
        {"cmdErstellen", "Create Archive"}, {"cmdEntpacken", "Extract Archive"}, {"cmdList", "List Archive"}};
    for (const auto& [name, caption] : buttons)
        EXPECT_EQ(Caption(Child<QPushButton>(window_.get(), name)->text()), caption);
    EXPECT_EQ(Child<QLabel>(window_.get(), "lblHeader")->text(), "Arkvel Archiver");
    for (const char* picture : {"imgCreate", "imgXtract", "imgList", "imgSide"})
        EXPECT_FALSE(shownPicture(picture)->pixmap().isNull()) << picture;
}

// What Qt's own icon engine draws of a picture's file at a size.
QImage IconDrawing(const QString& name, const QSize& size, qreal ratio) {
    const QString svg = QStringLiteral(":/images/%1.svg").arg(name);
    const QIcon icon(QFile::exists(svg) ? svg : QStringLiteral(":/images/%1.png").arg(name));
    return icon.pixmap(size, ratio).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A picture's file drawn stretched over exactly these pixels: an SVG as
// Qt's image reader draws it at a size, a PNG rendering scaled smoothly.
QImage StretchedDrawing(const QString& name, const QSize& pixels) {
    const QString svg = QStringLiteral(":/images/%1.svg").arg(name);
    if (!QFile::exists(svg))
        return QImage(QStringLiteral(":/images/%1.png").arg(name))
            .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImageReader reader(svg);
    reader.setScaledSize(pixels);
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST_F(MainWindow, DrawsEachPictureAtThePixelsItIsShownOn) {
    // Neither a larger rendering scaled down nor a smaller one stretched
    // (each a smooth scaling at the first paint, and the second blurred):
    // the picture is drawn over just the inside of its frame at the screen's
    // pixel ratio, so the label shows it as it is, pixel for pixel the file
    // stretched over those pixels.
    const std::vector<std::pair<const char*, QString>> pictures{
        {"imgCreate", "create"}, {"imgXtract", "extract"}, {"imgList", "list"}, {"imgSide", "side"}};
    for (const auto& [name, file] : pictures) {
        const QLabel* picture = shownPicture(name);
        const QSize shown = picture->contentsRect().size() * picture->devicePixelRatioF();
        const QSize drawn = picture->pixmap().size();
        EXPECT_EQ(drawn, shown) << name << " drawn " << drawn.width() << "x" << drawn.height() << " for "
                                << shown.width() << "x" << shown.height();
        EXPECT_TRUE(picture->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                    StretchedDrawing(file, shown))
            << name << " differs from the drawing of " << file.toStdString();
    }
}

TEST_F(MainWindow, APaintBeforeTheEventLoopRunsShowsThePicturesAlready) {
    // The window painted at once, as a grab or a synchronous repaint does,
    // waits for each picture rather than showing an empty frame.
    window_->grab();
    for (const char* picture : {"imgCreate", "imgXtract", "imgList", "imgSide"})
        EXPECT_FALSE(Child<QLabel>(window_.get(), picture)->pixmap().isNull()) << picture;
}

TEST_F(MainWindow, SidePictureCarriesItsWordsWhateverFontsTheMachineHas) {
    // The side picture's two lines of white words sit over a dark sky; the
    // sky further down holds nothing near white. Words the build could not
    // draw, or one that lost them, leave the upper band as empty as the lower.
    const QImage side = ui::DrawPicture("side", QSize(328, 574));
    ASSERT_EQ(side.size(), QSize(328, 574));
    auto nearWhite = [&](int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < side.width(); ++x) {
                const QColor pixel = side.pixelColor(x, y);
                count += pixel.red() > 220 && pixel.green() > 220 && pixel.blue() > 220;
            }
        return count;
    };
    const int words = nearWhite(60, 170); // "Arkvel", then "Archiver"
    EXPECT_GT(words, 328 * 110 / 50) << "no more than " << words << " white pixels where the words go";
    EXPECT_EQ(nearWhite(180, 280), 0);
}

TEST_F(MainWindow, WindowIconsAreTheirPicturesAtEverySize) {
    // Drawn as Qt's own icon engine draws the file, at the sizes a desktop
    // asks for and any other; the dimmed form as Qt's icons dim it.
    auto* info = context_->forms.show<ui::frmInfo>();
    const std::vector<std::pair<QWidget*, QString>> windows{{window_.get(), "create"}, {info, "info"}};
    for (const auto& [window, file] : windows) {
        for (const int side : {16, 32, 48, 64, 128}) {
            const QSize size(side, side);
            EXPECT_TRUE(window->windowIcon().pixmap(size).toImage().convertToFormat(
                            QImage::Format_ARGB32_Premultiplied) == IconDrawing(file, size, 1.0))
                << file.toStdString() << " at " << side;
        }
        const QString svg = QStringLiteral(":/images/%1.svg").arg(file);
        const QIcon qtIcon(QFile::exists(svg) ? svg : QStringLiteral(":/images/%1.png").arg(file));
        EXPECT_TRUE(window->windowIcon().pixmap(QSize(32, 32), QIcon::Disabled).toImage() ==
                    qtIcon.pixmap(QSize(32, 32), QIcon::Disabled).toImage())
            << file.toStdString() << " dimmed";
    }
}

TEST_F(MainWindow, MenuBarHoldsCloseFunctionsInfoInThatOrder) {
    QStringList top;
    for (QAction* item : window_->menuBar()->actions())
        top << Caption(item->text());
    EXPECT_EQ(top, (QStringList{"Close", "Functions", "Info"}));

    auto* functions = window_->findChild<QMenu*>("mnuFunc");
    ASSERT_NE(functions, nullptr);
    QStringList items;
    for (QAction* item : functions->actions())
        items << item->objectName() + "=" + Caption(item->text());
    EXPECT_EQ(items, (QStringList{"mnuCreate=Create Archive", "mnuExtr=Extract Archive", "mnuList=List Archive"}));
}

TEST_F(MainWindow, ButtonsAndMenuItemsEachOpenTheirDialog) {
    const std::vector<std::pair<QString, QString>> actions{
        {"cmdErstellen", "frmZiel"}, {"cmdEntpacken", "frmOpen"}, {"cmdList", "frmLOpen"}};
    for (const auto& [button, form] : actions) {
        Click(Child<QPushButton>(window_.get(), button));
        QWidget* shown = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == form && top->isVisible())
                shown = top;
        ASSERT_NE(shown, nullptr) << form.toStdString();
        shown->close();
        settle();
    }
    const std::vector<std::pair<QString, QString>> menu{
        {"mnuCreate", "frmZiel"}, {"mnuExtr", "frmOpen"}, {"mnuList", "frmLOpen"}, {"mnuInfo", "frmInfo"}};
    for (const auto& [item, form] : menu) {
        action(item)->trigger();
        int visible = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            visible += top->objectName() == form && top->isVisible();
        EXPECT_EQ(visible, 1) << item.toStdString();
    }
}

TEST_F(MainWindow, CreateEmptiesOptionsAndFieldsButLeavesOpenDialogs) {
    Click(Child<QPushButton>(window_.get(), "cmdErstellen"));
    auto* target = context_->forms.find<create::frmZiel>();
    ASSERT_NE(target, nullptr);
    Click(target->cmdOpt);
    auto* options = context_->forms.find<create::frmOptionen>();
    ASSERT_NE(options, nullptr);
    QTest::keyClicks(options->txtMV, "1420");
    QTest::keyClicks(target->txtDateiname, "photos");
    context_->strings.strOptions = " -CB -U1420";

    action("mnuCreate")->trigger();
    EXPECT_EQ(context_->strings.strOptions, "");
    EXPECT_EQ(options->txtMV->text(), "");
    EXPECT_EQ(target->txtDateiname->text(), "");
    EXPECT_EQ(context_->forms.find<create::frmZiel>(), target);
    EXPECT_EQ(context_->forms.find<create::frmOptionen>(), options);
    EXPECT_TRUE(options->isVisible());
}

// Clearing the options dialog's volume field never brings that dialog up:
// the user sees the target step alone, and the options with an empty field
// once they open them.
TEST_F(MainWindow, CreateShowsTheTargetStepAlone) {
    Click(Child<QPushButton>(window_.get(), "cmdErstellen"));
    QStringList shown;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            shown << top->objectName();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"frmHaupt", "frmZiel"}));

    Click(context_->forms.find<create::frmZiel>()->cmdOpt);
    auto* options = context_->forms.find<create::frmOptionen>();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isVisible());
    EXPECT_EQ(options->txtMV->text(), "");
}

TEST_F(MainWindow, InfoDialogOpensOnceAndBackOrCloseBoxCloseIt) {
    for (const bool useBack : {true, false}) {
        action("mnuInfo")->trigger();
        auto* info = context_->forms.find<ui::frmInfo>();
        ASSERT_NE(info, nullptr);
        action("mnuInfo")->trigger();
        EXPECT_EQ(context_->forms.find<ui::frmInfo>(), info);
        EXPECT_EQ(info->windowTitle(), "Infos to Arkvel Archiver");

        if (useBack)
            Click(Child<QPushButton>(info, "cmdBack"));
        else
            info->close();
        EXPECT_EQ(context_->forms.find<ui::frmInfo>(), nullptr);
        EXPECT_TRUE(window_->isVisible());
        settle();
    }
}

TEST_F(MainWindow, CloseMenuAndCloseBoxDeleteOurScriptAndEndTheProgram) {
    for (const bool useMenu : {true, false}) {
        RunScriptSeam::WriteLine(context_->runScript, "cmd");
        window_->show();
        Click(Child<QPushButton>(window_.get(), "cmdErstellen"));
        QSignalSpy end(window_.get(), &ui::frmHaupt::programEnd);
        if (useMenu)
            action("mnuEnd")->trigger();
        else
            window_->close();
        EXPECT_EQ(end.count(), 1);
        EXPECT_FALSE(QFile::exists(path("run.bat")));
        EXPECT_TRUE(messages_.isEmpty()) << "no question asked";
    }
}

TEST_F(MainWindow, EndingLeavesAUsersOwnScriptAlone) {
    makeFiles({"run.bat"});
    QSignalSpy end(window_.get(), &ui::frmHaupt::programEnd);
    action("mnuEnd")->trigger();
    EXPECT_EQ(end.count(), 1);
    EXPECT_EQ(runBat(), "x");
}

// Under a dark theme the header panels keep their light grey and draw
// their caption dark on it, in the main window and in the info dialog.
TEST_F(MainWindow, HeadersStayReadableUnderADarkPalette) {
    const QPalette old = QApplication::palette();
    QPalette dark = old;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xF0, 0xF0, 0xF0));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xF0, 0xF0, 0xF0));
    QApplication::setPalette(dark);
    action("mnuInfo")->trigger();
    auto* info = context_->forms.find<ui::frmInfo>();
    ASSERT_NE(info, nullptr);
    for (QWidget* window : {static_cast<QWidget*>(window_.get()), static_cast<QWidget*>(info)}) {
        SCOPED_TRACE(window->objectName().toStdString());
        auto* header = Child<QLabel>(window, "lblHeader");
        const QImage picture = header->grab().toImage();
        // Below the caption's line, inside the border: the panel itself.
        EXPECT_EQ(picture.pixelColor(4, picture.height() - 4), QColor(0xE0, 0xE0, 0xE0));
        int darkPixels = 0;
        for (int y = 2; y < picture.height() - 2; ++y)
            for (int x = 2; x < picture.width() - 2; ++x)
                darkPixels += picture.pixelColor(x, y).lightness() < 100 ? 1 : 0;
        EXPECT_GT(darkPixels, 30) << "the caption is drawn dark on the grey";
    }
    QApplication::setPalette(old);
}

} // namespace
