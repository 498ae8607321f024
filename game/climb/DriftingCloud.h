#pragma once
// A cloud that drifts sideways at `speed` world units a second (scaled time; negative drifts to
// the left) and wraps round: its x stays between minX and maxX, leaving at one end and coming
// back at the other. Its range keeps it out of the climber's column (the content says where).
#include "engine/core/Component.h"

class DriftingCloud : public engine::Component {
public:
    float speed = 0.2f;
    float minX = -6;
    float maxX = 6;

    void Update() override;
    // Moves the cloud by `seconds` of drifting.
    void Drift(float seconds);
};
