#pragma once
// A button that owns its caption: `text` reads and writes the caption's text.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class ButtonWithText : public engine::Button {
public:
    engine::Ref<engine::Text> textObject;

    // Empty when there is no caption.
    std::string text() const;
    void SetText(const std::string& value);
};
