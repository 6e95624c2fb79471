/*
 * Shows the files of one folder that match a pattern, in a list view backed by FileNameModel.
 * setPath starts FolderReader with a filter that takes files whose names match pattern_. A Done
 * start fills the list at once; a Reading start leaves it empty with a busy cursor until listed
 * signals reach showListing, which rebuilds the model and keeps selected and current rows by name
 * and bytes. select stores names in admitted_, which WithAdmitted inserts into each listing, and
 * in pending_, which are selected as they turn up. Row lookups need the listing sorted by
 * ListsBefore on case-folded keys.
 */
#include "chooser/file_list.h"

#include "chooser/file_system.h"

#include <QDir>
#include <QItemSelection>
#include <QStyle>

#include <algorithm>
#include <vector>

namespace arkvel::chooser {

namespace {

// The row of a name in a listing sorted by ListsBefore, or -1. Look-alike
// names are told apart by the bytes of the unusable one.
int RowOf(const Listing& listing, const QString& name, const QByteArray& unusable) {
    const QStringList& names = listing.names;
    const QString key = name.toCaseFolded();
    // The comparator ignores its second argument and compares against the captured key and name.
    // It folds each name it visits, so a lookup folds about log n names.
    auto at = std::lower_bound(names.begin(), names.end(), name, [&](const QString& listed, const QString&) {
        return ListsBefore(listed.toCaseFolded(), listed, key, name);
    });
    // Several rows can hold the same text when their bytes differ. A row with no entry in unusable
    // gives empty bytes, so empty bytes find the usable row.
    for (; at != names.end() && *at == name; ++at) {
        const int row = int(at - names.begin());
        if (listing.unusable.value(row) == unusable)
            return row;
    }
    return -1;
}

// The listing with the admitted names that it leaves out put in their
// places: files named to the program that the list would not show (a
// hidden file, an archive by its content whatever its name).
Listing WithAdmitted(Listing listing, const QStringList& admitted) {
    for (const QString& name : admitted) {
        // A name that is already listed as usable is not inserted twice.
        if (RowOf(listing, name, QByteArray()) >= 0)
            continue;
        const QString key = name.toCaseFolded();
        const auto at = std::lower_bound(listing.names.begin(), listing.names.end(), name,
                                         [&](const QString& listed, const QString&) {
                                             return ListsBefore(listed.toCaseFolded(), listed, key, name);
                                         });
        const int row = int(at - listing.names.begin());
        listing.names.insert(row, name);
        QHash<int, QByteArray> unusable;
        for (auto it = listing.unusable.cbegin(); it != listing.unusable.cend(); ++it)
            unusable.insert(it.key() >= row ? it.key() + 1 : it.key(), it.value());
        listing.unusable = std::move(unusable);
    }
    return listing;
}

} // namespace

FileNameModel::FileNameModel(QIcon warning, QObject* parent)
    : QAbstractListModel(parent), warning_(std::move(warning)) {}

void FileNameModel::reset(Listing listing) {
    beginResetModel();
    listing_ = std::move(listing);
    endResetModel();
}

int FileNameModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(listing_.names.size());
}

QVariant FileNameModel::data(const QModelIndex& index, int role) const {
    // A row past the end gives an empty variant rather than an out-of-range access.
    if (!index.isValid() || index.row() >= listing_.names.size())
        return {};
    const auto unusable = listing_.unusable.constFind(index.row());
    const bool bad = unusable != listing_.unusable.constEnd();
    switch (role) {
        case Qt::DisplayRole:
            return bad ? EscapedName(*unusable) : listing_.names.at(index.row());
        case Qt::DecorationRole:
            return bad ? QVariant(warning_) : QVariant();
        case Qt::ToolTipRole:
            return bad ? tr("This name is not valid text, so it cannot be used. Rename the file to use it.")
                       : QVariant();
        case UnusableRole:
            return bad ? *unusable : QByteArray();
        default:
            return {};
    }
}

bool MatchesPattern(QStringView name, QStringView pattern) {
    // Greedy match that remembers the last "*" and retries one character
    // further on a mismatch: linear for the patterns the dialogs use.
    qsizetype n = 0;
    qsizetype p = 0;
    qsizetype star = -1;
    qsizetype resume = 0;
    // Trace "b.QZM" against "*.qzm": the star is recorded at p 0, "." fails on "b", so n moves on
    // to 1; then ".", "Q"/"q", "Z"/"z" and "M"/"m" match after folding, and both ends are reached.
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            star = p++;
            resume = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == QLatin1Char('?') || pattern[p].toCaseFolded() == name[n].toCaseFolded())) {
            ++p;
            ++n;
        } else if (star >= 0) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Trailing stars match nothing, so "abc" matches "abc*"; an empty pattern matches only an
    // empty name.
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

FileList::FileList(const QString& pattern, QAbstractItemView::SelectionMode mode, QWidget* parent)
    : QListView(parent),
      pattern_(pattern),
      model_(new FileNameModel(style()->standardIcon(QStyle::SP_MessageBoxWarning), this)),
      reader_(new FolderReader(this)) {
    setModel(model_);
    setSelectionMode(mode);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row has the same height, so the view need not measure each one.
    setUniformItemSizes(true);
    connect(reader_, &FolderReader::listed, this, &FileList::showListing);
    // Called after setPath has set folder_, so path() names the folder that failed. readFinished
    // follows, so a listener of that signal alone still sees the end.
    connect(reader_, &FolderReader::failed, this, [this] {
        viewport()->unsetCursor();
        model_->reset({});
        emit readFailed(path());
        emit readFinished();
    });
}

bool FileList::setPath(const QString& folder) {
    const QString target = paths::Normal(folder);
    // The filter captures a copy of the pattern and holds no reference into this object.
    const QString pattern = pattern_;
    const FolderReader::Start started = reader_->start(
        target, [pattern](const FolderEntry& entry) { return entry.isFile && MatchesPattern(entry.name, pattern); },
        kReadWindowMs);
    // Returns before any member changes, so a refused folder leaves the old list in place.
    if (started == FolderReader::Start::Failed)
        return false;
    folder_ = target;
    // Names asked for in the previous folder are forgotten.
    pending_.clear();
    admitted_.clear();
    // A new folder starts with nothing selected.
    model_->reset(started == FolderReader::Start::Done ? reader_->result() : Listing{});
    if (started == FolderReader::Start::Reading)
        viewport()->setCursor(Qt::BusyCursor);
    else
        viewport()->unsetCursor();
    return true;
}

void FileList::showListing(const Listing& listing, bool complete) {
    // The list grows while the user may already be choosing: keep what is
    // selected and current across the refill.
    struct Row {
        QString name;
        QByteArray unusable;
    };
    std::vector<Row> selected;
    // Saved as name and bytes before the reset, because the rows shift as the listing grows.
    for (int row : selectedRows())
        selected.push_back({name(row), unusableName(row)});
    const int currentRow = currentIndex().isValid() ? currentIndex().row() : -1;
    // With no current row, name(-1) and unusableName(-1) both give empty values.
    const Row current{name(currentRow), unusableName(currentRow)};
    // Admitted names are put back into every partial listing, not only the last one.
    model_->reset(WithAdmitted(listing, admitted_));
    if (!selected.empty()) {
        QItemSelection selection;
        for (const Row& r : selected) {
            if (const int row = RowOf(listing, r.name, r.unusable); row >= 0)
                selection.select(model_->index(row), model_->index(row));
        }
        selectionModel()->select(selection, QItemSelectionModel::Select);
    }
    if (currentRow >= 0) {
        if (const int row = RowOf(listing, current.name, current.unusable); row >= 0)
            selectionModel()->setCurrentIndex(model_->index(row), QItemSelectionModel::NoUpdate);
    }
    // Adds pending names that arrived in this batch to the restored selection.
    selectPending();
    if (complete) {
        // Pending names stay pending until the complete listing, so later batches can still select
        // them.
        pending_.clear();
        viewport()->unsetCursor();
        emit readFinished();
    }
}

void FileList::select(const QStringList& names) {
    // Single selection keeps only the first name.
    pending_ = selectionMode() == QAbstractItemView::SingleSelection ? names.mid(0, 1) : names;
    admitted_ = pending_;
    // While reading, the next showListing adds the admitted names; otherwise nothing more will
    // arrive, so the model is rebuilt now.
    if (!isReading())
        model_->reset(WithAdmitted(model_->listing(), admitted_));
    // The old selection is cleared before the pending names are selected.
    selectionModel()->clearSelection();
    selectPending();
    if (!isReading())
        pending_.clear();
}

void FileList::selectPending() {
    if (pending_.isEmpty())
        return;
    QItemSelection selection;
    QModelIndex first;
    for (const QString& name : pending_) {
        const int row = RowOf(model_->listing(), name, QByteArray());
        if (row < 0)
            continue;
        const QModelIndex index = model_->index(row);
        selection.select(index, index);
        // The current item is the lowest row found, not the first name given: with "b" and "a"
        // asked for and "a" at row 0, "a" becomes current.
        if (!first.isValid() || row < first.row())
            first = index;
    }
    // When none of the names is listed, the current item and scroll position stay as they are.
    if (!first.isValid())
        return;
    selectionModel()->select(selection, QItemSelectionModel::Select);
    selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    scrollTo(first);
}

QString FileList::path() const { return QDir::toNativeSeparators(folder_); }

int FileList::count() const { return model_->rowCount(); }

QString FileList::name(int index) const {
    // An index out of range gives "".
    return index >= 0 && index < count() ? model_->names().at(index) : QString();
}

QByteArray FileList::unusableName(int index) const { return model_->unusable(index); }

bool FileList::isSelected(int index) const {
    return index >= 0 && index < count() && selectionModel()->isRowSelected(index, QModelIndex());
}

QString FileList::selectedName() const { return selectedNames().value(0); }

QList<int> FileList::selectedRows() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    QList<int> indexes;
    indexes.reserve(rows.size());
    for (const QModelIndex& row : rows)
        indexes.push_back(row.row());
    // Sorted, so callers get list order whatever order the selection model returns.
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

QStringList FileList::selectedNames() const {
    QStringList names;
    for (int i : selectedRows())
        names.append(name(i));
    return names;
}

} // namespace arkvel::chooser
