/*
 * Windows lookup of what a path is, whether a file holds an archive by its content, and the
 * current folder.
 */
#include "ui/path_request.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace arkvel::ui {

PathState LookUpPath(const QString& path) {
    const QFileInfo info(path);
    PathState state;
    if (info.isDir()) {
        state.kind = PathState::Kind::Folder;
    } else if (info.isFile()) {
        state.kind = PathState::Kind::File;
        QFile file(path);
        // A file shorter than the head is never an archive, and one that fails to open keeps
        // archive false.
        if (file.size() >= kArchiveHeadBytes && file.open(QIODevice::ReadOnly)) {
            const QByteArray head = file.read(kArchiveHeadBytes);
            // For a file shorter than the tail, reading starts at 0 and returns fewer bytes, which
            // IsArchiveContent refuses.
            file.seek(std::max<qint64>(0, file.size() - kArchiveTailBytes));
            state.archive = IsArchiveContent(head, file.read(kArchiveTailBytes));
        }
    } else if (info.exists()) {
        state.kind = PathState::Kind::Other;
        state.what = QCoreApplication::translate("arkvel::ui::PathRequest", "a special file");
    }
    return state;
}

// Windows hands names over as UTF-16: they are text.
GivenPath CurrentFolderPath() { return {QDir::currentPath(), true}; }

} // namespace arkvel::ui
