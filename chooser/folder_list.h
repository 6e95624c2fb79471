#pragma once

#include "chooser/folder_reader.h"

#include <QAbstractListModel>
#include <QFont>
#include <QIcon>
#include <QListView>
#include <QString>
#include <QStringList>

namespace arkvel::chooser {

// The rows of a folder list: the chain from the root down to the current
// folder, then the current folder's subfolders. Paths in "/" form.
class FolderModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { PathRole = Qt::UserRole + 1, DepthRole, IsChainRole, IsCurrentRole, UnusableRole };

    FolderModel(QIcon openIcon, QIcon closedIcon, QIcon warningIcon, QObject* parent = nullptr);

    // Replaces all rows. chain runs from the root to the current folder.
    void reset(const QStringList& chain, Listing subfolders);
    // Replaces the subfolders only.
    void resetSubfolders(Listing subfolders);
    int chainLength() const { return int(chain_.size()); }
    // The row of a path, or -1.
    int rowOf(const QString& path) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QString childPath(int child) const;

    QStringList chain_;
    Listing children_;
    QIcon open_;
    QIcon closed_;
    QIcon warning_;
};

// The chain from the drive's root down to the current folder, then the
// current folder's subfolders, each indented by its depth. The chain shows
// open folders, the subfolders closed ones. The current folder alone is
// bold and drawn chosen; an entry merely clicked shows the lighter style of
// a focus, since only an opened folder counts. With the keyboard focus in
// the list, the focused entry is framed. A folder is opened by
// double click or Enter; Backspace opens the one above. Subfolders are read
// on a thread of its own and fill in as they are read.
class FolderList : public QListView {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    // The current (opened) folder: native separators, no trailing separator
    // except at a root.
    QString path() const;
    // Opens the folder, keeping the chain's root when the folder lies under
    // it and starting at the folder's own top root otherwise. False, and
    // nothing changes, when the folder cannot be listed. A folder slow to
    // answer opens with its subfolders still coming; should it turn out
    // unreadable, readFailed follows.
    bool setPath(const QString& folder);
    // Opens the folder with the chain starting at root; when the folder does
    // not lie under root, the folder's own top root is used.
    bool setPath(const QString& folder, const QString& root);

    // True while the subfolders are still being read.
    bool isReading() const { return reader_->isReading(); }
    // Waits, taking no input, until the subfolders are all listed; false
    // when msecs pass first.
    bool waitForRead(int msecs) { return reader_->wait(msecs); }

signals:
    // A folder was opened (double click or Enter) or setPath succeeded.
    void pathChanged(const QString& folder);
    // The user tried to open a folder that cannot be listed; nothing changed.
    void openFailed(const QString& folder);
    // The user tried to open a folder whose name cannot be used (shown
    // escaped); nothing changed.
    void openRefused(const QString& escapedPath);
    // The current folder, being read, turned out unreadable.
    void readFailed(const QString& folder);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void open(const QModelIndex& index);
    void showListing(const Listing& listing, bool complete);

    FolderModel* model_;
    FolderReader* reader_;
    QString root_;
    QString current_;
};

} // namespace arkvel::chooser
