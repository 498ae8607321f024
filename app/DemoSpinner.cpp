// The small demo scene's one behaviour: it turns its object and says once a second that
// the loop runs. It stands in until the game's own start-up scene exists.
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace app {

class DemoSpinner : public engine::Component {
public:
    float degreesPerSecond = 90;

    void Update() override {
        auto* t = transform();
        t->SetLocalEulerAngles({0, 0, t->localEulerAngles().z + degreesPerSecond * engine::Time::deltaTime()});
        sinceReport_ += engine::Time::deltaTime();
        if (sinceReport_ >= 1.0f) {
            sinceReport_ -= 1.0f;
            engine::Log::Debug("demo: frame " + std::to_string(engine::Time::frameCount()));
        }
    }

private:
    float sinceReport_ = 0;
};

RADISH_COMPONENT(DemoSpinner, engine::Component) { t.Field("degreesPerSecond", &DemoSpinner::degreesPerSecond); }

}  // namespace app
