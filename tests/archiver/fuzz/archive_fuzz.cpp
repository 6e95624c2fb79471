// Feeds arbitrary bytes to the archive reader as a one-volume archive and
// reads every entry to the end, as T does. Failures must be clean
// Failure exceptions; the sanitizers catch everything else.
#include "archive_io.h"
#include "utf8_path.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One scratch file per process, removed when the fuzzer exits.
struct Scratch {
    fs::path folder = fs::temp_directory_path() / ("archiver-fuzz-" + std::to_string(getpid()));
    fs::path file = folder / "input.qzm";
    Scratch() { fs::create_directories(folder); }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

const fs::path& ArchivePath() {
    static const Scratch scratch;
    return scratch.file;
}

// Cheap headers only: a fuzzed cost is paid in full before anything else
// of the archive is looked at, and the bounds themselves are tested apart.
bool TooCostly(const std::uint8_t* data, std::size_t size) {
    if (size < qzm::kHeaderSize || std::string(reinterpret_cast<const char*>(data), 8) != "ARKVLENC")
        return false;
    try {
        const qzm::SealedHeader h = qzm::ParseHeader(data);
        return std::uint64_t{h.cost.memoryKiB} * h.cost.iterations > 1024;
    } catch (const qzm::Failure&) {
        return false;
    }
}

} // namespace

// Where the data read is summed up, so reading it is not left out.
unsigned g_dataSum = 0;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (TooCostly(data, size))
        return 0;
    {
        std::FILE* f = std::fopen(ArchivePath().c_str(), "wb");
        if (!f)
            return 0;
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    try {
        qzm::ArchiveReader reader(ArchivePath(), [] { return qzm::Secret{'f', 'u', 'z', 'z'}; });
        ::archive_entry* e = nullptr;
        while (reader.Next(e)) {
            const char* name = archive_entry_pathname_utf8(e);
            if (name)
                (void)qzm::Printable(name);
            if (!qzm::RefusalForData(reader, e).empty())
                continue;
            // Every byte handed out is read, so a block that is no longer
            // valid shows under the address sanitizer.
            const std::uint8_t* block = nullptr;
            unsigned sum = 0;
            for (std::size_t n; (n = reader.ReadBlock(block)) > 0;)
                for (std::size_t i = 0; i < n; ++i)
                    sum += block[i];
            g_dataSum += sum;
        }
        reader.Finish();
    } catch (const qzm::Failure&) {
    }
    return 0;
}
