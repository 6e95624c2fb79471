/*
 * Path helpers for the chooser: they turn a path into an absolute, cleaned form with forward
 * slashes, and they compare, nest and climb paths under the case rule FileNameCase() gives.
 */
#include "chooser/file_system.h"

#include <QDir>
#include <QFileInfo>

namespace arkvel::chooser {
namespace paths {

QString Normal(const QString& path) {
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
}

bool Same(const QString& a, const QString& b) { return a.compare(b, FileNameCase()) == 0; }

bool IsUnder(const QString& path, const QString& root) {
    if (root.isEmpty())
        return false;
    if (Same(path, root))
        return true;
    // The slash is added so that "/data" does not count "/database" as under it; a root that
    // already ends in '/', like "/" or "C:/", is used as is.
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return path.startsWith(prefix, FileNameCase());
}

QString TopRoot(const QString& path) {
    if (path.startsWith(QLatin1String("//"))) {
        // A share: //server/share is as far up as one can go.
        const int serverEnd = path.indexOf(QLatin1Char('/'), 2);
        if (serverEnd < 0)
            return path;
        const int shareEnd = path.indexOf(QLatin1Char('/'), serverEnd + 1);
        return shareEnd < 0 ? path : path.left(shareEnd);
    }
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':'))
        return path.left(2) + QLatin1Char('/');
    return QStringLiteral("/");
}

} // namespace paths
} // namespace arkvel::chooser
