#pragma once
// The result screen's gauge towards the next stage-clear avatar: it opens at the share of the
// way done before this stage, then, after half a second, rises over half a second to the share
// done now, with one vibration in each frame in which the whole percent it shows rises. Runs on
// real time.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "util/ActionExtensions.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
struct AvatarData;

class AvatarProgress : public engine::Component {
public:
    float progressTextPositionMagnification = 1;  // how far the percentage rides up with the gauge
    engine::Ref<engine::Text> progressText;       // "40%"
    engine::Ref<engine::Image> gauge;             // filled 0 to 1

    // The way from the stage-clear avatar before (at stage `prev`, 0 for none) to `avatarData`,
    // with `stage` the stage just cleared; `callback` runs when the gauge has risen.
    void Show(int prev, int stage, const AvatarData& avatarData, Action callback);
    void Hide();

private:
    void ShowPercent(int percent);
};
