/*
 * Scans an archive name once and throws at the first double quote or control character, with a
 * message translated in the NameCheck context.
 */
#include "create/name_check.h"

#include "core/errors.h"
#include "core/printable.h"

#include <QCoreApplication>

namespace arkvel::create {
namespace {

// The context this file's texts are translated in.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(arkvel::create::NameCheck)
};

} // namespace

void CheckArchiveName(const QString& name) {
    for (const QChar c : name) {
        if (c == QLatin1Char('"'))
            throw ActionError(Text::tr("The file name must not contain a double quote (\").").toStdString());
        if (IsControlCharacter(c.unicode())) {
            // The code is given as four uppercase hex digits: a tab (9) is reported as U+0009.
            const QString code = QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
            throw ActionError(
                Text::tr("The file name must not contain the control character U+%1.").arg(code).toStdString());
        }
    }
}

} // namespace arkvel::create
