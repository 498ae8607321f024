#pragma once
// A streak behind the climber while she climbs fast, on a speed-up band: the trail object is
// active only then. While the radish scrolls down past her, the trail's samples scroll with it,
// so the streak stays on the radish where she passed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Girl;
class LimitTrailRenderer;
class RadishManager;

class GirlSpeedTrail : public engine::Component {
public:
    engine::Ref<Girl> girl;
    engine::Ref<RadishManager> radishManager;
    engine::Ref<LimitTrailRenderer> trail;  // an inactive child of the climber

    // Whether she climbs fast now.
    bool IsFast() const;

    void Start() override;
    void LateUpdate() override;

private:
    float lastScroll_ = 0;
};
