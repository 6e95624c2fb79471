/*
 * Helpers for the archiver tests. They run the built archiver with text on standard input, take a
 * snapshot of a folder tree as relative names mapped to a kind or a content fingerprint, and write
 * tar archives through libarchive with hand-set entries. Each ArchiverTest gets its own temporary
 * folder, while the source tree the tests archive is built once and shared until the suite ends.
 * FileSizeLimit lowers the process's file-size limit for as long as it lives.
 */
#include "tests/archiver/archiver_fixture.h"
#include "tests/support/built_programs.h"

#include <archive.h>
#include <archive_entry.h>

#include <functional>
#include <random>

namespace archiver_testing {

// The generic form uses '/' on every system, which is the separator Snapshot keys and Base expect.
std::string Str(const fs::path& p) {
    const std::u8string s = p.generic_u8string();
    return std::string(s.begin(), s.end());
}

// A fixed seed gives the same bytes on every run; each byte is the low 8 bits of one 32-bit draw.
std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(rng());
    return s;
}

std::vector<std::string> ArchiverLine(const std::vector<std::string>& args) {
    std::vector<std::string> line{kBuiltArchiver};
    line.insert(line.end(), args.begin(), args.end());
    return line;
}

ProcessOptions ArchiverOptions(const std::string& input, const fs::path& cwd) {
    ProcessOptions o;
    o.folder = cwd;
    o.input = Input::Text;
    o.inputText = input;
    return o;
}

ProcessResult Archiver(const std::vector<std::string>& args, const ProcessOptions& o) {
    return RunProcess(ArchiverLine(args), o);
}

ProcessResult Archiver(const std::vector<std::string>& args, const std::string& input, const fs::path& cwd) {
    return Archiver(args, ArchiverOptions(input, cwd));
}

// Size plus std::hash tells changed content apart in practice; equal fingerprints do not prove
// equal bytes.
std::string Fingerprint(const std::string& content) {
    return std::to_string(content.size()) + ":" + std::to_string(std::hash<std::string>{}(content));
}

// Folders get a trailing '/' and "<dir>", symlinks get "<link>" and are not followed, and files
// get their fingerprint. is_symlink is tested first because is_directory follows links. A missing
// root gives an empty tree.
Tree Snapshot(const fs::path& root) {
    Tree t;
    if (!fs::exists(root))
        return t;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = Str(it->path().lexically_relative(root));
        if (it->is_symlink())
            t[rel] = "<link>";
        else if (it->is_directory())
            t[rel + "/"] = "<dir>";
        else
            t[rel] = Fingerprint(ReadFile(it->path()));
    }
    return t;
}

// "sub/deeper/d.txt" gives "d.txt"; a folder key such as "sub/" gives an empty string.
std::string Base(const std::string& rel) {
    const auto slash = rel.rfind('/');
    return slash == std::string::npos ? rel : rel.substr(slash + 1);
}

// True when any entry's last step begins with ".qzm-".
bool HasPartFiles(const fs::path& root) {
    for (const auto& [name, kind] : Snapshot(root))
        if (Base(name).rfind(".qzm-", 0) == 0)
            return true;
    return false;
}

// A zstd-filtered restricted pax archive. A Symlink entry stores `data` as its target; a Hardlink
// entry is a regular file naming `data` as its link target and carries no contents.
void WriteCrafted(const fs::path& path, const std::vector<Crafted>& entries) {
    archive* a = archive_write_new();
    archive_write_add_filter_zstd(a);
    archive_write_set_format_pax_restricted(a);
    ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK);
    for (const auto& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.name.c_str());
        archive_entry_set_perm(entry, e.mode);
        archive_entry_set_mtime(entry, static_cast<time_t>(e.mtime), 0);
        switch (e.kind) {
            case Crafted::File:
                archive_entry_set_filetype(entry, AE_IFREG);
                archive_entry_set_size(entry, static_cast<la_int64_t>(e.data.size()));
                break;
            case Crafted::Folder:
                archive_entry_set_filetype(entry, AE_IFDIR);
                break;
            case Crafted::Symlink:
                archive_entry_set_filetype(entry, AE_IFLNK);
                archive_entry_set_symlink(entry, e.data.c_str());
                break;
            case Crafted::Hardlink:
                archive_entry_set_filetype(entry, AE_IFREG);
                archive_entry_set_hardlink(entry, e.data.c_str());
                break;
        }
        ASSERT_EQ(archive_write_header(a, entry), ARCHIVE_OK);
        // Only File entries had a size set, so only they get data written.
        if (e.kind == Crafted::File)
            archive_write_data(a, e.data.data(), e.data.size());
        archive_entry_free(entry);
    }
    archive_write_close(a);
    archive_write_free(a);
}

// The shared source tree lives across the suite's tests; TearDownTestSuite frees it.
std::unique_ptr<TempFolder> ArchiverTest::shared_;

void ArchiverTest::TearDownTestSuite() { shared_.reset(); }

void ArchiverTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterized test names contain '/', which would turn the folder name into a nested path.
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
        if (c == '/')
            c = '-';
    folder_ = std::make_unique<TempFolder>("archiver-" + name);
    work_ = folder_->path();
}

void ArchiverTest::TearDown() { folder_.reset(); }

// Built on the first call in a suite and returned as is afterwards.
fs::path ArchiverTest::Src() {
    if (shared_)
        return shared_->path() / "src";
    shared_ = std::make_unique<TempFolder>("archiver-src");
    const fs::path src = shared_->path() / "src";
    WriteFile(src / "a.txt", "alpha\n");
    WriteFile(src / "empty.txt", "");
    WriteFile(src / "naïve ü 日本.txt", "unicode\n");
    WriteFile(src / "sub" / "other.txt", "other\n");
    WriteFile(src / "sub" / "deeper" / "d.txt", "deep\n");
    fs::create_directories(src / "emptydir");
    // Random blocks between runs of text: compressible, but not trivially.
    std::string big = RandomBytes(20u << 20, 7);
    const std::string text = "a line of text that repeats through the big file\n";
    // 20u << 20 is 20,971,520 bytes. In each 16 KiB stretch the first 8 KiB becomes repeated text,
    // so bytes 0–8191 are text, 8192–16383 random, 16384–24575 text, and so on; the bound keeps
    // each text run whole.
    for (std::size_t at = 0; at + 8192 <= big.size(); at += 16384)
        for (std::size_t i = 0; i < 8192; ++i)
            big[at + i] = text[i % text.size()];
    WriteFile(src / "big.bin", big);
    return src;
}

// The tree extraction should give. keepPaths adds "src/" before every key and includes the folder
// itself; without it only files appear, under their base names. recurse false drops nested entries
// and all folders.
Tree ArchiverTest::Expected(bool keepPaths, bool recurse) {
    Tree expected;
    if (keepPaths)
        expected["src/"] = "<dir>";
    for (const auto& [rel, kind] : Snapshot(Src())) {
        // A '/' other than a folder key's trailing one marks nesting: "sub/other.txt" and
        // "sub/deeper/" are nested, "sub/" is not.
        const bool nested = rel.find('/') != std::string::npos && rel.find('/') != rel.size() - 1;
        const bool folder = kind == "<dir>";
        if (!recurse && (nested || folder))
            continue;
        if (keepPaths)
            expected["src/" + rel] = kind;
        else if (!folder)
            expected[Base(rel)] = kind;
    }
    return expected;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // The old handler and limit are saved here and restored by the destructor.
    oldHandler_ = signal(SIGXFSZ, SIG_IGN); // inherited: a failed write, not the end of the program
    rlimit limit = old_;
    // Only the soft limit changes; the hard limit stays as it was.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
}

} // namespace archiver_testing
