#include "game/bot/BotBrain.h"

#include <algorithm>
#include <cmath>

namespace {

// Height between her head and the band's bottom, and between her feet and the band's top.
float Gap(const BotView& view, const BotBand& band) { return band.bottom - view.girl.max().y; }
float PassDistance(const BotView& view, const BotBand& band) { return band.top - view.girl.min().y; }

// Whether the band stays in until she is past it, climbing on from here.
bool PassesInTime(const BotView& view, const BotBand& band) {
    if (band.out) return false;
    float spare = view.impatient ? -BotBrain::kBestChanceShortfall : view.timing.passMargin;
    return band.nextOut > BotBrain::ClimbTime(view, PassDistance(view, band)) + spare;
}

}  // namespace

float BotBrain::ClimbTime(const BotView& view, float distance) {
    if (!view.climbSpeedAt) return distance / std::max(view.climbSpeed, kSlowest);
    float seconds = 0;
    for (float rise = 0; rise < distance; rise += kSpeedStep) {
        float step = std::min(kSpeedStep, distance - rise);
        seconds += step / std::max(view.climbSpeedAt(rise + 0.5f * step), kSlowest);
    }
    return seconds;
}

bool BotBrain::BlocksClimb(const BotView& view, const BotBand& band) {
    float gap = Gap(view, band);
    if (PassDistance(view, band) <= 0) return false;  // behind her
    // Level with her: climbing on is right only past a part that is not out (or reaches for her).
    if (gap <= 0) return band.out && !band.reaching;
    // Two frames of climbing: the press she makes now takes hold in the next frame. Further off
    // she can still stop later, so the pass is timed only once she is this close.
    if (gap > view.timing.stopMargin + 2 * view.climbSpeed * view.frameTime) return false;
    return !PassesInTime(view, band);
}

bool BotBrain::CatchesHold(const BotView& view, const BotBand& band) {
    bool level = Gap(view, band) <= 0 && PassDistance(view, band) > 0;
    // Climbing into a part that is out is certain; one that withdraws past her head (its box
    // slides down the edge as it hides) leaves her be if she stays put.
    if (band.out && !band.reaching) return false;
    return level && !PassesInTime(view, band);
}

bool BotBrain::ThrowHits(const BotView& view, const BotThrow& thrown, bool climbing) {
    float reach = thrown.radius + kThrowMargin;
    for (float t = thrown.launchIn; t <= thrown.launchIn + kThrowLookAhead; t += view.frameTime) {
        float flight = t - thrown.launchIn;
        engine::Vector2 at =
            thrown.position + thrown.velocity * flight + thrown.gravity * (0.5f * flight * flight);
        float rise = climbing ? view.climbSpeed * t : 0;
        engine::Vector2 lo = view.girl.min(), hi = view.girl.max();
        if (at.x >= lo.x - reach && at.x <= hi.x + reach && at.y >= lo.y + rise - reach &&
            at.y <= hi.y + rise + reach)
            return true;
    }
    return false;
}

bool BotBrain::ShouldHold(const BotView& view) {
    if (view.onSlip) return false;
    bool climbBad =
        std::any_of(view.bands.begin(), view.bands.end(), [&](auto& b) { return BlocksClimb(view, b); }) ||
        std::any_of(view.throws.begin(), view.throws.end(),
                    [&](auto& t) { return ThrowHits(view, t, true); });
    bool holdBad =
        std::any_of(view.bands.begin(), view.bands.end(), [&](auto& b) { return CatchesHold(view, b); }) ||
        std::any_of(view.throws.begin(), view.throws.end(),
                    [&](auto& t) { return ThrowHits(view, t, false); });
    if (holdBad) return false;
    return climbBad || view.onUnpushedSwitch;
}
