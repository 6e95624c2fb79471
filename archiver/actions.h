// The four things the archiver does. Each returns the exit status:
// 0 only when everything asked was done.
#pragma once

#include "command_line.h"
#include "console.h"

namespace qzm {

int RunCreate(const CreateRequest& request, Console& console);
int RunExtract(const ExtractRequest& request, Console& console);
int RunList(const ListRequest& request, Console& console);
int RunTest(const TestRequest& request, Console& console);

} // namespace qzm
