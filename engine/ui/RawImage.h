#pragma once
// A texture on a rectangle, showing the part uvRect of it (x, y from the bottom-left, in uv
// units); moving uvRect scrolls the picture.
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    void PopulateMesh(UIMesh& mesh) override;
    const Texture* mainTexture() const override { return texture.get(); }
};

}  // namespace engine
