// The verbs that read an archive without writing anything: L lists its
// entries, T reads and verifies all of it.
#include "archiver/actions.h"

#include "archiver/archive_io.h"
#include "archiver/archive_open.h"
#include "archiver/entry_policy.h"
#include "archiver/interrupt.h"
#include "archiver/platform.h"
#include "archiver/utf8_path.h"

#include <cinttypes>
#include <new>
#include <cstdio>

namespace fs = std::filesystem;

namespace qzm {

namespace {

// Formats as local "YYYY-MM-DD HH:MM", 16 characters, well inside the 32-byte buffer; a time
// LocalTime rejects gets the placeholder instead.
std::string Stamp(std::time_t t) {
    std::tm tm{};
    if (!LocalTime(t, tm))
        return "(date out of range)"; // beyond what the calendar functions take
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &tm);
    return text;
}

// What a link entry links to, shown after its name; empty for others.
std::string LinkShown(::archive_entry* e) {
    if (archive_entry_hardlink(e))
        return " (hard link to " + Printable(EntryHardLink(e)) + ")";
    if (archive_entry_filetype(e) == AE_IFLNK)
        return " -> " + Printable(EntrySymbolicLink(e));
    return {};
}

// A hard link is recognised by having a link target whatever its file type, a symbolic link by its
// type; these are the same two cases LinkShown shows.
bool IsLink(::archive_entry* e) { return archive_entry_hardlink(e) || archive_entry_filetype(e) == AE_IFLNK; }

// ", 2 links", or nothing for an archive without links.
std::string LinksCounted(std::size_t links) { return links ? ", " + Count(links, "link", "links") : ""; }

} // namespace

// Prints one line per entry without reading any content, then the totals, cipher and level, and a
// summary. It returns 1 when runs of damaged headers were skipped, else 0.
int RunList(const ListRequest& request, Console& console) {
    const fs::path archivePath = FromUtf8(request.archive);
    const std::unique_ptr<ArchiveReader> opened = OpenArchive(archivePath, console);
    ArchiveReader& reader = *opened;
    // Damage is shown as a warning where it is met, and listing goes on.
    reader.OnDamage([&](const std::string& line) { console.Warn(line); });
    console.Say("Archive " + Shown(archivePath));
    console.Say("          Size  Date       Time   Name");
    std::uint64_t bytes = 0;
    std::size_t files = 0, folders = 0, links = 0;
    ::archive_entry* e = nullptr;
    while (reader.Next(e)) {
        const bool folder = archive_entry_filetype(e) == AE_IFDIR;
        const bool link = IsLink(e);
        // Folders and links add 0 bytes, whatever size their header gives.
        const std::uint64_t size = folder || link ? 0 : static_cast<std::uint64_t>(archive_entry_size(e));
        char column[24];
        // Right-aligned in 14 columns; the 24-byte buffer holds any 64-bit count, which has at
        // most 20 digits.
        if (folder || link)
            std::snprintf(column, sizeof column, "%14s", folder ? "<folder>" : "<link>");
        else
            std::snprintf(column, sizeof column, "%14" PRIu64, size);
        console.Say(std::string(column) + "  " + Stamp(static_cast<std::time_t>(archive_entry_mtime(e))) + "  " +
                    Printable(EntryName(e)) + LinkShown(e));
        (folder ? folders : link ? links : files) += 1;
        bytes += size;
        reader.SkipData();
    }
    // Called after the last entry and before any total is printed.
    reader.Finish();
    char total[24];
    std::snprintf(total, sizeof total, "%14" PRIu64, bytes);
    // With links: "3 files, 2 folders and 1 link"; without: "3 files and 2 folders".
    console.Say(std::string(total) + "  total in " + Count(files, "file", "files") +
                (links ? ", " + Count(folders, "folder", "folders") + " and " + Count(links, "link", "links")
                       : " and " + Count(folders, "folder", "folders")));
    // A level of 0 is shown as not recorded rather than as a level.
    const int level = reader.Level();
    console.Say("Cipher: " + std::string(InfoFor(reader.GetCipher()).title) + "; compression: " +
                (level ? std::string(LevelTitle(level)) + " (-M" + std::to_string(level) + ")"
                       : std::string("zstd, level not recorded")) +
                ".");
    console.Say(
        "Listed " + Shown(archivePath) + ": " + Count(files, "file", "files") + ", " +
        Count(folders, "folder", "folders") + LinksCounted(links) + ", " + std::to_string(bytes) + " bytes in " +
        std::to_string(reader.Total()) + " bytes of archive, in " + console.Took() +
        (reader.Damaged() ? "; " + Count(reader.Damaged(), "run", "runs") + " of damaged headers skipped." : "."));
    return reader.Damaged() ? 1 : 0;
}

// Reads every entry's data block by block. Entries refused by RefusalForData are skipped with a
// warning, and any failure is rethrown naming the entry being read. It returns 1 when anything was
// refused, damaged or left unchecked, else 0.
int RunTest(const TestRequest& request, Console& console) {
    const fs::path archivePath = FromUtf8(request.archive);
    const std::unique_ptr<ArchiveReader> opened = OpenArchive(archivePath, console);
    ArchiveReader& reader = *opened;
    reader.OnDamage([&](const std::string& line) { console.Warn(line); });
    console.Say("Testing " + Shown(archivePath));
    std::uint64_t bytes = 0;
    std::size_t files = 0, folders = 0, links = 0, refused = 0;
    ::archive_entry* e = nullptr;
    // The entry whose data is being read; it is cleared after each entry so that an error from
    // Next or Finish names none.
    std::string name;
    try {
        while (reader.Next(e)) {
            name = EntryName(e);
            // A refused entry is counted only as refused, and its data is skipped, not read.
            if (const std::string refusal = RefusalForData(e, reader.MostDataPossible()); !refusal.empty()) {
                console.Warn("Refused " + Printable(name) + ": " + refusal + ".");
                ++refused;
                reader.SkipData();
                continue;
            }
            if (archive_entry_filetype(e) == AE_IFDIR)
                ++folders;
            else if (IsLink(e))
                ++links;
            else
                ++files;
            const std::uint8_t* data = nullptr;
            // Reads until ReadBlock returns 0; n is the size of the block in bytes.
            for (std::size_t n; (n = reader.ReadBlock(data)) > 0;) {
                // Checked between blocks; the Failure it throws is caught below and gains the
                // entry's name.
                ThrowIfInterrupted();
                bytes += n;
                console.Progress(reader.Consumed(), reader.Total(), name);
            }
            name.clear();
        }
        name.clear();
        reader.Finish();
    } catch (const Failure& f) {
        // The progress line is ended before the error goes up, on both failure paths.
        console.EndProgress();
        throw Failure(std::string(f.what()) + (name.empty() ? "" : " (while reading " + Printable(name) + ")"));
    } catch (const std::bad_alloc&) {
        console.EndProgress();
        // Running out of memory becomes a Failure carrying the entry's name.
        throw Failure(OutOfMemory(name));
    }
    console.EndProgress();
    const std::string unchecked = UncheckedNote(reader);
    if (!unchecked.empty())
        console.Warn("Not verified: " + unchecked + "; their content could not be verified.");
    const std::size_t problems = refused + reader.Damaged();
    // Unchecked frames alone are enough to report not verified and return 1.
    if (problems > 0 || !unchecked.empty()) {
        console.Say("Not everything verified in " + Shown(archivePath) + ": " + Count(files, "file", "files") + ", " +
                    Count(folders, "folder", "folders") + LinksCounted(links) + ", " + std::to_string(bytes) +
                    " bytes read in " + console.Took() + "; " + Count(refused, "entry", "entries") + " refused, " +
                    Count(reader.Damaged(), "run", "runs") + " of damaged headers skipped" +
                    (unchecked.empty()
                         ? ""
                         : ", " + Count(reader.UncheckedFrames().size(), "frame", "frames") + " without a checksum") +
                    ".");
        return 1;
    }
    console.Say("Everything verified: " + Count(files, "file", "files") + ", " + Count(folders, "folder", "folders") +
                LinksCounted(links) + ", " + std::to_string(bytes) + " bytes; cipher " +
                InfoFor(reader.GetCipher()).title + "; " + Shown(archivePath) + " in " + console.Took() + ".");
    return 0;
}

} // namespace qzm
