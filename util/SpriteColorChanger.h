#pragma once
// Tints every sprite renderer of its object and the objects below it, at once or as a fade from
// each renderer's own colour.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "util/ActionExtensions.h"
#include "util/RoutineHandle.h"

namespace engine {
class SpriteRenderer;
}

class SpriteColorChanger : public engine::Component {
public:
    RoutineHandle routine;  // the running fade

    // Stops a running fade and sets every renderer's colour.
    void ChangeColor(engine::Color color);
    // Stops a running fade and blends every renderer from its present colour to `color` over
    // `duration` seconds (scaled time), then runs `callback`.
    void ChangeColorFade(engine::Color color, float duration, Action callback = {});

private:
    std::vector<std::pair<engine::Ref<engine::SpriteRenderer>, engine::Color>> fading_;
};
