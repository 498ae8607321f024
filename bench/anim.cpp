// 500 animators, each in a looping state with three curves (a float field, a colour channel
// and the transform), advancing one frame. Target: under 0.3 ms per frame.
#include <benchmark/benchmark.h>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace {

// Times the animation step by itself. One controller built from JSON is shared by 500 animators,
// whose curves write into this component and the object's transform. A whole frame runs once
// before the timed loop, which then calls the animation system directly, so the rest of a world
// frame stays out of the figure.
class Swayer : public engine::Component {
public:
    float lean = 0;
    engine::Color tint;
};
// The names registered here have to match the "field" strings of the clip's curves, "lean" and
// "tint.a".
RADISH_COMPONENT(Swayer, engine::Component) { t.Field("lean", &Swayer::lean).Field("tint", &Swayer::tint); }

std::shared_ptr<engine::AnimatorController> SwayController() {
    using engine::Json;
    auto clip = engine::AnimationClip::FromJson(Json::parse(R"({"length": 1, "loop": true, "curves": [
        {"type": "Swayer", "field": "lean", "keys": [[0, 0], [0.5, 1], [1, 0]]},
        {"type": "Swayer", "field": "tint.a", "interpolation": "smooth", "keys": [[0, 1], [0.5, 0.5], [1, 1]]},
        {"type": "Transform", "field": "localEulerAngles.z", "keys": [[0, -5], [0.5, 5], [1, -5]]}]})"),
                                                "bench", "Sway");
    // Nothing here sets Stop, so the animators stay in Sway with a transition still waiting on its
    // condition.
    auto c = engine::AnimatorController::FromJson(
        Json::parse(R"({"parameters": [{"name": "Stop", "type": "Trigger"}],
        "layers": [{"states": [{"name": "Sway", "transitions": [{"to": "Still", "conditions": [{"parameter": "Stop", "mode": "If"}]}]},
                               {"name": "Still"}]}]})"),
        "bench");
    // The JSON gives its states no clip, so Sway, listed first, gets it by index; Still has none.
    c->layers[0].states[0].clip = clip;
    return c;
}

void BM_FiveHundredAnimatorsOneFrame(benchmark::State& state) {
    engine::World world;
    auto controller = SwayController();
    for (int i = 0; i < 500; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Sway" + std::to_string(i));
        go->AddComponent<Swayer>();
        auto* a = go->AddComponent<engine::Animator>();
        a->controller = controller;
    }
    world.RunFrame(1.0f / 60);  // binds every animator's targets
    auto& system = world.System<engine::AnimationSystem>();
    for (auto _ : state) system.Animate(1.0f / 60, 1.0f / 60);
}
BENCHMARK(BM_FiveHundredAnimatorsOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
