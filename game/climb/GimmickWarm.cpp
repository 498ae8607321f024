/*
 * Walks an index back and forth over a row of animators, driven by a loop of a timed wait and an
 * animation event. Start enters the loop through OnEndMove, which shows the current entry and
 * schedules Move; Move plays the exit and steps the index, and the animation's end leads back to
 * OnEndMove. The same step function also predicts when a given entry will be reached.
 */
#include "game/climb/GimmickWarm.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/audio/PlaySEInMainCamera.h"
#include "util/TimedCalls.h"

void GimmickWarm::Start() {
    int count = static_cast<int>(animatorArray.size());
    // The walk needs two positions to turn between.
    if (count < 2 || beginIndex < 0 || beginIndex >= count) {
        engine::Log::Error("GimmickWarm on '" + gameObject()->Path() +
                           "' needs at least two animators and a beginIndex among them (" +
                           std::to_string(count) + " animators, beginIndex " + std::to_string(beginIndex) +
                           "); it stays still");
        return;
    }
    index = beginIndex;
    isUp = isFirstMoveUp;
    OnEndMove();
}

void GimmickWarm::OnEndMove() {
    Trigger("Show");
    // One wait at a time, even if the animation reports the end of a move twice.
    TimedCalls::SafeStopRoutine(this, wait_);
    wait_ = TimedCalls::CallWaitForSeconds(this, interval, [this] { Move(); });
}

void GimmickWarm::Move() {
    // Played on the entry being left, so it has to come before WalkOn changes index; the next Show
    // then goes to the new entry.
    Trigger(isUp ? "Up" : "Down");
    // The worm moves on its own clock, below and above the climber too: heard only on screen.
    PlaySEInMainCamera::PlayWithinView(engine::Camera::main(), transform()->position().y,
                                       "Sounds/SE/se_worm");
    WalkOn(index, isUp, static_cast<int>(animatorArray.size()));
}

// With three entries, index 1 going up becomes 0 and turns down; the next moves give 1 and then 2,
// where it turns up again.
void GimmickWarm::WalkOn(int& index, bool& up, int count) {
    if (up) {
        if (--index <= 0) up = false;
    } else if (++index >= count - 1) {
        up = true;
    }
}

// Steps copies, so the real walk is untouched. With four entries at index 1 going up, hole 2 is
// reached over 0, 1, 2, which returns 3; asking for the current index gives the moves until it
// comes back.
int GimmickWarm::MovesTo(int hole) const {
    int count = static_cast<int>(animatorArray.size());
    if (count < 2) return 0;
    int at = index;
    bool up = isUp;
    for (int moves = 1; moves <= 2 * count; ++moves) {
        WalkOn(at, up, count);
        if (at == hole) return moves;
    }
    return 0;
}

void GimmickWarm::Trigger(const char* name) const {
    if (index < 0 || index >= static_cast<int>(animatorArray.size())) return;
    if (engine::Animator* animator = animatorArray[static_cast<size_t>(index)].get())
        animator->SetTrigger(name);
}

bool GimmickWarm::CheckContinueDestroyable(float girlPositionY, float destroyRange) {
    for (const auto& animator : animatorArray) {
        if (!animator) continue;
        float y = animator->transform()->position().y;
        if (y >= girlPositionY - destroyRange && y <= girlPositionY + destroyRange) return true;
    }
    return false;
}

RADISH_COMPONENT(GimmickWarm, GimmickParent) {
    t.Field("interval", &GimmickWarm::interval)
        .Field("beginIndex", &GimmickWarm::beginIndex)
        .Field("isFirstMoveUp", &GimmickWarm::isFirstMoveUp)
        .Field("animatorArray", &GimmickWarm::animatorArray)
        .Field("index", &GimmickWarm::index)
        .Field("isUp", &GimmickWarm::isUp)
        .Method("OnEndMove", &GimmickWarm::OnEndMove);
}
