#pragma once
// What stands behind the radish: the sky, the far hills, the far fields and the clouds. The
// stage's BackgroundData row (GameManager picks it) names the pictures of its theme and the
// clouds' tint; a picture the row leaves empty keeps the template's.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/data/Records.h"

namespace engine {
class SpriteRenderer;
}

class StageScenery : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> sky;
    engine::Ref<engine::SpriteRenderer> farHills;
    engine::Ref<engine::SpriteRenderer> farFields;
    std::vector<engine::Ref<engine::SpriteRenderer>> clouds;

    void ShowTheme(const BackgroundData& row);
};
