/*
 * Derives a login verifier from a password with libsodium. The password and a random salt go
 * through the iterated hash in saltedPassword(); two HMACs of that result give the client and
 * server keys, and only a hash of the client key is written out.
 */
#include "scram_verifier.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace veska::suite {
namespace {

using Digest = std::array<unsigned char, crypto_auth_hmacsha256_BYTES>;

Digest hmac(const unsigned char* key, std::size_t keyLength, const unsigned char* text,
            std::size_t textLength) {
    // The multi-part calls are used because they accept a key of any length, which a password
    // needs; the one-shot call expects a fixed-size key.
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, key, keyLength);
    crypto_auth_hmacsha256_update(&state, text, textLength);
    Digest out;
    crypto_auth_hmacsha256_final(&state, out.data());
    return out;
}

Digest hmac(const Digest& key, const std::string& text) {
    return hmac(key.data(), key.size(), reinterpret_cast<const unsigned char*>(text.data()),
                text.size());
}

std::string base64(const unsigned char* bytes, std::size_t length) {
    // The encoded length counts the terminating NUL, which is cut off below: 16 salt bytes need 25
    // characters and leave 24.
    std::string text(sodium_base64_encoded_len(length, sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes, length, sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.find('\0'));
    return text;
}

// Hi() of RFC 5802: PBKDF2 with HMAC-SHA-256, one block.
Digest saltedPassword(const std::string& password, const std::array<unsigned char, 16>& salt,
                      int iterations) {
    const auto* key = reinterpret_cast<const unsigned char*>(password.data());
    std::array<unsigned char, 20> first{};
    std::copy(salt.begin(), salt.end(), first.begin());
    // The salt is followed by the block number as four big-endian bytes, so block 1 sets only the
    // last one.
    first[19] = 1;
    Digest u = hmac(key, password.size(), first.data(), first.size());
    Digest sum = u;
    // The HMAC above was round one, so 4096 iterations make 4095 passes here.
    for (int i = 1; i < iterations; ++i) {
        u = hmac(key, password.size(), u.data(), u.size());
        for (std::size_t b = 0; b < sum.size(); ++b) sum[b] ^= u[b];
    }
    return sum;
}

}  // namespace

std::string scramVerifier(const std::string& password, int iterations) {
    // A positive result means the library was already initialised; only a negative one is a
    // failure.
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
    std::array<unsigned char, 16> salt;
    randombytes_buf(salt.data(), salt.size());
    const Digest salted = saltedPassword(password, salt, iterations);
    const Digest clientKey = hmac(salted, "Client Key");
    Digest storedKey;
    crypto_hash_sha256(storedKey.data(), clientKey.data(), clientKey.size());
    const Digest serverKey = hmac(salted, "Server Key");
    return "SCRAM-SHA-256$" + std::to_string(iterations) + ":" + base64(salt.data(), salt.size()) +
           "$" + base64(storedKey.data(), storedKey.size()) + ":" +
           base64(serverKey.data(), serverKey.size());
}

}  // namespace veska::suite
