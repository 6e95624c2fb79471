#include "archiver/actions.h"

#include "archiver/archive_writer.h"
#include "archiver/platform.h"
#include "archiver/sealed_stream.h"
#include "archiver/utf8_path.h"
#include "archiver/volumes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

namespace fs = std::filesystem;

namespace qzm {

namespace {

struct Item {
    std::string name; // as stored: relative, '/'-separated, UTF-8
    fs::path path;
    bool folder = false;
    std::uint64_t size = 0;
    std::time_t mtime = 0;
    unsigned mode = 0644;
    bool link = false;                  // a symbolic link, stored as such
    std::string target;                 // the link's target
    std::optional<FileIdentity> shared; // a file with more names than this one
};

bool EndsWithQzm(const std::string& name) {
    if (name.size() < 4)
        return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".qzm";
}

fs::path ResolveTarget(const std::string& typed, bool volumes) {
    fs::path target = FromUtf8(typed);
    if (!target.has_filename())
        throw Failure("The archive name " + Printable(typed) + " names a folder, not a file.");
    if (!EndsWithQzm(ToUtf8(target.filename())))
        target += ".qzm";
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        throw Failure("The folder " + Shown(folder) + " for the archive does not exist.");
    // Counted in the system's units: bytes here, UTF-16 units on Windows.
    const std::size_t length = target.filename().native().size() + (volumes ? 4 : 0); // ".002"
    const std::size_t longest = LongestName(folder);
    if (length > longest)
        throw Failure("The archive name " + Shown(target.filename()) + " is too long: its file system takes names of " +
                      std::to_string(longest) + " characters at most" +
                      (volumes ? ", and volumes add 4 (\".002\")." : "."));
    if (fs::is_directory(target, ec))
        throw Failure("The archive name " + Shown(target) + " is a folder.");
    return target;
}

std::time_t MTime(const fs::path& p) { return ModificationTime(p); }

unsigned Mode(const fs::file_status& st) { return static_cast<unsigned>(st.permissions() & fs::perms::all); }

class Collector {
public:
    Collector(Console& console, const fs::path& target, bool recurse)
        : console_(console), target_(fs::weakly_canonical(target)), recurse_(recurse) {}

    void AddSource(const std::string& typed) {
        const fs::path p = FromUtf8(typed);
        std::error_code ec;
        const fs::file_status st = fs::status(p, ec);
        if (!fs::exists(st))
            throw Failure("The source " + Printable(typed) + " does not exist.");
        if (fs::is_directory(st))
            AddFolder(p);
        else if (fs::is_regular_file(st))
            AddFile(p, ToUtf8(p.filename()), st);
        else
            throw Failure("The source " + Printable(typed) + " is neither a file nor a folder.");
    }

    std::vector<Item> Take() {
        std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.name < b.name; });
        return std::move(items_);
    }
    std::size_t Skipped() const { return skipped_; }
    // Subfolders not walked into, without -R.
    std::size_t LeftOut() const { return leftOut_; }

private:
    // A folder is stored under its own name, so extracting with paths
    // rebuilds it as one folder; a root folder stores its contents bare.
    void AddFolder(const fs::path& typed) {
        fs::path folder = typed.lexically_normal();
        if (!folder.has_filename() && folder.has_relative_path())
            folder = folder.parent_path();
        // "." and ".." (and "a/..") have no name of their own: use the
        // name the folder really has.
        fs::path named = folder;
        if (named.filename() == "." || named.filename() == "..") {
            std::error_code ec;
            named = fs::absolute(folder, ec).lexically_normal();
            if (!named.has_filename() && named.has_relative_path())
                named = named.parent_path();
        }
        const std::string own = named.has_relative_path() ? ToUtf8(named.filename()) : std::string();
        if (!own.empty() && !IsUtf8(own)) {
            Skip(folder, "has a name that is not valid UTF-8");
            return;
        }
        const std::string prefix = own.empty() ? std::string() : own + "/";
        if (!own.empty())
            Push({own, folder, true, 0, MTime(folder), 0755, false, {}, {}});
        Walk(folder, prefix);
    }

    // One folder's entries, and with -R its subfolders'. A folder that
    // cannot be read is named and the walk goes on with the others.
    void Walk(const fs::path& folder, const std::string& prefix) {
        std::error_code ec;
        fs::directory_iterator it(folder, ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            const std::string leaf = ToUtf8(it->path().filename());
            if (!IsUtf8(leaf)) {
                Skip(it->path(), "has a name that is not valid UTF-8");
                continue;
            }
            if (Consider(*it, prefix + leaf))
                Walk(it->path(), prefix + leaf + "/");
        }
        if (ec)
            Skip(folder, "is a folder that cannot be read completely (" + ec.message() + ")");
    }

    // Stores the entry; true when it is a folder to walk into.
    bool Consider(const fs::directory_entry& e, const std::string& name) {
        std::error_code ec;
        // A link is stored as the link, as tar does, whatever it leads to;
        // one that leads to the archive being written is left out.
        // The entry knows its own type from the folder's listing, mostly.
        if (const std::optional<SymbolicLink> link = e.is_symlink(ec) ? ReadSymbolicLink(e.path()) : std::nullopt) {
            if (!IsOurArchive(e.path(), true))
                AddLink(e.path(), name, *link);
            return false;
        }
        const fs::file_status st = e.status(ec); // follows links
        if (fs::is_directory(st) && !recurse_) {
            if (!e.is_symlink(ec))
                ++leftOut_;
            return false; // without -R a folder holds only its own files
        } else if (e.is_symlink(ec) && fs::is_directory(st)) {
            Skip(e.path(), "is a link to a folder; links to folders are not followed");
        } else if (fs::is_directory(st)) {
            Push({name, e.path(), true, 0, MTime(e.path()), 0755, false, {}, {}});
            return true;
        } else if (fs::is_regular_file(st)) {
            if (!IsOurArchive(e.path(), e.is_symlink(ec)))
                AddFile(e.path(), name, st);
        } else {
            Skip(e.path(), "is not a regular file");
        }
        return false;
    }

    void AddFile(const fs::path& p, const std::string& name, const fs::file_status& st) {
        if (!IsUtf8(name)) {
            Skip(p, "has a name that is not valid UTF-8");
            return;
        }
        std::error_code ec;
        const std::optional<FileFacts> facts = RegularFileFacts(p, ec);
        if (!facts) {
            Skip(p, "cannot be read (" + ec.message() + ")");
            return;
        }
        Push({name, p, false, facts->size, facts->mtime, Mode(st), false, {}, facts->shared});
    }

    void AddLink(const fs::path& p, const std::string& name, const SymbolicLink& link) {
        if (!IsUtf8(link.target)) {
            Skip(p, "is a link whose target is not valid UTF-8");
            return;
        }
        Push({name, p, false, 0, link.mtime, 0777, true, link.target, {}});
    }

    // The archive being replaced, or its volumes, may lie inside a source.
    // A file that is no link is one only if it has their name, so the path
    // of every other file is not resolved step by step.
    bool IsOurArchive(const fs::path& p, bool link) const {
        if (!link && !IsVolumeName(ToUtf8(p.filename()), ToUtf8(target_.filename())))
            return false;
        std::error_code ec;
        return IsVolumeName(ToUtf8(fs::weakly_canonical(p, ec)), ToUtf8(target_));
    }

    // `c` is `t` or `t` followed by a volume number (".002").
    static bool IsVolumeName(const std::string& c, const std::string& t) {
        if (c == t)
            return true;
        if (c.size() <= t.size() + 1 || c.compare(0, t.size() + 1, t + ".") != 0)
            return false;
        return std::all_of(c.begin() + static_cast<std::ptrdiff_t>(t.size()) + 1, c.end(),
                           [](unsigned char ch) { return std::isdigit(ch); });
    }

    void Push(Item item) {
        if (!CanRecordName(item.name)) {
            Skip(item.path, "has a name with characters the tar format library cannot record on this system");
            return;
        }
        if (!names_.insert(item.name).second)
            throw Failure("Two sources would be stored under the same name " + Printable(item.name) + ".");
        items_.push_back(std::move(item));
    }

    void Skip(const fs::path& p, const std::string& why) {
        console_.Warn("Skipped " + Shown(p) + ": it " + why + ".");
        ++skipped_;
    }

    Console& console_;
    fs::path target_;
    bool recurse_;
    std::vector<Item> items_;
    std::set<std::string> names_;
    std::size_t skipped_ = 0;
    std::size_t leftOut_ = 0;
};

std::string Describe(const CreateRequest& r) {
    std::string s = "cipher " + std::string(InfoFor(r.cipher).title) + ", compression " + LevelTitle(r.level) + " (-M" +
                    std::to_string(r.level) + ")";
    if (r.volumeKiB != 0)
        s += ", volumes of at most " + std::to_string(r.volumeKiB) + " KiB";
    s += r.recurse ? ", subfolders included" : ", subfolders not included";
    return s;
}

} // namespace

int RunCreate(const CreateRequest& request, Console& console) {
    const fs::path target = ResolveTarget(request.target, request.volumeKiB != 0);
    Collector collector(console, target, request.recurse);
    for (const auto& source : request.sources)
        collector.AddSource(source);
    const std::vector<Item> items = collector.Take();

    // Volumes of that name count as an existing archive: they would be
    // overwritten or deleted.
    const std::vector<fs::path> existing = ExistingVolumes(target);
    if (!existing.empty()) {
        std::string what = Shown(target) + " already exists";
        std::string pronoun = "it is";
        if (existing.size() > 1 || existing.front() != target) {
            pronoun = "they are";
            std::vector<std::string> names;
            for (const auto& v : existing)
                names.push_back(Shown(v.filename()));
            std::sort(names.begin(), names.end());
            std::string list;
            for (const auto& n : names)
                list += (list.empty() ? "" : ", ") + n;
            what = "Files of the archive " + Shown(target) + " already exist (" + list + ")";
        }
        if (!console.InputIsTerminal())
            throw Failure(what + "; " + pronoun + " only replaced after you confirm on a console.");
        if (!console.AskYesNo(what + ". Replace it?"))
            throw Failure(Shown(target) + " was not replaced; nothing was written.");
    }
    // The keys are derived before anything is written, so an interruption
    // during the derivation has nothing to clean up.
    std::unique_ptr<SealedWriter> sealed;
    if (request.cipher != Cipher::None) {
        sealed = std::make_unique<SealedWriter>(request.cipher, request.level, console.Passphrase(true));
        // The time taken is the work's, not the wait at the prompt.
        console.StartClock();
    }

    console.Say("Creating " + Shown(target) + ": " + Describe(request) + ".");
    // Another name of a file stored already adds no bytes.
    std::uint64_t total = 0;
    std::set<FileIdentity> counted;
    for (const auto& item : items)
        if (!item.shared || counted.insert(*item.shared).second)
            total += item.size;

    VolumeWriter volumes(target, request.volumeKiB * 1024);
    ByteSink* sink = &volumes;
    if (sealed) {
        sealed->Start(volumes);
        sink = sealed.get();
    }
    ArchiveWriter writer(*sink, request.level);
    std::size_t skipped = collector.Skipped(), changed = 0;
    std::uint64_t done = 0;
    std::size_t files = 0, folders = 0, links = 0;
    std::map<FileIdentity, std::string> stored; // the first name stored of each file with several
    for (const auto& item : items) {
        if (item.folder) {
            writer.AddFolder(item.name, item.mtime);
            ++folders;
            continue;
        }
        if (item.link) {
            writer.AddSymbolicLink(item.name, item.target, item.mtime);
            ++links;
            continue;
        }
        if (const auto first = item.shared ? stored.find(*item.shared) : stored.end(); first != stored.end()) {
            writer.AddHardLink(item.name, first->second, item.mtime, item.mode);
            ++links;
            continue;
        }
        std::FILE* f = OpenFile(item.path, "rb");
        if (!f) {
            console.Warn("Skipped " + Shown(item.path) + ": it cannot be opened.");
            ++skipped;
            continue;
        }
        // Read in large blocks straight into the archive's frames: a buffer
        // of the C library's would only add a copy (and a stat call).
        std::setvbuf(f, nullptr, _IONBF, 0);
        const bool whole = writer.AddFile(item.name, f, item.size, item.mtime, item.mode, [&](std::uint64_t n) {
            done += n;
            console.Progress(done, total, item.name);
        });
        std::fclose(f);
        if (!whole) {
            console.Warn(Shown(item.path) + " changed while it was being read; its stored copy is incomplete.");
            ++changed;
        } else if (item.shared) {
            stored.emplace(*item.shared, item.name);
        }
        ++files;
    }
    writer.Close();
    sink->Finish();
    volumes.Commit();
    console.EndProgress();
    // A ratio says little where headers and checksums outweigh the
    // contents (a few small files): then the archive's size is given as is.
    std::string size;
    if (volumes.Written() < total) {
        char ratio[32];
        std::snprintf(ratio, sizeof ratio, "%.1f%%",
                      100.0 * static_cast<double>(volumes.Written()) / static_cast<double>(total));
        size = "compressed to " + std::to_string(volumes.Written()) + " bytes (" + ratio + ")";
    } else {
        size = "in an archive of " + std::to_string(volumes.Written()) + " bytes, larger than its contents";
    }
    if (const std::size_t left = collector.LeftOut(); left > 0)
        console.Say(std::to_string(left) + (left == 1 ? " subfolder was" : " subfolders were") +
                    " not included; add -R (\"include subfolders\") to include them.");
    console.Say("Created " + Shown(target) + ": " + Count(files, "file", "files") + ", " +
                Count(folders, "folder", "folders") + ", " + (links ? Count(links, "link", "links") + ", " : "") +
                std::to_string(total) + " bytes, " + size +
                (volumes.VolumeCount() > 1 ? " in " + std::to_string(volumes.VolumeCount()) + " volumes" : "") +
                ", in " + console.Took() + "; " +
                (skipped + changed == 0
                     ? std::string("everything stored.")
                     : Count(skipped + changed, "source", "sources") + " not stored whole: " + std::to_string(skipped) +
                           " skipped, " + std::to_string(changed) + " changed while being read."));
    return skipped + changed > 0 ? 1 : 0;
}

} // namespace qzm
