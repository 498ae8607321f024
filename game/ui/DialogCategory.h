#pragma once
// The kind of a dialog waiting in DialogManager's queue; stored with each entry, read by nobody.
#include <cstdint>

enum class DialogCategory : std::int32_t { Other = 0 };
