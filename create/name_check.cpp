#include "create/name_check.h"

#include "core/printable.h"

namespace arkvel::create {

QString ArchiveNameProblem(const QString& name) {
    for (const QChar c : name) {
        if (c == QLatin1Char('"'))
            return QStringLiteral("The file name must not contain a double quote (\").");
        if (IsControlCharacter(c.unicode())) {
            const QString code = QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
            return QStringLiteral("The file name must not contain the control character U+%1.").arg(code);
        }
    }
    return {};
}

} // namespace arkvel::create
