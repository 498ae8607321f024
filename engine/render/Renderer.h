#pragma once
// Base of every world renderer: drawn by each camera whose culling mask has the object's layer,
// in order of sorting layer (SortingLayers.h), order in layer, then z (farther first), then
// hierarchy order. `enabled` is the component's enabled flag.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"

namespace engine {

class Material;
struct RenderContext;

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    std::shared_ptr<Material> material;

    // Draws into ctx.drawList, whose transform is the camera's world-to-screen transform.
    virtual void Draw(RenderContext& ctx) = 0;
    // World-space box around what is drawn.
    virtual Bounds bounds() const = 0;
    bool isVisible() const { return isActiveAndEnabled(); }

    int sortingLayerRank() const;
    // The material colour (white without a material).
    Color MaterialColor() const;

    void OnEnable() override;
    void OnDisable() override;
};

// The 2D placement of a transform in world space (position, z rotation, scale).
class Transform;
Affine2D LocalToWorld2D(const Transform& t);

}  // namespace engine
