#pragma once
// The small types the stage's pieces share.
#include <functional>

// The radish edge at a world height: the world x of the edge and its angle in degrees from the
// up direction, positive where the edge leans over the climber (up and to the left).
struct AdsorptionResult {
    float x = 0;
    float angle = 0;
};

// The radish edge query handed to the blocks' fitters and gimmicks.
using FindAdsorptionPositionAndAngleFunc = std::function<AdsorptionResult(float positionY)>;

// The surface effect on the climber.
enum class GirlState { Default = 0, Honey = 1, SpeedUp = 2, Slip = 3 };

// What ended the climb.
enum class FailType { RadishRootHit = 0, Grabbed = 1, FrameOut = 2 };

// What the fail screen tells the player got her: the deadly part she touched (a FailCollider's
// cause), the farm hand's grab, or the fall out of the screen.
enum class FailCause { Root = 0, FarmHand = 1, Bird = 2, Thrown = 3, Worm = 4, Fall = 5 };

// The sprite family of a radish body, bottom to top; also the index into the sprite families.
enum class RadishState {
    Begin = 0,
    White = 1,
    ChangeGreen = 2,
    Green = 3,
    ChangeEnd = 4,
    End = 5,
    NonScrollable = 6
};

#include "engine/core/Registry.h"
RADISH_ENUM(GirlState, "Default", "Honey", "SpeedUp", "Slip");
RADISH_ENUM(FailType, "RadishRootHit", "Grabbed", "FrameOut");
RADISH_ENUM(FailCause, "Root", "FarmHand", "Bird", "Thrown", "Worm", "Fall");
RADISH_ENUM(RadishState, "Begin", "White", "ChangeGreen", "Green", "ChangeEnd", "End", "NonScrollable");
