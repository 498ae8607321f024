/*
 * Tests encryption, hashing, UTF-8 validation and Base64, partly by round trips and partly against
 * fixed vectors. An encrypted text is Base64 of a 16-byte vector followed by AES-128-CBC cipher
 * blocks, and several tests decode it to look at those two parts. Where the openssl command is
 * installed, the same format is checked against it in both directions. Bad input has to raise the
 * module's own error types instead of returning damaged text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/host/Base64.h"
#include "engine/host/BuildSettings.h"
#include "engine/host/Crypto.h"

namespace engine {
namespace {

// Sixteen characters, the exact key length of AES-128.
const std::string kKey = "0123456789abcdef";

std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The loop variable is unsigned so that bytes above 0x7F index the digits correctly: 0xE9
    // gives 14 and 9, thus "e9".
    for (unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
    return out;
}

TEST(Crypto, RoundTripsTexts) {
    const std::pair<const char*, std::string> cases[] = {
        {"ascii", "{\"stage\": 12, \"name\": \"Radish\"}"},
        {"japanese", "大根を登る女の子。ひらがな、カタカナ、漢字"},
        {"empty", ""},
        {"one whole block", "sixteen bytes!!!"},
        {"long", std::string(5000, 'x') + "end"},
    };
    // The expected size counts padding: an empty text gives 16 + 16 = 32 bytes, and the
    // sixteen-byte one gives 16 + 32 = 48.
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        std::string sealed = Crypto::Encrypt(text, kKey);
        EXPECT_EQ(Crypto::Decrypt(sealed, kKey), text);
        // The vector, then the text padded to whole blocks (a full block of padding when it fits exactly).
        EXPECT_EQ(Base64::Decode(sealed).size(), 16 + (text.size() / 16 + 1) * 16);
        // Unlike Base64::EncodeLines, the sealed form stays on one line.
        EXPECT_EQ(sealed.find('\n'), std::string::npos);
    }
}

TEST(Crypto, EveryEncryptionUsesAFreshVector) {
    std::string a = Base64::Decode(Crypto::Encrypt("same text", kKey));
    std::string b = Base64::Decode(Crypto::Encrypt("same text", kKey));
    // The first 16 bytes are the vector. CBC mixes it into the first block, so the same text must
    // also give different cipher bytes after it.
    EXPECT_NE(a.substr(0, 16), b.substr(0, 16));
    EXPECT_NE(a.substr(16), b.substr(16));
}

class CryptoAgainstOpenSslTool : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("openssl version > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "the openssl command is not installed";
        // The process id keeps test programs that run at the same time out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("radish-crypto-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The cipher bytes the openssl command makes of `text`.
    std::string OpenSslEncrypt(const std::string& text, const std::string& key, const std::string& iv) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the command reads it.
        std::ofstream(dir / "plain", std::ios::binary) << text;
        // The command takes key and vector in hex and pads the text to whole blocks by default, as
        // Crypto does.
        std::string cmd = "openssl enc -aes-128-cbc -K " + Hex(key) + " -iv " + Hex(iv) + " -in '" +
                          (dir / "plain").string() + "' -out '" + (dir / "cipher").string() + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::stringstream s;
        s << std::ifstream(dir / "cipher", std::ios::binary).rdbuf();
        return s.str();
    }
    std::filesystem::path dir;
};

TEST_F(CryptoAgainstOpenSslTool, AgreesInBothDirections) {
    const std::string iv = "IV-for-the-test!";
    for (std::string text : {std::string("Radish Ascent save record"), std::string("大根"), std::string()}) {
        SCOPED_TRACE(text);
        std::string cipher = OpenSslEncrypt(text, kKey, iv);
        // Encrypting with a given vector makes the result predictable, so it can be compared byte
        // for byte.
        EXPECT_EQ(Crypto::EncryptWithIv(text, kKey, iv), Base64::Encode(iv + cipher));
        EXPECT_EQ(Crypto::Decrypt(Base64::Encode(iv + cipher), kKey), text);
    }
}

TEST(Crypto, RefusesWhatCannotBeDecrypted) {
    const std::string iv = "fixed-vector-16b";
    std::string good = Crypto::EncryptWithIv("a record of the player", kKey, iv);
    std::string raw = Base64::Decode(good);
    // The 22-byte text fills two cipher blocks. Changing one byte of the last block garbles that
    // whole block on decryption, its padding included.
    std::string flippedLast = raw;
    flippedLast.back() ^= 0x5A;
    const std::pair<const char*, std::string> cases[] = {
        {"not Base64", "@@not base64@@"},
        {"only a vector", Base64::Encode(iv)},
        {"cut inside a block", Base64::Encode(raw.substr(0, raw.size() - 3))},
        {"damaged last block", Base64::Encode(flippedLast)},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        EXPECT_THROW(Crypto::Decrypt(text, kKey), CryptoError);
    }
    // Another key fails (bad padding, or bytes that are not UTF-8); the fixed vector keeps it repeatable.
    EXPECT_THROW(Crypto::Decrypt(good, "fedcba9876543210"), CryptoError);
}

TEST(Crypto, KeysAndVectorsMustBeSixteenBytes) {
    // The three wrong lengths are 5, 17 and 9 bytes, so keys that are too long are refused as well
    // as short ones.
    EXPECT_THROW(Crypto::Encrypt("x", "short"), CryptoError);
    EXPECT_THROW(Crypto::Decrypt(Crypto::Encrypt("x", kKey), kKey + "!"), CryptoError);
    EXPECT_THROW(Crypto::EncryptWithIv("x", kKey, "too short"), CryptoError);
}

TEST(Crypto, Sha256MatchesTheStandardVectors) {
    struct Case {
        std::string bytes, digest;
    };
    // Known digests of the empty message and of "abc".
    for (const Case& c : {Case{"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
                          Case{"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"}})
        EXPECT_EQ(Crypto::Sha256Hex(c.bytes), c.digest) << "'" << c.bytes << "'";
}

TEST(Crypto, DecryptedBytesMustBeUtf8) {
    // In UTF-8 the byte 0xE9 opens a three-byte sequence, but nothing follows it here.
    std::string latin1 = "caf\xE9";
    EXPECT_THROW(Crypto::Decrypt(Crypto::Encrypt(latin1, kKey), kKey), CryptoError);
}

TEST(Utf8, RejectsMalformedSequences) {
    const std::pair<const char*, bool> cases[] = {
        {"plain", true},
        {"\xE5\xA4\xA7\xE6\xA0\xB9", true},  // 大根
        {"\xF0\x9F\x8C\xB1", true},          // a four-byte emoji
        {"\xC0\xAF", false},                 // overlong '/'
        {"\xED\xA0\x80", false},             // a surrogate
        {"\xE5\xA4", false},                 // cut short
        {"\xF4\x90\x80\x80", false},         // past U+10FFFF
        {"\x80", false},                     // a lone continuation byte
    };
    // On failure the bytes are printed in hex, since malformed text would not print readably.
    for (const auto& [text, valid] : cases) EXPECT_EQ(IsValidUtf8(text), valid) << Hex(text);
}

TEST(Base64, MatchesTheStandardVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        EXPECT_EQ(Base64::Decode(encoded), plain);
    }
    // Covers the last two symbols of the alphabet, which the vectors above never produce: the bits
    // split into 62, 63 and 60, giving '+', '/' and '8', then one '='.
    EXPECT_EQ(Base64::Encode(std::string("\xFB\xFF", 2)), "+/8=");
}

TEST(Base64, SkipsLineBreaksButRefusesDamage) {
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYmFy\n"), "foobar");
    // The cases are incomplete padding, data after padding, a single symbol with too few bits for
    // a byte, a foreign character, two joined encodings and a leftover fifth symbol.
    for (const char* bad : {"Zg=", "Zg=a", "Z===", "Zm9v!", "Zg==Zg==", "Zm9vY"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Base64::Decode(bad), Base64Error);
    }
}

TEST(Base64, BreaksLinesEverySeventySixCharacters) {
    std::string lines = Base64::EncodeLines(std::string(200, 'r'));  // 268 characters
    // The 268 characters fill three lines of 76 and leave 40, so there are three two-character
    // breaks and none at the end.
    EXPECT_EQ(lines.substr(76, 2), "\r\n");
    EXPECT_EQ(lines.size(), 268u + 3 * 2);
    EXPECT_NE(lines.substr(lines.size() - 2), "\r\n");
    EXPECT_EQ(Base64::Decode(lines), std::string(200, 'r'));
}

TEST(BuildSettings, CarriesTheConfiguredKey) {
    // The expected key is a macro that the build must define, so this ties the compiled-in key to
    // the build's configuration.
    EXPECT_EQ(BuildSettings::CryptoKey(), RADISH_EXPECTED_CRYPTO_KEY);
    EXPECT_EQ(BuildSettings::CryptoKey().size(), Crypto::kKeySize);
}

}  // namespace
}  // namespace engine
