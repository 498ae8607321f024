#pragma once
// The root of a stage block template (an obstacle layout one radish body tall). The size guide
// is a design-time outline of the body the block sits on; the block removes it when it is made.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class StageBlock : public engine::Component {
public:
    engine::Ref<engine::GameObject> sizeGuide;

    void Awake() override;
};
