// What the archiver refuses to extract, and why: names that lead out of
// the destination or that this system cannot hold, kinds of entry it
// does not make, data no honest entry has, and paths through a link that
// is already on disk. Each refusal is one phrase for the line that names
// the entry ("Refused NAME: it is a link, ...").
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct archive_entry;

namespace qzm {

// A stored name split into its folder steps, or the reason it is refused.
struct CheckedName {
    std::vector<std::string> parts;
    std::string refusal;
    bool destination = false; // "." or "./": nothing but the destination itself
};

CheckedName CheckName(const std::string& name);

// Why the entry's kind is not extracted; empty for files, folders and
// links.
std::string RefusalForType(::archive_entry* e);

// Why a symbolic link `depth` folders below the destination may not hold
// `target`: one that is absolute or climbs out of the destination, or
// that climbs ("..") after a step down, which may itself be a link
// leading elsewhere. Empty when it stays inside. The target is only
// looked at as text, never looked up.
std::string RefusalForLinkTarget(const std::string& target, std::size_t depth);

// Why the entry's data is not to be read, or empty when it may be: sparse
// entries, and sizes beyond `mostPossible`, the most the rest of the
// archive can hold.
std::string RefusalForData(::archive_entry* e, std::uint64_t mostPossible);

// The archive named for X, L and T: throws Failure saying plainly what it
// is when it is no archive file at all.
void CheckArchivePath(const std::filesystem::path& p);

// Whether one of the first `count` steps of `parts` below `dest` is a
// link on disk, which could lead outside the destination.
bool PassesLinkOnDisk(const std::filesystem::path& dest, const std::vector<std::string>& parts, std::size_t count);

} // namespace qzm
