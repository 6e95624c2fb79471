/*
 * Builds the folder list: a flat model whose rows are the chain from a root down to the current
 * folder, followed by that folder's subfolders, and a view that opens folders and keeps those rows
 * in step with a FolderReader. setPath starts the reader with a folder-only filter; only if it
 * starts does it rebuild the chain and reset the model, with the finished listing or none yet.
 * Later listed signals replace just the subfolder rows through showListing, and failed empties
 * them and emits readFailed. The delegate indents rows by depth and draws only the current folder
 * as chosen.
 */
#include "chooser/folder_list.h"

#include "chooser/file_system.h"

#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

namespace arkvel::chooser {

namespace {

// Shifts each row right by its depth, as a directory tree would.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // A copy, so the focus test below still sees the original state that is cleared here.
        QStyleOptionViewItem shifted = option;
        // Depth 2 with an average character width of 7 pixels shifts the row by 28 pixels.
        shifted.rect.setLeft(option.rect.left() + indent(option, index));
        // The opened folder is what counts, so it alone looks chosen; a row
        // the user merely clicked gets a light tint of the same colour.
        const bool current = index.data(FolderModel::IsCurrentRole).toBool();
        const bool highlighted = option.state.testFlag(QStyle::State_Selected) && !current;
        // The current row looks selected whether or not the view selected it, and every other row
        // does not.
        shifted.state.setFlag(QStyle::State_Selected, current);
        // The style draws no focus mark of its own; the dotted frame below takes its place.
        shifted.state.setFlag(QStyle::State_HasFocus, false);
        if (highlighted) {
            QColor tint = option.palette.color(QPalette::Highlight);
            // Alpha 70 of 255 keeps the tint light.
            tint.setAlpha(70);
            // Filled before the base paint so icon and text are drawn over the tint.
            painter->fillRect(shifted.rect, tint);
        }
        QStyledItemDelegate::paint(painter, shifted, index);
        // The keyboard focus: a frame round the focused row while the list
        // has it.
        if (option.state.testFlag(QStyle::State_HasFocus) && option.widget && option.widget->hasFocus()) {
            painter->save();
            // On the current row the frame takes the highlighted-text colour so it shows against
            // the highlight.
            QPen pen(current ? option.palette.color(QPalette::HighlightedText)
                             : option.palette.color(QPalette::Highlight));
            pen.setWidth(2);
            pen.setStyle(Qt::DotLine);
            painter->setPen(pen);
            // Inset so the 2-pixel pen stays inside the row.
            painter->drawRect(shifted.rect.adjusted(1, 1, -2, -2));
            painter->restore();
        }
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Wider by the indent so a deep row's name is not cut off.
        size.rwidth() += indent(option, index);
        return size;
    }

private:
    static int indent(const QStyleOptionViewItem& option, const QModelIndex& index) {
        // Two average character widths per level.
        return index.data(FolderModel::DepthRole).toInt() * option.fontMetrics.averageCharWidth() * 2;
    }
};

// A root shows whole in native form ("C:/" as "C:\"); any other path shows its last part
// ("/srv/data/docs" as "docs").
QString DisplayName(const QString& path, bool isRoot) {
    if (isRoot)
        return QDir::toNativeSeparators(path);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Avoids a doubled slash at a root: "/" and "tmp" give "/tmp", "/srv" and "tmp" give "/srv/tmp".
QString Child(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

FolderModel::FolderModel(QIcon openIcon, QIcon closedIcon, QIcon warningIcon, QObject* parent)
    : QAbstractListModel(parent),
      open_(std::move(openIcon)),
      closed_(std::move(closedIcon)),
      warning_(std::move(warningIcon)) {}

void FolderModel::reset(const QStringList& chain, Listing subfolders) {
    beginResetModel();
    chain_ = chain;
    children_ = std::move(subfolders);
    endResetModel();
}

// Also a full model reset, so the current index is lost; showListing puts it back.
void FolderModel::resetSubfolders(Listing subfolders) {
    beginResetModel();
    children_ = std::move(subfolders);
    endResetModel();
}

// Chain rows match first; a path counts as a subfolder only when its parent is the last chain
// entry. Chain ["/", "/srv"] with names ["a", "b"]: "/srv/b" gives 2 + 1 = 3.
int FolderModel::rowOf(const QString& path) const {
    for (int row = 0; row < chain_.size(); ++row) {
        if (paths::Same(chain_.at(row), path))
            return row;
    }
    // Appending "/.." and cleaning yields the parent path.
    if (chain_.isEmpty() || !paths::Same(QDir::cleanPath(path + QStringLiteral("/..")), chain_.last()))
        return -1;
    const int child = int(children_.names.indexOf(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1)));
    return child < 0 ? -1 : int(chain_.size()) + child;
}

// Needs a non-empty chain.
QString FolderModel::childPath(int child) const { return Child(chain_.last(), children_.names.at(child)); }

int FolderModel::rowCount(const QModelIndex& parent) const {
    // A flat list: no row has children.
    return parent.isValid() ? 0 : int(chain_.size() + children_.names.size());
}

QVariant FolderModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    const bool inChain = row < chain_.size();
    // Negative for chain rows, and used only for subfolder rows.
    const int child = row - int(chain_.size());
    // An unusable list shorter than the names yields an empty value, which means usable.
    const QByteArray unusable = inChain ? QByteArray() : children_.unusable.value(child);
    switch (role) {
        case Qt::DisplayRole:
            if (inChain)
                return DisplayName(chain_.at(row), row == 0);
            return unusable.isEmpty() ? children_.names.at(child) : EscapedName(unusable);
        case Qt::DecorationRole:
            // Chain rows are open, usable subfolders closed, unusable ones warned.
            return inChain ? open_ : unusable.isEmpty() ? closed_ : warning_;
        case Qt::FontRole:
            if (inChain && row == chain_.size() - 1) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::ToolTipRole:
            if (!unusable.isEmpty())
                return tr("This name is not valid text, so the folder cannot be used. Rename it to use it.");
            return QDir::toNativeSeparators(inChain ? chain_.at(row) : childPath(child));
        case Qt::AccessibleDescriptionRole:
            if (!unusable.isEmpty())
                return tr("name not valid text, cannot be used");
            return inChain ? tr("open folder %1").arg(QDir::toNativeSeparators(chain_.at(row))) : QVariant();
        case PathRole:
            return inChain ? chain_.at(row) : childPath(child);
        case DepthRole:
            // Chain row n sits at depth n; every subfolder sits one level below the last chain
            // row, at the chain's length.
            return inChain ? row : int(chain_.size());
        case IsChainRole:
            return inChain;
        case IsCurrentRole:
            return inChain && row == chain_.size() - 1;
        case UnusableRole:
            return unusable;
        default:
            return {};
    }
}

FolderList::FolderList(QWidget* parent)
    : QListView(parent),
      model_(new FolderModel(style()->standardIcon(QStyle::SP_DirOpenIcon),
                             style()->standardIcon(QStyle::SP_DirClosedIcon),
                             style()->standardIcon(QStyle::SP_MessageBoxWarning), this)),
      reader_(new FolderReader(this)) {
    setModel(model_);
    setItemDelegate(new IndentDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows differ in indent only; measuring each of many thousand rows
    // would hold the window up.
    setUniformItemSizes(true);
    // activated comes from a double click and from Enter.
    connect(this, &QAbstractItemView::activated, this, &FolderList::open);
    connect(reader_, &FolderReader::listed, this, &FolderList::showListing);
    // Rows and cursor are settled back on the current folder before readFailed, so its handlers
    // see a stable list.
    connect(reader_, &FolderReader::failed, this, [this] {
        viewport()->unsetCursor();
        model_->resetSubfolders({});
        setCurrentIndex(model_->index(model_->chainLength() - 1));
        emit readFailed(path());
    });
}

// current_ is kept in "/" form; callers get native separators.
QString FolderList::path() const { return QDir::toNativeSeparators(current_); }

// Keeps the chain's present root.
bool FolderList::setPath(const QString& folder) { return setPath(folder, root_); }

bool FolderList::setPath(const QString& folder, const QString& root) {
    const QString target = paths::Normal(folder);
    QString top = root.isEmpty() ? QString() : paths::Normal(root);
    if (!paths::IsUnder(target, top))
        top = paths::TopRoot(target);

    // Failed leaves root_, current_ and the rows untouched; Done means the listing is already
    // complete; Reading means showListing fills it in later.
    const FolderReader::Start started = reader_->start(
        target, [](const FolderEntry& entry) { return entry.isFolder; }, kReadWindowMs);
    if (started == FolderReader::Start::Failed)
        return false;

    // From "/srv/data/docs" with top "/srv" the chain becomes ["/srv", "/srv/data",
    // "/srv/data/docs"].
    QStringList chain{target};
    for (QString up = target; !paths::Same(up, top);) {
        const QString parent = QDir::cleanPath(up + QStringLiteral("/.."));
        // At the top of a tree ".." changes nothing, which ends the walk.
        if (parent == up)
            break;
        up = parent;
        chain.prepend(up);
    }

    // Updated only after the reader started, so a failure keeps the previous folder.
    root_ = top;
    current_ = target;
    model_->reset(chain, started == FolderReader::Start::Done ? reader_->result() : Listing{});
    setCurrentIndex(model_->index(model_->chainLength() - 1));
    if (started == FolderReader::Start::Reading)
        viewport()->setCursor(Qt::BusyCursor);
    else
        viewport()->unsetCursor();
    // The folder in use, for those who cannot see the bold chain.
    setToolTip(path());
    setAccessibleDescription(tr("open folder %1").arg(path()));
    // Emitted on every success, including calls from code and not only from the user.
    emit pathChanged(path());
    return true;
}

void FolderList::showListing(const Listing& listing, bool complete) {
    // Keep the highlighted row where the user put it while the list grows.
    const QString highlighted = currentIndex().data(FolderModel::PathRole).toString();
    model_->resetSubfolders(listing);
    // A highlighted subfolder that is no longer listed falls back to the current folder.
    const int row = highlighted.isEmpty() ? -1 : model_->rowOf(highlighted);
    setCurrentIndex(model_->index(row >= 0 ? row : model_->chainLength() - 1));
    if (complete)
        viewport()->unsetCursor();
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Backspace && event->modifiers() == Qt::NoModifier) {
        // Up one folder, as in a file manager.
        if (model_->chainLength() >= 2)
            open(model_->index(model_->chainLength() - 2));
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
    // Enter opened a folder; it must not also press the dialog's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->accept();
}

void FolderList::open(const QModelIndex& index) {
    const QString folder = index.data(FolderModel::PathRole).toString();
    // An empty path (no row) or the current folder does nothing; a chain row above the current one
    // opens that ancestor.
    if (folder.isEmpty() || paths::Same(folder, current_))
        return;
    if (const QByteArray unusable = index.data(FolderModel::UnusableRole).toByteArray(); !unusable.isEmpty()) {
        const QString parent = QDir::toNativeSeparators(current_);
        // A separator is added only when the parent does not already end in one, as at a root:
        // "C:\Data" and escaped "a\xFF" give "C:\Data\a\xFF".
        emit openRefused(parent + (parent.endsWith(QDir::separator()) ? QString() : QString(QDir::separator())) +
                         EscapedName(unusable));
        return;
    }
    // Keeps the chain's root, so opening an ancestor shortens the chain and opening a subfolder
    // extends it.
    if (!setPath(folder, root_))
        emit openFailed(QDir::toNativeSeparators(folder));
}

} // namespace arkvel::chooser
