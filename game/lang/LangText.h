#pragma once
// A publisher-facing label: when it starts, the engine::Text on its object shows the text of
// Key (white space around it removed) from LanguageTool.
#include <string>

#include "engine/core/Component.h"

class LangText : public engine::Component {
public:
    std::string Key;

    void Start() override;

protected:
    // Key trimmed, and the text it names on the label; false (logged) when there is no label.
    bool Show(bool richText);
};
