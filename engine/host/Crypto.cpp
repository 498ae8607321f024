/*
 * Encrypts and decrypts text, hashes bytes, draws random bytes and checks UTF-8. Encrypt draws a
 * new vector and passes it to EncryptWithIv, which puts it in front of the cipher bytes and
 * encodes the whole as Base64. Decrypt undoes these steps and ends with the UTF-8 check. The
 * OpenSSL entry points call Start first, so PrepareAhead only saves time and nothing depends on it
 * having run.
 */
#include "engine/host/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <mutex>

#include "engine/host/Base64.h"
#include "engine/host/JobPool.h"

namespace engine {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The context frees itself on every way out, including the throws that follow in the callers.
CipherContext NewContext() {
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw CryptoError("AES: cannot create a cipher context");
    return ctx;
}

// OpenSSL starts on the first call, on whichever thread comes first: the helper of PrepareAhead
// or the first sheet read. It is told not to clean up at exit, where the helper may still be
// starting it.
void Start() { OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr); }

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// OpenSSL takes the key as a bare pointer and reads 16 bytes from it, so a shorter one would be
// read past its end.
void CheckKey(std::string_view key) {
    if (key.size() != Crypto::kKeySize)
        throw CryptoError("AES: the key must be 16 bytes, got " + std::to_string(key.size()));
}

}  // namespace

// Repeated calls post one job at most. Without helper threads nothing is posted, and the first
// real call pays for the start instead.
void Crypto::PrepareAhead() {
    static std::once_flag asked;
    std::call_once(asked, [] {
        if (JobPool::Shared().helpers() == 0) return;
        JobPool::Shared().Post([] {
            Start();
            // The fetched objects are released at once; what stays is the loaded provider and its
            // cached algorithms. Results are not checked, because a failure shows up again in the
            // call that needs them.
            EVP_CIPHER_free(EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr));
            EVP_MD_free(EVP_MD_fetch(nullptr, "SHA256", nullptr));
            unsigned char byte = 0;
            // The byte is thrown away; drawing it makes the generator set itself up.
            RAND_bytes(&byte, 1);
        });
    });
}

std::string Crypto::RandomBytes(size_t count) {
    Start();
    std::string out(count, '\0');
    // A count of zero skips the generator and returns an empty string.
    if (count && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1)
        throw CryptoError("AES: the random generator failed");
    return out;
}

std::string Crypto::Sha256Hex(std::string_view bytes) {
    Start();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        throw CryptoError("SHA-256: the digest failed");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    // Each byte gives its high digit first, so 0xA5 becomes "a5".
    for (unsigned int i = 0; i < size; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

std::string Crypto::Encrypt(std::string_view text, std::string_view key) {
    // With a new vector each time, equal texts encrypt to different results.
    return EncryptWithIv(text, key, RandomBytes(kIvSize));
}

std::string Crypto::EncryptWithIv(std::string_view text, std::string_view key, std::string_view iv) {
    Start();
    CheckKey(key);
    if (iv.size() != kIvSize)
        throw CryptoError("AES: the initialisation vector must be 16 bytes, got " +
                          std::to_string(iv.size()));
    auto ctx = NewContext();
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, Bytes(key), Bytes(iv)) != 1)
        throw CryptoError("AES: cannot start encryption");
    std::string out(iv);
    // Padding adds 1 to 16 bytes, a full block when the text already fills whole blocks. For 5
    // bytes of text 37 are reserved and 32 remain after the trim below; 16 bytes of text fill all
    // 48.
    out.resize(kIvSize + text.size() + kIvSize);  // room for one block of padding
    auto* dst = reinterpret_cast<unsigned char*>(out.data()) + kIvSize;
    int written = 0, last = 0;
    if (EVP_EncryptUpdate(ctx.get(), dst, &written, Bytes(text), static_cast<int>(text.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), dst + written, &last) != 1)
        throw CryptoError("AES: encryption failed");
    out.resize(kIvSize + static_cast<size_t>(written + last));
    return Base64::Encode(out);
}

std::string Crypto::Decrypt(std::string_view base64, std::string_view key) {
    Start();
    CheckKey(key);
    std::string raw;
    try {
        raw = Base64::Decode(base64);
    } catch (const Base64Error& e) {
        // Turned into CryptoError so that callers have one type to catch for damaged text.
        throw CryptoError(std::string("AES: the encrypted text is damaged: ") + e.what());
    }
    // The shortest valid input is 32 bytes, the vector and one block, which is what an empty text
    // encrypts to. 40 bytes are refused, since 24 is not a multiple of 16.
    if (raw.size() < kIvSize + 16 || (raw.size() - kIvSize) % 16 != 0)
        throw CryptoError("AES: the encrypted text is damaged: " + std::to_string(raw.size()) +
                          " bytes is not a 16-byte vector followed by whole 16-byte blocks");
    auto ctx = NewContext();
    std::string_view iv(raw.data(), kIvSize), cipher(raw.data() + kIvSize, raw.size() - kIvSize);
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, Bytes(key), Bytes(iv)) != 1)
        throw CryptoError("AES: cannot start decryption");
    // Removing the padding makes the text shorter than the cipher bytes, so this is room enough.
    std::string out(cipher.size(), '\0');
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    int written = 0, last = 0;
    if (EVP_DecryptUpdate(ctx.get(), dst, &written, Bytes(cipher), static_cast<int>(cipher.size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), dst + written, &last) != 1)
        throw CryptoError("AES: cannot decrypt the text (wrong key or damaged text: bad padding)");
    out.resize(static_cast<size_t>(written + last));
    // A wrong key can produce valid padding by chance, so the result is checked as text too.
    if (!IsValidUtf8(out))
        throw CryptoError("AES: the decrypted bytes are not UTF-8 text (wrong key or damaged text)");
    return out;
}

// The high bits of the first byte tell how many continuation bytes follow, and each of those adds
// six bits: C3 A9 becomes 3 << 6 | 0x29, which is 0xE9.
bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t extra;
        char32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, cp = c & 0x07;
        } else {
            return false;
        }
        // The index of the last continuation byte must exist: a lone C3 has i + extra = 1 and size
        // 1, so it fails before any read past the end.
        if (i + extra >= s.size()) return false;  // truncated sequence
        for (size_t k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = cp << 6 | (cc & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // kMin is indexed by the number of continuation bytes and rejects overlong forms: C0 80
        // decodes to 0, below the 0x80 that two bytes require. ED A0 80 decodes to the surrogate
        // 0xD800 and fails too.
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace engine
