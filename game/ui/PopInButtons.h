#pragma once
// Menu buttons that pop in when their screen starts: each grows from half its size a little past
// its own size and settles back (`interval` seconds in all, on the smooth curve), the next one
// `stagger` seconds after it. Starting from half size keeps a button's middle where a quick
// finger finds it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class LocalScaleTo;

class PopInButtons : public engine::Component {
public:
    std::vector<engine::Ref<LocalScaleTo>> buttons;  // in the order they pop in
    float interval = 0.25f;
    float stagger = 0.08f;

    void Start() override;
};
