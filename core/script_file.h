#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace arkvel {

// A file this program wrote, held open so that the system cannot give its
// identity (inode, file ID) to another file while it is known: a
// descriptor on POSIX; on Windows a handle that reads attributes only and
// so stands in nobody's way. Empty when default-made or moved from.
class WrittenFile {
public:
    WrittenFile() = default;
    explicit WrittenFile(std::intptr_t handle) : handle_(handle) {}
    ~WrittenFile();
    WrittenFile(WrittenFile&& other) noexcept : handle_(other.handle_) { other.handle_ = kNone; }
    WrittenFile& operator=(WrittenFile&& other) noexcept;
    WrittenFile(const WrittenFile&) = delete;
    WrittenFile& operator=(const WrittenFile&) = delete;

    bool empty() const { return handle_ == kNone; }
    std::intptr_t handle() const { return handle_; }

private:
    static constexpr std::intptr_t kNone = -1;
    std::intptr_t handle_ = kNone;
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
