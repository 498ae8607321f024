#pragma once
// Swaps the scene's images for the current language's art when it is created. The images as
// placed are the Japanese ones, so Japanese changes nothing.
#include <vector>

#include "engine/core/Component.h"
#include "game/lang/ImageLocalizeData.h"

class ImageLocalizer : public engine::Component {
public:
    std::vector<ImageLocalizeData> localizeDataArray;

    void Awake() override;
};
