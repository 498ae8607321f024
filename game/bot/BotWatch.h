#pragma once
// The built-in player's eyes: each frame it reads the stage around the climber into a BotView.
// It remembers what it needs across frames: since when each root and each worm's hole has
// been in, so that it knows the earliest moment it can come out again from the root's own
// timings (its first delay, its time in, its order of times, its shortest random time).
//
// What counts as deadly is what the climber dies of: every active object with a FailCollider.
// A part whose box reaches across her path (her width, at the part's height on the edge) is
// out; a root or worm's hole also while its animator is in or heading to "Show". A farm hand
// is deadly while it reaches for her or grabs; thrown objects are followed along their arcs,
// and each launcher's next throw is foreseen from its timer, launch point and velocity.
// Only parts within kSight of her are looked at; the others are followed just for their timings.
//
// The stage's hazards are listed once, at the first look after Forget (the stage is built whole
// when its scene loads, and parts that show later are in the list, inactive): each frame then
// goes through that list rather than through every object of the scene. Thrown objects come and
// go; they are found under their launchers.
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "game/bot/BotView.h"
#include "game/climb/StageTypes.h"

class FailCollider;
class Girl;
class GimmickFarmerArm;
class GimmickFlyingObstacle;
class GimmickSwitch;
class RadishRootParent;
class RadishRootTutorial;
class GimmickWarm;

class BotWatch {
public:
    // `edge` gives the x of her path at a world height; without it her path is taken as straight
    // up from where she is. `climbSpeed` is her climbing speed where she is on her surface;
    // `now` the scaled game time in seconds.
    BotView Look(const Girl& girl, const FindAdsorptionPositionAndAngleFunc& edge, float climbSpeed,
                 float now);
    // A new stage: nothing seen so far.
    void Forget();

    // How far below her feet and above her head parts are looked at, in world units. No choice
    // depends on a part below her feet or further above her head than the most room she keeps
    // (BotTiming::kRetryStopMax and two frames' climb), and a part's box reaches less than three
    // units from where it sits (the tutorial root's length), so nothing further off can matter;
    // looking at every part of a long stage costs a frame dearly.
    static constexpr float kSight = 5;
    // The size taken for a throw not yet made: a little over the stone and the tomato.
    static constexpr float kForeseenThrowRadius = 0.3f;

private:
    struct InMemory {
        float since = 0;  // in since then
        bool in = false;
        bool everOut = false;
    };
    struct WormMemory {
        int index = -1;
        float movedAt = 0;  // when it last went on to another hole
    };
    // A deadly part of the stage and the gimmick it belongs to (at most one of the three).
    struct Part {
        engine::Ref<FailCollider> marker;
        engine::Ref<RadishRootParent> root;
        engine::Ref<RadishRootTutorial> tutorial;
        engine::Ref<GimmickWarm> worm;
    };
    struct Hazards {
        bool listed = false;
        std::vector<Part> parts;
        std::vector<engine::Ref<GimmickSwitch>> switches;
        std::vector<engine::Ref<GimmickFlyingObstacle>> launchers;
        std::vector<engine::Ref<GimmickFarmerArm>> arms;
    };

    void ListHazards();
    void LookAtPart(BotView& view, const Part& part, float girlX,
                    const FindAdsorptionPositionAndAngleFunc& edge, float now);

    // Keeps the record of a part being in or out; returns it.
    InMemory& Note(const void* part, bool out, float now);
    float WormHoleNextOut(GimmickWarm& worm, int hole, float now);

    std::unordered_map<const void*, InMemory> in_;
    std::unordered_map<const void*, WormMemory> worms_;
    Hazards hazards_;
};
