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
    // Room around her body that a thrown object must keep, in world units.
    static constexpr float kThrowMargin = 0.15f;

    // Heights over which her climbing speed is taken as even, in world units.
    static constexpr float kSpeedStep = 0.1f;
    // The least climbing speed reckoned with, units/s: a standstill would never pass anything.
    static constexpr float kSlowest = 0.1f;

    // Her best chance, once she is impatient: she goes at the first moment a pass fits even this
    // many seconds short of the part's shortest time in, which is right after it went in. The time
    // in is often longer (a random root's is drawn up from its shortest), and waiting on would
    // only show her the same moments again.
    static constexpr float kBestChanceShortfall = 0.5f;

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
