#pragma once
// The kind of a dialog waiting in OverwrapDialogManager's queue; stored with each entry, read by nobody.
#include <cstdint>

enum class OverwrapDialogCategory : std::int32_t { Other = 0 };
