#include "archiver/entry_policy.h"

#include "archiver/byte_stream.h"
#include "archiver/platform.h"
#include "archiver/utf8_path.h"

#include <archive_entry.h>

namespace fs = std::filesystem;

namespace qzm {

CheckedName CheckName(const std::string& name) {
    CheckedName c;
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

// This archiver never writes sparse files, whose holes cost nothing to
// declare, and no entry can hold more than the rest of the archive
// decompresses to.
std::string RefusalForData(::archive_entry* e, std::uint64_t mostPossible) {
    if (archive_entry_sparse_count(e) > 0)
        return "it is a sparse file, which this archiver does not extract";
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
        if (fs::is_symlink(fs::symlink_status(p, ec)))
            return true;
    }
    return false;
}

} // namespace qzm
