/*
 * Compares the radish's total scroll from frame to frame and feeds the difference to a trail that
 * is active only during a fast climb.
 */
#include "game/climb/GirlSpeedTrail.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/climb/Girl.h"
#include "game/climb/RadishManager.h"
#include "util/LimitTrailRenderer.h"

bool GirlSpeedTrail::IsFast() const {
    return girl && girl->IsClimbing() && !girl->IsFailed() && girl->GetGirlState() == GirlState::SpeedUp;
}

void GirlSpeedTrail::Start() {
    if (radishManager) lastScroll_ = radishManager->TotalScroll();
}

void GirlSpeedTrail::LateUpdate() {
    if (!trail) return;
    float scroll = radishManager ? radishManager->TotalScroll() : 0;
    float scrolled = scroll - lastScroll_;
    // Updated in slow frames too, so the first fast frame adds just its own scroll: going from 10
    // to 10.3 adds a shift of -0.3 in y, not the distance covered while the streak was hidden.
    lastScroll_ = scroll;
    engine::GameObject* streak = trail->gameObject();
    bool fast = IsFast();
    if (streak->activeSelf() != fast) streak->SetActive(fast);
    if (fast && scrolled != 0) trail->AddPosition({0, -scrolled, 0});
}

RADISH_COMPONENT(GirlSpeedTrail, engine::Component) {
    t.Field("girl", &GirlSpeedTrail::girl)
        .Field("radishManager", &GirlSpeedTrail::radishManager)
        .Field("trail", &GirlSpeedTrail::trail);
}
