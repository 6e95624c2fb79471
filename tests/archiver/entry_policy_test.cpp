// What the archiver refuses to extract, tested in this process: stored
// names, kinds of entry, declared sizes, the archive named on the command
// line and links already on disk. The archiver's own tests show the same
// refusals in its output.
#include "archiver/entry_policy.h"

#include "archiver/byte_stream.h"
#include "tests/support/folders.h"

#include <archive_entry.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using arkvel::testing::TempFolder;
using qzm::CheckName;

// Shared by every name refused for leading out of the destination.
const std::string kOutside = "its path leads out of the destination (\"..\")";

// Stored names on POSIX, where only '/' separates folders.
TEST(EntryPolicy, NamesAreSplitIntoStepsOrRefused) {
    // Each case holds a stored name, the steps it should split into when accepted, and the refusal
    // text (empty when accepted). It also holds whether the name stands for the destination
    // itself.
    const struct {
        std::string name;
        std::vector<std::string> parts;
        std::string refusal;
        bool destination;
    } cases[] = {
        {"a.txt", {"a.txt"}, "", false},
        {"a/b/c.txt", {"a", "b", "c.txt"}, "", false},
        {"./a//b/./c/", {"a", "b", "c"}, "", false},
        {"C:\\x.txt", {"C:\\x.txt"}, "", false},
        {"12:30 notes", {"12:30 notes"}, "", false},
        {"", {}, "it has no name", false},
        {"/etc/passwd", {}, "its path is absolute", false},
        {"../evil.txt", {}, kOutside, false},
        {"sub/../../evil.txt", {}, kOutside, false},
        {"sub/..", {}, kOutside, false},
        {"..", {}, kOutside, false},
        {".", {}, "it has no name", true},
        {"./", {}, "it has no name", true},
        {".//./", {}, "it has no name", true},
    };
    // Empty steps, "." steps and a trailing slash vanish, so "./a//b/./c/" gives a, b, c, while
    // backslash and colon are ordinary characters, so "C:\\x.txt" stays one step. A name made only
    // of "." steps is refused as nameless yet flagged as the destination; "" is not flagged.
    // "sub/.." is refused as leading out.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qzm::CheckedName got = CheckName(c.name);
        EXPECT_EQ(got.refusal, c.refusal);
        // Steps are checked only for accepted names.
        if (c.refusal.empty()) {
            EXPECT_EQ(got.parts, c.parts);
        }
        EXPECT_EQ(got.destination, c.destination);
    }
}

using Entry = std::unique_ptr<archive_entry, decltype(&archive_entry_free)>;

// An entry named x with the given type and size, freed by archive_entry_free when the pointer goes
// out of scope.
Entry MakeEntry(unsigned type, long long size = 0) {
    Entry e(archive_entry_new(), &archive_entry_free);
    archive_entry_set_pathname(e.get(), "x");
    archive_entry_set_filetype(e.get(), type);
    archive_entry_set_size(e.get(), size);
    return e;
}

TEST(EntryPolicy, OnlyFilesFoldersAndLinksAreMade) {
    // Pipes, devices and sockets share one refusal. A hard link is an entry of regular type with a
    // hardlink name set, and it is accepted.
    const std::string special = "it is not a regular file, folder or link";
    const struct {
        const char* label;
        unsigned type;
        const char* hardlink;
        std::string refusal;
    } cases[] = {
        {"file", AE_IFREG, nullptr, ""},
        {"folder", AE_IFDIR, nullptr, ""},
        {"symbolic link", AE_IFLNK, nullptr, ""},
        {"hard link", AE_IFREG, "other.txt", ""},
        {"named pipe", AE_IFIFO, nullptr, special},
        {"character device", AE_IFCHR, nullptr, special},
        {"block device", AE_IFBLK, nullptr, special},
        {"socket", AE_IFSOCK, nullptr, special},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Entry e = MakeEntry(c.type);
        // Only the hard-link case sets a link name.
        if (c.hardlink)
            archive_entry_set_hardlink(e.get(), c.hardlink);
        EXPECT_EQ(qzm::RefusalForType(e.get()), c.refusal);
    }
}

// A link's target is text: it may lead up only as far as the folders the
// link lies in, and never up again after a step down, as that step may be
// another link.
TEST(EntryPolicy, ALinksTargetStaysInTheDestination) {
    const std::string out = "it is a link that leads out of the destination (\"..\")";
    const std::string climbs = "it is a link that climbs (\"..\") after a step down, which may lead anywhere";
    // depth counts the folders the link lies in, which is as far as its target may climb.
    // "../../x/y" at depth 2 climbs exactly 2 and passes, while "../../a.txt" at depth 1 climbs 2
    // and is refused. A ".." after a named step is refused whatever the depth, as "sub/../a.txt"
    // at depth 3 shows. An absolute target is refused even at depth 5.
    const struct {
        std::string target;
        std::size_t depth;
        std::string refusal;
    } cases[] = {
        {"a.txt", 0, ""},
        {"sub/deeper/a.txt", 0, ""},
        {"./a.txt", 0, ""},
        {"../a.txt", 1, ""},
        {"../../x/y", 2, ""},
        {".", 0, ""},
        {"..", 1, ""},
        {"../a.txt", 0, out},
        {"../../a.txt", 1, out},
        {"..", 0, out},
        {"sub/../../a.txt", 1, climbs},
        {"sub/..", 0, climbs},
        {"sub/../a.txt", 3, climbs},
        {"/etc/passwd", 5, "it is a link that leads out of the destination (its target is absolute)"},
        {"", 0, "it is a link to nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target + " at depth " + std::to_string(c.depth));
        EXPECT_EQ(qzm::RefusalForLinkTarget(c.target, c.depth), c.refusal);
    }
}

TEST(EntryPolicy, DataIsReadOnlyWhereTheRestOfTheArchiveCanHoldIt) {
    // mostPossible is how many bytes the rest of the archive can hold. A declared size equal to it
    // passes, and one byte more is refused. A sparse file is refused though its size fits. A
    // folder's declared size is not checked at all: 1000 against 10 passes.
    const struct {
        const char* label;
        unsigned type;
        long long size;
        bool sparse;
        std::uint64_t mostPossible;
        std::string refusal;
    } cases[] = {
        {"fits", AE_IFREG, 100, false, 100, ""},
        {"empty", AE_IFREG, 0, false, 0, ""},
        {"too large", AE_IFREG, 101, false, 100, "it declares 101 bytes, more than the rest of the archive can hold"},
        {"sparse", AE_IFREG, 1 << 20, true, 1u << 30, "it is a sparse file, which this archiver does not extract"},
        {"folder with a size", AE_IFDIR, 1000, false, 10, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Entry e = MakeEntry(c.type, c.size);
        // One sparse region at offset 0, one byte long, is enough to make the entry sparse.
        if (c.sparse)
            archive_entry_sparse_add_entry(e.get(), 0, 1);
        EXPECT_EQ(qzm::RefusalForData(e.get(), c.mostPossible), c.refusal);
    }
}

TEST(EntryPolicy, AnArchiveThatIsNoFileIsSaidPlainly) {
    // Only a.qzm, an empty regular file, is accepted. The folder, the FIFO, a missing name and the
    // character device /dev/null each get their own wording.
    const TempFolder folder("entry-policy");
    const fs::path file = folder / "a.qzm";
    arkvel::testing::WriteFile(file, "");
    fs::create_directory(folder / "dir.qzm");
    // mkfifo returns 0 on success; mode 0600 lets only the owner read and write.
    ASSERT_EQ(mkfifo((folder / "fifo.qzm").c_str(), 0600), 0);
    const std::string at = folder.path().string();
    const struct {
        fs::path path;
        std::string message; // empty: accepted
    } cases[] = {
        {file, ""},
        {folder / "dir.qzm", at + "/dir.qzm is a folder, not an archive."},
        {folder / "fifo.qzm", at + "/fifo.qzm is a FIFO (a named pipe), not an archive."},
        {folder / "none.qzm", "The archive " + at + "/none.qzm does not exist."},
        {"/dev/null", "/dev/null is not a regular file, not an archive."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::string message;
        // CheckArchivePath reports a refusal by throwing qzm::Failure, so an empty message means
        // it returned normally; any other exception fails the test.
        try {
            qzm::CheckArchivePath(c.path);
        } catch (const qzm::Failure& f) {
            message = f.what();
        }
        EXPECT_EQ(message, c.message);
    }
}

TEST(EntryPolicy, ALinkOnDiskAmongTheStepsIsFound) {
    const TempFolder dest("entry-policy");
    fs::create_directories(dest / "real" / "deeper");
    fs::create_directory_symlink("/", dest / "link");
    fs::create_directory_symlink("/", dest / "real" / "inner");
    fs::create_symlink("nowhere", dest / "dangling");
    // PassesLinkOnDisk looks only at the first count steps of parts under dest. "link", a link to
    // /, is found with count 1 but not with 0, and "inner", one level down, is found only with
    // count 2. A dangling link counts as well, while a missing folder is not a link.
    const struct {
        std::vector<std::string> parts;
        std::size_t count;
        bool link;
    } cases[] = {
        {{"real", "deeper", "f.txt"}, 2, false}, {{"real", "f.txt"}, 1, false},
        {{"missing", "f.txt"}, 1, false},        {{"link", "f.txt"}, 1, true},
        {{"link", "f.txt"}, 0, false},           {{"real", "inner", "f.txt"}, 2, true},
        {{"real", "inner", "f.txt"}, 1, false},  {{"dangling", "f.txt"}, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.parts) + " " + std::to_string(c.count));
        EXPECT_EQ(qzm::PassesLinkOnDisk(dest.path(), c.parts, c.count), c.link);
    }
}

} // namespace
