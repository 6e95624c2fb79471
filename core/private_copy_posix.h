#pragma once

#include <string>
#include <string_view>

namespace arkvel {

// The folder for private files: XDG_RUNTIME_DIR, else TMPDIR, else /tmp,
// the first that nobody else controls (PrivateFolder). Throws ActionError
// when none is.
std::string PrivateBase();

// The run script's private copy for the console: "run.bat" in a fresh
// folder below PrivateBase() that only this user can open, written with
// the exact bytes. The console takes it (removes the file, then its
// folder) before it runs it; the owner removes both if they are still
// there when it lets go, unless told to keep them. Throws ActionError when
// the copy cannot be made.
class PrivateCopy {
public:
    explicit PrivateCopy(std::string_view bytes);
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;
    ~PrivateCopy();

    const std::string& file() const { return file_; }
    const std::string& folder() const { return folder_; }
    // Whether a console has taken the script: it removes the file first.
    bool Taken() const;
    // Leaves the copy for a console that may still come for it.
    void Keep() { keep_ = true; }

private:
    void Remove() const;

    std::string folder_;
    std::string file_;
    bool keep_ = false;
};

} // namespace arkvel
