/*
 * Shows one marker's state by swapping its sprite and switching child objects on or off. The
 * current and cleared looks are applied first; a marker that is not cleared then goes on to its
 * number and reward icon.
 */
#include "game/climb/AreaProgressNode.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void AreaProgressNode::Initialize(int stage, bool isCleared, bool isCurrent, bool hasReward) {
    // The manager never passes both flags as true; if a caller did, the cleared sprite would
    // replace the current one.
    if (isCurrent) {
        nodeImage->sprite = currentSprite;
        currentObject->SetActive(true);
    }
    if (isCleared) {
        nodeImage->sprite = clearedSprite;
        checkIcon->SetActive(true);
        text->gameObject()->SetActive(false);
        // A cleared marker stops here, so hasReward plays no part for it.
        return;
    }
    text->SetText(std::to_string(stage));
    rewardIcon->SetActive(hasReward);
}

RADISH_COMPONENT(AreaProgressNode, engine::Component) {
    t.Field("currentSprite", &AreaProgressNode::currentSprite)
        .Field("clearedSprite", &AreaProgressNode::clearedSprite)
        .Field("nodeImage", &AreaProgressNode::nodeImage)
        .Field("text", &AreaProgressNode::text)
        .Field("currentObject", &AreaProgressNode::currentObject)
        .Field("checkIcon", &AreaProgressNode::checkIcon)
        .Field("rewardIcon", &AreaProgressNode::rewardIcon);
}
