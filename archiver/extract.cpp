#include "archiver/actions.h"

#include "archiver/archive_io.h"
#include "archiver/archive_open.h"
#include "archiver/entry_policy.h"
#include "archiver/interrupt.h"
#include "archiver/extracted_links.h"
#include "archiver/platform.h"
#include "archiver/utf8_path.h"
#include "archiver/verified_files.h"

#include <archive_entry.h>

#include <algorithm>
#include <map>
#include <new>

namespace fs = std::filesystem;

namespace qzm {

namespace {

std::string NameList(const std::vector<std::string>& names) {
    std::string list;
    for (const auto& n : names)
        list += (list.empty() ? "" : ", ") + Printable(n);
    return list;
}

class Extractor {
public:
    Extractor(const ExtractRequest& r, Console& console)
        : request_(r), console_(console), files_(console), links_(console) {}

    int Run() {
        const fs::path archivePath = FromUtf8(request_.archive);
        const std::unique_ptr<ArchiveReader> opened = OpenArchive(archivePath, console_);
        ArchiveReader& reader = *opened;
        std::error_code ec;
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
            std::string name;
            try {
                while (!quit_ && reader.Next(e)) {
                    name = EntryName(e);
                    files_.Settle(reader);
                    One(reader, e);
                    files_.Settle(reader);
                    name.clear();
                }
            } catch (const std::bad_alloc&) {
                throw Failure(OutOfMemory(name));
            }
            if (quit_) {
                // Files already written, and links, still wait for their checksum.
                if (const std::uint64_t mark = std::max(files_.LastMark(), links_.LastMark()); mark > 0)
                    reader.VerifyThrough(mark);
            } else {
                reader.Finish();
            }
            files_.WaitAll();
            ThrowIfInterrupted();
            files_.Settle(reader);
            links_.Make(reader.Verified(), [&](const fs::path& p) { return files_.Kept(p); });
        } catch (const Failure& f) {
            std::string msg = f.what();
            std::vector<std::string> lost = files_.Fail(reader);
            const std::vector<std::string> links = links_.Names();
            lost.insert(lost.end(), links.begin(), links.end());
            if (!lost.empty())
                msg += " Not kept, as their data could not be verified: " + NameList(lost) + ".";
            console_.EndProgress();
            const std::string problems = Problems();
            console_.Say("Extracted " + Counts() + " from " + Shown(archivePath) + " into " + Shown(dest_) +
                         " before the failure, in " + console_.Took() +
                         (problems.empty() ? "." : "; " + problems + "."));
            throw Failure(msg);
        } catch (...) {
            files_.Abandon(reader);
            throw;
        }
        console_.EndProgress();
        const std::string unchecked = UncheckedNote(reader);
        if (!unchecked.empty())
            console_.Warn("The archive carries no checksums: " + unchecked +
                          ", so the files extracted from them could not be verified.");
        const std::string problems = Problems();
        console_.Say("Extracted " + Counts() + " from " + Shown(archivePath) + " into " + Shown(dest_) + " in " +
                     console_.Took() + "; " +
                     (problems.empty()
                          ? std::string(unchecked.empty() ? "everything verified." : "not all of it verified.")
                          : problems + "."));
        return Failed() || quit_ ? 1 : 0;
    }

private:
    std::size_t Unwritten() const { return unwritten_ + files_.Unwritten() + links_.Unmade(); }

    // "3 files (120 bytes)", "3 files and 2 links (120 bytes)".
    std::string Counts() const {
        const std::size_t links = links_.Made();
        return Count(files_.Files(), "file", "files") + (links ? " and " + Count(links, "link", "links") : "") + " (" +
               std::to_string(files_.Bytes()) + " bytes)";
    }
    std::size_t NotExtracted() const { return refused_ + skipped_ + Unwritten() + damaged_; }
    std::size_t Failed() const { return NotExtracted() + files_.Unset(); }

    // "3 entries not extracted: 1 refused ..., 2 skipped ...", and the
    // files kept without their permissions or time; empty when all is well.
    std::string Problems() const {
        std::string why;
        const auto part = [&](std::size_t n, const char* one, const char* many) {
            if (n)
                why += (why.empty() ? "" : ", ") + std::to_string(n) + " " + (n == 1 ? one : many);
        };
        part(refused_, "refused as unsafe or unsupported", "refused as unsafe or unsupported");
        part(skipped_, "skipped as it exists or a folder has its name",
             "skipped as they exist or a folder has their name");
        part(Unwritten(), "could not be written", "could not be written");
        part(damaged_, "run of damaged headers skipped", "runs of damaged headers skipped");
        std::string problems;
        if (NotExtracted() > 0)
            problems = Count(NotExtracted(), "entry", "entries") + " not extracted: " + why;
        const std::size_t unset = files_.Unset();
        if (unset > 0)
            problems += (problems.empty() ? "" : "; ") +
                        (unset == 1 ? std::string("1 file kept without its stored permissions or time")
                                    : std::to_string(unset) + " files kept without their stored permissions or time");
        return problems;
    }

    void One(ArchiveReader& reader, ::archive_entry* e) {
        const std::string name = EntryName(e);
        const CheckedName checked = CheckName(name);
        // Tools that archive a folder's contents put the folder itself
        // first, as "./": it is the destination, made already.
        if (checked.destination && archive_entry_filetype(e) == AE_IFDIR) {
            reader.SkipData();
            return;
        }
        std::string refusal = checked.refusal.empty() ? RefusalForType(e) : checked.refusal;
        if (refusal.empty())
            refusal = RefusalForData(e, reader.MostDataPossible());
        const bool folder = archive_entry_filetype(e) == AE_IFDIR;
        if (refusal.empty() && !request_.keepPaths && folder) {
            reader.SkipData();
            return;
        }
        std::vector<std::string> parts = checked.parts;
        if (refusal.empty() && !request_.keepPaths)
            parts = {parts.back()};
        fs::path target = dest_;
        Linked linked;
        if (refusal.empty()) {
            for (const auto& p : parts)
                target /= FromUtf8(p);
            // The files of one folder follow each other: its steps were
            // checked for the first of them.
            const bool ready = !folder && !readyFolder_.empty() && target.parent_path() == readyFolder_;
            const std::size_t steps = parts.size() - (folder ? 0 : 1);
            if ((!ready && PassesLinkOnDisk(dest_, parts, steps)) || links_.Among(dest_, parts, steps))
                refusal = "its folder in the destination is a link";
            else
                refusal = CheckLink(e, parts.size() - 1, linked);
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
        if (linked.link) {
            reader.SkipData();
            links_.Add(target, name, linked.to, linked.source, reader.Handed());
            return;
        }
        written_[Joined(checked.parts)] = target;
        files_.Write(reader, e, target, name);
    }

    struct Linked {
        bool link = false;
        std::string to;  // a symbolic link's target
        fs::path source; // a hard link's file, written by this extraction
    };

    // Why a link entry `depth` folders below the destination is refused;
    // what it links to in `linked`.
    std::string CheckLink(::archive_entry* e, std::size_t depth, Linked& linked) const {
        if (archive_entry_filetype(e) == AE_IFLNK && !archive_entry_hardlink(e)) {
            linked = {true, EntrySymbolicLink(e), {}};
            return RefusalForLinkTarget(linked.to, depth);
        }
        if (!archive_entry_hardlink(e))
            return {};
        const std::string to = EntryHardLink(e);
        const CheckedName first = CheckName(to);
        const auto at = first.refusal.empty() ? written_.find(Joined(first.parts)) : written_.end();
        if (at == written_.end())
            return "it is a hard link to " + Printable(to) + ", which is no file extracted from this archive before it";
        linked = {true, {}, at->second};
        return {};
    }

    static std::string Joined(const std::vector<std::string>& parts) {
        std::string joined;
        for (const auto& p : parts)
            joined += (joined.empty() ? "" : "/") + p;
        return joined;
    }

    bool MayWrite(const fs::path& target, const std::string& name) {
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(target, ec);
        // A file still waiting for its checksum counts as there already.
        if (!fs::exists(st) && !files_.Waits(target) && !links_.Waits(target))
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

    const ExtractRequest& request_;
    Console& console_;
    VerifiedFiles files_;
    ExtractedLinks links_;
    std::map<std::string, fs::path> written_; // stored name -> where this extraction wrote it
    fs::path dest_;
    std::size_t refused_ = 0;   // unsafe names and kinds, sparse or impossible sizes
    std::size_t skipped_ = 0;   // existing files not replaced
    std::size_t unwritten_ = 0; // folders that could not be made
    std::size_t damaged_ = 0;   // runs of damaged headers
    bool overwriteAll_ = false;
    bool quit_ = false;
    fs::path readyFolder_; // made, and its steps found to be no links, for the last file
};

} // namespace

int RunExtract(const ExtractRequest& request, Console& console) { return Extractor(request, console).Run(); }

} // namespace qzm
