// The archive's contents: a pax tar stream compressed into zstd frames,
// each with its content checksum, followed by a zstd skippable frame that
// records the compression level. Other tools skip that frame; this
// program reads it back for listing. A frame ends after a file whenever
// it holds about 4 MiB, before a file that would not fit, and every 4 MiB
// within a large file, so a file's bytes are verified soon after they are
// read, and frames are small enough to be compressed side by side.
#pragma once

#include "byte_stream.h"
#include "frame_pipeline.h"
#include "sealed_stream.h"
#include "volumes.h"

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

// Whether the tar writer can record the name (UTF-8) here: it wants a
// narrow form of every name, which the tar library makes from the C
// library's character set (UseUtf8Locale).
bool CanRecordName(const std::string& name);

class ArchiveWriter {
public:
    ArchiveWriter(ByteSink& sink, int level);
    ~ArchiveWriter();
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    void AddFolder(const std::string& name, std::time_t mtime);
    // Copies the file's bytes; returns false when the file changed size
    // while being read (the stored copy is then incomplete).
    bool AddFile(const std::string& name, std::FILE* file, std::uint64_t size, std::time_t mtime, unsigned mode,
                 const std::function<void(std::uint64_t)>& progress);
    // Ends the stream and appends the level record; the sink is not finished.
    void Close();

private:
    void Check(int rc, const char* what);
    static la_ssize_t OnWrite(::archive*, void* self, const void* data, std::size_t size);
    void EndFrame();

    ByteSink& sink_;
    std::uint64_t inFrame_ = 0; // tar bytes in the zstd frame being written
    std::unique_ptr<FrameCompressor> compressor_;
    int level_;
    std::unique_ptr<::archive, int (*)(::archive*)> owner_{nullptr, archive_write_free};
    std::unique_ptr<::archive_entry, void (*)(::archive_entry*)> entryOwner_{nullptr, archive_entry_free};
    ::archive* a_ = nullptr;
    ::archive_entry* entry_ = nullptr;
    std::exception_ptr error_;
};

// An archive opened for reading: its volumes, its seal when it has one,
// and the tar reader on top.
class ArchiveReader {
public:
    // Calls `passphrase` when the archive is sealed; a wrong one throws
    // WrongPassphrase.
    ArchiveReader(const std::filesystem::path& first, const std::function<Secret()>& passphrase);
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
    std::uint64_t Verified() const { return verified_; }

    // The numbers (from 1) of the zstd frames read so far that carry no
    // content checksum, and how many frames were read: other tools write
    // frames without one, and their damage can go unnoticed.
    const std::vector<std::uint64_t>& UncheckedFrames() const { return unchecked_; }
    std::uint64_t Frames() const { return frameCount_; }

    std::uint64_t Consumed() const { return volumes_->Consumed(); }
    std::uint64_t Total() const { return volumes_->TotalSize(); }

private:
    [[noreturn]] void Fail(const std::string& detail);
    void Rethrow();
    static la_ssize_t OnRead(::archive*, void* self, const void** buffer);
    std::size_t Pull(std::uint8_t* data, std::size_t size);
    // Decodes into `out`, never past the end of a frame; 0 at the end.
    std::size_t Decode(std::uint8_t* out, std::size_t size);
    // Once the first bytes of a frame are in frameHead_: counts it, and
    // notes when it has no checksum.
    void NoteFrame();
    // The same from frames decoded ahead on workers; 0 at the end, or
    // once the rest is to be read sequentially. With `out` null, nothing
    // is copied: `*at` points at all the current frame still holds.
    std::size_t DecodeAhead(std::uint8_t* out, std::size_t size, const std::uint8_t** at = nullptr);
    // The volume holding the byte before stream offset `end`.
    unsigned VolumeAt(std::uint64_t end) const;

    std::unique_ptr<VolumeReader> volumes_;
    std::unique_ptr<SealedReader> sealed_;
    ByteSource* source_ = nullptr;
    std::vector<std::uint8_t> prefix_;
    std::size_t prefixPos_ = 0;
    std::vector<std::uint8_t> buffer_;
    std::vector<std::uint8_t> packed_; // compressed bytes waiting to be decoded
    std::size_t packedPos_ = 0;
    std::size_t packedSize_ = 0;
    std::unique_ptr<ZSTD_DCtx, std::size_t (*)(ZSTD_DCtx*)> decoder_{nullptr, ZSTD_freeDCtx};
    bool inFrame_ = false;
    bool frameNoted_ = false;
    std::vector<std::uint8_t> frameHead_;
    std::uint64_t frameCount_ = 0;
    std::uint64_t packedUsed_ = 0; // compressed bytes decoded so far
    std::vector<std::uint64_t> unchecked_;
    std::uint64_t endMarker_ = 0; // where the tar end marker starts, once read
    bool endSeen_ = false;
    std::size_t damaged_ = 0;
    std::function<void(const std::string&)> onDamage_;
    bool ended_ = false;
    std::uint64_t produced_ = 0;
    std::uint64_t handed_ = 0;
    la_int64_t dataEnd_ = 0; // the current entry's data bytes handed out by ReadBlock()
    std::uint64_t verified_ = 0;
    bool stale_ = false;
    unsigned endVolume_ = 1;         // the volume in which the last complete frame ended
    std::vector<std::uint8_t> tail_; // the last compressed bytes read
    Cipher cipher_ = Cipher::None;
    int level_ = 0;
    std::unique_ptr<FrameReader> frames_;       // null: one thread, or the rest is read sequentially
    std::shared_ptr<FrameReader::Frame> frame_; // shared with writes still to be done
    std::size_t framePos_ = 0;
    Bytes replay_; // read by the frame reader, to be decoded sequentially
    std::size_t replayPos_ = 0;
    std::exception_ptr deferred_; // what the frame reader's last read threw, due after replay_
    bool frameDamaged_ = false;   // a whole frame failed its checks: nothing was cut short
    std::unique_ptr<::archive, int (*)(::archive*)> owner_{nullptr, archive_read_free};
    ::archive* a_ = nullptr;
    std::exception_ptr error_;
};

// Why an entry's data is not to be read, or empty when it may be: sparse
// entries, and sizes the rest of the archive cannot hold.
std::string RefusalForData(const ArchiveReader& reader, ::archive_entry* e);

} // namespace qzm
