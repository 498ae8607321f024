/*
 * Destroys the size guide, if one is set, when the block awakes.
 */
#include "game/climb/StageBlock.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"

RADISH_COMPONENT(StageBlock, engine::Component) { t.Field("sizeGuide", &StageBlock::sizeGuide); }

void StageBlock::Awake() {
    if (auto* guide = sizeGuide.get()) engine::Destroy(guide);
    sizeGuide.reset();
}
