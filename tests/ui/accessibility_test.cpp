// What assistive technology and a keyboard user meet in every window: a
// role and a name for each control, the focus reaching every control with
// Tab in reading order, and the windows' placement over the main window.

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
#include "ui/show_info.h"
#include "ui/twips.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <functional>
#include <map>

using namespace arkvel;
using namespace arkvel::testing;

namespace {

// Every window the program has, opened as a user opens it.
class EveryWindow : public MainWindowTest {
protected:
    // Places the main window at a known point and waits until that position reads back and the
    // window is active, so every test starts from the same place and focus.
    void SetUp() override {
        MainWindowTest::SetUp();
        makeFiles({"arch/photos.qzm", "Pics/a.jpg", "top.qzm"});
        window_->move(40, 30);
        ASSERT_TRUE(ProcessEventsUntil([&] { return window_->pos() == QPoint(40, 30); }));
        ASSERT_TRUE(ProcessEventsUntilActive(window_.get()));
    }

    // Opens the window of that name the way the user does and returns it;
    // fails for a window it does not know how to reach.
    QWidget* open(const QString& name) {
        // Built on each call; every opener captures the fixture by reference and reaches its
        // window through clicks, as a user does.
        const std::map<QString, std::function<QWidget*()>> openers{
            {"frmHaupt", [&] { return window_.get(); }},
            {"frmInfo", [&] { return context_->forms.show<ui::frmInfo>(); }},
            {"frmZiel", [&] { return createWizard(); }},
            {"frmOptionen",
             [&] {
                 // Each opener that goes through the create wizard clicks cmdErstellen again on
                 // the main window before going on.
                 Click(createWizard()->cmdOpt);
                 return context_->forms.find<create::frmOptionen>();
             }},
            {"frmQuell",
             [&] {
                 create::frmZiel* target = createWizard();
                 // txtDateiname gets a value before cmdWeiter is clicked, so the step goes on to
                 // frmQuell.
                 target->txtDateiname->setText("t");
                 Click(target->cmdWeiter);
                 return context_->forms.find<create::frmQuell>();
             }},
            {"frmOpen", [&] { return extractWizard(); }},
            {"frmXtra",
             [&] {
                 Click(extractWizard()->cmdWeiter);
                 return context_->forms.find<extract::frmXtra>();
             }},
            {"frmLOpen",
             [&] {
                 Click(Child<QPushButton>(window_.get(), "cmdList"));
                 return context_->forms.find<extract::frmLOpen>();
             }},
        };
        const auto opener = openers.find(name);
        if (opener == openers.end()) {
            // The window is unknown to the map: a failure is recorded and null is returned, which
            // the callers' ASSERT_NE stops on.
            ADD_FAILURE() << "the test does not know how a user opens " << name.toStdString();
            return nullptr;
        }
        return opener->second();
    }
    create::frmZiel* createWizard() {
        Click(Child<QPushButton>(window_.get(), "cmdErstellen"));
        return context_->forms.find<create::frmZiel>();
    }
    extract::frmOpen* extractWizard() {
        Click(Child<QPushButton>(window_.get(), "cmdEntpacken"));
        return context_->forms.find<extract::frmOpen>();
    }
};

// Every window name the tests loop over; each must have an opener in open above.
const QStringList kWindows = ProgramWindowNames();

// Visits every accessible object below the interface, leaving out the
// inner parts of Qt's own widgets (scroll bar containers, list rows).
void Walk(QAccessibleInterface* iface, const std::function<void(QAccessibleInterface*)>& visit) {
    // Pre-order: each control is visited before its children; lists, combo boxes and menu bars are
    // visited but not entered, and children without an object or named "qt_..." are skipped along
    // with everything below them.
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (!child || !child->object() || child->object()->objectName().startsWith("qt_"))
            continue;
        visit(child);
        const QAccessible::Role role = child->role();
        if (role != QAccessible::List && role != QAccessible::ComboBox && role != QAccessible::MenuBar)
            Walk(child, visit);
    }
}

// Object name, numeric role and accessible name, used in failure messages.
QString Describe(QAccessibleInterface* iface) {
    return QStringLiteral("%1 (role %2, name \"%3\")")
        .arg(iface->object()->objectName())
        .arg(int(iface->role()))
        .arg(iface->text(QAccessible::Name));
}

// Controls whose name does not come from their own caption.
struct Expected {
    QAccessible::Role role;
    QString name;
};
// Checked after the walk in the first test: each entry must be met by it and carry this role and
// name.
const std::map<QString, Expected> kNamed{
    {"imgCreate", {QAccessible::Graphic, "Create Archive picture"}},
    {"imgXtract", {QAccessible::Graphic, "Extract Archive picture"}},
    {"imgList", {QAccessible::Graphic, "List Archive picture"}},
    {"imgSide", {QAccessible::Graphic, "Arkvel Archiver picture"}},
    {"imdSide", {QAccessible::Graphic, "Arkvel Archiver picture"}},
    {"DriveZ", {QAccessible::ComboBox, "target folder for Archive: drive"}},
    {"dirZiel", {QAccessible::List, "target folder for Archive: folder"}},
    {"txtDateiname", {QAccessible::EditableText, "filename"}},
    {"cmdCrypt", {QAccessible::Button, "Apply Encription"}},
    {"cmdComp", {QAccessible::Button, "Apply Compressionrate"}},
    {"cmdMV", {QAccessible::Button, "Apply Multivolume"}},
    {"txtMV", {QAccessible::EditableText, "Volumesize (KB)"}},
    {"optV", {QAccessible::RadioButton, "source folder"}},
    {"optD", {QAccessible::RadioButton, "source file(s)"}},
    {"DriveQ", {QAccessible::ComboBox, "source folder: drive"}},
    {"dirQuell", {QAccessible::List, "source folder: folder"}},
    {"FileQ", {QAccessible::List, "source file(s)"}},
    {"DriveX", {QAccessible::ComboBox, "Open Archive: drive"}},
    {"dirAOpen", {QAccessible::List, "Open Archive: folder"}},
    {"FileX", {QAccessible::List, "Open Archive: file"}},
    {"DriveE", {QAccessible::ComboBox, "Extract to: drive"}},
    {"dirEntp", {QAccessible::List, "Extract to: folder"}},
    {"DriveL", {QAccessible::ComboBox, "Open Archive: drive"}},
    {"dirALOpen", {QAccessible::List, "Open Archive: folder"}},
    {"FileL", {QAccessible::List, "Open Archive: file"}},
};

// For each window, opened in turn: its object name, a Window role for frmHaupt and Dialog for the
// rest, and an accessible name equal to its title; then every control below it is checked.
TEST_F(EveryWindow, EveryControlHasANameAndWindowsTheirRole) {
    std::map<QString, Expected> met;
    for (const QString& name : kWindows) {
        SCOPED_TRACE(name.toStdString());
        QWidget* window = open(name);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(ProcessEventsUntilActive(window));
        EXPECT_EQ(window->objectName(), name);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), name == "frmHaupt" ? QAccessible::Window : QAccessible::Dialog);
        EXPECT_EQ(iface->text(QAccessible::Name), window->windowTitle());

        Walk(iface, [&](QAccessibleInterface* control) {
            const QString what = Describe(control);
            EXPECT_FALSE(control->text(QAccessible::Name).trimmed().isEmpty()) << "unnamed: " << what.toStdString();
            EXPECT_FALSE(control->state().invisible) << "hidden control in the tree: " << what.toStdString();
            // A name holding '&' would make a screen reader speak the access key marker.
            EXPECT_FALSE(control->text(QAccessible::Name).contains('&')) << what.toStdString();
            // A button's or option's name is its caption as shown.
            const QString objectName = control->object()->objectName();
            // Entries are keyed by object name only, so a name met in a later window replaces one
            // met earlier.
            if (kNamed.count(objectName))
                met[objectName] = {control->role(), control->text(QAccessible::Name)};
            // The rows tell whether several can be chosen.
            if (objectName.startsWith("File")) {
                // The rows of a File list are waited for, since its first row's extSelectable flag
                // is what shows whether several can be chosen; only FileQ may have it.
                ASSERT_TRUE(ProcessEventsUntil([&] { return control->childCount() > 0; })) << what.toStdString();
                EXPECT_EQ(control->child(0)->state().extSelectable, objectName == "FileQ") << what.toStdString();
            }
            auto* button = qobject_cast<QAbstractButton*>(control->object());
            if (button && button->accessibleName().isEmpty()) {
                EXPECT_EQ(control->text(QAccessible::Name), Caption(button->text())) << what.toStdString();
            }
        });
        // Dialogs are closed after the check, the main window stays, and settle runs before the
        // next window opens.
        if (window != window_.get())
            window->close();
        settle();
    }
    for (const auto& [objectName, expected] : kNamed) {
        SCOPED_TRACE(objectName.toStdString());
        ASSERT_TRUE(met.count(objectName)) << "not reached by the walk";
        EXPECT_EQ(met[objectName].role, expected.role);
        EXPECT_EQ(met[objectName].name, expected.name);
    }
}

// The source step keeps its two choices exclusive by hand, so that each is
// a Tab stop; a screen reader still hears two options of one set, checked
// as they are shown, and can choose either (the keyboard tests hold the
// Tab stops).
TEST_F(EveryWindow, SourceChoicesAreAnnouncedAsOptionsOfOneSet) {
    // Opened through frmZiel, so the choices start from their first state, with neither checked.
    auto* source = static_cast<create::frmQuell*>(open("frmQuell"));
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(ProcessEventsUntilActive(source));
    QAccessibleInterface* folder = QAccessible::queryAccessibleInterface(source->optV);
    QAccessibleInterface* files = QAccessible::queryAccessibleInterface(source->optD);
    ASSERT_NE(folder, nullptr);
    ASSERT_NE(files, nullptr);
    const auto checked = [](QAccessibleInterface* option) {
        EXPECT_TRUE(option->state().checkable) << option->text(QAccessible::Name).toStdString();
        return option->state().checked;
    };
    for (QAccessibleInterface* option : {folder, files}) {
        EXPECT_EQ(option->role(), QAccessible::RadioButton) << option->text(QAccessible::Name).toStdString();
        EXPECT_FALSE(checked(option));
    }
    // The access key, said as Qt says it for the buttons ("< &Back").
    QString accessKey = QAccessible::queryAccessibleInterface(source->cmdBack)->text(QAccessible::Accelerator);
    ASSERT_TRUE(accessKey.endsWith('B')) << accessKey.toStdString();
    accessKey.back() = 'f';
    EXPECT_EQ(folder->text(QAccessible::Accelerator), accessKey);

    // optD is clicked, then the screen reader's toggle action is used on optV, and the check
    // passes from one option to the other both ways.
    Click(source->optD);
    EXPECT_FALSE(checked(folder));
    EXPECT_TRUE(checked(files));
    // Chosen through the screen reader, as its user does.
    ASSERT_NE(folder->actionInterface(), nullptr);
    folder->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(source->optV->isChecked());
    EXPECT_FALSE(source->optD->isChecked());
    EXPECT_TRUE(checked(folder));
    EXPECT_FALSE(checked(files));
}

// The letter after "&", or 0 when the caption has no access key.
QChar AccessKey(const QString& caption) {
    // Uppercased so keys compare without case: "&Back" gives 'B', "Save &as" gives 'A', and "a&",
    // with nothing after the '&', gives a null QChar.
    const qsizetype at = caption.indexOf('&');
    return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toUpper() : QChar();
}

// In each window, buttons, labels with a buddy and the main window's menu bar entries share one
// map, so any two of them with the same key fail.
TEST_F(EveryWindow, EveryButtonOptionAndMenuHasAnAccessKeyOfItsOwn) {
    for (const QString& name : kWindows) {
        SCOPED_TRACE(name.toStdString());
        QWidget* window = open(name);
        ASSERT_NE(window, nullptr);
        std::map<QChar, QString> keys;
        const auto add = [&](const QString& who, const QString& caption) {
            const QChar key = AccessKey(caption);
            EXPECT_FALSE(key.isNull()) << who.toStdString() << " has no access key";
            if (key.isNull())
                return;
            const auto [it, fresh] = keys.emplace(key, who);
            EXPECT_TRUE(fresh) << who.toStdString() << " and " << it->second.toStdString() << " share the key "
                               << QString(key).toStdString();
        };
        for (auto* button : window->findChildren<QAbstractButton*>()) {
            if (!button->objectName().startsWith("qt_")) // the toolkit's own, such as the menu bar's overflow
                add(button->objectName(), button->text());
        }
        for (auto* label : window->findChildren<QLabel*>()) {
            if (label->buddy())
                add(label->objectName(), label->text());
        }
        if (auto* main = qobject_cast<QMainWindow*>(window)) {
            for (QAction* item : main->menuBar()->actions())
                add(item->objectName() + " " + item->text(), item->text());
            // The items of mnuFunc are checked in a map of their own, so their keys need to differ
            // only from each other.
            std::map<QChar, QString> menu;
            for (QAction* item : Child<QMenu>(window, "mnuFunc")->actions()) {
                EXPECT_TRUE(menu.emplace(AccessKey(item->text()), item->objectName()).second)
                    << item->objectName().toStdString();
                EXPECT_FALSE(AccessKey(item->text()).isNull()) << item->objectName().toStdString();
            }
        }
        // A window with no keys at all fails too.
        EXPECT_FALSE(keys.empty());
        if (window != window_.get())
            window->close();
        settle();
    }
}

// Dialogs stay above the main window and open centred on it, or on the
// dialog that opened them; none of them can be maximised.
// On a small or strongly scaled screen (the test runs at QT_SCALE_FACTOR=3
// too) every window shrinks its layout to the available area, with every
// control inside it.
TEST_F(EveryWindow, FitsTheScreenWithEveryControlInReach) {
    for (const QString& name : kWindows) {
        SCOPED_TRACE(name.toStdString());
        QWidget* window = open(name);
        ASSERT_NE(window, nullptr);
        // The window must fit in the available area of its screen, and each visible control,
        // mapped to window coordinates, must lie inside the window's rect; child windows, hidden
        // controls and controls whose parent is a QMenu are skipped.
        const QRect available = window->screen()->availableGeometry();
        EXPECT_LE(window->width(), available.width());
        EXPECT_LE(window->height(), available.height());
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (control->isWindow() || !control->isVisibleTo(window) || control->parentWidget()->inherits("QMenu"))
                continue;
            const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
            EXPECT_TRUE(window->rect().contains(place))
                << control->objectName().toStdString() << " lies outside its window";
        }
    }
}

// FitLayoutInto returns 1.0 and changes nothing for a size that already fits; for half the width
// it scales positions, sizes and fonts by about 0.5, so a cmdRun at x 200 moves to about 100.
TEST_F(EveryWindow, ALayoutTooLargeShrinksByOneFactor) {
    auto* source = static_cast<create::frmQuell*>(open("frmQuell"));
    ASSERT_NE(source, nullptr);
    const QSize before = source->size();
    const QRect run = source->cmdRun->geometry();
    const double fontSize = source->cmdRun->font().pointSizeF();
    EXPECT_EQ(ui::FitLayoutInto(source, before), 1.0) << "a fitting window stays as it is";
    EXPECT_EQ(source->size(), before);

    const double factor = ui::FitLayoutInto(source, QSize(before.width() / 2, before.height()));
    EXPECT_NEAR(factor, 0.5, 0.01);
    EXPECT_LE(source->width(), before.width() / 2);
    EXPECT_NEAR(source->cmdRun->x(), run.x() * 0.5, 1);
    EXPECT_NEAR(source->cmdRun->width(), run.width() * 0.5, 1);
    EXPECT_NEAR(source->cmdRun->font().pointSizeF(), fontSize * 0.5, 0.1);
    // Still works as before.
    Click(source->optV);
    Click(source->cmdRun);
    EXPECT_EQ(launcher_.jobs.size(), 1u);
}

// The main window is moved first and its frame centre recorded; each dialog's frame centre must
// then lie within 2 pixels of it, counted as a Manhattan distance.
TEST_F(EveryWindow, DialogsOpenCentredOverTheWindowThatOpenedThem) {
    window_->move(150, 120);
    ASSERT_TRUE(ProcessEventsUntil([&] { return window_->pos() == QPoint(150, 120); }));
    const QPoint main = window_->frameGeometry().center();
    // The window each dialog opens over, as it was at that moment.
    const std::map<QString, QString> opener{
        {"frmInfo", "frmHaupt"}, {"frmZiel", "frmHaupt"}, {"frmOptionen", "frmZiel"}, {"frmQuell", "frmZiel"},
        {"frmOpen", "frmHaupt"}, {"frmXtra", "frmOpen"},  {"frmLOpen", "frmHaupt"}};
    for (const QString& name : kWindows) {
        if (name == "frmHaupt")
            continue;
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(opener.count(name)) << "which window opens it?";
        const QString& over = opener.at(name);
        QWidget* window = open(name);
        ASSERT_NE(window, nullptr);
        // Every dialog must also have the main window as parent, no maximise button and equal
        // minimum and maximum sizes.
        EXPECT_EQ(window->parentWidget(), window_.get()) << "transient for the main window";
        EXPECT_TRUE(window->isWindow());
        EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed in size";
        // Every opener here first opens centred on the main window, so each
        // dialog's centre is the main window's.
        const QRect placed = window->frameGeometry();
        EXPECT_LE((placed.center() - main).manhattanLength(), 2)
            << "opened over " << over.toStdString() << " at " << placed.x() << "," << placed.y() << " "
            << placed.width() << "x" << placed.height() << ", the main window's centre is " << main.x() << ","
            << main.y();
        // The dialog and any other visible top-level window besides the main one are closed, such
        // as frmZiel left open by the frmOptionen opener, so each dialog opens afresh.
        window->close();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top != window_.get() && top->isVisible())
                top->close();
        }
        settle();
    }
    EXPECT_FALSE(window_->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window_->minimumSize(), window_->maximumSize()) << "the main window is fixed in size";
}

// The dialog is moved, hidden and opened again: the second open must return the same widget at the
// same position.
TEST_F(EveryWindow, AHiddenDialogComesBackWhereTheUserLeftIt) {
    QWidget* chooser = open("frmOpen");
    ASSERT_NE(chooser, nullptr);
    chooser->move(20, 10);
    ASSERT_TRUE(ProcessEventsUntil([&] { return chooser->pos() == QPoint(20, 10); }));
    chooser->hide();
    EXPECT_EQ(open("frmOpen"), chooser);
    EXPECT_EQ(chooser->pos(), QPoint(20, 10));
}

TEST_F(EveryWindow, MessageBoxOpensOverTheActiveWindow) {
    QWidget* options = open("frmOptionen");
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(ProcessEventsUntilActive(options));
    QWidget* parent = nullptr;
    QString text;
    // The zero-delay timer runs only once control is back in an event loop after ShowMessageBox
    // has started; it records the active modal box's parent and text and accepts it. With no box,
    // parent stays null and text empty, and the checks below fail.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        parent = box->parentWidget();
        text = box->text();
        box->accept();
    });
    ui::ShowMessageBox("Nothing selected!");
    EXPECT_EQ(text, "Nothing selected!");
    EXPECT_EQ(parent, options);
}

} // namespace
