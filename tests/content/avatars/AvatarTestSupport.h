#pragma once
// Shared by the avatar content tests: the sheet's rows, the climber's trigger and state names,
// a step counter for the climbing event, and a canvas to hold icons.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/data/Records.h"

namespace avatar_test {

inline constexpr const char* kTriggers[] = {"Hold", "Climbing",    "Fall",     "Stand",
                                            "Fail", "FailGrabbed", "Continue", "Goal"};
inline constexpr const char* kStates[] = {"Stand",   "Cling",   "Climb",    "Fall", "Fail",
                                          "Knocked", "Grabbed", "Continue", "Goal"};

// The rows of the built avatar sheet, as the game reads them.
std::vector<std::shared_ptr<AvatarData>> AvatarRows();

// Counts the model's climbing steps as the climber hears them: a listener on the first event of
// the receiver on the model's root (no receiver, no steps).
std::shared_ptr<int> CountSteps(engine::GameObject& model);

// A screen-space canvas over the whole screen (UIScreen's size), one canvas unit a pixel.
engine::GameObject* MakeCanvas();

}  // namespace avatar_test
