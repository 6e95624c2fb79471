// A passphrase in memory that is wiped when freed, and never copied into
// an ordinary string.
#pragma once

#include <botan/secmem.h>

namespace qzm {

using Secret = Botan::secure_vector<char>;

} // namespace qzm
