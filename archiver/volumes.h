// Archives may be split into volumes: plain consecutive pieces of one
// byte stream. The first volume carries the archive's own name, the
// following ones append ".002", ".003", ... to it.
#pragma once

#include "byte_stream.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace qzm {

std::filesystem::path VolumeName(const std::filesystem::path& first, unsigned index);

// The archive `first` and every volume of that name beside it
// (".002", ".0010", any number), in no particular order.
std::vector<std::filesystem::path> ExistingVolumes(const std::filesystem::path& first);

// Creates a new file ".qzm-XXXXXX" in `folder` (short, whatever the length
// of the name it stands in for) and opens it for writing.
std::FILE* CreateTemp(const std::filesystem::path& folder, std::filesystem::path& created);

// Writes into temporary files beside the target; nothing carries the
// archive's name until Commit() renames them all.
class VolumeWriter : public ByteSink {
public:
    // volumeLimit 0 means a single volume of any size.
    VolumeWriter(std::filesystem::path first, std::uint64_t volumeLimit);
    ~VolumeWriter() override;
    VolumeWriter(const VolumeWriter&) = delete;
    VolumeWriter& operator=(const VolumeWriter&) = delete;

    void Write(const std::uint8_t* data, std::size_t size) override;
    void Finish() override;
    // Renames the pieces to their final names and removes volumes left
    // over from an earlier, longer archive of the same name. When a rename
    // fails, the pieces already renamed are taken back.
    void Commit();
    unsigned VolumeCount() const { return static_cast<unsigned>(temps_.size()); }
    // Bytes written into all volumes so far.
    std::uint64_t Written() const { return written_; }

private:
    void OpenNext();
    void CloseCurrent();
    void Discard();

    std::filesystem::path first_;
    std::uint64_t limit_;
    std::vector<std::filesystem::path> temps_;
    std::FILE* file_ = nullptr;
    std::uint64_t inCurrent_ = 0;
    std::uint64_t written_ = 0;
    bool committed_ = false;
};

// Reads the volumes one after another, starting from the first.
class VolumeReader : public ByteSource {
public:
    explicit VolumeReader(std::filesystem::path first);
    ~VolumeReader() override;
    VolumeReader(const VolumeReader&) = delete;
    VolumeReader& operator=(const VolumeReader&) = delete;

    std::size_t Read(std::uint8_t* data, std::size_t size) override;

    // Size of all volumes present in an unbroken row, for progress.
    std::uint64_t TotalSize() const { return total_; }
    std::uint64_t Consumed() const { return consumed_; }
    // The volume that would follow the last one read: named when the
    // stream turns out to end early.
    std::filesystem::path NextMissing() const { return VolumeName(first_, index_ + 1); }
    std::filesystem::path Current() const { return VolumeName(first_, index_); }
    const std::filesystem::path& First() const { return first_; }
    // The stream offsets at which the volumes after the first began.
    const std::vector<std::uint64_t>& Starts() const { return starts_; }
    unsigned Index() const { return index_; }
    // True once every volume present has been read to its end.
    bool Exhausted() const { return file_ == nullptr; }

private:
    std::filesystem::path first_;
    std::FILE* file_ = nullptr;
    unsigned index_ = 1;
    std::uint64_t total_ = 0;
    std::uint64_t consumed_ = 0;
    std::vector<std::uint64_t> starts_;
};

} // namespace qzm
