#pragma once

#include <QString>

namespace arkvel::create {

// A sentence naming the first character of an archive name that cannot go
// on the archiver's command line (a double quote or a control character),
// or an empty string when the name can be taken as typed.
QString ArchiveNameProblem(const QString& name);

} // namespace arkvel::create
