/*
 * Supplies Qt with accessible interfaces for a multi-choice list view, a radio button, a Form and
 * a non-editable combo box, where Qt's own description leaves something out. Factory chooses by
 * the object's type and returns nullptr for anything else, which leaves Qt's own interfaces in
 * place. InstallAccessibility registers Factory once per process. ChoiceList hands out ChoiceRow
 * interfaces for its rows, registering each one on first request and deleting them all when it is
 * destroyed.
 */
#include "ui/accessible.h"

#include "ui/form.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeySequence>
#include <QListView>
#include <QPointer>
#include <QRadioButton>

#include <map>

namespace arkvel::ui {
namespace {

// A drop-down list named by its accessible name or its label, its value
// the entry shown; its popup list is its one child.
class NamedComboBox : public QAccessibleWidget {
public:
    explicit NamedComboBox(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    // The value is always the entry shown. The name is the base class's, and only when that is
    // empty does it fall back to the entry shown.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return combo()->currentText();
        QString text = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && text.isEmpty())
            text = combo()->currentText();
        return text;
    }

    // The popup view is the only child, at index 0, and only while the combo box has a view. Other
    // indexes give nullptr, and other interfaces give -1.
    int childCount() const override { return combo()->view() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && combo()->view() ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == combo()->view() ? 0 : -1;
    }

    // Expanded exactly while the popup is visible; collapsed is always its opposite.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = combo()->view() && combo()->view()->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction())
            combo()->showPopup();
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(object()); }
};

// One row of a list of several choices.
class ChoiceRow : public QAccessibleInterface {
public:
    // A row has no QObject of its own: it is the view plus a row number, read through the view's
    // model at column 0.
    ChoiceRow(QListView* view, int row) : view_(view), row_(row) {}

    // view_ is a QPointer, so once the view is destroyed the row turns invalid and the readers
    // below return empty values. A row at or past the current row count is invalid too.
    bool isValid() const override { return view_ && row_ < view_->model()->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text kind) const override {
        return isValid() && kind == QAccessible::Name ? index().data(Qt::DisplayRole).toString() : QString();
    }
    // visualRect is in viewport coordinates, so its corner is mapped to the screen and its size is
    // kept.
    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect local = view_->visualRect(index());
        return QRect(view_->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    // Focused needs both the view's focus and the row being current. Invisible means the row's
    // rectangle misses the viewport, for example when it is scrolled away.
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.selectable = true;
        state.focusable = true;
        state.multiSelectable = true;
        state.extSelectable = true;
        state.selected = view_->selectionModel()->isSelected(index());
        state.focused = view_->hasFocus() && view_->currentIndex() == index();
        state.invisible = !view_->viewport()->rect().intersects(view_->visualRect(index()));
        return state;
    }

private:
    QModelIndex index() const { return view_->model()->index(row_, 0); }

    QPointer<QListView> view_;
    int row_;
};

// A list of which several entries can be chosen, saying so (Qt's own list
// keeps that to its rows, and the Linux bridge drops it there).
class ChoiceList : public QAccessibleWidget {
public:
    explicit ChoiceList(QListView* view) : QAccessibleWidget(view, QAccessible::List) {}
    // Row interfaces belong to no QObject, so the list deletes each one it registered.
    ~ChoiceList() override {
        for (const auto& [row, id] : rows_)
            QAccessible::deleteAccessibleInterface(id);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.multiSelectable = true;
        state.extSelectable = true;
        return state;
    }
    int childCount() const override { return view()->model()->rowCount(); }
    // Rows are made lazily: the first request for an index registers a ChoiceRow and caches its Id
    // in the mutable rows_, so later requests return the same interface.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        auto& id = rows_[index];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new ChoiceRow(view(), index));
        return QAccessible::accessibleInterface(id);
    }
    // Only rows already handed out are found; any other interface gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [row, id] : rows_) {
            if (QAccessible::accessibleInterface(id) == child)
                return row;
        }
        return -1;
    }

private:
    QListView* view() const { return static_cast<QListView*>(object()); }

    mutable std::map<int, QAccessible::Id> rows_;
};

// A caption as it is read out: the access key's marker left out, "&&"
// standing for "&".
QString WithoutMarker(const QString& caption) {
    // Each '&' is dropped and the character after it is kept, so 'Save && &Quit' becomes 'Save &
    // Quit'. A lone trailing '&' is dropped.
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && ++i >= caption.size())
            break;
        out += caption.at(i);
    }
    return out;
}

// Where the access key's marker stands in a caption, or -1.
qsizetype MarkerIndex(const QString& caption) {
    // Each '&&' pair is skipped as a literal ampersand, and a final '&' marks nothing: in 'A&&B
    // &C' the pair at 1 is passed over and 5 is returned.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) != QLatin1Char('&'))
            return i;
        ++i;
    }
    return -1;
}

// An option button, always announced as an option of a set. Qt announces
// one that is not auto-exclusive as a check box, but a form may keep a set
// exclusive by hand so that each option is a Tab stop of its own (and Qt
// takes its view of a button when it is first asked, before the form is
// done with it).
class OptionButton : public QAccessibleWidget {
public:
    explicit OptionButton(QRadioButton* button) : QAccessibleWidget(button, QAccessible::RadioButton) {}

    // The name is the caption read out without its marker only when no accessible name is set.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && button()->accessibleName().isEmpty())
            return WithoutMarker(button()->text());
        if (kind == QAccessible::Accelerator) {
            // As Qt says it for its own buttons: "Alt+" and the letter.
            const qsizetype at = MarkerIndex(button()->text());
            // Takes the letter right after the marker: 'A&&B &C' has its marker at 5, giving 'C'.
            // A caption without a marker gives no accelerator.
            return at < 0 ? QString()
                          : QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + button()->text().at(at + 1);
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }

    QStringList actionNames() const override {
        QStringList names;
        if (button()->isEnabled())
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }
    // Toggle and press both click the button, and only while it is enabled; other actions go to
    // the base class.
    void doAction(const QString& action) override {
        if (action == toggleAction() || action == pressAction()) {
            if (button()->isEnabled())
                button()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
    // The toggle action's key is the mnemonic Qt reads from the caption; otherwise the base class
    // answers.
    QStringList keyBindingsForAction(const QString& action) const override {
        const QKeySequence key = QKeySequence::mnemonic(button()->text());
        if (action == toggleAction() && !key.isEmpty())
            return {key.toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    QRadioButton* button() const { return static_cast<QRadioButton*>(object()); }
};

// A QListView qualifies only with extended or multi selection, and a combo box only when it is not
// editable. nullptr leaves every other object to Qt's own interfaces.
QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (auto* list = qobject_cast<QListView*>(object);
        list && (list->selectionMode() == QAbstractItemView::ExtendedSelection ||
                 list->selectionMode() == QAbstractItemView::MultiSelection))
        return new ChoiceList(list);
    if (auto* option = qobject_cast<QRadioButton*>(object))
        return new OptionButton(option);
    if (auto* form = qobject_cast<Form*>(object))
        return new QAccessibleWidget(form, QAccessible::Dialog);
    if (auto* combo = qobject_cast<QComboBox*>(object); combo && !combo->isEditable())
        return new NamedComboBox(combo);
    return nullptr;
}

} // namespace

// A function-local static is initialised exactly once, even across threads, so installFactory runs
// a single time however many forms call this.
void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

} // namespace arkvel::ui
