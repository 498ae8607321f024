#pragma once
// The built-in player's choice for one frame: hold the finger down (she clings) or not (she
// climbs). Like a careful player it climbs whenever nothing is in the way, clings a little
// short of a deadly part that is out or will be out before she is past it, and climbs on
// whenever staying put is what would catch her (a farm hand reaching for her, something thrown
// at where she waits, a part she is already level with). On a slippery surface it never
// presses, since a press there makes her fall.
#include "game/bot/BotView.h"

class BotBrain {
public:
    // Seconds of flight looked ahead for thrown objects (from the throw, for one still to come).
    static constexpr float kThrowLookAhead = 1.2f;
    // Room kept between her and a part she waits for, in world units, on top of one frame's climb:
    // a root slides down a leaning edge as it pokes out, so it must still miss her then.
    static constexpr float kStopMargin = 0.5f;
    // Seconds to spare when she means to pass a part before it comes out.
    static constexpr float kPassMargin = 0.25f;
    // Room around her body that a thrown object must keep, in world units.
    static constexpr float kThrowMargin = 0.15f;

    // Heights over which her climbing speed is taken as even, in world units.
    static constexpr float kSpeedStep = 0.1f;
    // The least climbing speed reckoned with, units/s: a standstill would never pass anything.
    static constexpr float kSlowest = 0.1f;

    static bool ShouldHold(const BotView& view);

    // Seconds she takes to climb `distance` units from where she is, at her speed all the way up.
    static float ClimbTime(const BotView& view, float distance);

    // Whether climbing now runs her into a band she cannot pass in time (she must stop now).
    static bool BlocksClimb(const BotView& view, const BotBand& band);
    // Whether waiting where she is leaves her in a band that is or comes out.
    static bool CatchesHold(const BotView& view, const BotBand& band);
    // Whether the object, in its next kThrowLookAhead seconds of flight, hits her climbing on
    // (or waiting) from now until then.
    static bool ThrowHits(const BotView& view, const BotThrow& thrown, bool climbing);
};
