#pragma once

#include <QAbstractListModel>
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
    enum Role { PathRole = Qt::UserRole + 1, DepthRole, IsChainRole };

    FolderModel(QIcon openIcon, QIcon closedIcon, QObject* parent = nullptr);

    // Replaces all rows. chain runs from the root to the current folder.
    void reset(const QStringList& chain, const QStringList& subfolders);
    int chainLength() const { return int(chain_.size()); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QStringList chain_;
    QStringList children_;
    QIcon open_;
    QIcon closed_;
};

// The chain from the drive's root down to the current folder, then the
// current folder's subfolders, each indented by its depth. A folder is
// opened by double click or Enter.
class FolderList : public QListView {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    // The current (opened) folder: native separators, no trailing separator
    // except at a root.
    QString path() const;
    // The folder the chain starts at.
    QString root() const;
    // Opens the folder, keeping the chain's root when the folder lies under
    // it and starting at the folder's own top root otherwise. False, and
    // nothing changes, when the folder cannot be listed.
    bool setPath(const QString& folder);
    // Opens the folder with the chain starting at root; when the folder does
    // not lie under root, the folder's own top root is used.
    bool setPath(const QString& folder, const QString& root);

signals:
    // A folder was opened (double click or Enter) or setPath succeeded.
    void pathChanged(const QString& folder);
    // The user tried to open a folder that cannot be listed; nothing changed.
    void openFailed(const QString& folder);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void open(const QModelIndex& index);

    FolderModel* model_;
    QString root_;
    QString current_;
};

} // namespace arkvel::chooser
