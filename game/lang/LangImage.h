#pragma once
// A publisher-facing picture: when it starts, the engine::Image on its object shows the sprite
// of LanguageTool's language (indexed by LanguageType; the last one stands in for any language
// past the list) at its own size.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Sprite;
}

class LangImage : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Sprite>> mSpriteLang;

    void Start() override;
};
