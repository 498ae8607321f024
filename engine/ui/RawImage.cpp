/*
 * Draws the texture as one quad over the whole rectangle, and adds nothing when there is no
 * RectTransform.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Registry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::PopulateMesh(UIMesh& mesh) {
    if (RectTransform* rt = rectTransform()) mesh.AddQuad(rt->rect(), uvRect, color);
}

RADISH_COMPONENT(RawImage, Graphic) {
    t.Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}

}  // namespace engine
