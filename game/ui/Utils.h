#pragma once
// The global entry point of the tip line: Utils::Instance()->ShowTip(text) from any screen.
// The object that holds it survives scene loads, and so does its tip below it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/UITip.h"
#include "util/KeptInstance.h"

class Utils : public engine::Component {
public:
    engine::Ref<UITip> _UITip;

    // The Utils created last in the current world; null before one is created or once it is
    // destroyed.
    static Utils* Instance() { return KeptInstance<Utils>::Current().get(); }

    void Awake() override;

    void ShowTip(const std::string& text);
};
