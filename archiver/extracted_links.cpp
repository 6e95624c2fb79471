/*
 * Holds archive links until the tar bytes before them have verified, then makes them. Add queues
 * each link with its mark and records its target in targets_, which Waits and Among consult to
 * refuse entry paths through a waiting link. Make builds the links whose mark is at or below the
 * verified count and keeps the rest, in order, for a later call. MakeOne builds each link under a
 * fresh name beside the target and then renames it over the target.
 */
#include "archiver/extracted_links.h"

#include "archiver/platform.h"
#include "archiver/utf8_path.h"
#include "archiver/volumes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace fs = std::filesystem;

namespace qzm {

void ExtractedLinks::Add(const fs::path& target, const std::string& name, const std::string& to, const fs::path& source,
                         std::uint64_t mark) {
    waiting_.push_back({target, name, to, source, mark});
    targets_.insert(target);
}

bool ExtractedLinks::Among(const fs::path& dest, const std::vector<std::string>& parts, std::size_t count) const {
    fs::path p = dest;
    // Each prefix is tested: with parts {"a","b","c"} and count 2, dest/a and dest/a/b are looked
    // up; parts.size() also caps the steps.
    for (std::size_t i = 0; i < count && i < parts.size(); ++i) {
        p /= FromUtf8(parts[i]);
        if (targets_.count(p) != 0)
            return true;
    }
    return false;
}

void ExtractedLinks::Make(std::uint64_t verified, const std::function<bool(const fs::path&)>& kept) {
    std::vector<Link> later;
    for (const Link& link : waiting_) {
        if (link.mark > verified) {
            later.push_back(link);
            continue;
        }
        // Erased before making, so a link that fails no longer blocks later entries.
        targets_.erase(link.target);
        const std::string why = MakeOne(link, kept);
        if (why.empty()) {
            ++made_;
        } else {
            console_.Warn("Cannot make the link " + Shown(link.target) + ": " + why + ".");
            ++unmade_;
        }
    }
    waiting_ = std::move(later);
}

// Made under a temporary name beside the target, then renamed over it: a
// link, file or dangling link of that name is replaced as a name, never
// written through.
std::string ExtractedLinks::MakeOne(const Link& link, const std::function<bool(const fs::path&)>& kept) {
    if (!link.source.empty() && !kept(link.source))
        return "its file " + Shown(link.source) + " was not extracted";
    fs::path temp;
    std::FILE* f = CreateTemp(link.target.parent_path(), temp);
    if (!f)
        return std::strerror(errno);
    // The temporary file only reserves a unique name; it is removed so the link can be created
    // there.
    std::fclose(f);
    std::error_code ec;
    fs::remove(temp, ec);
    std::string why;
    if (link.source.empty()) {
        why = MakeSymbolicLink(link.to, temp);
    } else {
        fs::create_hard_link(link.source, temp, ec);
        if (ec)
            why = ec.message();
    }
    if (!why.empty())
        return why;
    fs::rename(temp, link.target, ec);
    if (ec) {
        why = ec.message();
        // A failed rename leaves no temporary link behind.
        fs::remove(temp, ec);
    }
    return why;
}

std::vector<std::string> ExtractedLinks::Names() const {
    std::vector<std::string> names;
    for (const Link& link : waiting_)
        names.push_back(link.name);
    return names;
}

} // namespace qzm
