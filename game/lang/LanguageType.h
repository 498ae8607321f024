#pragma once
// The column of the publisher-facing texts that LanguageTool reads: the Chinese or the English
// one (Japanese only through the debug setting, and it shows the keys themselves).
#include <cstdint>

enum class LanguageType : int32_t { Chinese = 0, English = 1, Japanese = 2 };
