#include "chooser/folder_list.h"

#include "chooser/drive_list.h"

#include <QDir>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

namespace arkvel::chooser {

namespace {

// Shifts each row right by its depth, as a directory tree would.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem shifted = option;
        shifted.rect.setLeft(option.rect.left() + indent(option, index));
        QStyledItemDelegate::paint(painter, shifted, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.rwidth() += indent(option, index);
        return size;
    }

private:
    static int indent(const QStyleOptionViewItem& option, const QModelIndex& index) {
        return index.data(FolderModel::DepthRole).toInt() * option.fontMetrics.averageCharWidth() * 2;
    }
};

QString DisplayName(const QString& path, bool isRoot) {
    if (isRoot)
        return QDir::toNativeSeparators(path);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString Child(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

FolderModel::FolderModel(QIcon openIcon, QIcon closedIcon, QObject* parent)
    : QAbstractListModel(parent), open_(std::move(openIcon)), closed_(std::move(closedIcon)) {}

void FolderModel::reset(const QStringList& chain, const QStringList& subfolders) {
    beginResetModel();
    chain_ = chain;
    children_ = subfolders;
    endResetModel();
}

int FolderModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(chain_.size() + children_.size());
}

QVariant FolderModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    const bool inChain = row < chain_.size();
    const QString path = inChain ? chain_.at(row) : children_.at(row - chain_.size());
    switch (role) {
        case Qt::DisplayRole:
            return DisplayName(path, row == 0);
        case Qt::DecorationRole:
            return inChain ? open_ : closed_;
        case Qt::ToolTipRole:
            return QDir::toNativeSeparators(path);
        case PathRole:
            return path;
        case DepthRole:
            return inChain ? row : int(chain_.size());
        case IsChainRole:
            return inChain;
        default:
            return {};
    }
}

FolderList::FolderList(QWidget* parent)
    : QListView(parent),
      model_(new FolderModel(style()->standardIcon(QStyle::SP_DirOpenIcon),
                             style()->standardIcon(QStyle::SP_DirClosedIcon), this)) {
    setModel(model_);
    setItemDelegate(new IndentDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // activated comes from a double click and from Enter.
    connect(this, &QAbstractItemView::activated, this, &FolderList::open);
}

QString FolderList::path() const { return QDir::toNativeSeparators(current_); }

QString FolderList::root() const { return QDir::toNativeSeparators(root_); }

bool FolderList::setPath(const QString& folder) { return setPath(folder, root_); }

bool FolderList::setPath(const QString& folder, const QString& root) {
    const QString target = paths::Normal(folder);
    QString top = root.isEmpty() ? QString() : paths::Normal(root);
    if (!paths::IsUnder(target, top))
        top = paths::TopRoot(target);
    if (!CanListFolder(target))
        return false;

    QStringList chain{target};
    for (QString up = target; !paths::Same(up, top);) {
        const QString parent = QDir::cleanPath(up + QStringLiteral("/.."));
        if (parent == up)
            break;
        up = parent;
        chain.prepend(up);
    }

    QStringList subfolders;
    const QStringList names = QDir(target).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    subfolders.reserve(names.size());
    for (const QString& name : names)
        subfolders.append(Child(target, name));

    root_ = top;
    current_ = target;
    model_->reset(chain, subfolders);
    setCurrentIndex(model_->index(model_->chainLength() - 1));
    emit pathChanged(path());
    return true;
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    QListView::keyPressEvent(event);
    // Enter opened a folder; it must not also press the dialog's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->accept();
}

void FolderList::open(const QModelIndex& index) {
    const QString folder = index.data(FolderModel::PathRole).toString();
    if (folder.isEmpty() || paths::Same(folder, current_))
        return;
    if (!setPath(folder, root_))
        emit openFailed(QDir::toNativeSeparators(folder));
}

} // namespace arkvel::chooser
