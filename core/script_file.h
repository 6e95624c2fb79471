#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace arkvel {

// Which file a name stood for when it was written: device and inode on
// POSIX, volume serial number and file ID on Windows.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    bool operator==(const FileIdentity&) const = default;
};

// Writes the bytes into a new file of its own in the current folder and
// renames it over `name`, so that whatever `name` was before (a link, a
// pipe, another user's file) is replaced and never written through.
// Returns the new file's identity. Throws ActionError naming the file, the
// current folder and the reason when it cannot; a folder named `name` is
// refused.
FileIdentity ReplaceFileInCurrentFolder(const std::string& name, std::string_view bytes);

// Removes `name` from the current folder only while it is still the file
// with that identity; quiet when it is gone or is another file now.
void RemoveFileIfSame(const std::string& name, const FileIdentity& identity);

} // namespace arkvel
