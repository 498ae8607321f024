#pragma once
// The game's display language, stored as a number under Const::LanguageDataTypeTag in the
// settings file. The order indexes the per-language sheet and font tables.
#include <cstdint>

enum class LanguageDataType : int32_t { Japan = 0, English = 1, ChinaCn = 2, ChinaTw = 3, Count = 4 };
