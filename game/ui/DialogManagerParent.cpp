/*
 * Marks the dialog as closing and fires its animator's "Hide" trigger; without an animator, only
 * the flag is set.
 */
#include "game/ui/DialogManagerParent.h"

#include "engine/core/Registry.h"

void DialogManagerParent::Hide() {
    isHiding = true;
    if (engine::Animator* animator = dialogAnimator.get()) animator->SetTrigger("Hide");
}

RADISH_COMPONENT(DialogManagerParent, engine::Component) {
    t.Field("dialogAnimator", &DialogManagerParent::dialogAnimator)
        .Method("Hide", &DialogManagerParent::Hide);
}
