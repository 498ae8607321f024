#pragma once
// A shadow in four directions (effectDistance mirrored on each axis): an outline.
#include "engine/ui/Shadow.h"

namespace engine {

class Outline : public Shadow {
public:
    std::vector<Vector2> Offsets() const override {
        Vector2 d = effectDistance;
        return {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    }
};

}  // namespace engine
