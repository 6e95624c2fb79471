// The program used with the keyboard alone: access keys, Tab, the arrow
// keys, Enter and Escape, each key going to whatever has the focus.

#include "create/options_dialog.h"
#include "create/source_step.h"
#include "create/target_step.h"
#include "extract/extract_to.h"
#include "extract/list_archive.h"
#include "extract/open_archive.h"
#include "tests/gui_support/gui_support.h"
#include "tests/gui_support/program_windows.h"
#include "ui/info_dialog.h"
#include "ui/main_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <map>
#include <vector>

using namespace arkvel;
using namespace arkvel::testing;

namespace {

// Object name of the widget holding keyboard focus, or an empty string when none has it, so
// comparisons fail instead of dereferencing null.
QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// Each test begins from the main window, made active in SetUp, because key presses go to the focus
// of the active window.
class Keyboard : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        makeFiles({"Backup/", "Pics/a.jpg", "Pics/b.jpg", "Pics/c.txt", "arch/photos.qzm", "arch/zz.qzm", "out/"});
        // Backup serves as a create target, Pics gives source files with c.txt to fall outside the
        // selection, arch holds two archives and out is an extract target.
        ASSERT_TRUE(ProcessEventsUntilActive(window_.get()));
    }

    // The form of that kind once it is shown and active.
    template <class T>
    T* active() {
        // Polls events until a form of type T exists, is visible and is the active window; the
        // lookup repeats each time because the form may be created after the key press that asks
        // for it, and a timeout gives null with a failure.
        T* form = nullptr;
        const bool up = ProcessEventsUntil([&] {
            form = context_->forms.find<T>();
            return form && form->isVisible() && QApplication::activeWindow() == form;
        });
        EXPECT_TRUE(up) << T::staticMetaObject.className() << " is not the active window";
        return up ? form : nullptr;
    }

    // With the focus on a list: moves to the named row with the arrow keys,
    // and selects it with Space when asked.
    static void ArrowTo(const QString& name, bool select = false) {
        // The list is whatever has focus, so the caller must have moved the focus there with Tab
        // or an access key first.
        auto* view = qobject_cast<QAbstractItemView*>(QApplication::focusWidget());
        ASSERT_NE(view, nullptr) << "the focus is not on a list";
        // A list may fill a moment after its folder is opened.
        ASSERT_TRUE(ProcessEventsUntil([&] {
            return !view->model()
                        ->match(view->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly)
                        .isEmpty();
        })) << "no row "
            << name.toStdString() << " in " << view->objectName().toStdString();
        // Home starts the walk from the first row whatever the current row was.
        Press(Qt::Key_Home);
        // One press more than the row count is allowed, so the last row is still checked after the
        // final Down; a name never reached ends in FAIL.
        for (int row = 0; row <= view->model()->rowCount(); ++row) {
            if (view->currentIndex().data().toString() == name) {
                // Space is pressed only when the row isn't selected yet, so the call leaves the
                // row selected either way.
                if (select && !view->selectionModel()->isSelected(view->currentIndex()))
                    Press(Qt::Key_Space);
                return;
            }
            Press(Qt::Key_Down);
        }
        FAIL() << "no row " << name.toStdString() << " in " << view->objectName().toStdString();
    }
};

// Alt+C opens frmZiel with DriveZ first in focus; the walk then goes from target to options, back,
// to source and to the run.
TEST_F(Keyboard, CreateWithKeysAlone) {
    Press(Qt::Key_C, Qt::AltModifier);
    auto* target = active<create::frmZiel>();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(focusName(), "DriveZ") << "the first control has the focus";
    Press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), "dirZiel");
    ArrowTo("Backup");
    Press(Qt::Key_Return);
    EXPECT_EQ(target->dirZiel->path(), path("Backup"));
    Press(Qt::Key_F, Qt::AltModifier);
    ASSERT_EQ(focusName(), "txtDateiname");
    Type("photos");

    // Alt+O opens the options over frmZiel; Alt+B checks optCrypt[1], and Enter presses that
    // group's Apply, which reports the cipher and, as the final command shows, adds -CB.
    Press(Qt::Key_O, Qt::AltModifier);
    auto* options = active<create::frmOptionen>();
    ASSERT_NE(options, nullptr);
    Press(Qt::Key_B, Qt::AltModifier);
    ASSERT_TRUE(ProcessEventsUntil([&] { return options->optCrypt[1]->isChecked(); }));
    Press(Qt::Key_Return);
    EXPECT_EQ(messages_, QStringList{"Archive will be encripted with Blowfish"}) << "Enter applies the cipher";
    // Escape leaves the options; settle lets the closed form be deleted so find returns null.
    Press(Qt::Key_Escape);
    settle();
    EXPECT_EQ(context_->forms.find<create::frmOptionen>(), nullptr) << "Escape is \"< Back\"";

    ASSERT_EQ(active<create::frmZiel>(), target);
    // Back on frmZiel with a name typed, Enter presses Next > and reaches frmQuell.
    Press(Qt::Key_Return);
    settle();
    auto* source = active<create::frmQuell>();
    ASSERT_NE(source, nullptr);
    Press(Qt::Key_E, Qt::AltModifier);
    ASSERT_TRUE(ProcessEventsUntil([&] { return source->optD->isChecked(); }));
    ASSERT_EQ(focusName(), "optD");
    // From optD two back-tabs pass optUV and land on dirQuell, matching the Tab order checked
    // further down.
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focusName(), "dirQuell");
    ArrowTo("Pics");
    Press(Qt::Key_Return);
    // One Tab from dirQuell reaches optUV, where Space checks it; two more pass optD and reach
    // FileQ.
    Press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), "optUV");
    Press(Qt::Key_Space);
    EXPECT_TRUE(source->optUV->isChecked());
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), "FileQ");
    // As a user waits to see the files before choosing among them.
    ASSERT_TRUE(ProcessEventsUntil([&] { return !source->FileQ->isReading() && source->FileQ->count() > 0; }));
    Press(Qt::Key_Home);
    // Home then Shift+Down selects the first two rows, a.jpg and b.jpg, leaving c.txt out.
    Press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(source->FileQ->selectedNames(), (QStringList{"a.jpg", "b.jpg"}));
    // Alt+C runs the creation; the launcher records the start, so the wait is for its first
    // script.
    Press(Qt::Key_C, Qt::AltModifier);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !launcher_.scripts.empty(); }));
    // Worked command: C, the options -CB -R, the target Backup/photos, then each selected file
    // quoted; the doubled spaces are part of the expected text.
    EXPECT_EQ(runBat(), script(QStringLiteral(R"(/opt/arkvel/qzm0969.exe C  -CB -R  "%1"  "%2" "%3")")
                                   .arg(path("Backup/photos"), path("Pics/a.jpg"), path("Pics/b.jpg"))));
}

TEST_F(Keyboard, ExtractWithKeysAlone) {
    Press(Qt::Key_E, Qt::AltModifier);
    auto* open = active<extract::frmOpen>();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(focusName(), "DriveX");
    Press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), "dirAOpen");
    ArrowTo("arch");
    Press(Qt::Key_Return);
    Press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), "FileX");
    // With select, Space makes photos.qzm selected and not only current before Enter.
    ArrowTo("photos.qzm", true);
    Press(Qt::Key_Return);
    auto* xtra = active<extract::frmXtra>();
    ASSERT_NE(xtra, nullptr) << "Enter in the file list goes on";
    // Enter from the file list has already stored the full archive path in the shared strings.
    EXPECT_EQ(context_->strings.strArchive, path("arch/photos.qzm").toStdString());

    Press(Qt::Key_X, Qt::AltModifier);
    ASSERT_EQ(focusName(), "DriveE") << "the label's access key reaches its list";
    Press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), "dirEntp");
    ArrowTo("out");
    Press(Qt::Key_Return);
    // Alt+F checks optPath, which brings -pn; out, opened above, gives the -t operand.
    Press(Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(ProcessEventsUntil([&] { return xtra->optPath->isChecked(); }));
    Press(Qt::Key_Return);
    ASSERT_EQ(launcher_.scripts.size(), 1u) << "Enter presses \"Extract it!\"";
    EXPECT_EQ(
        runBat(),
        script(
            QStringLiteral(R"(/opt/arkvel/qzm0969.exe X -pn "%1" "-t%2")").arg(path("arch/photos.qzm"), path("out"))));
}

// Alt+L opens frmLOpen; one Tab reaches its folder list, and after arch opens a further Tab
// reaches the file list.
TEST_F(Keyboard, ListWithKeysAlone) {
    Press(Qt::Key_L, Qt::AltModifier);
    auto* list = active<extract::frmLOpen>();
    ASSERT_NE(list, nullptr);
    Press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), "dirALOpen");
    ArrowTo("arch");
    Press(Qt::Key_Return);
    Press(Qt::Key_Tab);
    ArrowTo("zz.qzm", true);
    Press(Qt::Key_Return);
    ASSERT_EQ(launcher_.scripts.size(), 1u) << "Enter presses \"List it!\"";
    EXPECT_EQ(runBat(), script(QStringLiteral(R"(/opt/arkvel/qzm0969.exe L "%1")").arg(path("arch/zz.qzm"))));
}

// F10 must show mnuFunc; L then acts as the item's access key without Alt, opening the list dialog
// and closing the menu, while nothing of the create wizard opens.
TEST_F(Keyboard, F10OpensTheMenuAndItsAccessKeysWork) {
    auto* functions = Child<QMenu>(window_.get(), "mnuFunc");
    Press(Qt::Key_F10);
    ASSERT_TRUE(ProcessEventsUntil([&] { return functions->isVisible(); }));
    Press(Qt::Key_L);
    ASSERT_TRUE(ProcessEventsUntil([&] { return context_->forms.find<extract::frmLOpen>() != nullptr; }))
        << "the menu's access key chose \"List Archive\"";
    EXPECT_FALSE(functions->isVisible());
    EXPECT_EQ(context_->forms.find<create::frmZiel>(), nullptr);
}

// Every form of the program, opened with its access keys from the main
// window: each step an access key, or text to type where the focus is.
QWidget* OpenByKeys(const QString& name) {
    // Each step presses Alt with its key, types its text if any, then waits until the expected
    // window is active; a name with no known walk fails instead of hanging.
    struct Step {
        int key;
        QString text;     // typed into the name field instead of a key
        QString expected; // the active window after the step
    };
    // frmQuell needs a name, "t", typed before Alt+N, since Next > with an empty name only shows
    // "Please enter filename!" and stays on frmZiel; frmHaupt takes no steps as the main window is
    // already active.
    const std::map<QString, std::vector<Step>> steps{
        {"frmHaupt", {}},
        {"frmInfo", {{Qt::Key_I, {}, "frmInfo"}}},
        {"frmZiel", {{Qt::Key_C, {}, "frmZiel"}}},
        {"frmOptionen", {{Qt::Key_C, {}, "frmZiel"}, {Qt::Key_O, {}, "frmOptionen"}}},
        {"frmQuell", {{Qt::Key_C, {}, "frmZiel"}, {Qt::Key_F, "t", "frmZiel"}, {Qt::Key_N, {}, "frmQuell"}}},
        {"frmOpen", {{Qt::Key_E, {}, "frmOpen"}}},
        {"frmXtra", {{Qt::Key_E, {}, "frmOpen"}, {Qt::Key_N, {}, "frmXtra"}}},
        {"frmLOpen", {{Qt::Key_L, {}, "frmLOpen"}}},
    };
    // Polls events until the active top-level carries the expected object name, rather than
    // checking once, so a form that shows a moment late still passes.
    const auto activeIs = [](const QString& expected) {
        return ProcessEventsUntil([&] {
            QWidget* active = QApplication::activeWindow();
            return active && active->objectName() == expected;
        });
    };
    const auto walk = steps.find(name);
    if (walk == steps.end()) {
        ADD_FAILURE() << "the test does not know the keys that open " << name.toStdString();
        return nullptr;
    }
    for (const Step& step : walk->second) {
        // Access keys on buttons press them a moment later, as a click shows.
        Press(step.key, Qt::AltModifier);
        if (!step.text.isEmpty())
            Type(step.text);
        if (!activeIs(step.expected)) {
            ADD_FAILURE() << "after the access key " << QKeySequence(step.key).toString().toStdString() << " "
                          << step.expected.toStdString() << " is not the active window";
            return nullptr;
        }
    }
    // After the last step the named window itself must be active, and that window is returned.
    return activeIs(name) ? QApplication::activeWindow() : nullptr;
}

// For each program window, Tab from the first focused control must visit the listed controls once
// each and come back to the first.
TEST_F(Keyboard, TabReachesEveryControlInReadingOrder) {
    const std::map<QString, QStringList> orders{
        {"frmHaupt", {"cmdErstellen", "cmdEntpacken", "cmdList"}},
        {"frmInfo", {"cmdBack"}},
        {"frmZiel", {"DriveZ", "dirZiel", "txtDateiname", "cmdOpt", "cmdWeiter"}},
        {"frmOptionen", {"optCrypt_0", "cmdCrypt", "optComp_0", "cmdComp", "txtMV", "cmdMV", "cmdBack"}},
        {"frmQuell", {"optV", "DriveQ", "dirQuell", "optUV", "optD", "FileQ", "cmdBack", "cmdRun"}},
        {"frmOpen", {"DriveX", "dirAOpen", "FileX", "cmdWeiter"}},
        {"frmXtra", {"DriveE", "dirEntp", "optaV", "optPath", "cmdEntp"}},
        {"frmLOpen", {"DriveL", "dirALOpen", "FileL", "cmdList"}},
    };
    // A window without an entry in orders fails, so a form listed by ProgramWindowNames can't pass
    // unchecked.
    for (const QString& name : ProgramWindowNames()) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(orders.count(name)) << "the test does not know its Tab order";
        const QStringList& order = orders.at(name);
        QWidget* window = OpenByKeys(name);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->testAttribute(Qt::WA_KeyboardFocusChange)) << "the focus shows from the start";
        QStringList reached{focusName()};
        // At most 20 presses: a chain that never returns to its first control stops there and
        // fails the comparison instead of looping forever; the first repeat ends the loop
        // unrecorded, so reached holds each control once.
        for (int i = 0; i < 20; ++i) {
            Press(Qt::Key_Tab);
            if (focusName() == reached.first())
                break;
            reached << focusName();
        }
        EXPECT_EQ(reached, order);
        // Closing the window, then every other visible top-level but the main window, clears forms
        // left under it by the walk, such as frmZiel under frmOptionen.
        if (window != window_.get())
            window->close();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top != window_.get() && top->isVisible())
                top->close();
        }
        settle();
        // The main window is made active again so the next walk's access keys reach it.
        window_->activateWindow();
        ASSERT_TRUE(ProcessEventsUntilActive(window_.get()));
    }
}

// Each case opens its window twice, once for Enter and once for Escape, sets the focus on the
// named control and polls until the matching condition holds.
TEST_F(Keyboard, EnterAndEscapeInEveryWindow) {
    const auto visible = [](const char* name) { return VisibleWindow(name) != nullptr; };
    struct Case {
        QString window;
        const char* focus; // where the focus is when Enter is pressed
        std::function<bool()> afterEnter;
        std::function<bool()> afterEscape;
    };
    // With the focus on DriveX, Enter still goes on to frmXtra with no archive chosen, and Escape
    // must delete the chooser, not only hide it; on frmXtra, Enter must start exactly one run and
    // close the form.
    const std::vector<Case> cases{
        // The focused button, not the first one.
        {"frmHaupt", "cmdEntpacken", [&] { return visible("frmOpen") && !visible("frmZiel"); },
         [&] { return window_->isVisible(); }},
        {"frmInfo", "cmdBack", [&] { return !visible("frmInfo"); }, [&] { return !visible("frmInfo"); }},
        // The default button "Next >".
        {"frmZiel", "txtDateiname", [&] { return messages_ == QStringList{"Please enter filename!"}; },
         [&] { return !visible("frmZiel"); }},
        // The focused button wins over the default one.
        {"frmZiel", "cmdOpt", [&] { return visible("frmOptionen") && !visible("frmQuell"); },
         [&] { return !visible("frmZiel"); }},
        // The Apply of the group the focus is in; Escape is "< Back".
        {"frmOptionen", "txtMV", [&] { return context_->strings.strOptions == " -U"; },
         [&] { return !visible("frmOptionen") && visible("frmZiel"); }},
        // No default button: Enter on a check box runs nothing.
        {"frmQuell", "optUV", [&] { return visible("frmQuell") && launcher_.scripts.empty(); },
         [&] { return !visible("frmQuell") && visible("frmZiel"); }},
        {"frmQuell", "cmdBack", [&] { return !visible("frmQuell") && visible("frmZiel"); },
         [&] { return !visible("frmQuell"); }},
        {"frmOpen", "DriveX", [&] { return visible("frmXtra") && !visible("frmOpen"); },
         [&] { return !visible("frmOpen") && context_->forms.find<extract::frmOpen>() == nullptr; }},
        {"frmXtra", "optaV", [&] { return launcher_.scripts.size() == 1 && !visible("frmXtra"); },
         [&] { return !visible("frmXtra"); }},
        {"frmLOpen", "DriveL", [&] { return launcher_.scripts.size() == 1 && !visible("frmLOpen"); },
         [&] { return !visible("frmLOpen"); }},
    };
    // Closes every form but the main window and clears messages, scripts and strOptions, so each
    // check sees only the result of its own key press.
    const auto reset = [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top != window_.get() && top->isVisible())
                top->close();
        }
        settle();
        messages_.clear();
        launcher_.scripts.clear();
        context_->strings.strOptions.clear();
        window_->activateWindow();
        ASSERT_TRUE(ProcessEventsUntilActive(window_.get()));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.window + " with the focus on " + c.focus).toStdString());
        for (const int key : {Qt::Key_Return, Qt::Key_Escape}) {
            QWidget* window = OpenByKeys(c.window);
            ASSERT_NE(window, nullptr);
            // The focus is placed directly; the assertion below checks that the control took it.
            Child<QWidget>(window, c.focus)->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(focusName(), c.focus);
            // Messages raised while walking to the window are dropped so only the key's result
            // counts.
            messages_.clear();
            Press(key);
            // settle runs before polling so forms closed by the key are deleted and find returns
            // null for them.
            settle();
            if (key == Qt::Key_Return)
                EXPECT_TRUE(ProcessEventsUntil(c.afterEnter)) << "Enter";
            else
                EXPECT_TRUE(ProcessEventsUntil(c.afterEscape)) << "Escape";
            // Reset after each key so the Escape run starts again from the main window.
            reset();
        }
    }
}

} // namespace
