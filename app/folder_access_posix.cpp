#include "app/one_click.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace arkvel::app {

bool FolderTakesRunScript(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    struct stat info {};
    // access() also tells a folder on a read-only file system.
    return stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           access(path.constData(), W_OK | X_OK) == 0;
}

} // namespace arkvel::app
