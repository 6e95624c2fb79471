/*
 * Drives the chooser's folder and file lists and other widgets the way a user would, with real
 * mouse clicks and key presses sent through QTest. Lookups by name wait on the event loop, because
 * the lists fill in the background: FindRow polls the model for a row, OpenFolder double-clicks
 * it, and WaitForLists then lets the reading finish before the next step looks at either list.
 * Failures use GoogleTest assertions, which return only from the helper, so a caller checks
 * HasFatalFailure before going on.
 */
#include "tests/gui_support/gestures.h"

#include "chooser/drive_list.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace arkvel::testing {

// Scans every live widget for a folder or file list that is still reading. Between scans a nested
// loop runs for 5 ms, so background reads can deliver their results.
bool WaitForLists(int msecs) {
    const auto reading = [] {
        const QWidgetList widgets = QApplication::allWidgets();
        return std::any_of(widgets.begin(), widgets.end(), [](const QWidget* widget) {
            const auto* folders = qobject_cast<const chooser::FolderList*>(widget);
            const auto* files = qobject_cast<const chooser::FileList*>(widget);
            return (folders && folders->isReading()) || (files && files->isReading());
        });
    };
    QElapsedTimer clock;
    clock.start();
    while (reading() && !clock.hasExpired(msecs)) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // The state is checked once more after the loop, so a read that ends right at the deadline
    // still counts as done.
    return !reading();
}

ScopedDrives::ScopedDrives(const QStringList& roots) {
    // The lambda captures its own copy of the roots, so the caller's list may go away. Each root
    // is offered with an empty second field.
    chooser::SetDriveLister([roots] {
        QList<chooser::Drive> drives;
        for (const QString& root : roots)
            drives.append({root, QString()});
        return drives;
    });
}

ScopedDrives::~ScopedDrives() { chooser::SetDriveLister({}); }

// The first match among the top-level widgets is returned; a hidden window of the same name is
// passed over.
QWidget* VisibleWindow(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name && top->isVisible())
            return top;
    }
    return nullptr;
}

void Click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString() << " is not visible";
    // A radio button or check box takes a click only on its indicator and
    // caption, which in a wide control need not reach its middle.
    QPoint at = widget->rect().center();
    // The style option is filled from the button's text, icon and icon size so that the style lays
    // out the same indicator and caption as the drawn control. Every other widget, push buttons
    // included, is clicked at its centre.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        const bool radio = qobject_cast<QRadioButton*>(widget) != nullptr;
        if (radio || qobject_cast<QCheckBox*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            option.icon = button->icon();
            option.iconSize = button->iconSize();
            at = widget->style()
                     ->subElementRect(radio ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect, &option,
                                      widget)
                     .center();
        }
    }
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

namespace {

// The row showing the name, waiting a while for a list that fills later.
QModelIndex FindRow(const QAbstractItemView* view, const QString& name) {
    // Polls within ProcessEventsUntil's default bound. Only the display text in column 0 is
    // compared; found stays invalid when the name never appears.
    QModelIndex found;
    ProcessEventsUntil([&] {
        const QAbstractItemModel* model = view->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data(Qt::DisplayRole).toString() == name) {
                found = model->index(row, 0);
                return true;
            }
        }
        return false;
    });
    return found;
}

// The index of the named file in the list, waiting a while for a list that
// fills later; -1 when it is not there.
int FileIndex(const chooser::FileList* list, const QString& name) {
    // FindRow only waits for the row to appear. The position returned comes from the list's own
    // names, and the callers then use it as a model row.
    if (!FindRow(list, name).isValid())
        return -1;
    for (int i = 0; i < list->count(); ++i) {
        if (list->name(i) == name)
            return i;
    }
    return -1;
}

void ClickFileAt(chooser::FileList* list, int found, Qt::KeyboardModifiers modifiers) {
    const QModelIndex index = list->model()->index(found, 0);
    // Scrolls first, so that the row's visual rectangle lies inside the viewport. The point is in
    // viewport coordinates, where an item view takes its mouse events.
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualRect(index).center());
}

} // namespace

void OpenFolder(chooser::FolderList* list, const QString& name) {
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(FindRow(list, name).isValid()) << "no folder row " << name.toStdString();
    QAbstractItemModel* model = list->model();
    // The model is searched again after FindRow because the wait only proved that the row exists;
    // the first row with that name is the one opened.
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data(Qt::DisplayRole).toString() != name)
            continue;
        list->scrollTo(index);
        const QPoint centre = list->visualRect(index).center();
        // A double click reaches the view as a click, then a press that the
        // platform reports as a double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
        // The lists read the folder in the background.
        ASSERT_TRUE(WaitForLists(10000));
        return;
    }
    // Reached only when the row was seen by FindRow but is gone by the time of this search.
    FAIL() << "no folder row " << name.toStdString();
}

void ClickFile(chooser::FileList* list, const QString& name, Qt::KeyboardModifiers modifiers) {
    ASSERT_NE(list, nullptr);
    const int found = FileIndex(list, name);
    ASSERT_GE(found, 0) << "no file " << name.toStdString();
    ClickFileAt(list, found, modifiers);
}

void SelectFiles(chooser::FileList* list, const QStringList& names) {
    ASSERT_NE(list, nullptr);
    bool first = true;
    for (const QString& name : names) {
        const int found = FileIndex(list, name);
        ASSERT_GE(found, 0) << "no file " << name.toStdString();
        // The first click, without modifiers, replaces any earlier selection, and Control on the
        // later clicks adds to it. For example, {"a.jpg", "b.jpg"} is a plain click on a.jpg and a
        // Control-click on b.jpg. An empty list of names clicks nothing.
        ClickFileAt(list, found, first ? Qt::KeyboardModifiers{} : Qt::ControlModifier);
        first = false;
    }
}

QStringList FileNames(const chooser::FileList& list) {
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names << list.name(i);
    return names;
}

void Press(int key, Qt::KeyboardModifiers modifiers) {
    // An open menu takes the keys, as it does on a desktop.
    QWidget* focus =
        QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "nothing has the focus";
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
}

void Type(const QString& text) {
    // Unlike Press, an open popup menu is not preferred here; the text goes to the focus widget.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "nothing has the focus";
    QTest::keyClicks(focus, text);
}

} // namespace arkvel::testing
