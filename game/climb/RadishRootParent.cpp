/*
 * Drives the root's cycle by alternating timers and animation events. Start times the first
 * trigger; from then on each event asks the subclass for a wait and starts the next timer, so the
 * cycle goes on only while the animations raise their events.
 */
#include "game/climb/RadishRootParent.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "game/audio/AnimationEventReceiver.h"
#include "util/TimedCalls.h"

void RadishRootParent::Awake() {
    if (!animator || !animationEventReceiver)
        throw std::logic_error("root " + gameObject()->Path() +
                               " needs its animator and animationEventReceiver");
    engine::Ref<RadishRootParent> self(this);
    // The listener tests its Ref before the call, so an event that finds it empty does nothing.
    animationEventReceiver->onEvent1.AddListener([self] {
        if (self) self->OnOut();
    });
    animationEventReceiver->onEvent2.AddListener([self] {
        if (self) self->OnIn();
    });
    // A left bound of -0.1 gives -0.08; one of -0.01 would give 0.01, which min brings back to 0.
    float offset = engine::Random::Range(std::min(randomPositionLeft + 0.02f, 0.0f), randomPositionRight);
    engine::Vector3 position = transform()->localPosition();
    position.x += offset;
    transform()->SetLocalPosition(position);
}

void RadishRootParent::Start() { SetTriggerAfter(FirstOffsetTime(), "Show"); }

void RadishRootParent::OnOut() { SetTriggerAfter(NextEnableTime(), "Hide"); }

void RadishRootParent::OnIn() { SetTriggerAfter(NextDisableTime(), "Show"); }

// The callback keeps the trigger pointer until the wait ends, so pass string literals, as the
// callers here do.
void RadishRootParent::SetTriggerAfter(float seconds, const char* trigger) {
    routine = TimedCalls::CallWaitForSeconds(this, seconds, [this, trigger] {
        if (animator) animator->SetTrigger(trigger);
    });
}

RADISH_COMPONENT(RadishRootParent, engine::Component) {
    t.Field("randomPositionLeft", &RadishRootParent::randomPositionLeft)
        .Field("randomPositionRight", &RadishRootParent::randomPositionRight)
        .Field("animator", &RadishRootParent::animator)
        .Field("animationEventReceiver", &RadishRootParent::animationEventReceiver);
}
