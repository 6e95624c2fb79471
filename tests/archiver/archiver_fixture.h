// What the archiver's process tests share: running the built archiver as
// a user would, on temporary folders, with the argument lists the console
// layer hands it; snapshots of folders; archives crafted as other tools or
// a hostile sender would make them.
#pragma once

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace archiver_testing {

namespace fs = std::filesystem;

using arkvel::testing::Input;
using arkvel::testing::PollUntil;
using arkvel::testing::Process;
using arkvel::testing::ProcessOptions;
using arkvel::testing::ProcessResult;
using arkvel::testing::PtyProcess;
using arkvel::testing::ReadFile;
using arkvel::testing::RunProcess;
using arkvel::testing::ScopedEnv;
using arkvel::testing::TempFolder;
using arkvel::testing::WaitForExit;
using arkvel::testing::WriteFile;

// A path as UTF-8 with '/' separators.
std::string Str(const fs::path& p);

// `n` bytes of a fixed random sequence.
std::string RandomBytes(std::size_t n, unsigned seed);

// The archiver's command line.
std::vector<std::string> ArchiverLine(const std::vector<std::string>& args);

// The archiver reads `input` on its standard input (a file, never a
// terminal), in the given current folder or else the test's.
ProcessOptions ArchiverOptions(const std::string& input = "", const fs::path& cwd = {});

ProcessResult Archiver(const std::vector<std::string>& args, const ProcessOptions& o);
ProcessResult Archiver(const std::vector<std::string>& args, const std::string& input = "", const fs::path& cwd = {});

// A folder's contents: relative name -> "<dir>" or size and content hash.
using Tree = std::map<std::string, std::string>;

std::string Fingerprint(const std::string& content);
Tree Snapshot(const fs::path& root);
// The last step of a relative name.
std::string Base(const std::string& rel);
// Whether a temporary file of the archiver's lies in the folder or below.
bool HasPartFiles(const fs::path& root);

struct Crafted {
    std::string name;
    enum Kind { File, Folder, Symlink, Hardlink } kind = File;
    std::string data; // content, or the link's target
    unsigned mode = 0644;
    long long mtime = 0;
};

// A tar.zst written with the archive library directly, holding whatever
// names and entry kinds a hostile archive could carry.
void WriteCrafted(const fs::path& path, const std::vector<Crafted>& entries);

inline const std::string kPassphrase = "correct horse battery";

class ArchiverTest : public ::testing::Test {
protected:
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The tree every round trip stores: unicode names, an empty file, an
    // empty folder, nested folders and a 20 MB file. Made on first use.
    static fs::path Src();
    // What extracting the stored `src` folder should give.
    static Tree Expected(bool keepPaths, bool recurse);

    static std::unique_ptr<TempFolder> shared_;
    std::unique_ptr<TempFolder> folder_;
    fs::path work_;
};

// Files may grow to `bytes` at most for the programs started meanwhile;
// past it a write fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    sighandler_t oldHandler_;
};

} // namespace archiver_testing
