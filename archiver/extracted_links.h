// The links an extraction makes. They wait here while the entries are
// read, and are made only once every archive byte before them verified,
// each under a temporary name that is renamed over its target. So no
// entry is ever written through a link from the archive: while files are
// written, no such link exists yet, and an entry whose path passes
// through a waiting link's name is refused.
#pragma once

#include "archiver/console.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace qzm {

class ExtractedLinks {
public:
    explicit ExtractedLinks(Console& console) : console_(console) {}

    // A symbolic link at `target` holding `to`, or (with `source` given) a
    // hard link to the file this extraction wrote at `source`; `mark`: the
    // tar bytes to verify first.
    void Add(const std::filesystem::path& target, const std::string& name, const std::string& to,
             const std::filesystem::path& source, std::uint64_t mark);
    bool Waits(const std::filesystem::path& target) const { return targets_.count(target) != 0; }
    // Whether one of the first `count` steps of `parts` below `dest` is the
    // name of a waiting link.
    bool Among(const std::filesystem::path& dest, const std::vector<std::string>& parts, std::size_t count) const;
    // The tar bytes to verify before the last link may be made; 0 when none waits.
    std::uint64_t LastMark() const { return waiting_.empty() ? 0 : waiting_.back().mark; }

    // Makes the waiting links whose bytes are verified (`verified`); a
    // hard link only when its file took its name (`kept`). What cannot be
    // made is named and counted.
    void Make(std::uint64_t verified, const std::function<bool(const std::filesystem::path&)>& kept);
    // The names of the links not made.
    std::vector<std::string> Names() const;

    std::size_t Made() const { return made_; }
    std::size_t Unmade() const { return unmade_; }

private:
    struct Link {
        std::filesystem::path target;
        std::string name;
        std::string to;               // a symbolic link's target
        std::filesystem::path source; // a hard link's file; empty for a symbolic link
        std::uint64_t mark;
    };
    std::string MakeOne(const Link& link, const std::function<bool(const std::filesystem::path&)>& kept);

    Console& console_;
    std::vector<Link> waiting_;
    std::set<std::filesystem::path> targets_;
    std::size_t made_ = 0;
    std::size_t unmade_ = 0;
};

} // namespace qzm
