// Passphrase-sealed streams: a header with the key-derivation settings,
// then the data in chunks, each encrypted under its own key and
// authenticated before a single byte of it is handed on. The layout is
// described in FORMAT.md.
#pragma once

#include "byte_stream.h"
#include "frame_pipeline.h"
#include "secret.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qzm {

enum class Cipher : std::uint8_t {
    None = 0,
    Aes = 1,
    Blowfish = 2,
    Cast128 = 3,
    TripleDes = 4,
    Serpent = 5,
    Twofish = 6
};

struct CipherInfo {
    Cipher id;
    char letter;           // the switch letter after -C
    const char* title;     // as shown to the user
    const char* algorithm; // the block cipher's library name
};

const CipherInfo& InfoFor(Cipher c);
const CipherInfo* CipherForLetter(char upperLetter);

inline constexpr char kSealedMagic[8] = {'A', 'R', 'K', 'V', 'L', 'E', 'N', 'C'};
inline constexpr std::size_t kHeaderSize = 92;
inline constexpr std::size_t kTagSize = 32;

struct KdfCost {
    std::uint32_t memoryKiB;
    std::uint32_t iterations;
    std::uint32_t parallelism;
};

// The cost every new archive is written with.
inline constexpr KdfCost kDefaultCost{65536, 3, 1};
// The most a header may ask for: the derivation runs before the
// passphrase can be checked, so a hostile header must not cost much more
// than an honest one.
inline constexpr std::uint32_t kMaxMemoryKiB = 1u << 20;
inline constexpr std::uint64_t kMaxMemoryTimesPasses = 8ull * kDefaultCost.memoryKiB * kDefaultCost.iterations;
inline constexpr std::uint32_t kDefaultChunk = 1u << 20;

class Keys;
class OrderedWork;

// A wrong passphrase, told apart from other failures by its exit status.
class WrongPassphrase : public Failure {
public:
    using Failure::Failure;
};

class SealedWriter : public ByteSink {
public:
    // Derives the keys (the slow part) and wipes the passphrase; nothing
    // is written until Start().
    SealedWriter(Cipher cipher, std::uint8_t level, Secret passphrase);
    ~SealedWriter() override;
    void Start(ByteSink& next);
    void Write(const std::uint8_t* data, std::size_t size) override;
    void Finish() override;

private:
    void Seal(bool final);

    ByteSink* next_ = nullptr;
    std::array<std::uint8_t, kHeaderSize> header_{};
    std::unique_ptr<Keys> keys_;
    std::vector<std::uint8_t> chunk_;
    std::uint32_t chunkSize_;
    std::uint64_t index_ = 0;
    std::unique_ptr<OrderedWork> work_; // seals chunks side by side; ends before keys_
};

struct SealedHeader {
    Cipher cipher;
    std::uint8_t level;
    KdfCost cost;
    std::uint32_t chunkSize;
    std::array<std::uint8_t, 32> salt;
    std::array<std::uint8_t, kTagSize> tag;
    std::array<std::uint8_t, kHeaderSize - kTagSize> covered; // bytes the tag covers
};

// Parses the header; `bytes` holds kHeaderSize bytes starting with the magic.
SealedHeader ParseHeader(const std::uint8_t* bytes);

// The sealed stream verifies as complete at `end`, a volume boundary, and
// what follows belongs to no chunk: a volume left from an earlier archive.
class EndsBeforeVolume : public Failure {
public:
    explicit EndsBeforeVolume(std::uint64_t end) : Failure("The archive ends before a volume."), end_(end) {}
    std::uint64_t End() const { return end_; }

private:
    std::uint64_t end_;
};

class SealedReader : public ByteSource {
public:
    // Derives the keys and checks the header; a wrong passphrase fails here.
    // `volumeStarts` (may be null) gives the stream offsets at which later
    // volumes began, to tell a left-over volume from damage.
    SealedReader(ByteSource& prev, const SealedHeader& header, Secret passphrase,
                 const std::vector<std::uint64_t>* volumeStarts = nullptr);
    ~SealedReader() override;
    std::size_t Read(std::uint8_t* data, std::size_t size) override;

    // One chunk as read, checked and opened (on a worker when there are
    // several threads).
    struct Chunk;

private:
    bool Next();
    void ReadAhead();
    void CheckForCleanEnd(const Chunk& chunk) const;

    ByteSource& prev_;
    std::unique_ptr<Keys> keys_;
    std::uint32_t chunkSize_;
    std::unique_ptr<BufferPool> buffers_;
    Bytes in_;                // read, not yet given to a chunk: at most one chunk, its tag, one byte of look-ahead
    std::uint64_t index_ = 0; // of the next chunk to give
    std::uint64_t base_ = kHeaderSize; // stream offset of in_[0]
    bool ended_ = false;               // the final chunk was given, or reading failed
    std::exception_ptr failure_;       // what reading threw, due after the chunks given before
    std::unique_ptr<Chunk> current_;
    std::size_t currentPos_ = 0;
    const std::vector<std::uint64_t>* volumeStarts_;
    std::unique_ptr<OrderedWork> work_; // ends first: its items use keys_ and buffers_
};

} // namespace qzm
