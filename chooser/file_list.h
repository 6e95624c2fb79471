#pragma once

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QListView>
#include <QString>
#include <QStringList>

namespace arkvel::chooser {

// File names of one folder, in list order.
class FileNameModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void reset(QStringList names);
    const QStringList& names() const { return names_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QStringList names_;
};

// True when the name matches the pattern: "*" stands for any run of
// characters, "?" for one, and case does not count, as on Windows, so
// "*.qzm" takes "A.QZM" too.
bool MatchesPattern(QStringView name, QStringView pattern);

// The names of the folder's files (and links to files) that match the
// pattern, hidden ones left out, in the order the system hands them out.
// Implemented per platform (drives_posix.cpp, drives_windows.cpp).
QStringList ReadFileNames(const QString& folder, const QString& pattern);

// ReadFileNames sorted by name without regard to case, as the list shows them.
QStringList ListFiles(const QString& folder, const QString& pattern);

// The files of one folder matching a pattern, for single or extended
// selection. Filled in one pass from a plain model, so a folder with a
// hundred thousand files appears at once and reading by index never races
// a loader.
class FileList : public QListView {
    Q_OBJECT
public:
    // pattern: "*" or "*.qzm"; mode: SingleSelection or ExtendedSelection.
    FileList(const QString& pattern, QAbstractItemView::SelectionMode mode, QWidget* parent = nullptr);

    // Shows the folder's files with nothing selected. False, and nothing
    // changes, when the folder cannot be listed.
    bool setPath(const QString& folder);
    // The folder shown: native separators, no trailing separator except at a root.
    QString path() const;

    int count() const;
    QString name(int index) const;
    bool isSelected(int index) const;
    // Single selection: the selected name, or "" when none is selected.
    QString selectedName() const;
    // Every selected name in list order.
    QStringList selectedNames() const;

private:
    QString pattern_;
    QString folder_;
    FileNameModel* model_;
};

} // namespace arkvel::chooser
