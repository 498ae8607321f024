#pragma once
// The radish of one stage: built once when the component wakes (the Main scene's creation) from
// the stage's rows of the StageData and StageBlockData sheets, then scrolled down as the
// climber rises. It also answers the edge queries of the climber, the gimmicks and the blocks'
// fitters, clears the band around the climber on a continue, and gives the goal glide's path.
//
// Assembly stacks radishCount bodies (one bottom body, one per block, one top body) at the pitch
// radishBodyHeight under radishBodies. Each body gets a sprite of its family (RadishState: Begin,
// White up to half way, one ChangeGreen, Green, ChangeEnd on top) and its left outline becomes
// its climbing edge; each middle body carries one block. Every random choice comes from one
// StageRandom seeded with the stage number: first every block pick, bottom to top, then one
// sprite draw per body that need not be straight, bottom to top.
//
// Coordinates: an edge point is in its body's own coordinates; its world position is the body's
// world position plus the point (bodies are never turned or scaled). Heights are world y.
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Content.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/climb/RadishSpriteData.h"
#include "game/climb/StageRandom.h"
#include "game/climb/StageTypes.h"
#include "game/data/Records.h"

class RadishBody;
namespace engine {
class Collider2D;
}

class RadishManager : public engine::Component {
public:
    using StageDataList = std::vector<std::shared_ptr<StageData>>;
    using StageBlockDataList = std::vector<std::shared_ptr<StageBlockData>>;

    // A pose on the goal glide: a world position and the climber's tilt in degrees.
    struct LerpPose {
        engine::Vector3 position;
        float angle = 0;
    };

    // Scene settings.
    float radishBodyHeight = 19.2f;                       // world units; the bodies' stacking pitch
    float farGroundMoveMagnification = 0.1f;              // parallax factor of the far ground layers
    float cloudMoveMagnification = 0.01f;                 // parallax factor of the cloud layers
    std::vector<RadishSpriteData> radishSpriteDataArray;  // one family per RadishState 0 to 4
    std::shared_ptr<engine::Prefab> radishBodyTemplate;   // its root carries a RadishBody
    engine::Ref<engine::Transform> radishBodies;          // parent of the bodies, moved by Scroll
    std::vector<engine::Ref<engine::Transform>> farGroundArray;
    std::vector<engine::Ref<engine::Transform>> cloudArray;
    engine::Ref<engine::Transform> goalLine;  // inactive until the top body places it

    // Per body, bottom to top: its transform and its edge in its own coordinates.
    using EdgeList = std::vector<std::pair<engine::Ref<engine::Transform>, std::vector<engine::Vector2>>>;

    // The radish as built.
    int RadishCount() const { return radishCount; }  // number of bodies
    const EdgeList& Edges() const { return edgeList; }
    // Per body, bottom to top: its family and the index of its sprite within the family.
    const std::vector<std::pair<RadishState, int>>& BodySprites() const { return bodySpriteList; }
    const StageBlockDataList& StageBlocks() const { return stageBlockDataList; }  // bottom to top
    // The goal glide's path in the top body's coordinates, and the top body.
    const std::vector<engine::Vector3>& LastLerpPoints() const { return lastLerpPointList; }
    engine::Transform* LastLerpTransform() const { return lastLerpTransform.get(); }
    // The stage's generator, as far as the assembly has drawn from it.
    const StageRandom& Random() const { return random; }
    // Appends a body and its edge on top of those built (the assembly's step; an edge can also be
    // laid out by hand this way, without sprites).
    void AddBody(engine::Transform* body, std::vector<engine::Vector2> edge) {
        edgeList.emplace_back(body, std::move(edge));
        edgeOrigins_.clear();
    }

    float TotalScroll() const { return totalScroll; }
    // The goal's height above the bottom body's origin: half a body below the top body's origin.
    float RadishHeight() const { return radishBodyHeight * (static_cast<float>(radishCount) - 1.5f); }
    float ReminingLength() const { return RadishHeight() - totalScroll; }

    // Builds the radish for the save record's stage from the loaded sheets (AssemblePlayable),
    // unless Assemble has already built it.
    void Awake() override;

    // Assembles `savedStage`, or when that throws (sheets or templates of another version), the
    // highest stage below it that builds, each failure logged; a saved stage below 1 (or a search
    // past kMostStagesTried stages) goes on at stage 1. Returns the stage built; the save record
    // is not touched, so it keeps its stage until a stage is cleared. Throws when stage 1 fails.
    int AssemblePlayable(int savedStage, const StageDataList& stageDataList,
                         const StageBlockDataList& stageBlockDataRows);
    static constexpr int kMostStagesTried = 100;
    // The stage built (0 before the assembly).
    int Stage() const { return stage_; }
    // The stage being played: that of the loaded radish, else the save record's.
    static int PlayStage();

    // The whole assembly for `stage` from the given sheet rows (sheet order). Throws on data the
    // rows cannot build (no row for the stage, an unknown block id, an empty pick, a missing
    // template or sprite, a sprite without a left outline), naming what is missing.
    void Assemble(int stage, const StageDataList& stageDataList,
                  const StageBlockDataList& stageBlockDataRows);
    bool IsAssembled() const { return counter > 0; }

    // The last row whose `stage` is not above `stage`, walking in sheet order up to the first row
    // that is above it. Throws when no row applies.
    static std::shared_ptr<StageData> GetStageData(int stage, const StageDataList& stageDataList);
    // The stage's blocks, bottom to top: the fixed list of stageBlockIds, or blockCount weighted
    // picks from `random` (one draw each, in order) that follow each block's whitelist and the room left
    // above it. Data the sheet tool would refuse never stops the stage: an unknown fixed id leaves
    // its body bare, and a pick that finds nothing to draw logs an error and takes PickFollowing's
    // fallback; if no candidate fits at all, the bodies above are left bare.
    static StageBlockDataList GetStageBlockList(int stage, const StageData& stageData,
                                                const StageBlockDataList& rows, StageRandom& random);
    // The pick at `place` of `count` after `previous` (null for the first) with the draw r: from
    // the whitelist's pool; when that has no weight (or the whitelist does not parse), logged, from
    // the chooseable candidates that fit, then from any candidate that fits, by ratio, then by
    // place in the list when none has a positive ratio. Null when no candidate fits the room.
    static std::shared_ptr<StageBlockData> PickFollowing(int stage, const StageBlockDataList& candidates,
                                                         const StageBlockData* previous, int place, int count,
                                                         float r);
    // Weighted choice with r in [0, 1): threshold = total ratio x r (single precision), then the
    // first row of the pool whose running sum of ratios is above the threshold; rows without a
    // positive ratio are never taken. Null when the pool has no positive ratio.
    static std::shared_ptr<StageBlockData> ChooseByRatio(const StageBlockDataList& pool, float r);

    // Chooses the next body's family and sprite (the straight one when isOnlyStraight), puts the
    // sprite into it and returns its edge; the top body also lays out the goal glide and the goal line.
    std::vector<engine::Vector2> InitializeRadishBody(RadishBody& radishBody, bool isOnlyStraight);
    // Places one block on a body (nothing on the top body): fitted to the edge, then its gimmicks
    // and coins initialised.
    void SetStageBlock(RadishBody& radishBody, const std::shared_ptr<engine::Prefab>& stageBlockTemplate);

    // Moves the bodies down by `distance`, the far ground and the clouds by their parallax share,
    // then keeps only the bodies near the climber in the physics world (KeepPhysicsNearClimber).
    void Scroll(float distance);
    // The climber and the camera stay about world height 0 while the radish scrolls past. A body
    // whose centre is within PhysicsReach() of that height has its colliders in the physics world;
    // a farther one has its own colliders switched off (not those on a Rigidbody2D, which may fly
    // anywhere) until it comes near again, when exactly those are switched on. The physics world
    // moves every collider it holds at each scroll, so otherwise a frame would cost in proportion
    // to the whole radish's height. Nothing the climber can touch or the built-in player looks at
    // (BotWatch::kSight) is that far.
    void KeepPhysicsNearClimber();
    float PhysicsReach() const { return 2 * radishBodyHeight; }

    // A body's edge from its sprite's outline vertices: the left side (x < -1) between heights
    // -10 and 10, one point per height from the top down, smoothed once, returned bottom to top.
    static std::vector<engine::Vector2> VerticesToPoints(const std::vector<engine::Vector2>& vertices);
    // One pass moving every inner point half way to the line through its two neighbours (their
    // values before the pass) at its own height. Fewer than three points stay as they are, and so
    // does an inner point whose neighbours share one height.
    static std::vector<engine::Vector2>& Smoothing(std::vector<engine::Vector2>& vectors);
    // The signed angle in degrees from up to `direction`, positive counter-clockwise (the edge
    // leaning over the climber); 0 for a zero direction.
    static float EdgeAngle(engine::Vector2 direction);

    // The radish edge at world height `positionY`, on the body nearest in height. Throws before
    // any body is built.
    AdsorptionResult FindAdsorptionPositionAndAngle(float positionY) const;
    // The surface the climber holds at `positionY`: the first solid (non-trigger) collider on the
    // "Gimmicks" layer met by a ray from (-10, positionY) to the right, else the radish edge.
    AdsorptionResult FindGirlAdsorptionPositionAndAngle(float positionY) const;
    // The radish edge query as a function for blocks and gimmicks; it answers {0, 0} once this
    // manager is gone.
    FindAdsorptionPositionAndAngleFunc EdgeQuery();

    // Clears the band [girlPositionY - destroyRange, girlPositionY + destroyRange] (ends included)
    // of every active body: deactivates the fail colliders' objects whose height lies in it and
    // destroys the gimmicks that CheckContinueDestroyable says must go.
    void Continue(float girlPositionY, float destroyRange);

    // The goal glide: the length of its path, and the pose at t in [0, 1] along it. Past the last
    // point the pose is the top body's origin, upright.
    float GetLastLerpLength() const;
    LerpPose LastLerp(float t) const;

    // The built stage as JSON: the stage, its StageData row's id, each body's family and sprite
    // index, the block ids bottom to top, RadishHeight and the goal glide's length.
    nlohmann::json Describe() const;

private:
    // Throws unless the scene settings the assembly needs are set and nothing is built yet.
    void CheckSettings() const;
    // Undoes a failed assembly: the bodies built go and the state is as before Assemble.
    void Disassemble();

    int stage_ = 0;
    int stageDataId_ = 0;
    StageRandom random;
    RadishState radishState = RadishState::Begin;  // family of the body built last
    int counter = 0;                               // index of the next body to build
    float totalScroll = 0;
    StageBlockDataList stageBlockDataList;
    int radishCount = 0;
    std::vector<engine::Vector3> lastLerpPointList;
    engine::Ref<engine::Transform> lastLerpTransform;
    EdgeList edgeList;
    // Per body (edgeList's order): whether it is out of the physics world, and the colliders
    // KeepPhysicsNearClimber switched off for that.
    struct FarBody {
        bool far = false;
        std::vector<engine::Ref<engine::Collider2D>> switchedOff;
    };
    std::vector<FarBody> farBodies_;
    std::vector<std::pair<RadishState, int>> bodySpriteList;
    // Each body's world position, as edge queries last read them; good while no transform has
    // changed since (engine::Transform::ChangeClock), as through one look of the built-in player.
    mutable std::vector<engine::Vector3> edgeOrigins_;
    mutable uint64_t edgeOriginsAt_ = 0;
    const std::vector<engine::Vector3>& EdgeOrigins() const;
};
