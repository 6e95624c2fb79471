/*
 * Checks archive entries against the rules for extraction, each check giving one refusal phrase,
 * or an empty string when the entry may be extracted. CheckName splits a stored name into folder
 * steps with EachStep and refuses empty names, unsafe whole names, ".." steps or unsafe steps.
 * RefusalForType, RefusalForLinkTarget and RefusalForData judge the entry's kind, its link target
 * and its declared data. CheckArchivePath throws Failure instead of returning a phrase, and
 * PassesLinkOnDisk looks at the destination on disk.
 */
#include "archiver/entry_policy.h"

#include "archiver/byte_stream.h"
#include "archiver/platform.h"
#include "archiver/utf8_path.h"

#include <archive_entry.h>

namespace fs = std::filesystem;

namespace qzm {

namespace {

// Calls `take` with each step of a stored name or link target, as this
// system separates them; empty steps too.
template <class Take>
void EachStep(const std::string& name, Take take) {
    std::string step;
    for (char ch : name) {
        if (IsNameSeparator(ch)) {
            take(step);
            step.clear();
        } else {
            step += ch;
        }
    }
    // The final step is handed over even when empty, so "a//b/" yields "a", "", "b", "".
    take(step);
}

} // namespace

CheckedName CheckName(const std::string& name) {
    CheckedName c;
    if (name.empty()) {
        c.refusal = "it has no name";
        return c;
    }
    c.refusal = UnsafeWholeName(name);
    if (!c.refusal.empty())
        return c;
    EachStep(name, [&](const std::string& part) {
        // A ".." step overwrites any earlier refusal, while other step refusals keep the first one
        // found; parts are still collected after a refusal but are then of no use.
        if (part == "..")
            c.refusal = "its path leads out of the destination (\"..\")";
        else if (c.refusal.empty() && !UnsafeNameStep(part).empty())
            c.refusal = UnsafeNameStep(part);
        else if (!part.empty() && part != ".")
            c.parts.push_back(part);
    });
    // Names made only of "." and empty steps, such as "." or "./", leave no parts: they are marked
    // as the destination yet still refused, so the caller decides what to do with them.
    if (c.refusal.empty() && c.parts.empty()) {
        c.destination = true;
        c.refusal = "it has no name";
    }
    return c;
}

std::string RefusalForType(::archive_entry* e) {
    const auto type = archive_entry_filetype(e);
    // A hard link is accepted whatever file type it reports.
    if (archive_entry_hardlink(e) || type == AE_IFREG || type == AE_IFDIR || type == AE_IFLNK)
        return {};
    return "it is not a regular file, folder or link";
}

std::string RefusalForLinkTarget(const std::string& target, std::size_t depth) {
    if (target.empty())
        return "it is a link to nothing";
    if (!UnsafeWholeName(target).empty())
        return "it is a link that leads out of the destination (its target is absolute)";
    bool descended = false;
    std::string refusal;
    EachStep(target, [&](const std::string& step) {
        if (!refusal.empty())
            return; // the first reason counts
        // Each ".." before any real step spends one level of `depth`: with depth 1, "../x" passes,
        // "../../x" is refused, and "a/../b" is refused for climbing after a step down.
        if (step == "..") {
            if (descended)
                refusal = "it is a link that climbs (\"..\") after a step down, which may lead anywhere";
            else if (depth == 0)
                refusal = "it is a link that leads out of the destination (\"..\")";
            else
                --depth;
        } else if (!step.empty() && step != ".") {
            descended = true;
        }
    });
    return refusal;
}

// This archiver never writes sparse files, whose holes cost nothing to
// declare, and no entry can hold more than the rest of the archive
// decompresses to.
std::string RefusalForData(::archive_entry* e, std::uint64_t mostPossible) {
    if (archive_entry_sparse_count(e) > 0)
        return "it is a sparse file, which this archiver does not extract";
    // Only regular files with a positive size are measured against `mostPossible`.
    if (archive_entry_filetype(e) != AE_IFREG || archive_entry_size(e) <= 0)
        return {};
    const auto size = static_cast<std::uint64_t>(archive_entry_size(e));
    if (size > mostPossible)
        return "it declares " + std::to_string(size) + " bytes, more than the rest of the archive can hold";
    return {};
}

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

bool PassesLinkOnDisk(const fs::path& dest, const std::vector<std::string>& parts, std::size_t count) {
    fs::path p = dest;
    for (std::size_t i = 0; i < count; ++i) {
        p /= FromUtf8(parts[i]);
        std::error_code ec;
        // symlink_status does not follow links, so the last step counted is caught even when it is
        // itself a link; a step that does not exist counts as no link.
        if (fs::is_symlink(fs::symlink_status(p, ec)))
            return true;
    }
    return false;
}

} // namespace qzm
