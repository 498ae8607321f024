/*
 * When it starts, picks the sprite for LanguageTool's language and puts it on the Image of the
 * same object, or logs which of the two is missing.
 */
#include "game/lang/LangImage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/lang/LanguageTool.h"

void LangImage::Start() {
    auto* image = gameObject()->GetComponent<engine::Image>();
    if (!image || mSpriteLang.empty()) {
        engine::Log::Error("LangImage on " + gameObject()->name() + (image ? ": no sprites" : ": no Image"));
        return;
    }
    // With three sprites, language value 5 shows sprite 2. The empty-list test above keeps the
    // upper bound from being -1.
    int index =
        std::min(static_cast<int>(mSpriteLang.size()) - 1, static_cast<int>(LanguageTool::GetLanguageType()));
    image->sprite = mSpriteLang[static_cast<size_t>(index)];
    image->SetNativeSize();
}

RADISH_COMPONENT(LangImage, engine::Component) { t.Field("mSpriteLang", &LangImage::mSpriteLang); }
