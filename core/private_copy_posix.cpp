/*
 * Makes the console's private copy of the run script. PrivateBase picks the first of
 * XDG_RUNTIME_DIR, TMPDIR and /tmp that PrivateFolder accepts. The constructor then creates a
 * fresh folder there with mkdtemp and writes run.bat into it. Any failure after the folder exists
 * removes what was made before throwing. The destructor removes both unless Keep was called.
 */
#include "core/private_copy_posix.h"
#include "core/texts.h"

#include "core/errors.h"
#include "core/launcher_places_posix.h"
#include "core/printable.h"
#include "core/write_all_posix.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace arkvel {

namespace {

[[noreturn]] void Fail(const std::string& path, int error) {
    throw ActionError(Fill(Said("arkvel::Core",
                                "The console window cannot be opened because its copy of the run "
                                "script, %1, cannot be written: %2."),
                           {PrintableName(path), std::strerror(error)}));
}

} // namespace

std::string PrivateBase() {
    for (const std::string& candidate : {Environment("XDG_RUNTIME_DIR"), Environment("TMPDIR"), std::string("/tmp")})
        if (std::optional<std::string> folder = PrivateFolder(candidate))
            return *folder;
    throw ActionError(
        "The console window cannot be opened because no folder for its copy of the run script is "
        "safe from other users: XDG_RUNTIME_DIR, TMPDIR and /tmp are each missing or open to them.");
}

PrivateCopy::PrivateCopy(std::string_view bytes) {
    std::string pattern = PrivateBase() + "/arkvel-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        Fail(pattern, errno);
    folder_ = pattern;
    file_ = folder_ + "/run.bat";
    // O_CREAT with O_EXCL and O_NOFOLLOW makes open fail rather than reuse or follow anything
    // already under the name, and 0600 limits the file to its owner.
    const int fd = open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        // errno is saved before Remove, whose unlink and rmdir may overwrite it.
        const int error = errno;
        Remove();
        Fail(file_, error);
    }
    // A write error is kept over a later close error, so the first failure is the one reported.
    int error = WriteAll(fd, bytes) ? 0 : errno;
    if (close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        Remove();
        Fail(file_, error);
    }
}

PrivateCopy::~PrivateCopy() {
    if (!keep_)
        Remove();
}

bool PrivateCopy::Taken() const {
    struct stat info {};
    // Only ENOENT counts as taken; any other lstat failure, such as a permission error, reports
    // the copy as still there.
    return lstat(file_.c_str(), &info) != 0 && errno == ENOENT;
}

void PrivateCopy::Remove() const {
    // The file goes first because rmdir removes only an empty folder; failures of either call are
    // ignored.
    unlink(file_.c_str());
    rmdir(folder_.c_str());
}

} // namespace arkvel
