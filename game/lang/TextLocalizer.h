#pragma once
// Puts the current language's interface words into the scene's labels when it is created.
#include <vector>

#include "engine/core/Component.h"
#include "game/lang/TextLocalizeData.h"

class TextLocalizer : public engine::Component {
public:
    std::vector<TextFontLocalizeData> localizeDataArray;

    void Awake() override;
};
