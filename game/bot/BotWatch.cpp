#include "game/bot/BotWatch.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/climb/FailCollider.h"
#include "game/climb/FlyingObstacle.h"
#include "game/climb/GimmickFarmerArm.h"
#include "game/climb/GimmickFlyingObstacle.h"
#include "game/climb/GimmickSwitch.h"
#include "game/climb/GimmickWarm.h"
#include "game/climb/Girl.h"
#include "game/climb/RadishRootParent.h"
#include "game/climb/RadishRootTutorial.h"

namespace {

using engine::Bounds2D;

bool ShowingOrComing(engine::Animator* animator) {
    if (!animator) return false;
    return animator->GetCurrentAnimatorStateInfo(0).IsName("Show") ||
           animator->GetNextAnimatorStateInfo(0).IsName("Show");
}

// A timed root counts as in only once it rests in "Hidden": its hiding ends with the event that
// starts its time in, so only from then on is that time known.
bool RootOutOrComing(engine::Animator* animator) {
    if (!animator) return false;
    return !animator->GetCurrentAnimatorStateInfo(0).IsName("Hidden") ||
           animator->GetNextAnimatorStateInfo(0).IsName("Show");
}

// Whether the box reaches across her path at its own height: her body's width placed on the edge.
bool AcrossPath(const Bounds2D& part, const Bounds2D& girl, float girlX,
                const FindAdsorptionPositionAndAngleFunc& edge) {
    float pathX = edge ? edge(part.center.y).x : girlX;
    float left = pathX - (girlX - girl.min().x), right = pathX + (girl.max().x - girlX);
    return part.min().x <= right && part.max().x >= left;
}

// The box around every enabled collider on the object.
bool BoundsOf(const engine::GameObject& go, Bounds2D& out) {
    bool any = false;
    for (auto* c : go.GetComponents<engine::Collider2D>()) {
        if (!c->enabled()) continue;
        Bounds2D b = c->bounds();
        if (any) {
            engine::Vector2 lo{std::min(out.min().x, b.min().x), std::min(out.min().y, b.min().y)};
            engine::Vector2 hi{std::max(out.max().x, b.max().x), std::max(out.max().y, b.max().y)};
            b = Bounds2D::FromMinMax(lo, hi);
        }
        out = b;
        any = true;
    }
    return any;
}

// Whether one of her boxes touches the switch's area as the trigger pass sees them: the turned
// shapes, not the upright boxes around them. On a leaning edge those boxes overlap short of the
// area, where clinging pushes nothing and she would wait for good.
bool InSwitchArea(const engine::GameObject& girl, const GimmickSwitch& sw) {
    int mask = engine::Physics2D::GetLayerCollisionMask(girl.layer());
    for (auto* box : girl.GetComponents<engine::BoxCollider2D>()) {
        if (!box->enabled()) continue;
        engine::Transform& t = *box->transform();
        engine::Vector3 scale = t.lossyScale();
        engine::Vector3 centre = t.TransformPoint({box->offset.x, box->offset.y, 0});
        engine::Vector2 size{box->size.x * scale.x, box->size.y * scale.y};
        for (auto* hit :
             engine::Physics2D::OverlapBoxAll({centre.x, centre.y}, size, t.eulerAngles().z, mask))
            if (hit->gameObject() == sw.gameObject()) return true;
    }
    return false;
}

// Whether the object sits within BotWatch::kSight below her feet or above her head.
bool InSight(const engine::GameObject& go, const Bounds2D& girl) {
    float y = go.transform()->position().y;
    return y >= girl.min().y - BotWatch::kSight && y <= girl.max().y + BotWatch::kSight;
}

// A listed component that is there to look at this frame: not gone, enabled, its object active.
template <class T>
T* Watched(const engine::Ref<T>& ref) {
    T* t = ref.get();
    return t && t->isActiveAndEnabled() ? t : nullptr;
}

}  // namespace

void BotWatch::Forget() {
    in_.clear();
    worms_.clear();
    hazards_ = {};
}

void BotWatch::ListHazards() {
    hazards_ = {};
    hazards_.listed = true;
    for (auto* marker : engine::FindObjectsOfType<FailCollider>(true)) {
        engine::GameObject& go = *marker->gameObject();
        if (go.GetComponentInParent<FlyingObstacle>()) continue;  // thrown: found under its launcher
        Part part{marker, go.GetComponentInParent<RadishRootParent>()};
        if (!part.root) part.tutorial = go.GetComponentInParent<RadishRootTutorial>();
        if (!part.root && !part.tutorial) part.worm = go.GetComponentInParent<GimmickWarm>();
        hazards_.parts.push_back(std::move(part));
    }
    for (auto* sw : engine::FindObjectsOfType<GimmickSwitch>(true)) hazards_.switches.emplace_back(sw);
    for (auto* launcher : engine::FindObjectsOfType<GimmickFlyingObstacle>(true))
        hazards_.launchers.emplace_back(launcher);
    for (auto* arm : engine::FindObjectsOfType<GimmickFarmerArm>(true)) hazards_.arms.emplace_back(arm);
}

BotWatch::InMemory& BotWatch::Note(const void* part, bool out, float now) {
    auto [it, fresh] = in_.try_emplace(part);
    InMemory& m = it->second;
    if (out) {
        m.in = false;
        m.everOut = true;
    } else if (!m.in || fresh) {
        m.in = true;
        m.since = now;
    }
    return m;
}

float BotWatch::WormHoleNextOut(GimmickWarm& worm, int hole, float now) {
    WormMemory& m = worms_[&worm];
    if (m.index != worm.index) {
        m.index = worm.index;
        m.movedAt = now;
    }
    if (hole == worm.index) return 0;
    int moves = worm.MovesTo(hole);
    if (moves == 0) return BotBand::kNever;
    // Each move waits `interval` at a hole first; the dives and rises only add to that.
    return std::max(0.0f, m.movedAt + static_cast<float>(moves) * worm.interval - now);
}

BotView BotWatch::Look(const Girl& girl, const FindAdsorptionPositionAndAngleFunc& edge, float climbSpeed,
                       float now) {
    if (!hazards_.listed) ListHazards();
    BotView view;
    engine::GameObject& girlObject = *girl.gameObject();
    if (!BoundsOf(girlObject, view.girl))
        view.girl = {engine::Vector2(girl.transform()->position()), {0.4f, 0.7f}};
    float girlX = girl.transform()->position().x;
    view.climbSpeed = climbSpeed;
    view.frameTime = engine::World::Current().time().deltaTime > 0 ? engine::World::Current().time().deltaTime
                                                                   : view.frameTime;
    view.onSlip = girl.GetGirlState() == GirlState::Slip;

    for (auto& ref : hazards_.switches)
        if (auto* sw = Watched(ref);
            sw && !sw->isPushed && InSight(*sw->gameObject(), view.girl) && InSwitchArea(girlObject, *sw))
            view.onUnpushedSwitch = true;

    for (auto& ref : hazards_.launchers) {
        auto* launcher = ref.get();
        if (!launcher || !launcher->gameObject()->activeInHierarchy()) continue;
        for (auto* marker : launcher->gameObject()->GetComponentsInChildren<FailCollider>()) {
            engine::GameObject& go = *marker->gameObject();
            auto* thrown = marker->enabled() ? go.GetComponentInParent<FlyingObstacle>() : nullptr;
            if (!thrown) continue;
            Bounds2D box;
            auto* body = thrown->rigidbody2D.get();
            if (!body || !BoundsOf(go, box)) continue;  // without a body it cannot fly: it is removed at once
            view.throws.push_back({box.center, body->velocity(),
                                   engine::Physics2D::gravity() * body->gravityScale(),
                                   std::max(box.extents.x, box.extents.y)});
        }
    }

    for (const Part& part : hazards_.parts)
        if (Watched(part.marker)) LookAtPart(view, part, girlX, edge, now);

    for (auto& ref : hazards_.launchers) {
        auto* launcher = Watched(ref);
        if (!launcher) continue;
        float launchIn = launcher->SecondsToNextThrow();
        if (!launcher->spawnPivot || !(launchIn < BotBand::kNever)) continue;
        engine::Vector3 mouth = launcher->spawnPivot->position();
        view.throws.push_back({{mouth.x, mouth.y},
                               launcher->velocity,
                               engine::Physics2D::gravity(),
                               kForeseenThrowRadius,
                               launchIn});
    }

    for (auto& ref : hazards_.arms) {
        auto* arm = Watched(ref);
        if (!arm || (arm->state != ArmState::ToGrab && arm->state != ArmState::Grab)) continue;
        for (auto* c : arm->gameObject()->GetComponentsInChildren<engine::Collider2D>()) {
            if (c == arm->showTrigger.get() || c == arm->toGrabTrigger.get()) continue;
            Bounds2D hand = c->bounds();
            view.bands.push_back({hand.min().y, hand.max().y, true, BotBand::kNever, true});
        }
    }
    return view;
}

void BotWatch::LookAtPart(BotView& view, const Part& part, float girlX,
                          const FindAdsorptionPositionAndAngleFunc& edge, float now) {
    FailCollider* marker = part.marker.get();
    engine::GameObject& go = *marker->gameObject();
    // Out of her sight only the part's own state is followed (for the timings kept across
    // frames): its box and her path beside it are not looked at.
    bool near = InSight(go, view.girl);
    Bounds2D box;
    if (near && !BoundsOf(go, box)) return;
    BotBand band{box.min().y, box.max().y, near && AcrossPath(box, view.girl, girlX, edge), BotBand::kNever};
    if (auto* root = part.root.get()) {
        // Fully in, its box lies inside the radish, which may still reach across her path.
        if (root->animator) band.out = RootOutOrComing(root->animator.get());
        InMemory& m = Note(marker, band.out, now);
        if (!band.out) band.nextOut = std::max(0.0f, m.since + root->ShortestTimeIn(!m.everOut) - now);
    } else if (auto* tutorial = part.tutorial.get()) {
        band.out = band.out || tutorial->isShowed || ShowingOrComing(tutorial->animator.get());
        InMemory& m = Note(marker, band.out, now);
        // Once the lesson is over it stays in until she has gone by.
        if (!band.out && tutorial->state != TutorialState::Hid)
            band.nextOut = std::max(0.0f, m.since + tutorial->disableTime - now);
    } else if (auto* worm = part.worm.get()) {
        for (size_t hole = 0; hole < worm->animatorArray.size(); ++hole) {
            auto* animator = worm->animatorArray[hole].get();
            if (!animator || !go.transform()->IsChildOf(animator->transform())) continue;
            band.out = band.out || ShowingOrComing(animator);
            if (!band.out) band.nextOut = WormHoleNextOut(*worm, static_cast<int>(hole), now);
            break;
        }
    }
    if (near) view.bands.push_back(band);
}
