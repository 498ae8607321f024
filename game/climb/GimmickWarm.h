#pragma once
// The worm: it crawls back and forth along the radish between a row of positions, one
// animator each. It shows at its position, waits `interval` seconds, then plays the move up
// or down out of it; the move's animation calls OnEndMove at its end, which shows the worm at
// the new position and starts the next wait. It turns at either end of the row.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "game/climb/GimmickParent.h"
#include "util/RoutineHandle.h"

class GimmickWarm : public GimmickParent {
public:
    float interval = 0;  // seconds between moves
    int beginIndex = 0;
    bool isFirstMoveUp = false;
    // One per position, top to bottom: a move "Up" goes to the previous entry, "Down" to the next.
    std::vector<engine::Ref<engine::Animator>> animatorArray;
    int index = 0;
    bool isUp = false;

    // The end of a move (the animation event), and the first showing at start.
    void OnEndMove();

    // One move of the walk along `count` positions: up towards the first, down towards the
    // last, turning at either end.
    static void WalkOn(int& index, bool& up, int count);
    // The moves from where it is until it shows at position `hole`; 0 when it is not walking
    // (fewer than two positions) or never gets there.
    int MovesTo(int hole) const;

    // Removed on a continue when any of its positions lies within the cleared band (both ends
    // included).
    bool CheckContinueDestroyable(float girlPositionY, float destroyRange) override;

    void Start() override;

private:
    void Move();
    void Trigger(const char* name) const;
    RoutineHandle wait_;
};
