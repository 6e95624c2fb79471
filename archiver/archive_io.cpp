#define ZSTD_STATIC_LINKING_ONLY
#include "archiver/archive_io.h"

#include "archiver/console.h"
#include "archiver/frame_pipeline.h"
#include "archiver/platform.h"
#include "archiver/utf8_path.h"

#include <archive.h>
#include <archive_entry.h>
#include <zstd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qzm {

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

ArchiveReader::ArchiveReader(const std::filesystem::path& first, const std::function<Secret(unsigned)>& passphrase,
                             unsigned tries)
    : volumes_(std::make_unique<VolumeReader>(first)), buffer_(kBlock) {
    std::uint8_t head[kHeaderSize];
    const std::size_t got = ReadFull(*volumes_, head, 8);
    if (got == 8 && std::memcmp(head, kSealedMagic, 8) == 0) {
        if (ReadFull(*volumes_, head + 8, kHeaderSize - 8) != kHeaderSize - 8)
            Fail("The archive header is cut short.");
        const SealedHeader header = ParseHeader(head);
        // Nothing past the header is read until the keys are right, so
        // another try starts where the first did.
        for (unsigned attempt = 1; !sealed_; ++attempt) {
            try {
                sealed_ = std::make_unique<SealedReader>(*volumes_, header, passphrase(attempt), &volumes_->Starts());
            } catch (const WrongPassphrase&) {
                if (attempt >= tries)
                    throw;
            }
        }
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
    decoder_ = std::make_unique<FrameDecoder>([this](std::uint8_t* d, std::size_t n) { return Pull(d, n); }, *volumes_,
                                              sealed_ != nullptr, WorkerThreads());
    owner_.reset(a_ = archive_read_new());
    if (!a_)
        throw Failure("Out of memory.");
    archive_read_support_format_tar(a_);
    if (archive_read_open(a_, this, nullptr, &ArchiveReader::OnRead, nullptr) != ARCHIVE_OK) {
        Rethrow();
        Fail(archive_error_string(a_) ? archive_error_string(a_) : "unreadable");
    }
}

ArchiveReader::~ArchiveReader() = default;

std::size_t ArchiveReader::Pull(std::uint8_t* data, std::size_t size) {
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

la_ssize_t ArchiveReader::OnRead(::archive* a, void* self, const void** buffer) {
    auto* r = static_cast<ArchiveReader*>(self);
    try {
        // A frame decoded ahead is handed over where it lies, whole; the
        // tar reader is done with it at its next read.
        const std::uint8_t* at = nullptr;
        if (const std::size_t n = r->decoder_->Ahead(at); n > 0) {
            *buffer = at;
            r->handed_ += n;
            return static_cast<la_ssize_t>(n);
        }
        *buffer = r->buffer_.data();
        const std::size_t n = r->decoder_->Decode(r->buffer_.data(), r->buffer_.size());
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
    const bool cutShort = !stale_ && !(decoder_ && (decoder_->Stale() || decoder_->FrameDamaged()));
    if (volumes_->Exhausted() && cutShort) {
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
    return decoder_->Holder(data, size);
}

std::size_t ArchiveReader::HeldBytes() const { return decoder_->HeldBytes(); }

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
        while (decoder_->Verified() < count && decoder_->Decode(scratch.data(), scratch.size()) > 0) {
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
    const std::uint64_t used = decoder_->PackedUsed();
    const std::uint64_t left = Total() > used ? Total() - used : 0;
    return holds + decoder_->HeldAhead() + kHeld + left * kMostRatio;
}

void ArchiveReader::Finish() {
    std::vector<std::uint8_t> scratch(kBlock);
    try {
        while (decoder_->Decode(scratch.data(), scratch.size()) > 0) {
        }
    } catch (const Failure& f) {
        Fail(f.what());
    }
    // The end marker is two blocks of zeros; the reader stops at the first.
    if (endSeen_ && decoder_->Produced() < endMarker_ + 1024)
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

} // namespace qzm
