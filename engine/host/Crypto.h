#pragma once
// The string encryptor of the sheets and the save record: AES-128-CBC with PKCS#7 padding
// through OpenSSL. encrypt(text) is the Base64 text (standard alphabet, padded, one line)
// of the 16 bytes of a fresh random initialisation vector followed by the cipher bytes;
// decrypt takes the first 16 decoded bytes as the vector and decrypts the rest.
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A text that cannot be decrypted (not Base64, too short, wrong key, damaged), or a bad key.
struct CryptoError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Crypto {
public:
    static constexpr size_t kKeySize = 16;
    static constexpr size_t kIvSize = 16;

    // `key` is 16 bytes (the UTF-8 of a 16-character ASCII key text); anything else throws.
    static std::string Encrypt(std::string_view text, std::string_view key);
    // The same with a given vector (build tools and known-answer tests; the game never reuses one).
    static std::string EncryptWithIv(std::string_view text, std::string_view key, std::string_view iv);
    // Throws CryptoError when the text is damaged, the key is wrong, or the result is not UTF-8.
    static std::string Decrypt(std::string_view base64, std::string_view key);

    // `count` bytes from OpenSSL's generator.
    static std::string RandomBytes(size_t count);

    // The SHA-256 digest of `bytes` as 64 lowercase hex digits.
    static std::string Sha256Hex(std::string_view bytes);

    // Starts OpenSSL (its configuration, and the cipher, digest and generator above) on a helper
    // thread, so that the first sheet read at start-up does not wait the milliseconds it takes.
    static void PrepareAhead();
};

// True when `bytes` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

}  // namespace engine
