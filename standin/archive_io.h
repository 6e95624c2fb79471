// The archive's contents: a pax tar stream compressed into one zstd frame
// with its content checksum, followed by a zstd skippable frame that
// records the compression level. Other tools skip that frame; this
// program reads it back for listing.
#pragma once

#include "byte_stream.h"
#include "sealed_stream.h"
#include "volumes.h"

#include <ctime>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <archive.h>
#include <archive_entry.h>

namespace qzm {

class Console;

const char* LevelTitle(int level); // "fast", "normal", "strongest"
int ZstdLevel(int level);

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

    ByteSink& sink_;
    std::unique_ptr<ByteSink> compressor_;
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
    // Asks for the passphrase when the archive is sealed.
    ArchiveReader(const std::filesystem::path& first, Console& console);
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    Cipher GetCipher() const { return cipher_; }
    // Known from the seal's header at once, otherwise after Finish(); 0 if
    // the archive does not record it.
    int Level() const { return level_; }

    // False at the end of the entries.
    bool Next(::archive_entry*& entry);
    // Reads the current entry's data; 0 at its end.
    std::size_t ReadData(std::uint8_t* buffer, std::size_t size);
    void SkipData();
    // Reads the stream to its end, so every byte is verified, and picks up
    // the level record.
    void Finish();

    std::uint64_t Consumed() const { return volumes_->Consumed(); }
    std::uint64_t Total() const { return volumes_->TotalSize(); }

private:
    [[noreturn]] void Fail(const std::string& detail);
    void Rethrow();
    static la_ssize_t OnRead(::archive*, void* self, const void** buffer);
    std::size_t Pull(std::uint8_t* data, std::size_t size);

    std::unique_ptr<VolumeReader> volumes_;
    std::unique_ptr<SealedReader> sealed_;
    ByteSource* source_ = nullptr;
    std::vector<std::uint8_t> prefix_;
    std::size_t prefixPos_ = 0;
    std::vector<std::uint8_t> buffer_;
    std::vector<std::uint8_t> tail_; // the last bytes handed to the tar reader
    Cipher cipher_ = Cipher::None;
    int level_ = 0;
    std::unique_ptr<::archive, int (*)(::archive*)> owner_{nullptr, archive_read_free};
    ::archive* a_ = nullptr;
    std::exception_ptr error_;
};

} // namespace qzm
