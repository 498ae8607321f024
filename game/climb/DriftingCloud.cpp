/*
 * Advances the cloud's local x by the frame's time and wraps it into its range, leaving y and z
 * alone.
 */
#include "game/climb/DriftingCloud.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

RADISH_COMPONENT(DriftingCloud, engine::Component) {
    t.Field("speed", &DriftingCloud::speed)
        .Field("minX", &DriftingCloud::minX)
        .Field("maxX", &DriftingCloud::maxX);
}

void DriftingCloud::Update() { Drift(engine::Time::deltaTime()); }

void DriftingCloud::Drift(float seconds) {
    const float width = maxX - minX;
    // An empty or reversed range leaves the cloud where it is and keeps a zero divisor out of
    // fmod.
    if (width <= 0) return;
    engine::Vector3 p = transform()->localPosition();
    // fmod keeps the sign of its dividend, hence the added width and second fmod: in the range -6
    // to 6, x = -6.5 gives -0.5, then 11.5, and lands at 5.5.
    p.x = minX + std::fmod(std::fmod(p.x + speed * seconds - minX, width) + width, width);
    transform()->SetLocalPosition(p);
}
