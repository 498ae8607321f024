/*
 * On creation, passes the current language on to each entry of localizeDataArray as a sprite
 * index.
 */
#include "game/lang/ImageLocalizer.h"

#include "engine/core/Registry.h"
#include "game/lang/LanguageManager.h"

void ImageLocalizer::Awake() {
    LanguageManager* manager = LanguageManager::Instance();
    if (!manager) return;
    int t = static_cast<int>(manager->CurrentLanguage());
    if (t == static_cast<int>(LanguageDataType::Japan)) return;
    // The arrays hold no Japanese sprite, so language value 1 takes sprite 0.
    for (const auto& data : localizeDataArray) data.Localize(t - 1);
}

RADISH_COMPONENT(ImageLocalizer, engine::Component) {
    t.Field("localizeDataArray", &ImageLocalizer::localizeDataArray);
}
