#pragma once
// Moves its object after all its siblings when it starts, so that it draws on top of them
// (a piece added to a template that must cover what the template places later).
#include "engine/core/Component.h"

class SiblingIndexLastSetter : public engine::Component {
public:
    void Start() override;
};
