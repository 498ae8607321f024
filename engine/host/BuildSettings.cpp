/*
 * Hands out two values fixed at build time: a debug flag, and a key that is decoded from hex once,
 * on first use.
 */
#include "engine/host/BuildSettings.h"

#include <string_view>

namespace engine {
namespace {

std::string FromHex(std::string_view hex) {
    // Setting bit 0x20 folds capitals to small letters, so 'B' and 'b' both give 11.
    auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(nibble(hex[i]) * 16 + nibble(hex[i + 1])));
    return out;
}

}  // namespace

bool BuildSettings::DebugEntryPoints() { return RADISH_DEBUG_ENTRY_POINTS != 0; }

const std::string& BuildSettings::CryptoKey() {
    static const std::string key = FromHex(RADISH_CRYPTO_KEY_HEX);
    return key;
}

}  // namespace engine
