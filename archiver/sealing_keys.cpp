/*
 * Turns a passphrase into the keys of one sealed archive and uses them to tag and encrypt chunks.
 * The constructor derives a 32-byte master key with Argon2id, then derives the MAC key from it
 * with HKDF. Each Tag or Crypt call borrows one set of HKDF, HMAC and stream-cipher objects from a
 * pool guarded by mutex_, so several threads can work at once, and gives it back afterwards.
 */
#include "archiver/sealing_keys.h"

#include "archiver/interrupt.h"

#include <botan/kdf.h>
#include <botan/mac.h>
#include <botan/pwdhash.h>
#include <botan/stream_cipher.h>

#include <algorithm>

namespace qzm {

struct Keys::Tools {
    std::unique_ptr<Botan::KDF> hkdf;
    std::unique_ptr<Botan::MessageAuthenticationCode> mac;
    std::unique_ptr<Botan::StreamCipher> stream;
};

// One thread's tools for the length of one operation.
class Keys::Borrowed {
public:
    // The lock covers only taking a set from the pool; a new set is built outside it.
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
            // Sets in free_ always carry the MAC key already, so only a newly built set needs it.
            tools_->mac->set_key(keys_.macKey_);
        }
    }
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

Keys::Keys(Cipher cipher, const KdfCost& cost, const std::uint8_t* salt, Secret passphrase)
    : algorithm_(std::string("CTR-BE(") + InfoFor(cipher).algorithm + ")") {
    auto family = Botan::PasswordHashFamily::create_or_throw("Argon2id");
    auto hash = family->from_params(cost.memoryKiB, cost.iterations, cost.parallelism);
    Botan::secure_vector<std::uint8_t> master(32);
    {
        EndAtOnceOnInterrupt endAtOnce;
        hash->derive_key(master.data(), master.size(), passphrase.data(), passphrase.size(), salt, 32);
    }
    // Swapping with an empty Secret frees the passphrase's memory at once, and secure_vector wipes
    // it when freed.
    Secret().swap(passphrase);

    master_ = master;
    auto tools = MakeTools();
    const std::string label = "arkvel mac key";
    macKey_ = tools->hkdf->derive_key(32, master_.data(), master_.size(), nullptr, 0,
                                      reinterpret_cast<const std::uint8_t*>(label.data()), label.size());
    // This caps the chunk key at 32 bytes or at the cipher's maximum, whichever is smaller; a
    // cipher that takes at most 16 bytes gets 16-byte keys.
    keyLength_ = std::min<std::size_t>(32, tools->stream->key_spec().maximum_keylength());
    tools->mac->set_key(macKey_);
    // The set built for the derivation becomes the pool's first entry.
    free_.push_back(std::move(tools));
}

Keys::~Keys() = default;

std::unique_ptr<Keys::Tools> Keys::MakeTools() const {
    auto tools = std::make_unique<Tools>();
    tools->hkdf = Botan::KDF::create_or_throw("HKDF(SHA-256)");
    tools->mac = Botan::MessageAuthenticationCode::create_or_throw("HMAC(SHA-256)");
    tools->stream = Botan::StreamCipher::create_or_throw(algorithm_);
    return tools;
}

std::array<std::uint8_t, kTagSize> Keys::Tag(const std::uint8_t* prefix, std::size_t prefixSize,
                                             const std::uint8_t* data, std::size_t size) {
    const Borrowed tools(*this);
    tools->mac->update(prefix, prefixSize);
    tools->mac->update(data, size);
    std::array<std::uint8_t, kTagSize> tag{};
    // final() resets the MAC but keeps its key, so the pooled set is ready for the next Tag.
    tools->mac->final(tag.data());
    return tag;
}

void Keys::Crypt(std::uint64_t index, std::uint8_t* data, std::size_t size) {
    const Borrowed tools(*this);
    // The 20-byte label is the 12 text bytes followed by the chunk index as 8 little-endian bytes,
    // so every index gets its own key.
    std::uint8_t label[20] = {'a', 'r', 'k', 'v', 'e', 'l', ' ', 'c', 'h', 'u', 'n', 'k'};
    PutU64(label + 12, index);
    auto key = tools->hkdf->derive_key(keyLength_, master_.data(), master_.size(), nullptr, 0, label, sizeof label);
    tools->stream->set_key(key);
    // An all-zero IV is used because each key encrypts only one chunk.
    std::vector<std::uint8_t> iv(tools->stream->default_iv_length(), 0);
    tools->stream->set_iv(iv.data(), iv.size());
    tools->stream->cipher1(data, size);
}

} // namespace qzm
