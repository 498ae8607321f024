#pragma once
// What the built-in player sees of the stage in one frame, reduced to what its choice needs:
// the climber's body, how fast she climbs, the surfaces she is on, and the deadly things near
// her path. Heights are world units as they are this frame; the radish, its parts and anything
// thrown move together when it scrolls, so only her movement against them matters.
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Bounds2D.h"
#include "game/bot/BotTiming.h"

// A deadly part that reaches across her path between two heights: a root, a gate, a worm's
// hole, a farm hand that is reaching for her.
struct BotBand {
    static constexpr float kNever = std::numeric_limits<float>::infinity();

    float bottom = 0;
    float top = 0;
    bool out = false;        // across her path now, or on its way out
    float nextOut = kNever;  // while in: the earliest it can come out again, seconds from now
    bool reaching = false;   // it comes at her (a farm hand): waiting beside it does not help
};

// A thrown object: a circle under gravity, in flight or about to be thrown.
struct BotThrow {
    engine::Vector2 position;            // where it is, or where it will leave from
    engine::Vector2 velocity;            // now, or at the throw
    engine::Vector2 gravity{0, -9.81f};  // the body's own (the world's times its scale)
    float radius = 0;
    float launchIn = 0;  // seconds until it is thrown; 0 once in flight
};

struct BotView {
    engine::Bounds2D girl;  // her body
    float climbSpeed = 2;   // how fast she climbs where she is on her current surface, units/s
    // How fast she climbs `rise` units above where she is, on her current surface (the edge
    // leans differently further up); without it, climbSpeed all the way.
    std::function<float(float rise)> climbSpeedAt;
    float frameTime = 1.0f / 60.0f;
    bool onSlip = false;            // a press would make her fall, not cling
    bool onUnpushedSwitch = false;  // clinging here opens something further up
    BotTiming timing;               // this attempt's margins
    bool impatient = false;  // she has waited at one spot for long (BotPatience): she takes her best chance
    std::vector<BotBand> bands;
    std::vector<BotThrow> throws;
};
