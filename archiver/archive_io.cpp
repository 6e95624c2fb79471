#define ZSTD_STATIC_LINKING_ONLY
#include "archive_io.h"

#include "console.h"
#include "frame_pipeline.h"
#include "platform.h"
#include "utf8_path.h"

#include <archive.h>
#include <archive_entry.h>
#include <zstd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qzm {

namespace {

constexpr std::size_t kBlock = 256 * 1024;
// Tar bytes after which a frame is ended: small enough that few files wait
// for their checksum, large enough to cost little in size (on mixed data
// 0.4% at -M1 and 0.9% at -M3 over a single frame; 1 MiB cost 1.6% and 3%).
constexpr std::uint64_t kFrameTarget = 4u << 20;
constexpr unsigned kLevelVariant = 0; // skippable-frame magic variant used for the level record
constexpr char kLevelTag[4] = {'A', 'R', 'K', 'V'};
constexpr std::size_t kLevelPayload = 8;
constexpr std::size_t kLevelFrame = 8 + kLevelPayload;

} // namespace

const char* LevelTitle(int level) {
    switch (level) {
        case 1:
            return "fast";
        case 2:
            return "normal";
        case 3:
            return "strongest";
        default:
            return "unknown";
    }
}

int ZstdLevel(int level) {
    switch (level) {
        case 1:
            return 1;
        // Beyond 12 zstd gains a few percent for many times the time.
        case 3:
            return 12;
        default:
            return 3;
    }
}

ArchiveWriter::ArchiveWriter(ByteSink& sink, int level)
    : sink_(sink),
      compressor_(std::make_unique<FrameCompressor>(sink, ZstdLevel(level), WorkerThreads(), kFrameTarget + kBlock)),
      level_(level) {
    owner_.reset(a_ = archive_write_new());
    entryOwner_.reset(entry_ = archive_entry_new());
    if (!a_ || !entry_)
        throw Failure("Out of memory.");
    Check(archive_write_set_format_pax_restricted(a_), "set up the tar format");
    // Unblocked: every byte of an entry reaches the compressor before the
    // next entry starts, so a frame can end between two entries. Only the
    // tar stream's own end blocks, no padding to a full record.
    Check(archive_write_set_bytes_per_block(a_, 0), "set up the output");
    Check(archive_write_set_bytes_in_last_block(a_, 1), "set up the output");
    Check(archive_write_open2(a_, this, nullptr, &ArchiveWriter::OnWrite, nullptr, nullptr), "start the archive");
}

ArchiveWriter::~ArchiveWriter() = default;

la_ssize_t ArchiveWriter::OnWrite(::archive*, void* self, const void* data, std::size_t size) {
    auto* w = static_cast<ArchiveWriter*>(self);
    try {
        w->compressor_->Write(static_cast<const std::uint8_t*>(data), size);
        w->inFrame_ += size;
        return static_cast<la_ssize_t>(size);
    } catch (...) {
        w->error_ = std::current_exception();
        return -1;
    }
}

void ArchiveWriter::Check(int rc, const char* what) {
    if (error_)
        std::rethrow_exception(error_);
    if (rc < ARCHIVE_WARN) {
        const char* msg = archive_error_string(a_);
        throw Failure(std::string("Could not ") + what + ": " + (msg ? msg : "unknown error") + ".");
    }
}

void ArchiveWriter::EndFrame() {
    compressor_->EndFrame();
    inFrame_ = 0;
}

bool CanRecordName(const std::string& name) {
    const std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(), &archive_entry_free);
    if (!entry)
        return false;
    SetEntryName(entry.get(), name);
    // What the pax writer asks first of every entry.
    return archive_entry_pathname(entry.get()) != nullptr;
}

void ArchiveWriter::AddFolder(const std::string& name, std::time_t mtime) {
    archive_entry_clear(entry_);
    SetEntryName(entry_, name + "/");
    archive_entry_set_filetype(entry_, AE_IFDIR);
    archive_entry_set_perm(entry_, 0755);
    archive_entry_set_mtime(entry_, mtime, 0);
    Check(archive_write_header(a_, entry_), "store a folder");
}

bool ArchiveWriter::AddFile(const std::string& name, std::FILE* file, std::uint64_t size, std::time_t mtime,
                            unsigned mode, const std::function<void(std::uint64_t)>& progress) {
    // A file that would not fit into the current frame starts its own.
    if (inFrame_ > 0 && inFrame_ + size > kFrameTarget)
        EndFrame();
    archive_entry_clear(entry_);
    SetEntryName(entry_, name);
    archive_entry_set_filetype(entry_, AE_IFREG);
    archive_entry_set_perm(entry_, mode & 0777);
    archive_entry_set_size(entry_, static_cast<la_int64_t>(size));
    archive_entry_set_mtime(entry_, mtime, 0);
    Check(archive_write_header(a_, entry_), "store a file header");
    std::uint64_t left = size;
    while (left > 0) {
        // Read straight into the frame: the tar writer hands the same
        // bytes on unchanged, so the compressor keeps them where they are.
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left, kBlock));
        std::uint8_t* room = compressor_->Room(want);
        const std::size_t got = std::fread(room, 1, want, file);
        if (got == 0)
            break;
        const la_ssize_t written = archive_write_data(a_, room, got);
        if (written < 0 || static_cast<std::size_t>(written) != got)
            Check(ARCHIVE_FATAL, "store file data");
        left -= got;
        progress(got);
        // A large file is cut into frames of the same size, so frames can
        // be compressed side by side and held in memory.
        if (inFrame_ >= kFrameTarget)
            EndFrame();
    }
    // A file that shrank is padded by the tar writer to its announced size.
    Check(archive_write_finish_entry(a_), "finish a file");
    if (inFrame_ >= kFrameTarget)
        EndFrame();
    return left == 0 && std::fgetc(file) == EOF && !std::ferror(file);
}

void ArchiveWriter::Close() {
    Check(archive_write_close(a_), "finish the archive");
    compressor_->Finish();
    std::uint8_t payload[kLevelPayload] = {};
    std::memcpy(payload, kLevelTag, 4);
    payload[4] = 1;
    payload[5] = static_cast<std::uint8_t>(level_);
    std::uint8_t frame[kLevelFrame];
    const std::size_t n = ZSTD_writeSkippableFrame(frame, sizeof frame, payload, sizeof payload, kLevelVariant);
    if (ZSTD_isError(n))
        throw Failure("Could not record the compression level.");
    sink_.Write(frame, n);
}

ArchiveReader::ArchiveReader(const std::filesystem::path& first, const std::function<Secret()>& passphrase)
    : volumes_(std::make_unique<VolumeReader>(first)), buffer_(kBlock), packed_(ZSTD_DStreamInSize()) {
    std::uint8_t head[kHeaderSize];
    const std::size_t got = ReadFull(*volumes_, head, 8);
    if (got == 8 && std::memcmp(head, kSealedMagic, 8) == 0) {
        if (ReadFull(*volumes_, head + 8, kHeaderSize - 8) != kHeaderSize - 8)
            Fail("The archive header is cut short.");
        const SealedHeader header = ParseHeader(head);
        sealed_ = std::make_unique<SealedReader>(*volumes_, header, passphrase(), &volumes_->Starts());
        // Known only now: before the header's tag matched, its bytes were
        // not to be trusted.
        cipher_ = header.cipher;
        level_ = header.level;
        source_ = sealed_.get();
    } else {
        const std::uint32_t zstdMagic = 0xFD2FB528;
        std::uint8_t magic[4];
        std::memcpy(magic, &zstdMagic, 4); // the frame magic is little-endian on disk
        if (got < 4 || std::memcmp(head, magic, 4) != 0)
            throw Failure(Shown(first) + " is not an archive this program reads.");
        prefix_.assign(head, head + got);
        source_ = volumes_.get();
    }
    decoder_.reset(ZSTD_createDCtx());
    if (WorkerThreads() > 1)
        frames_ = std::make_unique<FrameReader>([this](std::uint8_t* d, std::size_t n) { return Pull(d, n); },
                                                WorkerThreads());
    owner_.reset(a_ = archive_read_new());
    if (!a_ || !decoder_)
        throw Failure("Out of memory.");
    archive_read_support_format_tar(a_);
    if (archive_read_open(a_, this, nullptr, &ArchiveReader::OnRead, nullptr) != ARCHIVE_OK) {
        Rethrow();
        Fail(archive_error_string(a_) ? archive_error_string(a_) : "unreadable");
    }
}

ArchiveReader::~ArchiveReader() = default;

std::size_t ArchiveReader::Pull(std::uint8_t* data, std::size_t size) {
    // Bytes the frame reader read and left: read once already.
    if (replayPos_ < replay_.size()) {
        const std::size_t n = std::min(size, replay_.size() - replayPos_);
        std::memcpy(data, replay_.data() + replayPos_, n);
        replayPos_ += n;
        return n;
    }
    if (deferred_) {
        const std::exception_ptr e = deferred_;
        deferred_ = nullptr;
        std::rethrow_exception(e);
    }
    std::size_t n = 0;
    if (prefixPos_ < prefix_.size()) {
        n = std::min(size, prefix_.size() - prefixPos_);
        std::memcpy(data, prefix_.data() + prefixPos_, n);
        prefixPos_ += n;
    } else {
        try {
            n = source_->Read(data, size);
        } catch (const EndsBeforeVolume& e) {
            const auto& starts = volumes_->Starts();
            const auto at = std::find(starts.begin(), starts.end(), e.End());
            const unsigned next = static_cast<unsigned>(at - starts.begin()) + 2; // starts[0] is volume 2
            stale_ = true;
            throw Failure("The archive ends in " + Shown(VolumeName(volumes_->First(), next - 1).filename()) + "; " +
                          Shown(VolumeName(volumes_->First(), next).filename()) +
                          " follows it but does not belong to it (left from an earlier archive?).");
        }
    }
    // Only the last bytes matter: they may be the level record.
    if (n >= kLevelFrame) {
        tail_.assign(data + n - kLevelFrame, data + n);
    } else {
        tail_.insert(tail_.end(), data, data + n);
        if (tail_.size() > kLevelFrame)
            tail_.erase(tail_.begin(), tail_.end() - static_cast<std::ptrdiff_t>(kLevelFrame));
    }
    return n;
}

void ArchiveReader::NoteFrame() {
    frameNoted_ = true;
    ZSTD_frameHeader header{};
    // Anything but a complete header is left to the decoder to report.
    if (ZSTD_getFrameHeader(&header, frameHead_.data(), frameHead_.size()) != 0 || header.frameType != ZSTD_frame)
        return;
    ++frameCount_;
    if (!header.checksumFlag)
        unchecked_.push_back(frameCount_);
}

unsigned ArchiveReader::VolumeAt(std::uint64_t end) const {
    const auto& starts = volumes_->Starts();
    return 1 +
           static_cast<unsigned>(std::count_if(starts.begin(), starts.end(), [&](std::uint64_t s) { return s < end; }));
}

std::size_t ArchiveReader::DecodeAhead(std::uint8_t* out, std::size_t size, const std::uint8_t** at) {
    while (frames_) {
        if (!frame_) {
            frame_ = frames_->Next();
            framePos_ = 0;
            if (!frame_) {
                ended_ = true;
                frames_.reset();
                return 0;
            }
            if (frame_->rest) {
                // From here on the sequential way, starting with what was read.
                replay_ = std::move(frame_->packed);
                replayPos_ = 0;
                deferred_ = frame_->failure;
                frame_.reset();
                frames_.reset();
                return 0;
            }
            // The worker has freed the compressed bytes; the header was kept.
            frameHead_ = frame_->head;
            NoteFrame();
            frameNoted_ = false;
            frameHead_.clear();
            packedUsed_ += frame_->packedSize;
            // The whole frame verified before any of it is handed on.
            if (frame_->error.empty()) {
                verified_ = produced_ + frame_->plain.size();
                endVolume_ = VolumeAt(frame_->end);
            }
        }
        const std::size_t left = frame_->plain.size() - framePos_;
        const std::size_t n = out ? std::min(size, left) : left;
        if (n > 0) {
            if (out)
                std::memcpy(out, frame_->plain.data() + framePos_, n);
            else
                *at = frame_->plain.data() + framePos_;
            framePos_ += n;
            produced_ += n;
            return n;
        }
        if (!frame_->error.empty()) {
            frameDamaged_ = true;
            throw Failure("The archive is damaged: " + frame_->error + ".");
        }
        frame_.reset();
    }
    return 0;
}

std::size_t ArchiveReader::Decode(std::uint8_t* out, std::size_t size) {
    if (frames_) {
        const std::size_t n = DecodeAhead(out, size);
        if (n > 0 || ended_)
            return n;
    }
    while (!ended_) {
        if (packedPos_ == packedSize_) {
            packedSize_ = Pull(packed_.data(), packed_.size());
            packedPos_ = 0;
            if (packedSize_ == 0) {
                ended_ = true;
                if (inFrame_)
                    throw Failure("The archive ends early.");
                break;
            }
        }
        const std::size_t from = packedPos_;
        ZSTD_inBuffer in{packed_.data(), packedSize_, packedPos_};
        ZSTD_outBuffer o{out, size, 0};
        const std::size_t rc = ZSTD_decompressStream(decoder_.get(), &o, &in);
        packedPos_ = in.pos;
        packedUsed_ += in.pos - from;
        // The first bytes of each frame, as the decoder takes them: its
        // header says whether it carries a checksum.
        if (!ZSTD_isError(rc) && !frameNoted_) {
            const std::size_t n = std::min(ZSTD_FRAMEHEADERSIZE_MAX - frameHead_.size(), in.pos - from);
            frameHead_.insert(frameHead_.end(), packed_.data() + from, packed_.data() + from + n);
            if (frameHead_.size() == ZSTD_FRAMEHEADERSIZE_MAX || rc == 0)
                NoteFrame();
        }
        if (ZSTD_isError(rc)) {
            std::string msg = std::string("The archive is damaged: ") + ZSTD_getErrorName(rc) + ".";
            // Bytes that are no frame at all, after a complete one and in a
            // later volume: a volume left from an earlier, longer archive.
            if (!inFrame_ && !sealed_ && volumes_->Index() > endVolume_) {
                stale_ = true;
                throw Failure("The archive ends in " + Shown(VolumeName(volumes_->First(), endVolume_).filename()) +
                              "; " + Shown(volumes_->Current().filename()) +
                              " follows it but does not belong to it (left from an earlier archive?).");
            }
            throw Failure(msg);
        }
        produced_ += o.pos;
        inFrame_ = rc != 0;
        // 0: the frame is complete and, when it carries one, its checksum matched.
        if (rc == 0) {
            frameNoted_ = false;
            frameHead_.clear();
            verified_ = produced_;
            endVolume_ = volumes_->Index();
        }
        if (o.pos > 0)
            return o.pos;
    }
    return 0;
}

la_ssize_t ArchiveReader::OnRead(::archive* a, void* self, const void** buffer) {
    auto* r = static_cast<ArchiveReader*>(self);
    try {
        // A frame decoded ahead is handed over where it lies, whole; the
        // tar reader is done with it at its next read.
        if (r->frames_) {
            const std::uint8_t* at = nullptr;
            const std::size_t n = r->DecodeAhead(nullptr, 0, &at);
            if (n > 0) {
                *buffer = at;
                r->handed_ += n;
                return static_cast<la_ssize_t>(n);
            }
        }
        *buffer = r->buffer_.data();
        const std::size_t n = r->Decode(r->buffer_.data(), r->buffer_.size());
        r->handed_ += n;
        return static_cast<la_ssize_t>(n);
    } catch (const std::exception& e) {
        r->error_ = std::current_exception();
        archive_set_error(a, EIO, "%s", e.what());
        return -1;
    }
}

void ArchiveReader::Rethrow() {
    if (!error_)
        return;
    std::exception_ptr e = error_;
    error_ = nullptr;
    try {
        std::rethrow_exception(e);
    } catch (const Failure& f) {
        Fail(f.what());
    }
}

void ArchiveReader::Fail(const std::string& detail) {
    std::string msg = detail;
    if (!msg.empty() && msg.back() != '.')
        msg += '.';
    if (volumes_->Exhausted() && !stale_ && !frameDamaged_) {
        const std::filesystem::path next = volumes_->NextMissing();
        std::error_code ec;
        const std::filesystem::file_status st = std::filesystem::status(next, ec);
        std::string what = "is missing";
        if (std::filesystem::is_fifo(st))
            what = "is a FIFO (a named pipe), not a volume";
        else if (std::filesystem::is_directory(st))
            what = "is a folder, not a volume";
        else if (std::filesystem::exists(st))
            what = "is not a regular file, so not a volume";
        msg += " It ends after " + Shown(volumes_->Current().filename()) +
               ": it may be truncated, or its next volume " + Shown(next.filename()) + " " + what + ".";
    }
    throw Failure(msg);
}

bool ArchiveReader::Next(::archive_entry*& entry) {
    dataEnd_ = 0;
    int rc = archive_read_next_header(a_, &entry);
    // A header whose checksum fails: the tar reader steps on block by
    // block until a header checks out. Reported once per damaged run.
    if (rc == ARCHIVE_RETRY) {
        Rethrow();
        const la_int64_t at = archive_read_header_position(a_);
        ++damaged_;
        if (onDamage_)
            onDamage_("The archive is damaged at byte " + std::to_string(at) +
                      " of its tar stream: an entry header does not check out; reading goes on at the next entry "
                      "found.");
        while ((rc = archive_read_next_header(a_, &entry)) == ARCHIVE_RETRY)
            Rethrow();
    }
    if (rc == ARCHIVE_EOF) {
        Rethrow();
        // The tar reader also ends quietly where the stream stops at an
        // entry boundary; only a read end marker (a block of zeros) counts.
        const auto at = static_cast<std::uint64_t>(archive_read_header_position(a_));
        if (handed_ < at + 512)
            Fail(
                "The archive ends early: it stops after an entry, where the next entry or the end of the archive "
                "should follow.");
        endSeen_ = true;
        endMarker_ = at;
        return false;
    }
    Rethrow();
    if (rc < ARCHIVE_WARN)
        Fail(std::string("The archive is damaged: ") +
             (archive_error_string(a_) ? archive_error_string(a_) : "unreadable entry"));
    return true;
}

std::size_t ArchiveReader::ReadBlock(const std::uint8_t*& data) {
    for (;;) {
        const void* block = nullptr;
        std::size_t size = 0;
        la_int64_t offset = 0;
        const int rc = archive_read_data_block(a_, &block, &size, &offset);
        Rethrow();
        if (rc == ARCHIVE_EOF)
            return 0;
        if (rc != ARCHIVE_OK)
            Fail(std::string("The archive is damaged: ") +
                 (archive_error_string(a_) ? archive_error_string(a_) : "unreadable data"));
        // Sparse entries are refused before their data is read: every
        // other entry's data follows on without a gap.
        if (offset != dataEnd_)
            Fail("The archive is damaged: an entry's data has a gap.");
        if (size == 0)
            continue;
        dataEnd_ += static_cast<la_int64_t>(size);
        data = static_cast<const std::uint8_t*>(block);
        return size;
    }
}

std::shared_ptr<const void> ArchiveReader::Holder(const std::uint8_t* data, std::size_t size) const {
    if (!frame_ || frame_->plain.empty())
        return nullptr;
    const std::uint8_t* begin = frame_->plain.data();
    // Compared as addresses: the bytes may lie in another buffer.
    const auto at = reinterpret_cast<std::uintptr_t>(data);
    const auto from = reinterpret_cast<std::uintptr_t>(begin);
    if (at < from || at + size > from + frame_->plain.size())
        return nullptr;
    return {frame_, begin};
}

void ArchiveReader::SkipData() {
    const int rc = archive_read_data_skip(a_);
    Rethrow();
    if (rc < ARCHIVE_WARN)
        Fail(std::string("The archive is damaged: ") +
             (archive_error_string(a_) ? archive_error_string(a_) : "unreadable data"));
}

void ArchiveReader::VerifyThrough(std::uint64_t count) {
    std::vector<std::uint8_t> scratch(kBlock);
    try {
        while (verified_ < count && Decode(scratch.data(), scratch.size()) > 0) {
        }
    } catch (const Failure& f) {
        Fail(f.what());
    }
}

std::uint64_t ArchiveReader::MostDataPossible() const {
    // An RLE block: 4 bytes for 128 KiB, the best ratio zstd has.
    constexpr std::uint64_t kMostRatio = 32768;
    // Output the decoder may still hold, and a block of slack.
    constexpr std::uint64_t kHeld = (ZSTD_BLOCKSIZE_MAX + kBlock) * 2;
    const std::uint64_t position =
        static_cast<std::uint64_t>(std::max<la_int64_t>(archive_read_header_position(a_), 0));
    const std::uint64_t holds = handed_ > position ? handed_ - position : 0;
    // Compressed bytes not yet decoded (read ahead or not), and what a
    // frame decoded ahead still holds.
    const std::uint64_t left = Total() > packedUsed_ ? Total() - packedUsed_ : 0;
    const std::uint64_t ahead = frame_ ? frame_->plain.size() - framePos_ : 0;
    return holds + ahead + kHeld + left * kMostRatio;
}

void ArchiveReader::Finish() {
    std::vector<std::uint8_t> scratch(kBlock);
    try {
        while (Decode(scratch.data(), scratch.size()) > 0) {
        }
    } catch (const Failure& f) {
        Fail(f.what());
    }
    // The end marker is two blocks of zeros; the reader stops at the first.
    if (endSeen_ && produced_ < endMarker_ + 1024)
        Fail("The archive ends early: its end marker is cut short.");
    if (tail_.size() == kLevelFrame && ZSTD_isSkippableFrame(tail_.data(), tail_.size())) {
        std::uint8_t payload[kLevelPayload];
        unsigned variant = 0;
        const std::size_t n = ZSTD_readSkippableFrame(payload, sizeof payload, &variant, tail_.data(), tail_.size());
        if (!ZSTD_isError(n) && n == kLevelPayload && variant == kLevelVariant &&
            std::memcmp(payload, kLevelTag, 4) == 0 && payload[5] >= 1 && payload[5] <= 3)
            level_ = payload[5];
    }
}

// Why the entry's data is not read: this archiver never writes sparse
// files, whose holes cost nothing to declare, and no entry can hold more
// than the rest of the archive decompresses to.
std::string RefusalForData(const ArchiveReader& reader, ::archive_entry* e) {
    if (archive_entry_sparse_count(e) > 0)
        return "it is a sparse file, which this archiver does not extract";
    if (archive_entry_filetype(e) != AE_IFREG || archive_entry_size(e) <= 0)
        return {};
    const auto size = static_cast<std::uint64_t>(archive_entry_size(e));
    if (size > reader.MostDataPossible())
        return "it declares " + std::to_string(size) + " bytes, more than the rest of the archive can hold";
    return {};
}

} // namespace qzm
