// What extracting, listing and testing share: the archive named on the
// command line opened for reading, and the note on frames that carry no
// checksum.
#pragma once

#include "archiver/archive_io.h"
#include "archiver/console.h"

#include <filesystem>
#include <memory>
#include <string>

namespace qzm {

// Checks that `p` is an archive file and opens it; the passphrase of a
// sealed archive is asked on the console.
std::unique_ptr<ArchiveReader> OpenArchive(const std::filesystem::path& p, Console& console);

// What is said when memory ran out while reading the entry `name` (empty:
// between entries): frames decoded ahead and files written behind take
// memory for each thread, and one thread takes the least.
std::string OutOfMemory(const std::string& name);

// "2 of the archive's 5 zstd frames carry no checksum (frames 1, 4)", or
// empty when every frame read had one (other tools write such archives).
std::string UncheckedNote(const ArchiveReader& reader);

} // namespace qzm
