// Writes the archive's contents (see archive_io.h): the tar stream cut
// into zstd frames, and the level record after them.
#pragma once

#include "archiver/archive_io.h"
#include "archiver/byte_stream.h"
#include "archiver/frame_pipeline.h"

#include <cstdio>
#include <ctime>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include <archive.h>
#include <archive_entry.h>

namespace qzm {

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
    // A symbolic link holding `target` as it is.
    void AddSymbolicLink(const std::string& name, const std::string& target, std::time_t mtime);
    // Another name of the file stored earlier as `first` (a hard link):
    // no data, as tar stores it.
    void AddHardLink(const std::string& name, const std::string& first, std::time_t mtime, unsigned mode);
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

} // namespace qzm
