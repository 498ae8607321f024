/*
 * Shrinks the buttons at the start and sets a delayed two-part scale animation going for each,
 * first past its own size and then back to it.
 */
#include "game/ui/PopInButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "util/LocalScaleTo.h"
#include "util/TimedCalls.h"

void PopInButtons::Start() {
    float delay = 0;
    for (const auto& button : buttons) {
        if (!button) continue;
        engine::Transform* t = button->transform();
        // Read before the shrinking, as the size to return to.
        engine::Vector3 size = t->localScale();
        engine::Vector3 small{size.x * 0.5f, size.y * 0.5f, size.z};
        engine::Vector3 past{size.x * 1.12f, size.y * 1.12f, size.z};
        t->SetLocalScale(small);
        engine::Ref<LocalScaleTo> tween = button;
        TimedCalls::CallWaitForSeconds(this, delay, [this, tween, small, past, size] {
            if (!tween) return;
            // With the default interval this takes 0.175 seconds up to 1.12 of the size, then
            // 0.075 back.
            tween->ChangeLocalScale(
                small, past, interval * 0.7f,
                [this, tween, size] {
                    if (tween) tween->ChangeLocalScale(size, interval * 0.3f, EasingType::Smooth);
                },
                EasingType::Smooth);
        });
        // An empty entry is skipped before this and takes no place in the stagger.
        delay += stagger;
    }
}

RADISH_COMPONENT(PopInButtons, engine::Component) {
    t.Field("buttons", &PopInButtons::buttons)
        .Field("interval", &PopInButtons::interval)
        .Field("stagger", &PopInButtons::stagger);
}
