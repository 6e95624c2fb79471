/*
 * Splits one archive byte stream across numbered volume files and reads it back. VolumeWriter
 * fills temporary files created beside the target, starting a new one whenever the current one
 * reaches the limit, and gives them their real names only in Commit(); destroyed uncommitted, it
 * removes them. VolumeReader opens the first volume, sums the sizes of the consecutive volumes
 * present for progress, and on each volume's end moves on to the next name, recording the stream
 * offset where it began.
 */
#include "volumes.h"

#include "interrupt.h"
#include "platform.h"
#include "utf8_path.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace qzm {

// Returns less than `size` only when the source returned 0, so a short count means the stream
// ended; a VolumeReader source crosses volume boundaries within this loop.
std::size_t ReadFull(ByteSource& source, std::uint8_t* data, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const std::size_t n = source.Read(data + got, size - got);
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

fs::path VolumeName(const fs::path& first, unsigned index) {
    if (index <= 1)
        return first;
    // Pads to at least three digits: index 2 gives "name.002" and 1234 gives "name.1234"; indexes
    // 0 and 1 both give the first name itself.
    std::string suffix = std::to_string(index);
    while (suffix.size() < 3)
        suffix.insert(suffix.begin(), '0');
    fs::path p = first;
    p += "." + suffix;
    return p;
}

std::vector<fs::path> ExistingVolumes(const fs::path& first) {
    std::vector<fs::path> found;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(first, ec)))
        found.push_back(first);
    // A bare file name is searched in the current folder, and its volumes are returned as bare
    // names too, in the same form as `first`.
    const fs::path folder = first.has_parent_path() ? first.parent_path() : fs::path(".");
    const std::string stem = ToUtf8(first.filename()) + ".";
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = ToUtf8(it->path().filename());
        // Takes only the stem followed by one or more digits: "a.002" matches, "a.002x" and "a."
        // do not.
        if (name.size() > stem.size() && name.compare(0, stem.size(), stem) == 0 &&
            std::all_of(name.begin() + static_cast<std::ptrdiff_t>(stem.size()), name.end(),
                        [](unsigned char c) { return std::isdigit(c); }))
            found.push_back(first.has_parent_path() ? it->path() : it->path().filename());
    }
    return found;
}

std::FILE* CreateTemp(const fs::path& folder, fs::path& created) {
    static std::mt19937_64 rng{std::random_device{}()};
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".qzm-";
        for (int i = 0; i < 6; ++i)
            name += letters[rng() % (sizeof letters - 1)];
        created = folder / name;
        std::FILE* f = OpenFile(created, "wbx");
        // "wbx" fails with EEXIST only when the name is taken, so only that case retries with a
        // new name; any other error returns null with errno set.
        if (f || errno != EEXIST)
            return f;
    }
    return nullptr;
}

VolumeWriter::VolumeWriter(fs::path first, std::uint64_t volumeLimit) : first_(std::move(first)), limit_(volumeLimit) {
    OpenNext();
}

VolumeWriter::~VolumeWriter() {
    if (!committed_)
        Discard();
}

void VolumeWriter::OpenNext() {
    CloseCurrent();
    // The final name serves only the error message; the index is the count of volumes opened so
    // far plus one.
    const fs::path finalName = VolumeName(first_, static_cast<unsigned>(temps_.size()) + 1);
    fs::path temp;
    file_ = CreateTemp(first_.has_parent_path() ? first_.parent_path() : fs::path("."), temp);
    if (!file_)
        throw Failure("Cannot write beside " + Shown(finalName) + ": " + std::strerror(errno) + ".");
    temps_.push_back(temp);
    inCurrent_ = 0;
}

void VolumeWriter::CloseCurrent() {
    if (!file_)
        return;
    // Both checks run before fclose, and fclose runs even when the flush failed, so the stream is
    // always released before the throw.
    const bool bad = std::fflush(file_) != 0 || std::ferror(file_);
    const bool closeBad = std::fclose(file_) != 0;
    file_ = nullptr;
    if (bad || closeBad)
        throw Failure("Writing the archive failed (is the disk full?).");
}

void VolumeWriter::Write(const std::uint8_t* data, std::size_t size) {
    ThrowIfInterrupted();
    while (size > 0) {
        // The next volume is opened only when more bytes arrive, so a stream ending exactly at the
        // limit leaves no empty volume; with limit 100, writing 250 bytes fills 100, 100 and 50.
        if (limit_ != 0 && inCurrent_ == limit_)
            OpenNext();
        std::size_t n = size;
        if (limit_ != 0 && limit_ - inCurrent_ < n)
            n = static_cast<std::size_t>(limit_ - inCurrent_);
        if (std::fwrite(data, 1, n, file_) != n)
            throw Failure("Writing the archive failed (is the disk full?).");
        inCurrent_ += n;
        written_ += n;
        data += n;
        size -= n;
    }
}

void VolumeWriter::Finish() { CloseCurrent(); }

void VolumeWriter::Commit() {
    for (std::size_t i = 0; i < temps_.size(); ++i) {
        const fs::path finalName = VolumeName(first_, static_cast<unsigned>(i) + 1);
        std::error_code ec;
        fs::rename(temps_[i], finalName, ec);
        if (ec) {
            // The pieces already renamed become temporaries again and go
            // with the rest, so no incomplete archive carries the name.
            for (std::size_t k = 0; k < i; ++k) {
                std::error_code ignored;
                fs::rename(VolumeName(first_, static_cast<unsigned>(k) + 1), temps_[k], ignored);
            }
            throw Failure("Cannot rename the finished archive to " + Shown(finalName) + ": " + ec.message() +
                          "; nothing was kept.");
        }
    }
    // Counts above the new volume count are removed: a new two-volume archive deletes a ".003"
    // left from an earlier one; the first volume's name is shorter than the stem and skipped.
    committed_ = true;
    const std::string stem = ToUtf8(first_.filename()) + ".";
    for (const auto& old : ExistingVolumes(first_)) {
        const std::string name = ToUtf8(old.filename());
        if (name.size() <= stem.size())
            continue;
        const unsigned long number = std::strtoul(name.c_str() + stem.size(), nullptr, 10);
        if (number > temps_.size()) {
            std::error_code ec;
            fs::remove(old, ec);
        }
    }
}

void VolumeWriter::Discard() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    for (const auto& t : temps_) {
        std::error_code ec;
        fs::remove(t, ec);
    }
}

namespace {

// A FIFO or device under a volume's name would block or never end.
std::FILE* OpenVolume(const fs::path& p) {
    std::error_code ec;
    // status follows symbolic links, so a link to a regular file is still opened.
    if (!fs::is_regular_file(fs::status(p, ec)))
        return nullptr;
    return OpenFile(p, "rb");
}

} // namespace

VolumeReader::VolumeReader(fs::path first) : first_(std::move(first)) {
    std::error_code ec;
    if (fs::exists(first_, ec) && !fs::is_regular_file(first_, ec))
        throw Failure(Shown(first_) + " is not a regular file.");
    file_ = OpenVolume(first_);
    if (!file_)
        throw Failure("Cannot open " + Shown(first_) + ": " + std::strerror(errno) + ".");
    // Sums from volume 1 up to the first missing or non-regular name; volumes after a gap are not
    // counted.
    for (unsigned i = 1;; ++i) {
        const fs::path name = VolumeName(first_, i);
        if (!fs::is_regular_file(name, ec))
            break;
        const auto size = fs::file_size(name, ec);
        if (ec)
            break;
        total_ += size;
    }
}

VolumeReader::~VolumeReader() {
    if (file_)
        std::fclose(file_);
}

std::size_t VolumeReader::Read(std::uint8_t* data, std::size_t size) {
    ThrowIfInterrupted();
    // An empty read at a volume's end closes it and tries the next name; 0 is returned only once
    // no further volume opens, leaving file_ null so Exhausted() turns true.
    while (file_) {
        const std::size_t n = std::fread(data, 1, size, file_);
        if (n > 0) {
            consumed_ += n;
            return n;
        }
        if (std::ferror(file_))
            throw Failure("Reading " + Shown(Current()) + " failed.");
        std::fclose(file_);
        file_ = nullptr;
        file_ = OpenVolume(NextMissing());
        if (file_) {
            ++index_;
            // The offset recorded is the total consumed before this volume's first byte.
            starts_.push_back(consumed_);
        }
    }
    return 0;
}

} // namespace qzm
