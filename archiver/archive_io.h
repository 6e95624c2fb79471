// The archive's contents: a pax tar stream compressed into zstd frames,
// each with its content checksum, followed by a zstd skippable frame that
// records the compression level. Other tools skip that frame; this
// program reads it back for listing. A frame ends after a file whenever
// it holds about 4 MiB, before a file that would not fit, and every 4 MiB
// within a large file, so a file's bytes are verified soon after they are
// read, and frames are small enough to be compressed side by side.
// What reader and writer share, and the reader; the writer is in
// archive_writer.h.
#pragma once

#include "archiver/byte_stream.h"
#include "archiver/frame_decoder.h"
#include "archiver/sealed_stream.h"
#include "archiver/volumes.h"

#include <ctime>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <archive.h>
#include <archive_entry.h>
#include <zstd.h>

namespace qzm {

const char* LevelTitle(int level); // "fast", "normal", "strongest"
int ZstdLevel(int level);

// Tar bytes read or written at once.
inline constexpr std::size_t kBlock = 256 * 1024;
// The level record: a skippable frame of this magic variant, whose
// payload starts with the tag, the format version and the level.
inline constexpr unsigned kLevelVariant = 0;
inline constexpr char kLevelTag[4] = {'A', 'R', 'K', 'V'};
inline constexpr std::size_t kLevelPayload = 8;
inline constexpr std::size_t kLevelFrame = 8 + kLevelPayload;

// An archive opened for reading: its volumes, its seal when it has one,
// and the tar reader on top.
class ArchiveReader {
public:
    // Calls `passphrase` when the archive is sealed, with the number of
    // the try (from 1), up to `tries` times while the passphrase is
    // wrong; then a wrong one throws WrongPassphrase.
    ArchiveReader(const std::filesystem::path& first, const std::function<Secret(unsigned)>& passphrase,
                  unsigned tries = 1);
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    Cipher GetCipher() const { return cipher_; }
    // Known from the seal's header at once, otherwise after Finish(); 0 if
    // the archive does not record it.
    int Level() const { return level_; }

    // Called with one line for each run of damaged tar headers that is
    // skipped to reach the next entry.
    void OnDamage(std::function<void(const std::string&)> report) { onDamage_ = std::move(report); }
    std::size_t Damaged() const { return damaged_; }

    // False at the end of the entries, which is only where the tar stream's
    // end marker stands: a stream that stops before it ends early.
    bool Next(::archive_entry*& entry);
    // The most data bytes the current entry can have: what the tar reader
    // holds already, and the rest of the archive's compressed bytes at
    // zstd's highest possible ratio. A larger declared size is a lie.
    std::uint64_t MostDataPossible() const;
    // Reads the current entry's data without a copy: `data` points at the
    // next bytes where the reader holds them, valid until the next read;
    // 0 at the entry's end.
    std::size_t ReadBlock(const std::uint8_t*& data);
    // Keeps the `size` bytes at `data` that ReadBlock() gave valid past
    // the next read: a share of the decoded frame that holds them. Null
    // when they lie in a buffer the next read reuses; then they are to
    // be copied.
    std::shared_ptr<const void> Holder(const std::uint8_t* data, std::size_t size) const;
    // The memory such a share keeps alive: the decoded frame's buffers.
    std::size_t HeldBytes() const;
    void SkipData();
    // Reads the stream to its end, so every byte is verified, and picks up
    // the level record.
    void Finish();
    // Reads on, without handing anything to the tar reader, until the
    // first `count` bytes of the tar stream are verified.
    void VerifyThrough(std::uint64_t count);

    // Tar bytes handed to the tar reader so far, and how many of the
    // first ones lie in zstd frames whose checksum matched. A file read
    // to its end is verified once Verified() reaches the Handed() of
    // that moment.
    std::uint64_t Handed() const { return handed_; }
    std::uint64_t Verified() const { return decoder_->Verified(); }

    // The numbers (from 1) of the zstd frames read so far that carry no
    // content checksum, and how many frames were read: other tools write
    // frames without one, and their damage can go unnoticed.
    const std::vector<std::uint64_t>& UncheckedFrames() const { return decoder_->UncheckedFrames(); }
    std::uint64_t Frames() const { return decoder_->Frames(); }

    std::uint64_t Consumed() const { return volumes_->Consumed(); }
    std::uint64_t Total() const { return volumes_->TotalSize(); }

private:
    [[noreturn]] void Fail(const std::string& detail);
    void Rethrow();
    static la_ssize_t OnRead(::archive*, void* self, const void** buffer);
    // The compressed stream: as stored, or opened when sealed. Its first
    // bytes were read already to tell the two apart; its last ones are
    // kept, as they may be the level record.
    std::size_t Pull(std::uint8_t* data, std::size_t size);

    std::unique_ptr<VolumeReader> volumes_;
    std::unique_ptr<SealedReader> sealed_;
    ByteSource* source_ = nullptr;
    std::vector<std::uint8_t> prefix_;
    std::size_t prefixPos_ = 0;
    std::vector<std::uint8_t> buffer_;
    std::uint64_t endMarker_ = 0; // where the tar end marker starts, once read
    bool endSeen_ = false;
    std::size_t damaged_ = 0;
    std::function<void(const std::string&)> onDamage_;
    std::uint64_t handed_ = 0;
    la_int64_t dataEnd_ = 0;         // the current entry's data bytes handed out by ReadBlock()
    bool stale_ = false;             // a volume left from an earlier archive follows the last one
    std::vector<std::uint8_t> tail_; // the last compressed bytes read
    Cipher cipher_ = Cipher::None;
    int level_ = 0;
    std::unique_ptr<FrameDecoder> decoder_; // after what its reads use
    std::unique_ptr<::archive, int (*)(::archive*)> owner_{nullptr, archive_read_free};
    ::archive* a_ = nullptr;
    std::exception_ptr error_;
};

} // namespace qzm
