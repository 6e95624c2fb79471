/*
 * Writes a file into the current folder under a fresh random name, records that file's volume
 * serial number and file ID, and then moves it over the target name. RemoveFileIfSame later
 * deletes the name only while it still names a file with that identity. WrittenFile holds only
 * that identity, so there is no handle to close. Every failure throws an ActionError built from
 * the name, the current folder and the system's message.
 */
#include "core/script_file.h"
#include "core/texts.h"

#include "core/errors.h"
#include "core/wide_windows.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

namespace arkvel {
namespace {

// The first call returns the length the path needs, terminator included, when MAX_PATH is too
// small. The second call into the resized buffer returns the length without it. If both calls
// fail, or the path grew in between, the translated "the current folder" is used instead.
[[noreturn]] void Fail(const std::string& name, const std::string& reason) {
    std::vector<wchar_t> buffer(MAX_PATH);
    DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
    if (n >= buffer.size()) {
        buffer.resize(n);
        n = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
    }
    const std::string where = n > 0 && n < buffer.size() ? ToUtf8(std::wstring(buffer.data(), n))
                                                         : Said("arkvel::Core", "the current folder");
    throw ActionError(Fill(Said("arkvel::Core", "Could not write %1 in %2: %3."), {name, where, reason}));
}

// Volume serial number and file ID; on NTFS the ID carries a sequence
// number that changes when its record goes to a new file.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info))
        return std::nullopt;
    // The high index goes above the low one: high 1 and low 5 give 0x100000005.
    return FileIdentity{info.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

} // namespace

// No handle is held on Windows, so there is nothing to release.
WrittenFile::~WrittenFile() = default;

// The identity is copied over and other.known_ is cleared, so only this object still claims the
// file.
WrittenFile& WrittenFile::operator=(WrittenFile&& other) noexcept {
    if (this != &other) {
        volume_ = other.volume_;
        file_ = other.file_;
        known_ = other.known_;
        other.known_ = false;
    }
    return *this;
}

WrittenFile ReplaceFileInCurrentFolder(const std::string& name, std::string_view bytes) {
    const std::wstring wideName = ToWide(name);
    const DWORD attributes = GetFileAttributesW(wideName.c_str());
    // An existing folder under the name is refused before any file is created.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        Fail(name, std::strerror(EISDIR));

    // A fresh file beside the target, then moved over it: a link or another
    // file under the name is replaced, never written through.
    std::random_device random;
    std::wstring temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    // Only ERROR_FILE_EXISTS leads to another try, at most 100 in all. CREATE_NEW never opens an
    // existing file, and share mode 0 keeps other openers out while writing.
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        // For the name a.txt this gives ".a.txt.<random>.tmp", in the same folder as the target.
        temporary = L"." + wideName + L"." + std::to_wstring(random()) + L".tmp";
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            Fail(name, SystemMessage(GetLastError()));
    }
    if (file == INVALID_HANDLE_VALUE)
        Fail(name, SystemMessage(ERROR_FILE_EXISTS));

    DWORD error = 0;
    std::string_view left = bytes;
    while (!left.empty() && error == 0) {
        DWORD written = 0;
        // Each call writes at most 1 << 20 = 1048576 bytes, so the count fits a DWORD. Three MiB
        // take at least three calls.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left.size(), 1u << 20));
        if (!WriteFile(file, left.data(), chunk, &written, nullptr))
            error = GetLastError();
        left.remove_prefix(written);
    }
    // The identity is read while the handle still names the temporary file.
    const std::optional<FileIdentity> identity = IdentityOf(file);
    if (error == 0 && !identity)
        error = GetLastError();
    CloseHandle(file);
    // The move stays within one folder, so it is a rename, and the file keeps the ID read above.
    if (error == 0 && !MoveFileExW(temporary.c_str(), wideName.c_str(), MOVEFILE_REPLACE_EXISTING))
        error = GetLastError();
    // On any failure the temporary file is deleted. The target is touched only by a move that
    // succeeded.
    if (error != 0) {
        DeleteFileW(temporary.c_str());
        Fail(name, SystemMessage(error));
    }
    return WrittenFile(identity->volume, identity->file);
}

void RemoveFileIfSame(const std::string& name, const WrittenFile& written, const std::function<void()>& checked) {
    if (written.empty())
        return;
    const std::optional<FileIdentity> ours = FileIdentity{written.volume(), written.file()};
    // Opened without following a link, compared and deleted through the same
    // handle, so nothing can be swapped in between.
    HANDLE file = CreateFileW(ToWide(name).c_str(), DELETE | FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    // A missing name, or one that cannot be opened, is left as it is.
    if (file == INVALID_HANDLE_VALUE)
        return;
    const bool mine = ours && IdentityOf(file) == ours;
    // The handle is still open here, so the file that was compared is the one marked for deletion,
    // whatever checked does.
    if (checked)
        checked();
    if (mine) {
        FILE_DISPOSITION_INFO disposition{};
        disposition.DeleteFile = TRUE;
        // The file goes once the handle closes below. The result of the call is not checked.
        SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
    }
    CloseHandle(file);
}

} // namespace arkvel
