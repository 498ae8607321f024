#pragma once
// Base of everything a canvas draws: a colour, whether the event system's ray can hit it,
// and a tint that selectables and cross fades drive without touching `color` (the drawn
// colour is color x tint x the canvas groups' alpha).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Canvas;
class RectTransform;
class Texture;
struct UIDrawContext;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    std::shared_ptr<Material> material;  // its colour multiplies the graphic's

    RectTransform* rectTransform() const;
    // The nearest enabled canvas on this object or above it.
    Canvas* canvas() const;
    // Draw order within its canvas in the last layout pass; -1 when it was not drawn.
    int depth() const { return depth_; }

    Color tintColor() const { return tint_; }
    void SetTintColor(Color c);
    // Fades the tint to `target` over `duration` seconds (at once when 0 or inactive).
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // Whether a ray at this screen point may hit the graphic (its rectangle is tested by
    // the caller): canvas groups and masks on the way up may refuse.
    virtual bool Raycast(Vector2 screenPoint);
    // Fills the mesh in the local space of the rect transform; the base fills the rectangle.
    virtual void PopulateMesh(UIMesh& mesh);
    // The texture the mesh samples; null for flat colour.
    virtual const Texture* mainTexture() const { return nullptr; }
    // The colour every vertex is multiplied by: tint, material colour and the groups' alpha.
    Color DrawTint(float groupAlpha) const;
    // Draws in the UI pass; the base draws PopulateMesh's mesh with mainTexture.
    virtual void Draw(UIDrawContext& ctx);
    // Before the frame's cameras draw: gets ready what Draw takes long over (a label measures its
    // text at its size). The base has nothing to get ready.
    virtual void Prepare(UIDrawContext&) {}

    void OnDisable() override;

private:
    friend class UISystem;
    Color tint_ = Color::White();
    RoutineRef fade_;
    int depth_ = -1;
};

}  // namespace engine
