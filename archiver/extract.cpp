#include "actions.h"

#include "archive_io.h"
#include "interrupt.h"
#include "ordered_work.h"
#include "platform.h"
#include "utf8_path.h"
#include "write_behind.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <deque>
#include <optional>
#include <set>

namespace fs = std::filesystem;

namespace qzm {

namespace {

// The entry's name split into folder steps, or the reason it is refused.
struct Checked {
    std::vector<std::string> parts;
    std::string refusal;
    bool destination = false; // "." or "./": nothing but the destination itself
};

Checked CheckName(const std::string& name) {
    Checked c;
    if (name.empty()) {
        c.refusal = "it has no name";
        return c;
    }
    c.refusal = UnsafeWholeName(name);
    if (!c.refusal.empty())
        return c;
    std::string part;
    auto flush = [&] {
        if (part == "..")
            c.refusal = "its path leads out of the destination (\"..\")";
        else if (c.refusal.empty() && !UnsafeNameStep(part).empty())
            c.refusal = UnsafeNameStep(part);
        else if (!part.empty() && part != ".")
            c.parts.push_back(part);
        part.clear();
    };
    for (char ch : name) {
        if (IsNameSeparator(ch))
            flush();
        else
            part += ch;
    }
    flush();
    if (c.refusal.empty() && c.parts.empty()) {
        c.destination = true;
        c.refusal = "it has no name";
    }
    return c;
}

std::string RefusalForType(::archive_entry* e) {
    if (archive_entry_hardlink(e) || archive_entry_filetype(e) == AE_IFLNK)
        return "it is a link, and links are not extracted";
    const auto type = archive_entry_filetype(e);
    if (type != AE_IFREG && type != AE_IFDIR)
        return "it is not a regular file or folder";
    return {};
}

// The archive named for X, L and T: said plainly what it is when it is no
// archive file at all.
void CheckArchivePath(const fs::path& p) {
    std::error_code ec;
    const fs::file_status st = fs::status(p, ec);
    if (fs::is_directory(st))
        throw Failure(Shown(p) + " is a folder, not an archive.");
    if (fs::is_fifo(st))
        throw Failure(Shown(p) + " is a FIFO (a named pipe), not an archive.");
    if (st.type() == fs::file_type::not_found)
        throw Failure("The archive " + Shown(p) + " does not exist.");
    if (ec)
        throw Failure("The archive " + Shown(p) + " cannot be opened: " + ec.message() + ".");
    if (!fs::is_regular_file(st))
        throw Failure(Shown(p) + " is not a regular file, not an archive.");
}

// Said once when frames had no checksum (other tools write such archives).
std::string UncheckedNote(const ArchiveReader& reader) {
    const auto& frames = reader.UncheckedFrames();
    if (frames.empty())
        return {};
    std::string which;
    for (std::size_t i = 0; i < frames.size() && i < 10; ++i)
        which += (i ? ", " : "") + std::to_string(frames[i]);
    if (frames.size() > 10)
        which += ", ...";
    return std::to_string(frames.size()) + " of the archive's " + std::to_string(reader.Frames()) +
           " zstd frames carry no checksum (frame " + which + ")";
}

// A link already on disk inside the destination could lead outside it.
bool PassesLinkOnDisk(const fs::path& dest, const std::vector<std::string>& parts, std::size_t count) {
    fs::path p = dest;
    for (std::size_t i = 0; i < count; ++i) {
        p /= FromUtf8(parts[i]);
        std::error_code ec;
        if (fs::is_symlink(fs::symlink_status(p, ec)))
            return true;
    }
    return false;
}

Secret AskPassphrase(Console& console) {
    console.Say("The archive is encrypted.");
    return console.Passphrase(false);
}

std::string NameList(const std::vector<std::string>& names) {
    std::string list;
    for (const auto& n : names)
        list += (list.empty() ? "" : ", ") + Printable(n);
    return list;
}

// Bytes that may wait to be written: two frames.
constexpr std::size_t kMostWriteBehind = 8u << 20;

class Extractor {
public:
    Extractor(const ExtractRequest& r, Console& console) : request_(r), console_(console) {
        // With more than one core, files are written beside the reading.
        if (WorkerThreads() > 1) {
            const InterruptsStayOnThisThread blocked;
            writer_ = std::make_unique<WriteBehind>(kMostWriteBehind);
        }
    }

    int Run() {
        const fs::path archivePath = FromUtf8(request_.archive);
        CheckArchivePath(archivePath);
        std::error_code ec;
        ArchiveReader reader(archivePath, [&] { return AskPassphrase(console_); });
        reader.OnDamage([&](const std::string& line) {
            console_.Warn(line);
            ++damaged_;
        });
        dest_ = request_.toCurrentFolder ? fs::current_path() : FromUtf8(request_.destination);
        fs::create_directories(dest_, ec);
        if (ec || !fs::is_directory(dest_))
            throw Failure("The destination folder " + Shown(dest_) + " cannot be created.");
        console_.Say("Extracting " + Shown(archivePath) + " into " + Shown(dest_) +
                     (request_.keepPaths ? ", with its folders." : ", file names only."));

        try {
            ::archive_entry* e = nullptr;
            while (!quit_ && reader.Next(e)) {
                Settle(reader);
                One(reader, e);
                Settle(reader);
            }
            if (quit_) {
                // Files already written still wait for their checksum.
                if (!pending_.empty())
                    reader.VerifyThrough(pending_.back().mark);
            } else {
                reader.Finish();
            }
            if (writer_)
                writer_->WaitAll();
            Settle(reader);
        } catch (const Failure& f) {
            StopWriting(reader, true);
            std::string msg = f.what();
            std::vector<std::string> lost;
            for (const auto& p : pending_) {
                std::error_code ignored;
                fs::remove(p.temp, ignored);
                lost.push_back(p.name);
            }
            lost_.insert(lost_.begin(), lost.begin(), lost.end());
            pending_.clear();
            if (!lost_.empty())
                msg += " Not kept, as their data could not be verified: " + NameList(lost_) + ".";
            console_.EndProgress();
            const std::string problems = Problems();
            console_.Say("Extracted " + std::to_string(files_) + " files (" + std::to_string(bytes_) + " bytes) from " +
                         Shown(archivePath) + " into " + Shown(dest_) + " before the failure, in " + console_.Took() +
                         (problems.empty() ? "." : "; " + problems + "."));
            throw Failure(msg);
        } catch (...) {
            StopWriting(reader, false);
            for (const auto& p : pending_) {
                std::error_code ignored;
                fs::remove(p.temp, ignored);
            }
            throw;
        }
        console_.EndProgress();
        const std::string unchecked = UncheckedNote(reader);
        if (!unchecked.empty())
            console_.Warn("The archive carries no checksums: " + unchecked +
                          ", so the files extracted from them could not be verified.");
        const std::string problems = Problems();
        console_.Say("Extracted " + std::to_string(files_) + " files (" + std::to_string(bytes_) + " bytes) from " +
                     Shown(archivePath) + " into " + Shown(dest_) + " in " + console_.Took() + "; " +
                     (problems.empty()
                          ? std::string(unchecked.empty() ? "everything verified." : "not all of it verified.")
                          : problems + "."));
        return Failed() || quit_ ? 1 : 0;
    }

private:
    std::size_t Failed() const { return refused_ + skipped_ + unwritten_ + damaged_; }

    // "3 entries not extracted: 1 refused ..., 2 skipped ...", or empty.
    std::string Problems() const {
        if (Failed() == 0)
            return {};
        std::string why;
        const auto part = [&](std::size_t n, const char* what) {
            if (n)
                why += (why.empty() ? "" : ", ") + std::to_string(n) + " " + what;
        };
        part(refused_, "refused as unsafe or unsupported");
        part(skipped_, "skipped as they exist or a folder has their name");
        part(unwritten_, "could not be written");
        part(damaged_, "runs of damaged headers skipped");
        return std::to_string(Failed()) + " entries not extracted: " + why;
    }

    // Ends the writing behind, before the files that wait are removed:
    // nothing more is written then, and no file stays open. After a fault
    // in the archive (`finish`), the files already read are written first,
    // so those verified are kept as they would be without a writer; after
    // an interruption only those written already are.
    void StopWriting(const ArchiveReader& reader, bool finish) {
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

    // A file written in full under a temporary name, waiting until the
    // tar bytes up to `mark` are verified before it takes its name.
    struct Pending {
        fs::path temp;
        fs::path target;
        std::string name;
        std::uint64_t mark;
        std::uint64_t size;
        std::shared_ptr<WriteBehind::File> written; // being written behind; null when written already
    };

    void Settle(const ArchiveReader& reader) {
        while (!pending_.empty() && pending_.front().mark <= reader.Verified()) {
            if (pending_.front().written && !writer_->Done(*pending_.front().written))
                return; // settled once written, later
            const Pending p = pending_.front();
            pending_.pop_front();
            pendingTargets_.erase(p.target);
            std::error_code ec;
            if (p.written) {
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
        }
    }

    void One(ArchiveReader& reader, ::archive_entry* e) {
        const std::string name = EntryName(e);
        const Checked checked = CheckName(name);
        // Tools that archive a folder's contents put the folder itself
        // first, as "./": it is the destination, made already.
        if (checked.destination && archive_entry_filetype(e) == AE_IFDIR) {
            reader.SkipData();
            return;
        }
        std::string refusal = checked.refusal.empty() ? RefusalForType(e) : checked.refusal;
        if (refusal.empty())
            refusal = RefusalForData(reader, e);
        const bool folder = archive_entry_filetype(e) == AE_IFDIR;
        if (refusal.empty() && !request_.keepPaths && folder) {
            reader.SkipData();
            return;
        }
        std::vector<std::string> parts = checked.parts;
        if (refusal.empty() && !request_.keepPaths)
            parts = {parts.back()};
        fs::path target = dest_;
        if (refusal.empty()) {
            for (const auto& p : parts)
                target /= FromUtf8(p);
            // The files of one folder follow each other: its steps were
            // checked for the first of them.
            const bool ready = !folder && !readyFolder_.empty() && target.parent_path() == readyFolder_;
            if (!ready && PassesLinkOnDisk(dest_, parts, parts.size() - (folder ? 0 : 1)))
                refusal = "its folder in the destination is a link";
        }
        if (!refusal.empty()) {
            console_.Warn("Refused " + Printable(name) + ": " + refusal + ".");
            ++refused_;
            reader.SkipData();
            return;
        }
        std::error_code ec;
        if (folder) {
            fs::create_directories(target, ec);
            if (ec) {
                console_.Warn("Cannot create the folder " + Shown(target) + ": " + ec.message() + ".");
                ++unwritten_;
            }
            reader.SkipData();
            return;
        }
        if (!MayWrite(target, name)) {
            reader.SkipData();
            return;
        }
        if (target.parent_path() != readyFolder_) {
            readyFolder_.clear();
            fs::create_directories(target.parent_path(), ec);
            if (!ec)
                readyFolder_ = target.parent_path();
        }
        WriteFile(reader, e, target, name);
    }

    bool MayWrite(const fs::path& target, const std::string& name) {
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(target, ec);
        // A file still waiting for its checksum counts as there already.
        if (!fs::exists(st) && pendingTargets_.count(target) == 0)
            return true;
        if (fs::is_directory(st)) {
            console_.Warn("Not extracted " + Printable(name) + ": a folder of that name exists.");
            ++skipped_;
            return false;
        }
        if (overwriteAll_)
            return true;
        if (!console_.InputIsTerminal()) {
            console_.Warn("Skipped " + Printable(name) + ": " + Shown(target) +
                          " exists (overwriting is only confirmed on a console).");
            ++skipped_;
            return false;
        }
        switch (console_.AskOverwrite(Shown(target))) {
            case Console::Overwrite::Yes:
                return true;
            case Console::Overwrite::All:
                overwriteAll_ = true;
                return true;
            case Console::Overwrite::Quit:
                quit_ = true;
                return false;
            case Console::Overwrite::No:
                break;
        }
        ++skipped_;
        return false;
    }

    // Hands the entry's data to `take` block by block, showing progress,
    // until the data ends or `take` returns false.
    template <class Take>
    void EachBlock(ArchiveReader& reader, const std::string& name, Take take) {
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
    void WriteFile(ArchiveReader& reader, ::archive_entry* e, const fs::path& target, const std::string& name) {
        fs::path temp;
        std::FILE* f = CreateTemp(target.parent_path(), temp);
        if (!f) {
            console_.Warn("Cannot write " + Shown(target) + ": " + std::strerror(errno) + ".");
            ++unwritten_;
            reader.SkipData();
            return;
        }
        // Written in the blocks the reader holds, each at once: no copy
        // into a buffer of the C library's.
        std::setvbuf(f, nullptr, _IONBF, 0);
        if (writer_)
            return WriteBehindFile(reader, e, f, temp, target, name);
        int writeError = 0;
        try {
            EachBlock(reader, name, [&](const std::uint8_t* data, std::size_t n) {
                if (std::fwrite(data, 1, n, f) == n)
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
        if (writeError == 0)
            FinishFile(f, e);
        if (std::fclose(f) != 0 && writeError == 0)
            writeError = errno;
        std::error_code ec;
        if (writeError != 0) {
            fs::remove(temp, ec);
            console_.Warn("Cannot write " + Shown(target) + ": " + std::strerror(writeError) + ".");
            ++unwritten_;
            return;
        }
        pending_.push_back(
            {temp, target, name, reader.Handed(), static_cast<std::uint64_t>(archive_entry_size(e)), nullptr});
        pendingTargets_.insert(target);
    }

    // The same, with the writes, the closing and the finishing done on the
    // writer's thread; failures are reported when the file is settled.
    void WriteBehindFile(ArchiveReader& reader, ::archive_entry* e, std::FILE* f, const fs::path& temp,
                         const fs::path& target, const std::string& name) {
        const auto file = writer_->Open(f);
        try {
            EachBlock(reader, name, [&](const std::uint8_t* data, std::size_t n) {
                writer_->Write(file, data, n, reader.Holder(data, n));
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
        writer_->Close(file, [perm, mtime](std::FILE* stream) { FinishFile(stream, perm, mtime); });
        pending_.push_back(
            {temp, target, name, reader.Handed(), static_cast<std::uint64_t>(archive_entry_size(e)), file});
        pendingTargets_.insert(target);
    }

    static void FinishFile(std::FILE* f, ::archive_entry* e) {
        FinishFile(f, static_cast<unsigned>(archive_entry_perm(e)), archive_entry_mtime(e));
    }

    // Only the permission bits, less the umask, as tar does for a user
    // other than root, and the modification time, both through the open
    // file before it is closed.
    static void FinishFile(std::FILE* f, unsigned perm, std::int64_t mtime) {
        const unsigned mode = perm & 0777u & ~CreationMask();
        // A new file has 0666 less the umask already, what most files want.
        if (mode != (0666u & ~CreationMask()))
            SetPermissions(f, mode);
        SetModificationTime(f, mtime);
    }

    const ExtractRequest& request_;
    Console& console_;
    fs::path dest_;
    std::size_t files_ = 0;
    std::uint64_t bytes_ = 0;
    std::size_t refused_ = 0;   // unsafe names and kinds, sparse or impossible sizes
    std::size_t skipped_ = 0;   // existing files not replaced
    std::size_t unwritten_ = 0; // write errors
    std::size_t damaged_ = 0;   // runs of damaged headers
    bool overwriteAll_ = false;
    bool quit_ = false;
    std::deque<Pending> pending_; // taken from the front as frames verify
    std::set<fs::path> pendingTargets_;
    fs::path readyFolder_;                // made, and its steps found to be no links, for the last file
    std::vector<std::string> lost_;       // files dropped because the archive failed
    std::unique_ptr<WriteBehind> writer_; // null with one thread: files are written at once
    std::vector<fs::path> unfinished_;    // temporary files cut short, given to the writer
};

std::string Stamp(std::time_t t) {
    std::tm tm{};
    if (!LocalTime(t, tm))
        return "(date out of range)"; // beyond what the calendar functions take
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &tm);
    return text;
}

} // namespace

int RunExtract(const ExtractRequest& request, Console& console) { return Extractor(request, console).Run(); }

int RunList(const ListRequest& request, Console& console) {
    const fs::path archivePath = FromUtf8(request.archive);
    CheckArchivePath(archivePath);
    ArchiveReader reader(archivePath, [&] { return AskPassphrase(console); });
    reader.OnDamage([&](const std::string& line) { console.Warn(line); });
    console.Say("Archive " + Shown(archivePath));
    console.Say("          Size  Date       Time   Name");
    std::uint64_t bytes = 0;
    std::size_t files = 0, folders = 0;
    ::archive_entry* e = nullptr;
    while (reader.Next(e)) {
        const bool folder = archive_entry_filetype(e) == AE_IFDIR;
        const std::uint64_t size = folder ? 0 : static_cast<std::uint64_t>(archive_entry_size(e));
        char column[24];
        if (folder)
            std::snprintf(column, sizeof column, "%14s", "<folder>");
        else
            std::snprintf(column, sizeof column, "%14" PRIu64, size);
        console.Say(std::string(column) + "  " + Stamp(static_cast<std::time_t>(archive_entry_mtime(e))) + "  " +
                    Printable(EntryName(e)));
        (folder ? folders : files) += 1;
        bytes += size;
        reader.SkipData();
    }
    reader.Finish();
    char total[24];
    std::snprintf(total, sizeof total, "%14" PRIu64, bytes);
    console.Say(std::string(total) + "  total in " + std::to_string(files) + " files and " + std::to_string(folders) +
                " folders");
    const int level = reader.Level();
    console.Say("Cipher: " + std::string(InfoFor(reader.GetCipher()).title) + "; compression: " +
                (level ? std::string(LevelTitle(level)) + " (-M" + std::to_string(level) + ")"
                       : std::string("zstd, level not recorded")) +
                ".");
    console.Say(
        "Listed " + Shown(archivePath) + ": " + std::to_string(files) + " files, " + std::to_string(folders) +
        " folders, " + std::to_string(bytes) + " bytes in " + std::to_string(reader.Total()) +
        " bytes of archive, in " + console.Took() +
        (reader.Damaged() ? "; " + std::to_string(reader.Damaged()) + " runs of damaged headers skipped." : "."));
    return reader.Damaged() ? 1 : 0;
}

int RunTest(const TestRequest& request, Console& console) {
    const fs::path archivePath = FromUtf8(request.archive);
    CheckArchivePath(archivePath);
    ArchiveReader reader(archivePath, [&] { return AskPassphrase(console); });
    reader.OnDamage([&](const std::string& line) { console.Warn(line); });
    console.Say("Testing " + Shown(archivePath));
    std::uint64_t bytes = 0;
    std::size_t files = 0, folders = 0, refused = 0;
    ::archive_entry* e = nullptr;
    std::string name;
    try {
        while (reader.Next(e)) {
            name = EntryName(e);
            if (const std::string refusal = RefusalForData(reader, e); !refusal.empty()) {
                console.Warn("Refused " + Printable(name) + ": " + refusal + ".");
                ++refused;
                reader.SkipData();
                continue;
            }
            if (archive_entry_filetype(e) == AE_IFDIR)
                ++folders;
            else
                ++files;
            const std::uint8_t* data = nullptr;
            for (std::size_t n; (n = reader.ReadBlock(data)) > 0;) {
                ThrowIfInterrupted();
                bytes += n;
                console.Progress(reader.Consumed(), reader.Total(), name);
            }
            name.clear();
        }
        name.clear();
        reader.Finish();
    } catch (const Failure& f) {
        console.EndProgress();
        throw Failure(std::string(f.what()) + (name.empty() ? "" : " (while reading " + Printable(name) + ")"));
    }
    console.EndProgress();
    const std::string unchecked = UncheckedNote(reader);
    if (!unchecked.empty())
        console.Warn("Not verified: " + unchecked + "; their content could not be verified.");
    const std::size_t problems = refused + reader.Damaged();
    if (problems > 0 || !unchecked.empty()) {
        console.Say("Not everything verified in " + Shown(archivePath) + ": " + std::to_string(files) + " files, " +
                    std::to_string(folders) + " folders, " + std::to_string(bytes) + " bytes read in " +
                    console.Took() + "; " + std::to_string(refused) + " entries refused, " +
                    std::to_string(reader.Damaged()) + " runs of damaged headers skipped" +
                    (unchecked.empty()
                         ? ""
                         : ", " + std::to_string(reader.UncheckedFrames().size()) + " frames without a checksum") +
                    ".");
        return 1;
    }
    console.Say("Everything verified: " + std::to_string(files) + " files, " + std::to_string(folders) + " folders, " +
                std::to_string(bytes) + " bytes; cipher " + InfoFor(reader.GetCipher()).title + "; " +
                Shown(archivePath) + " in " + console.Took() + ".");
    return 0;
}

} // namespace qzm
