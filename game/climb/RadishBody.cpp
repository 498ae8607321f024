/*
 * Registers the two half renderers and hands one shared sprite to both, so one call cannot leave
 * the halves with different pictures.
 */
#include "game/climb/RadishBody.h"

#include "engine/core/Registry.h"
#include "engine/render/SpriteRenderer.h"

RADISH_COMPONENT(RadishBody, engine::Component) {
    t.Field("leftRenderer", &RadishBody::leftRenderer).Field("rightRenderer", &RadishBody::rightRenderer);
}

void RadishBody::ChangeSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (auto* left = leftRenderer.get()) left->sprite = sprite;
    if (auto* right = rightRenderer.get()) right->sprite = sprite;
}
