#pragma once

#include <QString>

namespace arkvel::create {

// Refuses an archive name with a character that cannot go on the
// archiver's command line (a double quote or a control character): throws
// an ActionError naming the first one.
void CheckArchiveName(const QString& name);

} // namespace arkvel::create
