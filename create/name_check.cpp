#include "create/name_check.h"

#include "core/printable.h"

#include <QCoreApplication>

namespace arkvel::create {
namespace {

// The context this file's texts are translated in.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(arkvel::create::NameCheck)
};

} // namespace

QString ArchiveNameProblem(const QString& name) {
    for (const QChar c : name) {
        if (c == QLatin1Char('"'))
            return Text::tr("The file name must not contain a double quote (\").");
        if (IsControlCharacter(c.unicode())) {
            const QString code = QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
            return Text::tr("The file name must not contain the control character U+%1.").arg(code);
        }
    }
    return {};
}

} // namespace arkvel::create
