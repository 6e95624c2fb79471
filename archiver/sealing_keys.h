// The keys of one sealed archive (FORMAT.md): a MAC key for the whole
// stream, and a fresh cipher key for every chunk, so no key ever encrypts
// more than one chunk (keeping 64-bit block ciphers far below their
// birthday bound). Chunks are sealed and opened on several threads at
// once: each borrows cipher and MAC objects of its own.
#pragma once

#include "archiver/sealed_stream.h"
#include "archiver/secret.h"

#include <botan/secmem.h>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qzm {

// `v` as 8 bytes, little-endian.
inline void PutU64(std::uint8_t* p, std::uint64_t v) {
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

class Keys {
public:
    // Derives the master key with Argon2id (the slow part; an interruption
    // ends the program meanwhile) and wipes the passphrase.
    Keys(Cipher cipher, const KdfCost& cost, const std::uint8_t* salt, Secret passphrase);
    ~Keys();
    Keys(const Keys&) = delete;
    Keys& operator=(const Keys&) = delete;

    // HMAC-SHA-256 of `prefix` and `data` under the MAC key.
    std::array<std::uint8_t, kTagSize> Tag(const std::uint8_t* prefix, std::size_t prefixSize, const std::uint8_t* data,
                                           std::size_t size);
    // Encrypts or decrypts (the same operation in counter mode) one chunk.
    void Crypt(std::uint64_t index, std::uint8_t* data, std::size_t size);

private:
    struct Tools;
    class Borrowed;
    std::unique_ptr<Tools> MakeTools() const;

    std::string algorithm_;
    Botan::secure_vector<std::uint8_t> master_;
    Botan::secure_vector<std::uint8_t> macKey_;
    std::size_t keyLength_ = 0;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Tools>> free_;
};

} // namespace qzm
