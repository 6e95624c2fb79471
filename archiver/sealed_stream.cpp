/*
 * Implements the sealed archive stream: a header holding the cipher, level, Argon2id cost, chunk
 * size, salt and a tag, followed by chunks that are each encrypted with a key of their own and
 * followed by their HMAC tag. Keys derives a master key from the passphrase and salt, and from it
 * the MAC key and every chunk's key; its tool sets are pooled behind a mutex so worker threads can
 * borrow them. SealedWriter cuts written bytes into chunks, has OrderedWork seal them in parallel
 * and writes them out in order. ParseHeader checks a header before any key is derived;
 * SealedReader then checks the header tag, reads chunks ahead, lets workers verify and decrypt
 * them, and hands out the plain bytes through Read.
 */
#include "sealed_stream.h"

#include "interrupt.h"
#include "ordered_work.h"

#include <botan/auto_rng.h>
#include <botan/kdf.h>
#include <botan/mac.h>
#include <botan/mem_ops.h>
#include <botan/pwdhash.h>
#include <botan/stream_cipher.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace qzm {

namespace {

// InfoFor falls back to the first entry for an unknown id. The last field is the library name that
// Keys wraps in "CTR-BE(...)".
const CipherInfo kCiphers[] = {
    {Cipher::None, '-', "none", ""},
    {Cipher::Aes, 'A', "AES-256", "AES-256"},
    {Cipher::Blowfish, 'B', "Blowfish", "Blowfish"},
    {Cipher::Cast128, 'C', "CAST-128", "CAST-128"},
    {Cipher::TripleDes, 'D', "Triple-DES", "TripleDES"},
    {Cipher::Serpent, 'S', "Serpent", "Serpent"},
    {Cipher::Twofish, 'T', "Twofish", "Twofish"},
};

// Little-endian: 0x01020304 is stored as the bytes 04 03 02 01.
void PutU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Starts from the highest byte and shifts left, so the bytes 04 03 02 01 give back 0x01020304.
std::uint32_t GetU32(const std::uint8_t* p) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// Little-endian as well. It writes the chunk index into the key label and into the tag prefix.
void PutU64(std::uint8_t* p, std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

} // namespace

const CipherInfo& InfoFor(Cipher c) {
    for (const auto& info : kCiphers)
        if (info.id == c)
            return info;
    return kCiphers[0];
}

// The letter is compared as given, with no case folding. None is skipped, so its '-' never selects
// a cipher.
const CipherInfo* CipherForLetter(char upperLetter) {
    for (const auto& info : kCiphers)
        if (info.id != Cipher::None && info.letter == upperLetter)
            return &info;
    return nullptr;
}

// The keys of one archive: a MAC key for the whole stream, and a fresh
// cipher key for every chunk, so no key ever encrypts more than one
// chunk (keeping 64-bit block ciphers far below their birthday bound).
// Chunks are sealed and opened on several threads at once: each borrows
// cipher and MAC objects of its own.
class Keys {
public:
    // Takes the passphrase and wipes it once the master key exists.
    Keys(Cipher cipher, const KdfCost& cost, const std::uint8_t* salt, Secret passphrase)
        : algorithm_(std::string("CTR-BE(") + InfoFor(cipher).algorithm + ")") {
        // Uses the cost read from the header (or the default when writing) and the 32 salt bytes
        // that follow it in the header.
        auto family = Botan::PasswordHashFamily::create_or_throw("Argon2id");
        auto hash = family->from_params(cost.memoryKiB, cost.iterations, cost.parallelism);
        Botan::secure_vector<std::uint8_t> master(32);
        {
            EndAtOnceOnInterrupt endAtOnce;
            hash->derive_key(master.data(), master.size(), passphrase.data(), passphrase.size(), salt, 32);
        }
        // Swapping with an empty Secret moves the passphrase into a temporary that is destroyed at
        // once, so it is gone before the slower setup that follows.
        Secret().swap(passphrase);

        master_ = master;
        // The first tool set is keyed here and parked in free_, so the first Borrowed reuses it
        // instead of building another.
        auto tools = MakeTools();
        // The MAC key and the chunk keys come from the same master key. They differ only by this
        // label and the "arkvel chunk" label in Crypt, so the two labels must stay distinct.
        const std::string label = "arkvel mac key";
        macKey_ = tools->hkdf->derive_key(32, master_.data(), master_.size(), nullptr, 0,
                                          reinterpret_cast<const std::uint8_t*>(label.data()), label.size());
        // The cipher gets a key of 32 bytes, or fewer if that is its longest: a cipher capped at
        // 16 bytes gets a 16-byte key.
        keyLength_ = std::min<std::size_t>(32, tools->stream->key_spec().maximum_keylength());
        tools->mac->set_key(macKey_);
        free_.push_back(std::move(tools));
    }

    // Computes HMAC-SHA-256 over the prefix followed by the data. Finishing the MAC resets it, so
    // the borrowed set is ready for the next tag.
    std::array<std::uint8_t, kTagSize> Tag(const std::uint8_t* prefix, std::size_t prefixSize, const std::uint8_t* data,
                                           std::size_t size) {
        const Borrowed tools(*this);
        tools->mac->update(prefix, prefixSize);
        tools->mac->update(data, size);
        std::array<std::uint8_t, kTagSize> tag{};
        tools->mac->final(tag.data());
        return tag;
    }

    // Encrypts or decrypts (the same operation in counter mode) one chunk.
    void Crypt(std::uint64_t index, std::uint8_t* data, std::size_t size) {
        const Borrowed tools(*this);
        // The label has 20 bytes: 12 of text, then the chunk index as 8 little-endian bytes, so
        // every index gives a different key.
        std::uint8_t label[20] = {'a', 'r', 'k', 'v', 'e', 'l', ' ', 'c', 'h', 'u', 'n', 'k'};
        PutU64(label + 12, index);
        auto key = tools->hkdf->derive_key(keyLength_, master_.data(), master_.size(), nullptr, 0, label, sizeof label);
        tools->stream->set_key(key);
        // The IV is all zero, so every chunk's counter starts from zero. This relies on no key
        // ever being used for a second chunk.
        std::vector<std::uint8_t> iv(tools->stream->default_iv_length(), 0);
        tools->stream->set_iv(iv.data(), iv.size());
        tools->stream->cipher1(data, size);
    }

private:
    // Each set keeps state while in use, so one set serves only one thread at a time.
    struct Tools {
        std::unique_ptr<Botan::KDF> hkdf;
        std::unique_ptr<Botan::MessageAuthenticationCode> mac;
        std::unique_ptr<Botan::StreamCipher> stream;
    };

    std::unique_ptr<Tools> MakeTools() const {
        auto tools = std::make_unique<Tools>();
        tools->hkdf = Botan::KDF::create_or_throw("HKDF(SHA-256)");
        tools->mac = Botan::MessageAuthenticationCode::create_or_throw("HMAC(SHA-256)");
        tools->stream = Botan::StreamCipher::create_or_throw(algorithm_);
        return tools;
    }

    // One thread's tools for the length of one operation.
    class Borrowed {
    public:
        // Takes a parked set under the lock. If none is parked, it builds and keys a new one
        // outside the lock, so the pool grows to the number of threads borrowing at once.
        explicit Borrowed(Keys& keys) : keys_(keys) {
            {
                const std::lock_guard<std::mutex> lock(keys_.mutex_);
                if (!keys_.free_.empty()) {
                    tools_ = std::move(keys_.free_.back());
                    keys_.free_.pop_back();
                }
            }
            if (!tools_) {
                tools_ = keys_.MakeTools();
                tools_->mac->set_key(keys_.macKey_);
            }
        }
        // The set goes back to the pool rather than being destroyed, so later operations skip
        // building and keying.
        ~Borrowed() {
            const std::lock_guard<std::mutex> lock(keys_.mutex_);
            keys_.free_.push_back(std::move(tools_));
        }
        Borrowed(const Borrowed&) = delete;
        Borrowed& operator=(const Borrowed&) = delete;
        Tools* operator->() const { return tools_.get(); }

    private:
        Keys& keys_;
        std::unique_ptr<Tools> tools_;
    };

    std::string algorithm_;
    Botan::secure_vector<std::uint8_t> master_;
    Botan::secure_vector<std::uint8_t> macKey_;
    std::size_t keyLength_ = 0;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Tools>> free_;
};

namespace {

// What a chunk's tag covers besides its ciphertext: its position and
// whether it is the last one, so chunks cannot be reordered, dropped or
// cut off at the end unnoticed.
std::array<std::uint8_t, 9> ChunkPrefix(std::uint64_t index, bool final) {
    // Byte layout: the index in 8 little-endian bytes, then 1 for the final chunk and 0 otherwise.
    std::array<std::uint8_t, 9> p{};
    PutU64(p.data(), index);
    p[8] = final ? 1 : 0;
    return p;
}

// One chunk sealed on a worker: encrypted in place, then tagged.
class SealChunk : public OrderedWork::Item {
public:
    SealChunk(Keys& keys, std::uint64_t index, bool final, std::vector<std::uint8_t> chunk)
        : keys_(keys), index_(index), final_(final), chunk_(std::move(chunk)) {}

    // The tag covers the ciphertext, which lets the reader check a chunk before decrypting it.
    void Run() override {
        keys_.Crypt(index_, chunk_.data(), chunk_.size());
        const auto prefix = ChunkPrefix(index_, final_);
        tag_ = keys_.Tag(prefix.data(), prefix.size(), chunk_.data(), chunk_.size());
    }

    // On disk each chunk is its ciphertext followed directly by its tag. ReadAhead expects exactly
    // this layout.
    void WriteTo(ByteSink& next) const {
        next.Write(chunk_.data(), chunk_.size());
        next.Write(tag_.data(), tag_.size());
    }

private:
    Keys& keys_;
    std::uint64_t index_;
    bool final_;
    std::vector<std::uint8_t> chunk_;
    std::array<std::uint8_t, kTagSize> tag_{};
};

} // namespace

// Layout: magic in bytes 0-7, format 1 in byte 8, cipher in 9, level in 10, a fixed 1 in 11,
// memory, passes and lanes in 12-23, chunk size in 24-27, salt in 28-59, and the header tag in the
// last kTagSize bytes.
SealedWriter::SealedWriter(Cipher cipher, std::uint8_t level, Secret passphrase) : chunkSize_(kDefaultChunk) {
    std::uint8_t* header = header_.data();
    std::memcpy(header, kSealedMagic, 8);
    header[8] = 1;
    header[9] = static_cast<std::uint8_t>(cipher);
    header[10] = level;
    header[11] = 1;
    PutU32(header + 12, kDefaultCost.memoryKiB);
    PutU32(header + 16, kDefaultCost.iterations);
    PutU32(header + 20, kDefaultCost.parallelism);
    PutU32(header + 24, chunkSize_);
    Botan::AutoSeeded_RNG rng;
    rng.randomize(header + 28, 32);
    keys_ = std::make_unique<Keys>(cipher, kDefaultCost, header + 28, std::move(passphrase));
    // The header tag has no prefix and covers every header byte before it. On reading, checking
    // this tag is how a wrong passphrase is detected.
    const auto tag = keys_->Tag(nullptr, 0, header, kHeaderSize - kTagSize);
    std::memcpy(header + kHeaderSize - kTagSize, tag.data(), kTagSize);
    chunk_.reserve(chunkSize_);
    const unsigned threads = WorkerThreads();
    // With several threads, up to twice as many chunks may be in flight; with one thread, only
    // one.
    work_ = std::make_unique<OrderedWork>(threads, threads <= 1 ? 1 : 2 * std::size_t{threads});
}

// Must be called before Write, because the header has to precede the first chunk.
void SealedWriter::Start(ByteSink& next) {
    next_ = &next;
    next_->Write(header_.data(), header_.size());
}

SealedWriter::~SealedWriter() = default;

// With a chunk size of 4096, writing 10000 bytes seals two full chunks and leaves 1808 bytes
// buffered. Finish later seals those as final. Input that ends on a chunk boundary leaves a full
// chunk buffered, which then becomes the final one.
void SealedWriter::Write(const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        // A full chunk is sealed only once more data arrives, so the last
        // chunk is always the one sealed as final.
        if (chunk_.size() == chunkSize_)
            Seal(false);
        const std::size_t n = std::min<std::size_t>(size, chunkSize_ - chunk_.size());
        chunk_.insert(chunk_.end(), data, data + n);
        data += n;
        size -= n;
    }
}

void SealedWriter::Seal(bool final) {
    // When the queue is full, this waits for the oldest chunk and writes it, which keeps memory
    // bounded and the output in order.
    while (work_->Full())
        static_cast<SealChunk&>(*work_->Take()).WriteTo(*next_);
    work_->Give(std::make_unique<SealChunk>(*keys_, index_, final, std::move(chunk_)));
    chunk_ = {};
    chunk_.reserve(chunkSize_);
    ++index_;
    // Writes any further chunks that are already sealed, without waiting.
    while (auto done = work_->TakeReady())
        static_cast<SealChunk&>(*done).WriteTo(*next_);
}

void SealedWriter::Finish() {
    // If nothing was ever written, this seals an empty final chunk, so every stream ends with a
    // chunk marked final.
    Seal(true);
    while (auto done = work_->Take())
        static_cast<SealChunk&>(*done).WriteTo(*next_);
    next_->Finish();
}

// Expects b to hold a full header. Every check happens before any key derivation, so a header
// cannot make the program spend unbounded memory or time.
SealedHeader ParseHeader(const std::uint8_t* b) {
    SealedHeader h{};
    if (std::memcmp(b, kSealedMagic, 8) != 0)
        throw Failure("The archive header is damaged.");
    if (b[8] != 1)
        throw Failure("The archive was written by a newer version of this program (format " + std::to_string(b[8]) +
                      ").");
    h.cipher = static_cast<Cipher>(b[9]);
    h.level = b[10];
    h.cost = {GetU32(b + 12), GetU32(b + 16), GetU32(b + 20)};
    h.chunkSize = GetU32(b + 24);
    // Accepted ranges: cipher byte 1 to 6, level 1 to 3, byte 11 equal to 1, and a chunk size from
    // 4 KiB to 16 MiB.
    const bool sane = b[9] >= 1 && b[9] <= 6 && h.level >= 1 && h.level <= 3 && b[11] == 1 && h.cost.iterations >= 1 &&
                      h.cost.parallelism >= 1 && h.chunkSize >= 4096 && h.chunkSize <= (16u << 20);
    if (!sane)
        throw Failure("The archive header is damaged.");
    // Argon2 needs at least 8 KiB for every lane.
    const std::uint64_t memory = h.cost.memoryKiB;
    if (memory < 8ull * h.cost.parallelism || h.cost.parallelism > 16)
        throw Failure("The archive header asks for key derivation with " + std::to_string(h.cost.memoryKiB) +
                      " KiB of memory in " + std::to_string(h.cost.parallelism) +
                      " lanes, which is not a valid setting (at least 8 KiB per lane, at most 16 lanes).");
    // Both factors are 32-bit values widened to 64 bits, so their product cannot overflow.
    if (memory > kMaxMemoryKiB || memory * h.cost.iterations > kMaxMemoryTimesPasses)
        throw Failure("The archive header asks for key derivation with " + std::to_string(h.cost.memoryKiB) +
                      " KiB of memory and " + std::to_string(h.cost.iterations) +
                      " passes; refused, as this program derives keys with at most " + std::to_string(kMaxMemoryKiB) +
                      " KiB and at most " + std::to_string(kMaxMemoryTimesPasses) + " KiB times passes.");
    std::memcpy(h.salt.data(), b + 28, 32);
    std::memcpy(h.tag.data(), b + kHeaderSize - kTagSize, kTagSize);
    // Keeps the covered bytes so the reader can check the header tag once the key exists.
    std::memcpy(h.covered.data(), b, h.covered.size());
    return h;
}

struct SealedReader::Chunk : OrderedWork::Item {
    Chunk(Keys& keys, BufferPool& buffers) : keys_(keys), buffers_(buffers) {}
    ~Chunk() override { buffers_.Put(std::move(bytes)); }
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;

    // Checks the tag, and only then decrypts in place.
    void Run() override {
        const auto prefix = ChunkPrefix(index, final);
        const auto tag = keys_.Tag(prefix.data(), prefix.size(), bytes.data(), length);
        // The stored tag sits right after the ciphertext, at offset length. The comparison takes
        // the same time wherever the bytes differ.
        verified = Botan::constant_time_compare(tag.data(), bytes.data() + length, kTagSize);
        if (verified)
            keys_.Crypt(index, bytes.data(), length);
    }

    Keys& keys_;
    BufferPool& buffers_;
    Bytes bytes; // the chunk and its tag, and the byte of look-ahead read with them
    std::size_t length = 0;
    std::uint64_t index = 0;
    std::uint64_t base = 0; // stream offset of bytes[0]
    bool final = false;
    bool verified = false;
};

// A wrong passphrase yields a different MAC key, so the header tag check fails and WrongPassphrase
// is thrown before any chunk is read.
SealedReader::SealedReader(ByteSource& prev, const SealedHeader& header, Secret passphrase,
                           const std::vector<std::uint64_t>* volumeStarts)
    : prev_(prev), chunkSize_(header.chunkSize), volumeStarts_(volumeStarts) {
    keys_ = std::make_unique<Keys>(header.cipher, header.cost, header.salt.data(), std::move(passphrase));
    const auto tag = keys_->Tag(nullptr, 0, header.covered.data(), header.covered.size());
    if (!Botan::constant_time_compare(tag.data(), header.tag.data(), kTagSize))
        throw WrongPassphrase("Wrong passphrase, or the archive header is damaged.");
    // Each buffer holds one chunk, its tag and the one byte of look-ahead.
    buffers_ = std::make_unique<BufferPool>(std::size_t{chunkSize_} + kTagSize + 1);
    in_ = buffers_->Get();
    // Chunks are checked and opened a few ahead while the caller decodes.
    const unsigned threads = WorkerThreads();
    work_ = std::make_unique<OrderedWork>(threads, threads <= 1 ? 1 : std::size_t{threads} + 1);
}

SealedReader::~SealedReader() = default;

// Reads one chunk, its tag and one byte beyond: whether that byte exists
// tells whether the chunk must be the final one. A read that fails ends
// the reading; its failure is due once the chunks before it are taken.
void SealedReader::ReadAhead() {
    // Example with chunk size C and tag size T: a stream of exactly C+T bytes returns fewer than
    // C+T+1, so that chunk is final. A longer stream fills all C+T+1 bytes, and the extra byte
    // moves into the next buffer.
    const std::size_t want = std::size_t{chunkSize_} + kTagSize + 1;
    try {
        const std::size_t had = in_.size();
        in_.resize(want);
        in_.resize(had + ReadFull(prev_, in_.data() + had, want - had));
        const bool final = in_.size() < want;
        // Fewer bytes than a tag can hold cannot be a chunk, even an empty one.
        if (in_.size() < kTagSize)
            throw Failure("The archive ends early: it is truncated or a volume is missing.");
        auto chunk = std::make_unique<Chunk>(*keys_, *buffers_);
        chunk->length = std::min<std::size_t>(in_.size(), std::size_t{chunkSize_} + kTagSize) - kTagSize;
        chunk->index = index_;
        chunk->base = base_;
        chunk->final = final;
        const std::size_t used = chunk->length + kTagSize;
        Bytes next = buffers_->Get();
        Append(next, in_.data() + used, in_.size() - used);
        chunk->bytes = std::move(in_);
        in_ = std::move(next);
        base_ += used;
        ++index_;
        ended_ = final;
        work_->Give(std::move(chunk));
    } catch (...) {
        // The exception is stored rather than thrown. Next rethrows it only after all queued
        // chunks have been taken.
        failure_ = std::current_exception();
        ended_ = true;
    }
}

bool SealedReader::Next() {
    // Refills the queue before taking, so workers stay busy while the caller decodes.
    while (!ended_ && !work_->Full())
        ReadAhead();
    current_.reset(static_cast<Chunk*>(work_->Take().release()));
    currentPos_ = 0;
    if (!current_) {
        if (failure_) {
            const std::exception_ptr failure = failure_;
            failure_ = nullptr;
            std::rethrow_exception(failure);
        }
        return false;
    }
    // A chunk that fails first gets the volume-start check, which may throw EndsBeforeVolume.
    // Otherwise any stored read failure is dropped, because the damage error is reported instead.
    if (!current_->verified) {
        CheckForCleanEnd(*current_);
        // Nothing after a chunk that failed is read.
        failure_ = nullptr;
        throw Failure("The archive is damaged: its data block " + std::to_string(current_->index) +
                      (current_->final ? " (the last one read)" : "") + " failed verification.");
    }
    return true;
}

// A chunk that fails may be the true last chunk followed by a volume of
// another archive: then it verifies as final when cut at that volume's start.
void SealedReader::CheckForCleanEnd(const Chunk& chunk) const {
    if (!volumeStarts_)
        return;
    const std::uint64_t base = chunk.base;
    for (const std::uint64_t start : *volumeStarts_) {
        // Skips any start that leaves no room for a tag, lies beyond the bytes read, or would make
        // the chunk longer than chunkSize_.
        if (start < base + kTagSize || start - base > chunk.bytes.size() || start - base - kTagSize > chunkSize_)
            continue;
        // Example: with base 1000, start 1500 and a 32-byte tag, length is 468 and the tag is
        // taken from bytes 468 to 499.
        const std::size_t length = static_cast<std::size_t>(start - base - kTagSize);
        const auto prefix = ChunkPrefix(chunk.index, true);
        const auto tag = keys_->Tag(prefix.data(), prefix.size(), chunk.bytes.data(), length);
        if (Botan::constant_time_compare(tag.data(), chunk.bytes.data() + length, kTagSize))
            throw EndsBeforeVolume(start);
    }
}

std::size_t SealedReader::Read(std::uint8_t* data, std::size_t size) {
    // The loop skips empty chunks. Once a final chunk is used up it returns 0 without reading
    // further.
    while (!current_ || currentPos_ == current_->length) {
        if (current_ && current_->final)
            return 0;
        if (!Next())
            return 0;
    }
    const std::size_t n = std::min(size, current_->length - currentPos_);
    std::memcpy(data, current_->bytes.data() + currentPos_, n);
    currentPos_ += n;
    return n;
}

} // namespace qzm
