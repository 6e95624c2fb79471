#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace arkvel {

// A file this program wrote. On POSIX it is held by a descriptor, so that
// the system cannot give its inode to another file while it is known. On
// Windows an open handle would stand in the way of replacing and deleting
// the file, so its volume serial number and file ID are kept instead (the
// file ID carries a sequence number that changes when it is used again).
// Empty when default-made or moved from.
class WrittenFile {
public:
    WrittenFile() = default;
    explicit WrittenFile(std::intptr_t handle) : handle_(handle) {}
    WrittenFile(std::uint64_t volume, std::uint64_t file) : volume_(volume), file_(file), known_(true) {}
    ~WrittenFile();
    WrittenFile(WrittenFile&& other) noexcept
        : handle_(other.handle_), volume_(other.volume_), file_(other.file_), known_(other.known_) {
        other.handle_ = kNone;
        other.known_ = false;
    }
    WrittenFile& operator=(WrittenFile&& other) noexcept;
    WrittenFile(const WrittenFile&) = delete;
    WrittenFile& operator=(const WrittenFile&) = delete;

    bool empty() const { return handle_ == kNone && !known_; }
    std::intptr_t handle() const { return handle_; }
    std::uint64_t volume() const { return volume_; }
    std::uint64_t file() const { return file_; }

private:
    static constexpr std::intptr_t kNone = -1;
    std::intptr_t handle_ = kNone;
    std::uint64_t volume_ = 0;
    std::uint64_t file_ = 0;
    bool known_ = false;
};

// Writes the bytes into a new file of its own in the current folder and
// renames it over `name`, so that whatever `name` was before (a link, a
// pipe, another user's file) is replaced and never written through.
// Returns the new file, held. Throws ActionError naming the file, the
// current folder and the reason when it cannot; a folder named `name` is
// refused.
WrittenFile ReplaceFileInCurrentFolder(const std::string& name, std::string_view bytes);

// Removes `name` from the current folder only while it is still that very
// file; quiet when it is gone or is another file now. What is checked is
// what is removed: on POSIX the file under the name is first moved aside
// to a name of its own, checked there and deleted if it is ours, else put
// back without replacing anything that has appeared under the name since;
// on Windows it is opened, checked and deleted through one handle.
// `checked`, when given, is called once the file has been checked, before
// it is deleted or put back (tests swap files in at that moment).
void RemoveFileIfSame(const std::string& name, const WrittenFile& file, const std::function<void()>& checked = {});

} // namespace arkvel
