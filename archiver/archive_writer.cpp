#define ZSTD_STATIC_LINKING_ONLY
#include "archiver/archive_writer.h"

#include "archiver/platform.h"

#include <algorithm>
#include <cstring>

#include <zstd.h>

namespace qzm {

namespace {

// Tar bytes after which a frame is ended: small enough that few files wait
// for their checksum, large enough to cost little in size (on mixed data
// 0.4% at -M1 and 0.9% at -M3 over a single frame; 1 MiB cost 1.6% and 3%).
constexpr std::uint64_t kFrameTarget = 4u << 20;

} // namespace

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

void ArchiveWriter::AddSymbolicLink(const std::string& name, const std::string& target, std::time_t mtime) {
    archive_entry_clear(entry_);
    SetEntryName(entry_, name);
    archive_entry_set_filetype(entry_, AE_IFLNK);
    archive_entry_set_perm(entry_, 0777);
    archive_entry_set_mtime(entry_, mtime, 0);
    archive_entry_set_symlink_utf8(entry_, target.c_str());
    Check(archive_write_header(a_, entry_), "store a link");
}

void ArchiveWriter::AddHardLink(const std::string& name, const std::string& first, std::time_t mtime, unsigned mode) {
    archive_entry_clear(entry_);
    SetEntryName(entry_, name);
    archive_entry_set_filetype(entry_, AE_IFREG);
    archive_entry_set_perm(entry_, mode & 0777);
    archive_entry_set_mtime(entry_, mtime, 0);
    archive_entry_set_hardlink_utf8(entry_, first.c_str());
    Check(archive_write_header(a_, entry_), "store a link");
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

} // namespace qzm
