/*
 * Splits the archive's byte stream across numbered volume files and reads them back as one stream.
 * VolumeWriter writes each volume to a hidden temporary file beside its final name and opens the
 * next one when the limit is reached. Commit renames every temporary into place and deletes
 * higher-numbered volumes left from before; destruction without Commit deletes the temporaries.
 * VolumeReader opens the first volume, sums the sizes of all volumes up front, and moves to the
 * next file whenever one runs out.
 */
#include "volumes.h"

#include "interrupt.h"
#include "utf8_path.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace qzm {

// Loops because a source may return fewer bytes than asked; the result is short of `size` only at
// the end of input.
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

std::FILE* OpenFile(const fs::path& p, const char* mode) {
#ifdef _WIN32
    std::wstring wmode(mode, mode + std::strlen(mode));
    return _wfopen(p.c_str(), wmode.c_str());
#else
    return std::fopen(p.c_str(), mode);
#endif
}

// Index 0 or 1 keeps the given name. Later volumes append the index, padded to three digits: 7
// gives "name.007" and 1234 gives "name.1234".
fs::path VolumeName(const fs::path& first, unsigned index) {
    if (index <= 1)
        return first;
    std::string suffix = std::to_string(index);
    while (suffix.size() < 3)
        suffix.insert(suffix.begin(), '0');
    fs::path p = first;
    p += "." + suffix;
    return p;
}

static fs::path TempBeside(const fs::path& target) {
    static std::mt19937_64 rng{std::random_device{}()};
    for (;;) {
        const fs::path p = target.parent_path() /
                           FromUtf8("." + ToUtf8(target.filename()) + ".part-" + std::to_string(rng() % 1000000000ULL));
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(p, ec)))
            return p;
    }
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
    const fs::path finalName = VolumeName(first_, static_cast<unsigned>(temps_.size()) + 1);
    const fs::path temp = TempBeside(finalName);
    // The "x" flag makes the open fail if the name appeared since the check, so an existing file
    // is never truncated.
    file_ = OpenFile(temp, "wbx");
    if (!file_)
        throw Failure("Cannot write beside " + Shown(finalName) + ": " + std::strerror(errno) + ".");
    temps_.push_back(temp);
    inCurrent_ = 0;
}

void VolumeWriter::CloseCurrent() {
    if (!file_)
        return;
    // Flush and error state are checked before closing. file_ is cleared before any throw, so
    // Discard never closes it a second time.
    const bool bad = std::fflush(file_) != 0 || std::ferror(file_);
    const bool closeBad = std::fclose(file_) != 0;
    file_ = nullptr;
    if (bad || closeBad)
        throw Failure("Writing the archive failed (is the disk full?).");
}

void VolumeWriter::Write(const std::uint8_t* data, std::size_t size) {
    ThrowIfInterrupted();
    while (size > 0) {
        // A limit_ of 0 means a single unbounded volume. A new volume opens only when bytes
        // remain, so with limit 100, 250 bytes become volumes of 100, 100 and 50, and a stream
        // that ends exactly at the limit leaves no empty volume.
        if (limit_ != 0 && inCurrent_ == limit_)
            OpenNext();
        std::size_t n = size;
        // The remaining room is computed in 64 bits and cast only when it is smaller than n, so it
        // fits size_t.
        if (limit_ != 0 && limit_ - inCurrent_ < n)
            n = static_cast<std::size_t>(limit_ - inCurrent_);
        if (std::fwrite(data, 1, n, file_) != n)
            throw Failure("Writing the archive failed (is the disk full?).");
        inCurrent_ += n;
        data += n;
        size -= n;
    }
}

void VolumeWriter::Finish() { CloseCurrent(); }

void VolumeWriter::Commit() {
    // Renames in volume order. If one rename fails, committed_ stays false and the destructor
    // deletes the temporaries not yet renamed.
    for (std::size_t i = 0; i < temps_.size(); ++i) {
        const fs::path finalName = VolumeName(first_, static_cast<unsigned>(i) + 1);
        std::error_code ec;
        fs::rename(temps_[i], finalName, ec);
        if (ec)
            throw Failure("Cannot rename the finished archive to " + Shown(finalName) + ": " + ec.message() + ".");
    }
    committed_ = true;
    // Deletes name.(n+1), name.(n+2) and so on until one is absent. Otherwise VolumeReader, which
    // sums every consecutive volume, would count those files as part of this archive.
    for (unsigned i = static_cast<unsigned>(temps_.size()) + 1;; ++i) {
        std::error_code ec;
        if (!fs::remove(VolumeName(first_, i), ec))
            break;
    }
}

void VolumeWriter::Discard() {
    // The result of fclose is ignored because every temporary is deleted next.
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    for (const auto& t : temps_) {
        std::error_code ec;
        fs::remove(t, ec);
    }
}

VolumeReader::VolumeReader(fs::path first) : first_(std::move(first)) {
    file_ = OpenFile(first_, "rb");
    if (!file_)
        throw Failure("Cannot open " + Shown(first_) + ": " + std::strerror(errno) + ".");
    // Sums the sizes of name, name.002 and so on up to the first missing one into total_; index 1
    // is the first file itself.
    for (unsigned i = 1;; ++i) {
        std::error_code ec;
        const auto size = fs::file_size(VolumeName(first_, i), ec);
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
    // An end of file that is not an error closes the file and opens NextMissing(). index_ advances
    // only on a successful open, and the loop returns 0 once an open fails.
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
        file_ = OpenFile(NextMissing(), "rb");
        if (file_)
            ++index_;
    }
    return 0;
}

} // namespace qzm
