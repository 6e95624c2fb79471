#pragma once

// Temporary folders and the current folder, for tests on every platform
// (the core's and the Windows tests build with it too).

#include <filesystem>
#include <string>

namespace arkvel::testing {

// A fresh folder under the system's temporary folder (by its long name on
// Windows), removed with all its contents when the object goes, even when a
// test has taken the write permission away from it. A prefix holding a
// space gives a path with a space, so that quoting faults show.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "arkvel-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The current folder changed for the life of the object, then put back.
class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const std::filesystem::path& folder);
    ~ScopedCurrentFolder();
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

private:
    std::filesystem::path old_;
};

// A fresh temporary folder that is the current folder while the object
// lives: the folder a test's "run.bat" is written in.
class TempCurrentFolder {
public:
    explicit TempCurrentFolder(const std::string& prefix = "arkvel-test") : folder_(prefix), inside_(folder_.path()) {}

    const std::filesystem::path& path() const { return folder_.path(); }
    std::filesystem::path operator/(const std::string& name) const { return folder_ / name; }

private:
    TempFolder folder_;
    ScopedCurrentFolder inside_;
};

// The whole file, or "" when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// Writes the file, making the folders above it that are missing.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

} // namespace arkvel::testing
