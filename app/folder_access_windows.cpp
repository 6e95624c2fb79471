#include "app/one_click.h"

#include <QFileInfo>

namespace arkvel::app {

// Windows tells no owner through Qt; a folder the user may write is taken.
bool FolderTakesRunScript(const QString& folder) {
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

} // namespace arkvel::app
