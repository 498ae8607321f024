/*
 * Builds the radish for a stage as a stack of bodies with gimmick blocks, then answers where its
 * left edge lies as the stack scrolls. Assembly goes from the ground up: the block list is picked,
 * then each body gets a sprite, an edge taken from its outline, and its block fitted to that edge.
 * Edge points stay in body coordinates and are joined with the bodies' current positions on query,
 * so scrolling needs no rebuild. A stage that fails to build is torn down and a lower one tried.
 * The top body supplies the goal line and the glide path.
 */
#include "game/climb/RadishManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Texture.h"
#include "game/climb/Coin.h"
#include "game/climb/FailCollider.h"
#include "game/climb/GimmickParent.h"
#include "game/climb/RadishBody.h"
#include "game/climb/RadishBodyEdgeFitter.h"
#include "game/data/Const.h"
#include "game/data/GameDataManager.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/data/StageBlockRules.h"

RADISH_COMPONENT(RadishManager, engine::Component) {
    t.Field("radishBodyHeight", &RadishManager::radishBodyHeight)
        .Field("farGroundMoveMagnification", &RadishManager::farGroundMoveMagnification)
        .Field("cloudMoveMagnification", &RadishManager::cloudMoveMagnification)
        .Field("radishSpriteDataArray", &RadishManager::radishSpriteDataArray)
        .Field("radishBodyTemplate", &RadishManager::radishBodyTemplate)
        .Field("radishBodies", &RadishManager::radishBodies)
        .Field("farGroundArray", &RadishManager::farGroundArray)
        .Field("cloudArray", &RadishManager::cloudArray)
        .Field("goalLine", &RadishManager::goalLine);
}

namespace {

// The left outline ends here; the top body's glide path stops where the outline turns in past it.
constexpr float kLeftSideX = -1.0f;
constexpr float kOutlineHeightLimit = 10.0f;
constexpr float kLastLerpTurnX = -2.6f;
// The climber's ray starts left of every radish and gimmick.
constexpr float kGirlRayStartX = -10.0f;
constexpr float kRad2Deg = 57.29578f;

std::string StateName(RadishState state) {
    int i = static_cast<int>(state);
    const auto& names = engine::EnumNames<RadishState>::names;
    return i >= 0 && i < static_cast<int>(std::size(names)) ? names[i] : std::to_string(i);
}

}  // namespace

void RadishManager::Awake() {
    if (IsAssembled()) return;
    SpreadsheetDataManager* sheets = SpreadsheetDataManager::Instance();
    if (!sheets)
        throw std::runtime_error(
            "RadishManager: no SpreadsheetDataManager is loaded to read the stage sheets");
    AssemblePlayable(GameDataManager::GameData().stage,
                     sheets->GetBaseDataList<StageData>(Const::StageDataSheet),
                     sheets->GetBaseDataList<StageBlockData>(Const::StageBlockDataSheet));
}

// Run again by Assemble on each attempt, so Disassemble must leave IsAssembled false or the retry
// would stop here.
void RadishManager::CheckSettings() const {
    std::string where = "RadishManager on '" + gameObject()->Path() + "': ";
    if (IsAssembled()) throw std::logic_error(where + "the radish is built already");
    if (!radishBodyTemplate) throw std::runtime_error(where + "radishBodyTemplate is not set");
    if (!radishBodies) throw std::runtime_error(where + "radishBodies is not set");
    if (!goalLine) throw std::runtime_error(where + "goalLine is not set");
}

// Returns the stage that was really built, which can differ from savedStage; the save record is
// not written here.
int RadishManager::AssemblePlayable(int savedStage, const StageDataList& stageDataList,
                                    const StageBlockDataList& stageBlockDataRows) {
    CheckSettings();  // a fault of the scene, not of one stage
    int stage = savedStage;
    // With saved stage 40 and a limit of 3 attempts, say, the order is 40, 39, 38 and then 1; a
    // failure at 1 is rethrown to the caller.
    for (int tries = 1;; ++tries) {
        try {
            Assemble(stage, stageDataList, stageBlockDataRows);
            if (stage != savedStage)
                engine::Log::Error("stage " + std::to_string(savedStage) +
                                   " cannot be built; playing stage " + std::to_string(stage) +
                                   " instead, and the save record keeps stage " + std::to_string(savedStage) +
                                   " until a stage is cleared");
            return stage;
        } catch (const std::exception& e) {
            if (stage == 1) throw;  // no stage builds: the content itself is broken
            engine::Log::Error("stage " + std::to_string(stage) + " cannot be built: " + e.what());
            Disassemble();
            // Down one stage at a time; a stage below 1, or a search that finds nothing close, ends at 1.
            stage = stage > 1 && tries < kMostStagesTried ? stage - 1 : 1;
        }
    }
}

void RadishManager::Disassemble() {
    // Every body built so far, with its block, is under radishBodies.
    std::vector<engine::Transform*> bodies = radishBodies->children();
    // Immediate, because the next attempt fills the same parent within the same call; bodies is a
    // list of its own, so the removals do not disturb the loop.
    for (auto* body : bodies) engine::DestroyImmediate(body->gameObject());
    random = StageRandom();
    // The body state and counter have to return to the ground together, since the next sprite
    // family is derived from both.
    radishState = RadishState::Begin;
    counter = 0;
    totalScroll = 0;
    stageBlockDataList.clear();
    radishCount = 0;
    lastLerpPointList.clear();
    lastLerpTransform = {};
    edgeList.clear();
    edgeOrigins_.clear();
    farBodies_.clear();
    bodySpriteList.clear();
    goalLine->gameObject()->SetActive(false);
    stage_ = stageDataId_ = 0;
}

// Prefers the stage of a built radish, because the fallback may be playing a lower stage than the
// save record names.
int RadishManager::PlayStage() {
    for (auto* radish : engine::FindObjectsOfType<RadishManager>())
        if (radish->IsAssembled()) return radish->Stage();
    return GameDataManager::GameData().stage;
}

void RadishManager::Assemble(int stage, const StageDataList& stageDataList,
                             const StageBlockDataList& stageBlockDataRows) {
    CheckSettings();
    std::string where = "RadishManager on '" + gameObject()->Path() + "': ";

    // Block picks draw from this generator first and body sprites after them, so an added or moved
    // draw changes what is drawn later in the stage.
    random = StageRandom(stage);
    std::shared_ptr<StageData> stageData = GetStageData(stage, stageDataList);
    stage_ = stage;
    stageDataId_ = stageData->id;
    if (stageData->stageBlockIds.empty() && stageData->blockCount <= 0) {
        // The sheet tool refuses this row; without a block the radish would have no top to reach.
        engine::Log::Error(
            "stage " + std::to_string(stage) + ": StageData row " + std::to_string(stageData->id) +
            " has neither stageBlockIds nor a positive blockCount; it is built with one block");
        auto oneBlock = std::make_shared<StageData>(*stageData);
        oneBlock->blockCount = 1;
        stageData = oneBlock;
    }
    int blocks = stageData->blockCount > 0 ? stageData->blockCount
                                           : static_cast<int>(stageData->StageBlockIdList().size());
    // One bare body at the bottom and one at the top frame the blocks: 5 blocks give bodies 0 to
    // 6, with blocks on 1 to 5.
    radishCount = blocks + 2;
    stageBlockDataList = GetStageBlockList(stage, *stageData, stageBlockDataRows, random);

    for (int i = 0; i < radishCount; ++i) {
        // The block of body i (i >= 1) is entry i - 1 of the list, when the list reaches that far.
        const StageBlockData* block = i >= 1 && static_cast<int>(stageBlockDataList.size()) >= i
                                          ? stageBlockDataList[static_cast<size_t>(i - 1)].get()
                                          : nullptr;
        engine::GameObject* bodyObject = engine::Instantiate(radishBodyTemplate, radishBodies.get());
        auto* body = bodyObject->GetComponent<RadishBody>();
        if (!body)
            throw std::runtime_error(where + "the body template '" +
                                     engine::Resources::PathOf(radishBodyTemplate.get()) +
                                     "' has no RadishBody at its root");
        engine::Vector3 local = bodyObject->transform()->localPosition();
        local.y = radishBodyHeight * static_cast<float>(i);
        bodyObject->transform()->SetLocalPosition(local);

        // The edge has to be registered before the block is set, because fitting the block queries
        // it.
        std::vector<engine::Vector2> edge = InitializeRadishBody(*body, block && block->isOnlyStraight);
        AddBody(bodyObject->transform(), std::move(edge));

        if (block) {
            auto blockTemplate = block->GetTemplate();
            if (!blockTemplate)
                throw std::runtime_error("stage block " + std::to_string(block->id) +
                                         ": no template 'StageBlocks/" + block->templateName + "'");
            SetStageBlock(*body, blockTemplate);
        }
    }
}

// Takes the last row whose stage is not above the wanted one, which needs rows in ascending stage
// order. With rows for 1, 5 and 10, stage 7 gets the row for 5; a stage below the first row
// throws.
std::shared_ptr<StageData> RadishManager::GetStageData(int stage, const StageDataList& stageDataList) {
    std::shared_ptr<StageData> found;
    for (auto& row : stageDataList) {
        if (row->stage > stage) break;
        found = row;
    }
    if (!found) throw std::runtime_error("StageData: no row applies to stage " + std::to_string(stage));
    return found;
}

// Listed ids give a fixed stage and use no random numbers; otherwise blockCount places are drawn
// from bottom to top.
RadishManager::StageBlockDataList RadishManager::GetStageBlockList(int stage, const StageData& stageData,
                                                                   const StageBlockDataList& rows,
                                                                   StageRandom& random) {
    StageBlockDataList list;
    if (!stageData.stageBlockIds.empty()) {
        for (int id : stageData.StageBlockIdList()) {
            auto it = std::find_if(rows.begin(), rows.end(), [id](auto& row) { return row->id == id; });
            if (it == rows.end()) {
                // The sheet tool refuses this; a sheet changed after the build leaves the place bare.
                engine::Log::Error("stage " + std::to_string(stage) + ": StageData row " +
                                   std::to_string(stageData.id) + " names no stage block with id " +
                                   std::to_string(id) + "; its body is left without a block");
                continue;
            }
            list.push_back(*it);
        }
        return list;
    }

    StageBlockDataList candidates = StageBlockRules::Candidates(stage, rows);
    int n = stageData.blockCount;
    for (int i = 0; i < n; ++i) {
        int room = n - i;  // blocks' worth of room from this place to the top
        // One number is drawn per place and reused by the fallbacks in PickFollowing, so a
        // fallback does not shift the draws that follow.
        float r = random.NextFloat();
        std::shared_ptr<StageBlockData> pick =
            PickFollowing(stage, candidates, list.empty() ? nullptr : list.back().get(), i, n, r);
        if (!pick) {
            engine::Log::Error("stage " + std::to_string(stage) + ": no candidate block fits block " +
                               std::to_string(i + 1) + " of " + std::to_string(n) + " (room " +
                               std::to_string(room) + "); the bodies above are left without blocks");
            break;
        }
        list.push_back(std::move(pick));
    }
    return list;
}

// Loosens the rules step by step: the weighted pool after the previous block, the pool as if there
// were none, a weighted pick of whatever fits the room, and last an even pick of those. Null comes
// back only when nothing fits.
std::shared_ptr<StageBlockData> RadishManager::PickFollowing(int stage, const StageBlockDataList& candidates,
                                                             const StageBlockData* previous, int place,
                                                             int count, float r) {
    const int room = count - place;
    std::string problem;
    try {
        if (auto pick = ChooseByRatio(StageBlockRules::Pool(candidates, previous, room), r)) return pick;
        problem = "no candidate with a positive ratio fits";
    } catch (const SheetError& e) {
        problem = e.what();
    }
    // The sheet tool proves every pick of the shipped sheets draws; a sheet changed after the
    // build must still give a stage that plays.
    engine::Log::Error("stage " + std::to_string(stage) + ": block " + std::to_string(place + 1) + " of " +
                       std::to_string(count) + ", " + StageBlockRules::PlaceText(previous) + ": " + problem +
                       "; taking another candidate that fits");
    if (auto pick = ChooseByRatio(StageBlockRules::Pool(candidates, nullptr, room), r)) return pick;
    StageBlockDataList fitting = StageBlockRules::Fitting(candidates, room);
    if (auto pick = ChooseByRatio(fitting, r)) return pick;
    if (fitting.empty()) return nullptr;
    // An even pick: r = 0.7 with 3 entries gives 2.1 and so index 2. The cap covers a product that
    // rounds up to the size.
    return fitting[std::min(fitting.size() - 1, static_cast<size_t>(r * static_cast<float>(fitting.size())))];
}

// Each row with a positive ratio owns a stretch of the total as long as that ratio. Ratios 1 and 3
// with r = 0.5 give a threshold of 2, past the first sum of 1 and below the second of 4, so the
// second row is taken. r must lie from 0 to below 1.
std::shared_ptr<StageBlockData> RadishManager::ChooseByRatio(const StageBlockDataList& pool, float r) {
    float total = StageBlockRules::Weight(pool);
    if (total <= 0) return nullptr;
    float threshold = total * r;
    float sum = 0;
    for (auto& row : pool) {
        if (row->ratio <= 0) continue;
        sum += row->ratio;
        if (threshold < sum) return row;
    }
    return nullptr;  // not reached: with r below 1, total x r stays below the total
}

// Depends on being called once per body from the ground up, since counter and radishState carry
// over from the body below.
std::vector<engine::Vector2> RadishManager::InitializeRadishBody(RadishBody& radishBody,
                                                                 bool isOnlyStraight) {
    int c = counter;
    int m = radishCount - 2;
    // Height as a share of the blocks: 0 at the ground, 1 at the highest block and above 1 at the
    // top body.
    float ratio = static_cast<float>(c) / static_cast<float>(m);
    // With 5 blocks, bodies 0 to 6 become Begin, White, White, ChangeGreen, Green, Green,
    // ChangeEnd. With 1 block White is skipped: the ratio at body 1 is already 1, so it goes
    // Begin, ChangeGreen, ChangeEnd.
    switch (radishState) {
        case RadishState::Begin:
            if (c >= 1) radishState = ratio < 0.5f ? RadishState::White : RadishState::ChangeGreen;
            break;
        case RadishState::White:
            if (ratio > 0.5f) radishState = RadishState::ChangeGreen;
            break;
        case RadishState::ChangeGreen:
            radishState = c > m ? RadishState::ChangeEnd : RadishState::Green;
            break;
        case RadishState::Green:
            if (c > m) radishState = RadishState::ChangeEnd;
            break;
        default:
            break;
    }

    // The enum value is the index, so the sprite array must keep the order of RadishState.
    size_t family = static_cast<size_t>(radishState);
    if (family >= radishSpriteDataArray.size() || radishSpriteDataArray[family].radishSpriteArray.empty())
        throw std::runtime_error("RadishManager: radishSpriteDataArray has no sprites for " +
                                 StateName(radishState));
    const auto& sprites = radishSpriteDataArray[family].radishSpriteArray;
    // A block that needs a straight body takes sprite 0, which therefore has to be the straight
    // one in its family, and no random number is used.
    int index = isOnlyStraight ? 0 : random.NextInt(static_cast<int>(sprites.size()));
    const std::shared_ptr<engine::Sprite>& sprite = sprites[static_cast<size_t>(index)];
    if (!sprite)
        throw std::runtime_error("RadishManager: sprite " + std::to_string(index) + " of " +
                                 StateName(radishState) + " is not set");
    radishBody.ChangeSprite(sprite);
    if (sprite->texture())
        sprite->texture()->DecodeAhead();  // bodies are set from the ground up, the order they show
    bodySpriteList.emplace_back(radishState, index);

    std::vector<engine::Vector2> vertices;
    for (auto& outline : sprite->outlines()) vertices.insert(vertices.end(), outline.begin(), outline.end());
    std::vector<engine::Vector2> edge = VerticesToPoints(vertices);
    if (edge.empty())
        throw std::runtime_error("radish sprite '" + engine::Resources::PathOf(sprite.get()) +
                                 "' has no outline vertex left of x = -1 between heights -10 and 10");

    // The outline runs bottom up here, so the glide path takes points until the first one at x =
    // -2.6 or further right, and stops even if a higher point lies further left.
    if (radishState == RadishState::ChangeEnd && radishCount == c + 1) {
        for (auto& p : edge) {
            if (p.x >= kLastLerpTurnX) break;
            lastLerpPointList.emplace_back(p.x, p.y, 0.0f);
        }
        engine::Transform* top = radishBody.transform();
        lastLerpTransform = top;
        goalLine->gameObject()->SetActive(true);
        // Half a spacing below the top body's origin is midway to the body beneath: with a height
        // of 20 and the top at 120, the line sits at 110.
        goalLine->SetPosition(top->position() - engine::Vector3{0, radishBodyHeight * 0.5f, 0});
    }
    ++counter;
    return edge;
}

void RadishManager::SetStageBlock(RadishBody& radishBody,
                                  const std::shared_ptr<engine::Prefab>& stageBlockTemplate) {
    if (radishState == RadishState::ChangeEnd) return;
    if (!stageBlockTemplate) throw std::invalid_argument("RadishManager::SetStageBlock: no block template");
    engine::Transform* body = radishBody.transform();
    engine::GameObject* block = engine::Instantiate(stageBlockTemplate, body);
    engine::Vector3 p = block->transform()->position();
    // The height is aligned before the fitting below, because the edge is looked up by world
    // height; x and z stay as the template set them.
    block->transform()->SetPosition({p.x, body->position().y, p.z});

    // Inactive parts too: a part a gimmick shows later must already sit on the edge.
    FindAdsorptionPositionAndAngleFunc query = EdgeQuery();
    // Fitters go first so gimmicks and coins start from fitted positions; MoveCoin, for one,
    // stores its x as the base of its swing.
    for (auto* fitter : block->GetComponentsInChildren<RadishBodyEdgeFitter>(true)) fitter->Fit(query);
    for (auto* gimmick : block->GetComponentsInChildren<GimmickParent>(true)) gimmick->Initialize(query);
    for (auto* coin : block->GetComponentsInChildren<Coin>(true)) coin->Initialize();
}

// A positive distance moves things down. totalScroll counts the radish's own distance; with a
// magnification of 0.5, a scroll of 2 lowers that layer by 1.
void RadishManager::Scroll(float distance) {
    totalScroll += distance;
    auto moveDown = [](const engine::Ref<engine::Transform>& layer, float d) {
        if (auto* t = layer.get()) t->SetPosition(t->position() - engine::Vector3{0, d, 0});
    };
    moveDown(radishBodies, distance);
    for (auto& layer : farGroundArray) moveDown(layer, distance * farGroundMoveMagnification);
    for (auto& layer : cloudArray) moveDown(layer, distance * cloudMoveMagnification);
    KeepPhysicsNearClimber();
}

// Switches body colliders off and on as bodies cross PhysicsReach, measured from world height 0.
// Colliders are touched only at a crossing, and farBodies_ shares its indexes with edgeList.
void RadishManager::KeepPhysicsNearClimber() {
    farBodies_.resize(edgeList.size());
    for (size_t i = 0; i < edgeList.size(); ++i) {
        engine::Transform* body = edgeList[i].first.get();
        FarBody& state = farBodies_[i];
        if (!body) continue;
        const bool far = std::fabs(body->position().y) > PhysicsReach();
        if (far == state.far) continue;
        state.far = far;
        if (far) {
            // Colliders with a rigidbody are left alone, and those already disabled are not
            // recorded, so coming back near does not enable something that was off for another
            // reason.
            for (auto* collider : body->gameObject()->GetComponentsInChildren<engine::Collider2D>())
                if (collider->enabled() && !collider->attachedRigidbody()) {
                    collider->SetEnabled(false);
                    state.switchedOff.emplace_back(collider);
                }
        } else {
            for (auto& ref : state.switchedOff)
                if (auto* collider = ref.get()) collider->SetEnabled(true);
            state.switchedOff.clear();
        }
    }
}

// Picks the highest vertex below the last pick until none is left: (-3, 5), (-2, 5) and (-4, 1)
// give heights 5 and 1, with (-3, 5) kept for the shared height. The result runs bottom to top,
// and is empty when no vertex qualifies.
std::vector<engine::Vector2> RadishManager::VerticesToPoints(const std::vector<engine::Vector2>& vertices) {
    std::vector<engine::Vector2> left;
    for (auto& v : vertices)
        if (v.x < kLeftSideX) left.push_back(v);

    // From the top down, the first-listed vertex of each distinct height.
    std::vector<engine::Vector2> points;
    float bound = kOutlineHeightLimit;
    for (size_t round = 0; round < left.size(); ++round) {
        const engine::Vector2* best = nullptr;
        for (auto& v : left)
            if (v.y < bound && v.y > -kOutlineHeightLimit && (!best || v.y > best->y)) best = &v;
        if (!best) break;
        points.push_back(*best);
        bound = best->y;
    }
    Smoothing(points);
    std::reverse(points.begin(), points.end());
    return points;
}

std::vector<engine::Vector2>& RadishManager::Smoothing(std::vector<engine::Vector2>& vectors) {
    if (vectors.size() < 3) return vectors;
    // Neighbours are read from a copy, so a point already moved does not pull on the next.
    const std::vector<engine::Vector2> before = vectors;
    for (size_t i = 1; i + 1 < before.size(); ++i) {
        engine::Vector2 prev = before[i - 1], cur = before[i], next = before[i + 1];
        float span = prev.y - next.y;
        if (span == 0) continue;
        // The neighbours' line at this height: with (-2, 4), (-4, 2) and (-2, 0) it is at -2, so
        // the middle x becomes -3, halfway there. Heights and both end points stay.
        float onLine = ((cur.y - next.y) * prev.x + (prev.y - cur.y) * next.x) / span;
        vectors[i].x = (cur.x + onLine) / 2;
    }
    return vectors;
}

// Degrees counter-clockwise from straight up: (-1, 1) gives 45 and (1, 1) gives -45. A zero
// direction, as from a single point, gives 0.
float RadishManager::EdgeAngle(engine::Vector2 direction) {
    engine::Vector2 n = direction.Normalized();
    if (n.x == 0 && n.y == 0) return 0;
    return std::atan2(-n.x, n.y) * kRad2Deg;
}

// Rebuilds the cached world positions when the transform clock has moved or the list's size
// differs, so a query after a scroll sees the new places. A missing body still gets an entry,
// which keeps the indexes equal to edgeList's.
const std::vector<engine::Vector3>& RadishManager::EdgeOrigins() const {
    uint64_t clock = engine::Transform::ChangeClock();
    if (edgeOrigins_.size() != edgeList.size() || edgeOriginsAt_ != clock) {
        edgeOrigins_.clear();
        for (auto& entry : edgeList)
            edgeOrigins_.push_back(entry.first ? entry.first->position() : engine::Vector3{});
        edgeOriginsAt_ = clock;
    }
    return edgeOrigins_;
}

// Picks the body whose origin is nearest in height, then interpolates between its edge points just
// above and below. With points (-2, 4) and (-3, 2), height 3 gives t = 0.5, x = -2.5 and an angle
// of about -26.6. Two bodies equally near resolve to the earlier one.
AdsorptionResult RadishManager::FindAdsorptionPositionAndAngle(float positionY) const {
    const std::vector<engine::Vector3>& origins = EdgeOrigins();
    size_t nearest = edgeList.size();
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < edgeList.size(); ++i) {
        if (!edgeList[i].first || edgeList[i].second.empty()) continue;
        float d = std::fabs(positionY - origins[i].y);
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = i;
        }
    }
    if (nearest == edgeList.size())
        throw std::logic_error("RadishManager: the edge query needs a built radish");

    engine::Vector2 origin = origins[nearest];
    std::optional<engine::Vector2> upper, lower;
    for (auto& p : edgeList[nearest].second) {
        engine::Vector2 w = origin + p;
        if (w.y >= positionY && (!upper || w.y < upper->y)) upper = w;
        if (w.y < positionY && (!lower || w.y > lower->y)) lower = w;
    }
    // Above or below the outline both points become the same one, so x stays at the end point and
    // the angle is 0.
    engine::Vector2 upperWorld = upper ? *upper : *lower;
    engine::Vector2 lowerWorld = lower ? *lower : *upper;

    float span = lowerWorld.y - upperWorld.y;
    float t = span == 0 ? 0.0f : engine::Mathf::Clamp01((positionY - upperWorld.y) / span);
    AdsorptionResult result;
    result.x = engine::Mathf::LerpUnclamped(upperWorld.x, lowerWorld.x, t);
    result.angle = EdgeAngle(upperWorld - lowerWorld);
    return result;
}

// Solid gimmicks override the radish edge: the first non-trigger hit in the returned order gives
// position and angle, turned into the edge's signed range (350 becomes -10). Without such a hit
// the edge answers.
AdsorptionResult RadishManager::FindGirlAdsorptionPositionAndAngle(float positionY) const {
    int mask = engine::Layers::GetMask({"Gimmicks"});
    for (auto& hit : engine::Physics2D::RaycastAll({kGirlRayStartX, positionY}, {1, 0},
                                                   engine::Physics2D::Infinity, mask)) {
        engine::Collider2D* collider = hit.collider.get();
        if (!collider || collider->isTrigger) continue;
        float angle = collider->transform()->eulerAngles().z;
        if (angle > 180) angle -= 360;
        return {hit.point.x, angle};
    }
    return FindAdsorptionPositionAndAngle(positionY);
}

// Gimmicks may keep this function beyond the build, so it holds a Ref and returns a default result
// once the manager is gone.
FindAdsorptionPositionAndAngleFunc RadishManager::EdgeQuery() {
    engine::Ref<RadishManager> self(this);
    return [self](float positionY) {
        const RadishManager* manager = self.get();
        return manager ? manager->FindAdsorptionPositionAndAngle(positionY) : AdsorptionResult{};
    };
}

// Clears the band around the climber, ends included: with her at 0 and a range of 5, deadly parts
// from -5 to 5 are deactivated. Gimmicks decide for themselves and are destroyed if they agree.
void RadishManager::Continue(float girlPositionY, float destroyRange) {
    float low = girlPositionY - destroyRange;
    float high = girlPositionY + destroyRange;
    for (auto& entry : edgeList) {
        engine::Transform* body = entry.first.get();
        if (!body) continue;
        for (auto* fail : body->gameObject()->GetComponentsInChildren<FailCollider>()) {
            float y = fail->transform()->position().y;
            if (y >= low && y <= high) fail->gameObject()->SetActive(false);
        }
        for (auto* gimmick : body->gameObject()->GetComponentsInChildren<GimmickParent>())
            if (gimmick->CheckContinueDestroyable(girlPositionY, destroyRange))
                engine::Destroy(gimmick->gameObject());
    }
}

float RadishManager::GetLastLerpLength() const {
    float length = 0;
    for (size_t i = 0; i + 1 < lastLerpPointList.size(); ++i)
        length += engine::Vector3::Distance(lastLerpPointList[i], lastLerpPointList[i + 1]);
    return length;
}

// Walks the path by length: segments of 3 and 1 with t = 0.9 give 3.6, which leaves 0.6 into the
// second. Points are local to the top body, so its present position is added at the end.
RadishManager::LerpPose RadishManager::LastLerp(float t) const {
    float d = GetLastLerpLength() * t;
    LerpPose pose;
    for (size_t i = 0; i + 1 < lastLerpPointList.size(); ++i) {
        engine::Vector3 from = lastLerpPointList[i];
        engine::Vector3 segment = lastLerpPointList[i + 1] - from;
        float length = segment.Magnitude();
        if (d < length) {
            engine::Vector3 direction = segment.Normalized();
            pose.position = from + direction * d;
            // Rounding can push the dot product just past 1, where acos would give NaN.
            float cosine = std::clamp(engine::Vector3::Dot({0, 1, 0}, direction), -1.0f, 1.0f);
            // acos carries no left or right, so the minus assumes a path leaning right: (1, 1)
            // gives -45.
            pose.angle = -std::acos(cosine) * kRad2Deg;
            break;
        }
        d -= length;
    }
    if (auto* top = lastLerpTransform.get()) pose.position += top->position();
    return pose;
}

nlohmann::json RadishManager::Describe() const {
    nlohmann::json bodies = nlohmann::json::array();
    for (auto& [state, sprite] : bodySpriteList)
        bodies.push_back({{"family", StateName(state)}, {"sprite", sprite}});
    nlohmann::json blockIds = nlohmann::json::array();
    for (auto& block : stageBlockDataList) blockIds.push_back(block->id);
    return {
        {"stage", stage_},      {"stageDataId", stageDataId_},    {"bodies", bodies},
        {"blockIds", blockIds}, {"radishHeight", RadishHeight()}, {"goalGlideLength", GetLastLerpLength()}};
}
