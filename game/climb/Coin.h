#pragma once
// A coin placed in a stage block. The climber knows a coin by the text "Coin" in the name of
// the object she touches, and removes the object that carries this component.
#include "engine/core/Component.h"

class Coin : public engine::Component {
public:
    // Called when the coin's block is placed on the radish.
    virtual void Initialize() {}
};
