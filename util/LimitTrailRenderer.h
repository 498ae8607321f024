#pragma once
// A trail of limited age and length behind its object, drawn through line renderers. Every
// frame after all movement it ages its samples, adds the object's world position as the
// newest, drops samples older than `time` (always keeping two), and gives its line renderers
// the newest stretch of the path, at most `length` world units long (newest point first), the
// oldest segment cut where the length runs out. Activation starts a new trail.
#include <deque>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class LineRenderer;
}

class LimitTrailRenderer : public engine::Component {
public:
    float time = 1;     // the oldest sample kept, seconds
    float length = 10;  // the longest trail drawn, world units
    std::vector<engine::Ref<engine::LineRenderer>> lineRendererArray;

    // Adds a sample (age `deltaTime` seconds at `position`) as the newest.
    void InsertPosition(engine::Vector3 position, float deltaTime);
    // Moves every sample by `offset`, to follow a frame of reference that moved under the trail
    // (the radish scrolling down past the climber).
    void AddPosition(engine::Vector3 offset);

    // Samples oldest first: (age in seconds, world position).
    const std::deque<std::pair<float, engine::Vector3>>& worldList() const { return worldList_; }
    // The points drawn, newest first.
    const std::vector<engine::Vector3>& localList() const { return localList_; }

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Trim();
    std::deque<std::pair<float, engine::Vector3>> worldList_;
    std::vector<engine::Vector3> localList_;
};
