#pragma once

#include "chooser/folder_reader.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QIcon>
#include <QListView>
#include <QString>
#include <QStringList>

namespace arkvel::chooser {

// File names of one folder, in list order. A name that cannot be used shows
// its bytes escaped, with a warning icon and a tooltip that says why.
class FileNameModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { UnusableRole = Qt::UserRole + 1 };

    explicit FileNameModel(QIcon warning, QObject* parent = nullptr);

    void reset(Listing listing);
    const QStringList& names() const { return listing_.names; }
    const Listing& listing() const { return listing_; }
    QByteArray unusable(int row) const { return listing_.unusable.value(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    Listing listing_;
    QIcon warning_;
};

// True when the name matches the pattern: "*" stands for any run of
// characters, "?" for one, and case does not count, as on Windows, so
// "*.qzm" takes "A.QZM" too.
bool MatchesPattern(QStringView name, QStringView pattern);

// The files of one folder matching a pattern, for single or extended
// selection. The folder is read on a thread of its own and the list fills
// as it is read, so neither a large nor a slow folder holds the window up;
// what is listed can be selected meanwhile.
class FileList : public QListView {
    Q_OBJECT
public:
    // pattern: "*" or "*.qzm"; mode: SingleSelection or ExtendedSelection.
    FileList(const QString& pattern, QAbstractItemView::SelectionMode mode, QWidget* parent = nullptr);

    // Shows the folder's files with nothing selected. False, and nothing
    // changes, when the folder cannot be listed. A folder slow to answer is
    // shown empty at first; should it turn out unreadable, readFailed follows.
    bool setPath(const QString& folder);
    // The folder shown: native separators, no trailing separator except at a root.
    QString path() const;

    // True while the folder is still being read.
    bool isReading() const { return reader_->isReading(); }
    // Waits, the window painting but taking no input, until the list is
    // complete; false when msecs pass first.
    bool waitForRead(int msecs) { return reader_->wait(msecs); }

    int count() const;
    QString name(int index) const;
    // The bytes of a name that cannot be used; empty for a usable name.
    QByteArray unusableName(int index) const;
    bool isSelected(int index) const;
    // Single selection: the selected name, or "" when none is selected.
    QString selectedName() const;
    // Every selected name in list order.
    QStringList selectedNames() const;
    // The rows selected, in list order.
    QList<int> selectedRows() const;
    // Selects the named files (only the first in single selection), the
    // first of them current and in view. Names the list is still reading
    // are selected as they come; the next setPath forgets them. The names
    // are files of the folder that the caller has looked up: one the list
    // leaves out (a hidden file, one the pattern does not take) is listed
    // all the same, as it was asked for by name.
    void select(const QStringList& names);

signals:
    // The folder being read turned out unreadable; the list is empty.
    void readFailed(const QString& folder);
    // The read begun by setPath is over: the list is complete, or empty
    // after readFailed.
    void readFinished();

private:
    void showListing(const Listing& listing, bool complete);
    // Selects what of pending_ is listed.
    void selectPending();

    QString pattern_;
    QStringList pending_;
    QStringList admitted_;
    QString folder_;
    FileNameModel* model_;
    FolderReader* reader_;
};

} // namespace arkvel::chooser
