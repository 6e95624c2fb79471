#include "archiver/verified_files.h"

#include "archiver/interrupt.h"
#include "archiver/ordered_work.h"
#include "archiver/platform.h"
#include "archiver/utf8_path.h"
#include "archiver/volumes.h"

#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace qzm {

namespace {

// Memory that files waiting to be written may keep: a few frames, or
// copies of their small pieces.
constexpr std::size_t kMostWriteBehind = 16u << 20;

// Files that may wait open to be written: well under what the process
// may open, leaving room for the archive's volumes and the console.
std::size_t MostOpenBehind() { return std::clamp<std::size_t>(OpenFilesAllowed() / 4, 4, 256); }

// Only the permission bits, less the umask, as tar does for a user
// other than root, and the modification time, both through the open
// file before it is closed. Returns what could not be set, one line
// each, empty when all was: the file itself is whole and kept.
std::string FinishFile(std::FILE* f, unsigned perm, std::int64_t mtime, const fs::path& target) {
    std::string missed;
    const auto miss = [&](const char* what) {
        const int error = errno != 0 ? errno : EIO;
        missed += (missed.empty() ? "" : "\n") + std::string("Cannot set the stored ") + what + " of " + Shown(target) +
                  ": " + std::generic_category().message(error) + ".";
    };
    const unsigned mode = perm & 0777u & ~CreationMask();
    // A new file has 0666 less the umask already, what most files want.
    errno = 0;
    if (mode != (0666u & ~CreationMask()) && !SetPermissions(f, mode))
        miss("permissions");
    errno = 0;
    if (!SetModificationTime(f, mtime))
        miss("time");
    return missed;
}

} // namespace

VerifiedFiles::VerifiedFiles(Console& console) : console_(console) {
    // With more than one core, files are written beside the reading.
    if (WorkerThreads() > 1) {
        const InterruptsStayOnThisThread blocked;
        writer_ = std::make_unique<WriteBehind>(kMostWriteBehind, MostOpenBehind(), InterruptionRequested);
    }
}

VerifiedFiles::~VerifiedFiles() = default;

void VerifiedFiles::WaitAll() {
    if (writer_)
        writer_->WaitAll();
}

std::vector<std::string> VerifiedFiles::Fail(const ArchiveReader& reader) {
    // After an interruption nothing more is written: what waits is
    // dropped and removed at once.
    StopWriting(reader, !InterruptionRequested());
    std::vector<std::string> lost;
    for (const auto& p : pending_)
        lost.push_back(p.name);
    RemovePending();
    lost.insert(lost.end(), lost_.begin(), lost_.end());
    return lost;
}

void VerifiedFiles::Abandon(const ArchiveReader& reader) {
    StopWriting(reader, false);
    RemovePending();
}

void VerifiedFiles::RemovePending() {
    for (const auto& p : pending_) {
        std::error_code ignored;
        fs::remove(p.temp, ignored);
    }
    pending_.clear();
    pendingTargets_.clear();
}

// Ends the writing behind, before the files that wait are removed:
// nothing more is written then, and no file stays open. After a fault
// in the archive (`finish`), the files already read are written first,
// so those verified are kept as they would be without a writer; after
// an interruption only those written already are.
void VerifiedFiles::StopWriting(const ArchiveReader& reader, bool finish) {
    if (!writer_)
        return;
    if (finish)
        writer_->WaitAll();
    Settle(reader);
    writer_->Abandon();
    for (const auto& temp : unfinished_) {
        std::error_code ignored;
        fs::remove(temp, ignored);
    }
    unfinished_.clear();
}

void VerifiedFiles::Settle(const ArchiveReader& reader) {
    while (!pending_.empty() && pending_.front().mark <= reader.Verified()) {
        if (pending_.front().written && !writer_->Done(*pending_.front().written))
            return; // settled once written, later
        const Pending p = pending_.front();
        pending_.pop_front();
        pendingTargets_.erase(p.target);
        std::error_code ec;
        std::string note = p.note;
        if (p.written) {
            note = writer_->Note(*p.written);
            const std::string failure = writer_->Failure(*p.written);
            if (!failure.empty()) {
                fs::remove(p.temp, ec);
                console_.Warn("Cannot write " + Shown(p.target) + ": " + failure + ".");
                ++unwritten_;
                continue;
            }
        }
        fs::rename(p.temp, p.target, ec);
        if (ec) {
            const std::string why = ec.message();
            fs::remove(p.temp, ec);
            console_.Warn("Cannot write " + Shown(p.target) + ": " + why + ".");
            ++unwritten_;
            continue;
        }
        ++files_;
        bytes_ += p.size;
        if (!note.empty()) {
            console_.Warn(note);
            ++unset_;
        }
        kept_.insert(p.target);
    }
}

// Hands the entry's data to `take` block by block, showing progress,
// until the data ends or `take` returns false.
template <class Take>
void VerifiedFiles::EachBlock(ArchiveReader& reader, const std::string& name, Take take) {
    for (;;) {
        ThrowIfInterrupted();
        const std::uint8_t* data = nullptr;
        const std::size_t n = reader.ReadBlock(data);
        if (n == 0 || !take(data, n))
            return;
        console_.Progress(reader.Consumed(), reader.Total(), name);
    }
}

// Data goes to a temporary file that takes the target's name only once
// all of it was read and verified.
void VerifiedFiles::Write(ArchiveReader& reader, ::archive_entry* e, const fs::path& target, const std::string& name) {
    fs::path temp;
    if (writingBehind_)
        writer_->WaitForFileRoom();
    std::FILE* f = CreateTemp(target.parent_path(), temp);
    // Out of descriptors (other programs' files count too): once the
    // writer has closed one, there is one more.
    while (!f && (errno == EMFILE || errno == ENFILE) && writer_ && writer_->WaitForAClose())
        f = CreateTemp(target.parent_path(), temp);
    if (!f) {
        console_.Warn("Cannot write " + Shown(target) + ": " + std::strerror(errno) + ".");
        ++unwritten_;
        reader.SkipData();
        return;
    }
    // Written in the blocks the reader holds, each at once: no copy
    // into a buffer of the C library's.
    std::setvbuf(f, nullptr, _IONBF, 0);
    if (writingBehind_)
        return WriteBehindFile(reader, e, f, temp, target, name);
    int writeError = 0;
    try {
        EachBlock(reader, name, [&](const std::uint8_t* data, std::size_t n) {
            const Watch watch = StartWatch();
            const bool written = std::fwrite(data, 1, n, f) == n;
            Timed(watch, n);
            if (written)
                return true;
            // Once writing failed, the rest of the entry is skipped
            // unread, never written nowhere.
            writeError = errno;
            reader.SkipData();
            return false;
        });
    } catch (...) {
        std::fclose(f);
        std::error_code ignored;
        fs::remove(temp, ignored);
        lost_.push_back(name);
        throw;
    }
    std::string note;
    const Watch watch = StartWatch();
    if (writeError == 0)
        note = FinishFile(f, static_cast<unsigned>(archive_entry_perm(e)), archive_entry_mtime(e), target);
    if (std::fclose(f) != 0 && writeError == 0)
        writeError = errno;
    Timed(watch, 0);
    std::error_code ec;
    if (writeError != 0) {
        fs::remove(temp, ec);
        console_.Warn("Cannot write " + Shown(target) + ": " + std::strerror(writeError) + ".");
        ++unwritten_;
        return;
    }
    pending_.push_back(
        {temp, target, name, reader.Handed(), static_cast<std::uint64_t>(archive_entry_size(e)), nullptr, note});
    pendingTargets_.insert(target);
}

// Page-cache writes run at gigabytes a second and a close takes some
// microseconds. Calls far slower than that, again and again (a slow
// disk, a network file system, a full cache), show that the files are
// better written behind; one slow call now and then does not. Only a
// call that waited in the kernel counts: one that took long because the
// workers decoding ahead had both cores is no sign of a slow disk, and
// writing behind would only add a thread to the crowd.
VerifiedFiles::Watch VerifiedFiles::StartWatch() const {
    if (!writer_ || writingBehind_)
        return {};
    return {true, std::chrono::steady_clock::now(), TimesThisThreadWaited()};
}

void VerifiedFiles::Timed(const Watch& watch, std::size_t bytes) {
    using std::chrono::microseconds;
    if (!watch.on || writingBehind_)
        return;
    const auto took = std::chrono::steady_clock::now() - watch.start;
    const auto expected = microseconds(200) + microseconds(2) * (bytes >> 10);
    if (took <= expected || (watch.waits && TimesThisThreadWaited() == watch.waits))
        return;
    slowness_ += took - expected;
    if (slowness_ > std::chrono::milliseconds(10))
        writingBehind_ = true;
}

// The same, with the writes, the closing and the finishing done on the
// writer's thread; failures are reported when the file is settled.
void VerifiedFiles::WriteBehindFile(ArchiveReader& reader, ::archive_entry* e, std::FILE* f, const fs::path& temp,
                                    const fs::path& target, const std::string& name) {
    const auto file = writer_->Open(f);
    try {
        EachBlock(reader, name, [&](const std::uint8_t* data, std::size_t n) {
            writer_->Write(file, data, n, reader.Holder(data, n), reader.HeldBytes());
            return true;
        });
    } catch (...) {
        // Removed once the writer let go of it (StopWriting()).
        writer_->Close(file, nullptr);
        unfinished_.push_back(temp);
        lost_.push_back(name);
        throw;
    }
    const unsigned perm = static_cast<unsigned>(archive_entry_perm(e));
    const std::int64_t mtime = archive_entry_mtime(e);
    // Named here, not on the writer's thread: two threads changing one
    // folder at once wait for each other in the file system.
    writer_->Close(file, [perm, mtime, target](std::FILE* stream) { return FinishFile(stream, perm, mtime, target); });
    pending_.push_back(
        {temp, target, name, reader.Handed(), static_cast<std::uint64_t>(archive_entry_size(e)), file, {}});
    pendingTargets_.insert(target);
}

} // namespace qzm
