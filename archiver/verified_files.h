// The files an extraction writes. Each is written in full under a
// temporary name beside its target, and takes the target's name only once
// every archive byte that held it verified; until then it waits here.
// With several cores, files are written on a thread of their own once the
// disk has shown to be slow: handing bytes to another thread costs more
// than writing them into the system's cache at once.
#pragma once

#include "archiver/archive_io.h"
#include "archiver/console.h"
#include "archiver/write_behind.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qzm {

class VerifiedFiles {
public:
    explicit VerifiedFiles(Console& console);
    ~VerifiedFiles();
    VerifiedFiles(const VerifiedFiles&) = delete;
    VerifiedFiles& operator=(const VerifiedFiles&) = delete;

    // Writes the current entry's data for `target`; a file that cannot be
    // written is named and counted, and the rest of its data skipped.
    void Write(ArchiveReader& reader, ::archive_entry* e, const std::filesystem::path& target, const std::string& name);
    // Gives their names to the files whose bytes are verified and written.
    void Settle(const ArchiveReader& reader);
    // Whether a file for `target` waits for its name.
    bool Waits(const std::filesystem::path& target) const { return pendingTargets_.count(target) != 0; }
    // Whether a file written for `target` took its name.
    bool Kept(const std::filesystem::path& target) const { return kept_.count(target) != 0; }
    // The tar bytes to verify before the last waiting file may take its
    // name; 0 when none waits.
    std::uint64_t LastMark() const { return pending_.empty() ? 0 : pending_.back().mark; }
    // Waits until every file given is written.
    void WaitAll();

    // After a fault in the archive: the files read are written (after an
    // interruption only those written already), those verified take their
    // names, the rest are removed. Returns the names of the files not kept.
    std::vector<std::string> Fail(const ArchiveReader& reader);
    // After an interruption or any other error: only the files written
    // and verified already are kept.
    void Abandon(const ArchiveReader& reader);

    std::size_t Files() const { return files_; }
    std::uint64_t Bytes() const { return bytes_; }
    std::size_t Unwritten() const { return unwritten_; }
    // Kept without their stored permissions or time.
    std::size_t Unset() const { return unset_; }

private:
    // A file written in full under a temporary name, waiting until the
    // tar bytes up to `mark` are verified before it takes its name.
    struct Pending {
        std::filesystem::path temp;
        std::filesystem::path target;
        std::string name;
        std::uint64_t mark;
        std::uint64_t size;
        std::shared_ptr<WriteBehind::File> written; // being written behind; null when written already
        std::string note; // written already: what could not be set of its permissions and time
    };

    // When a write or close began, while its time is to be noted: the
    // clock, and how often the thread had waited in the kernel.
    struct Watch {
        bool on = false;
        std::chrono::steady_clock::time_point start;
        std::optional<std::uint64_t> waits;
    };
    Watch StartWatch() const;
    // Notes a write or close of `bytes` watched by `watch`; enough of them
    // slower than any cache turn writing behind on.
    void Timed(const Watch& watch, std::size_t bytes);
    void WriteBehindFile(ArchiveReader& reader, ::archive_entry* e, std::FILE* f, const std::filesystem::path& temp,
                         const std::filesystem::path& target, const std::string& name);
    void StopWriting(const ArchiveReader& reader, bool finish);
    void RemovePending();
    template <class Take>
    void EachBlock(ArchiveReader& reader, const std::string& name, Take take);

    Console& console_;
    std::size_t files_ = 0;
    std::uint64_t bytes_ = 0;
    std::size_t unwritten_ = 0;   // write errors
    std::size_t unset_ = 0;       // kept without their stored permissions or time
    std::deque<Pending> pending_; // taken from the front as frames verify
    std::set<std::filesystem::path> pendingTargets_;
    std::set<std::filesystem::path> kept_;
    std::vector<std::string> lost_;                  // files dropped because the archive failed
    std::unique_ptr<WriteBehind> writer_;            // null with one thread: files are written at once
    bool writingBehind_ = false;                     // the disk was slow: files go to writer_ from now on
    std::chrono::steady_clock::duration slowness_{}; // how much longer the writes took than a cache's
    std::vector<std::filesystem::path> unfinished_;  // temporary files cut short, given to the writer
};

} // namespace qzm
