#include "core/script_file.h"
#include "core/texts.h"

#include "core/errors.h"
#include "core/printable.h"
#include "core/write_all_posix.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace arkvel {
namespace {

[[noreturn]] void Fail(const std::string& name, int error) {
    // As long as the path is: a folder's path has no fixed bound.
    std::error_code failed;
    const std::string here = std::filesystem::current_path(failed).string();
    const std::string where = failed ? Said("arkvel::Core", "the current folder") : PrintableName(here);
    throw ActionError(Fill(Said("arkvel::Core", "Could not write %1 in %2: %3."), {name, where, std::strerror(error)}));
}

// A hidden name beside `name`, with a random part and the ending given.
std::string BesideName(const std::string& name, const char* ending) {
    std::random_device random;
    return "." + name + "." + std::to_string(random()) + ending;
}

bool IsFile(const struct stat& info, const struct stat& ours) {
    return S_ISREG(info.st_mode) && info.st_dev == ours.st_dev && info.st_ino == ours.st_ino;
}

// Where the file system cannot rename without replacing: checked by name
// and removed by name, still against the held file.
void RemoveByName(const std::string& name, const struct stat& ours, const std::function<void()>& checked) {
    struct stat info {};
    if (lstat(name.c_str(), &info) != 0 || !IsFile(info, ours))
        return;
    if (checked)
        checked();
    unlink(name.c_str());
}

} // namespace

WrittenFile::~WrittenFile() {
    if (handle_ != kNone)
        close(static_cast<int>(handle_));
}

WrittenFile& WrittenFile::operator=(WrittenFile&& other) noexcept {
    if (this != &other) {
        if (handle_ != kNone)
            close(static_cast<int>(handle_));
        handle_ = other.handle_;
        other.handle_ = kNone;
        known_ = false;
    }
    return *this;
}

WrittenFile ReplaceFileInCurrentFolder(const std::string& name, std::string_view bytes) {
    struct stat old {};
    if (lstat(name.c_str(), &old) == 0 && S_ISDIR(old.st_mode))
        Fail(name, EISDIR);

    // A fresh name beside the target: O_EXCL and O_NOFOLLOW make sure it is
    // a new regular file of ours, not something planted under that name.
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = BesideName(name, ".tmp");
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST)
            Fail(name, errno);
    }
    if (fd < 0)
        Fail(name, EEXIST);

    // The descriptor stays open: while it does, the file's inode cannot be
    // handed to a new file, so it tells this file apart from any other.
    WrittenFile written(fd);
    int error = 0;
    if (!WriteAll(fd, bytes))
        error = errno;
    if (error == 0 && rename(temporary.c_str(), name.c_str()) != 0)
        error = errno;
    if (error != 0) {
        unlink(temporary.c_str());
        Fail(name, error);
    }
    return written;
}

void RemoveFileIfSame(const std::string& name, const WrittenFile& file, const std::function<void()>& checked) {
    struct stat ours {};
    if (file.empty() || fstat(static_cast<int>(file.handle()), &ours) != 0)
        return;
    // Whatever stands under the name is moved aside first, so that the file
    // checked is the file removed, whatever is renamed over the name
    // meanwhile.
    std::string aside;
    for (int attempt = 0; attempt < 100; ++attempt) {
        aside = BesideName(name, ".old");
        if (renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0)
            break;
        if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)
            return RemoveByName(name, ours, checked);
        if (errno != EEXIST)
            return;
        aside.clear();
    }
    if (aside.empty())
        return;
    struct stat info {};
    const bool mine = lstat(aside.c_str(), &info) == 0 && IsFile(info, ours);
    if (checked)
        checked();
    if (mine) {
        unlink(aside.c_str());
        return;
    }
    // Not ours: back under its name, unless something new stands there; then
    // it keeps the name it was moved aside to.
    renameat2(AT_FDCWD, aside.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE);
}

} // namespace arkvel
