#include "chooser/file_list.h"

#include "chooser/drive_list.h"

#include <QDir>

#include <algorithm>
#include <numeric>
#include <vector>

namespace arkvel::chooser {

void FileNameModel::reset(QStringList names) {
    beginResetModel();
    names_ = std::move(names);
    endResetModel();
}

int FileNameModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(names_.size()); }

QVariant FileNameModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= names_.size())
        return {};
    return names_.at(index.row());
}

bool MatchesPattern(QStringView name, QStringView pattern) {
    // Greedy match that remembers the last "*" and retries one character
    // further on a mismatch: linear for the patterns the dialogs use.
    qsizetype n = 0;
    qsizetype p = 0;
    qsizetype star = -1;
    qsizetype resume = 0;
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
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

QStringList ListFiles(const QString& folder, const QString& pattern) {
    const QStringList names = ReadFileNames(folder, pattern);

    // Sort on case-folded keys computed once, not per comparison; equal keys
    // fall back to the exact name so the order is stable across runs.
    std::vector<QString> keys;
    keys.reserve(names.size());
    for (const QString& n : names)
        keys.push_back(n.toCaseFolded());
    std::vector<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        if (const int c = keys[a].compare(keys[b]); c != 0)
            return c < 0;
        return names[a] < names[b];
    });
    QStringList sorted;
    sorted.reserve(names.size());
    for (int i : order)
        sorted.append(names[i]);
    return sorted;
}

FileList::FileList(const QString& pattern, QAbstractItemView::SelectionMode mode, QWidget* parent)
    : QListView(parent), pattern_(pattern), model_(new FileNameModel(this)) {
    setModel(model_);
    setSelectionMode(mode);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row has the same height, so the view need not measure each one.
    setUniformItemSizes(true);
}

bool FileList::setPath(const QString& folder) {
    const QString target = paths::Normal(folder);
    if (!CanListFolder(target))
        return false;
    model_->reset(ListFiles(target, pattern_));
    folder_ = target;
    return true;
}

QString FileList::path() const { return QDir::toNativeSeparators(folder_); }

int FileList::count() const { return model_->rowCount(); }

QString FileList::name(int index) const {
    return index >= 0 && index < count() ? model_->names().at(index) : QString();
}

bool FileList::isSelected(int index) const {
    return index >= 0 && index < count() && selectionModel()->isRowSelected(index, QModelIndex());
}

QString FileList::selectedName() const { return selectedNames().value(0); }

QStringList FileList::selectedNames() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    std::vector<int> indexes;
    indexes.reserve(rows.size());
    for (const QModelIndex& row : rows)
        indexes.push_back(row.row());
    std::sort(indexes.begin(), indexes.end());
    QStringList names;
    names.reserve(int(indexes.size()));
    for (int i : indexes)
        names.append(name(i));
    return names;
}

} // namespace arkvel::chooser
