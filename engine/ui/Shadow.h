#pragma once
// Draws its object's graphic once more beneath itself, moved by effectDistance (canvas
// units) in effectColor; with useGraphicAlpha the copy also fades with the graphic.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Shadow : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    bool useGraphicAlpha = true;

    // Where the copies go, drawn in this order before the graphic.
    virtual std::vector<Vector2> Offsets() const { return {effectDistance}; }
    // The colour of a copy of something drawn in `drawn`.
    Color CopyColor(Color drawn) const {
        Color c = effectColor;
        if (useGraphicAlpha) c.a *= drawn.a;
        return c;
    }
    // The enabled shadows and outlines on an object, in component order.
    static std::vector<Shadow*> On(const GameObject& go);
};

}  // namespace engine
