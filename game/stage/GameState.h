#pragma once
// Where one stage attempt stands.
#include "engine/core/Registry.h"

enum class GameState { None = 0, Title = 1, Continue = 2, Climb = 3, Fail = 4, Goal = 5, Result = 6 };

RADISH_ENUM(GameState, "None", "Title", "Continue", "Climb", "Fail", "Goal", "Result");
