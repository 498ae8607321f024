// Cost of the shared effects per frame: the touch effect (a touch every 20 frames, each making
// a burst of sparkles that removes itself) with a trail behind a climbing object, as frames of
// simulation without drawing; and the outline of a costume-sized figure on a 750x1334 screen of
// our own rasteriser: its passes alone, and whole frames with and without it.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasRenderDevice.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIScreen.h"
#include "util/LimitTrailRenderer.h"
#include "util/OutlineFilter.h"
#include "util/TouchEffectManager.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

Camera* AddCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0, 0, -10});
    auto* camera = go->AddComponent<Camera>();
    camera->orthographicSize = 6.67f;
    return camera;
}

// A world that simulates without drawing, with a camera and an event system.
void MakeSimulationWorld(World& world) {
    world.MakeCurrent();
    UIScreen::SetSize({750, 1334});
    world.System<RenderSystem>().enabled = false;
    AddCamera();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

// The touch effect of the game: ten sparkles of about 0.4 s and their destroyer.
std::shared_ptr<Prefab> SparkleTemplate() {
    auto prefab = std::make_shared<Prefab>();
    prefab->file = "bench";
    prefab->json = Content::ParseJson(R"({"name": "TouchEffect", "components": [
        {"type": "ParticleSystem", "duration": 0.05, "looping": false, "playOnAwake": true,
         "startLifetime": {"mode": "TwoConstants", "constantMin": 0.3, "constantMax": 0.45},
         "startSpeed": 2.5, "rateOverTime": 0, "bursts": [{"time": 0, "count": 10}], "shapeAngle": 360},
        {"type": "ParticleDestroyer"}]})",
                                      "bench");
    return prefab;
}

void TouchEffectAndTrail(benchmark::State& state) {
    World world;
    MakeSimulationWorld(world);
    auto* touch = GameObject::Create("TouchEffectManager")->AddComponent<TouchEffectManager>();
    touch->effectTemplate = SparkleTemplate();
    GameObject* climber = GameObject::Create("Climber");
    climber->SetActive(false);
    auto* trail = climber->AddComponent<LimitTrailRenderer>();
    trail->time = 0.5f;
    trail->length = 2.6f;
    for (int i = 0; i < 2; ++i) trail->lineRendererArray.emplace_back(climber->AddComponent<LineRenderer>());
    climber->SetActive(true);
    long long frame = 0;
    for (auto _ : state) {
        if (frame % 20 == 0) world.QueueInput({InputEvent::Kind::Press, {375, 600}});
        if (frame % 20 == 1) world.QueueInput({InputEvent::Kind::Release, {375, 600}});
        climber->transform()->Translate({0, 3 * kFrame, 0});
        trail->AddPosition({0, -0.01f, 0});
        world.RunFrame(kFrame);
        ++frame;
    }
    state.counters["sparkleBursts"] = static_cast<double>(touch->transform()->childCount());
    state.counters["trailPoints"] = static_cast<double>(trail->localList().size());
}
BENCHMARK(TouchEffectAndTrail);

// The same frames with neither: what the world's own frame costs.
void EmptyFrame(benchmark::State& state) {
    World world;
    MakeSimulationWorld(world);
    for (auto _ : state) world.RunFrame(kFrame);
}
BENCHMARK(EmptyFrame);

// A costume-sized figure (about 90 x 200 pixels of eight parts) on layer 9, and a backdrop.
struct OutlineScene {
    World world;
    std::shared_ptr<RenderDevice> device = CanvasRenderDevice::Create(750, 1334);
    OutlineFilter* filter = nullptr;

    explicit OutlineScene(bool outlined) {
        world.MakeCurrent();
        Screen::SetSize(750, 1334);
        world.System<RenderSystem>().SetDevice(device);
        Camera* camera = AddCamera();
        auto texture = Texture::Solid(8, 8, Color::White());
        auto add = [&](const char* name, Vector3 at, Rect size, int layer) {
            GameObject* go = GameObject::Create(name);
            go->SetLayer(layer);
            go->transform()->SetPosition(at);
            go->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(texture, size, {0.5f, 0.5f});
        };
        add("Backdrop", {0, 0, 1}, {0, 0, 750, 1334}, 0);
        for (int i = 0; i < 8; ++i)
            add("Part", {-3.2f + 0.05f * static_cast<float>(i % 3), -5 + 0.25f * static_cast<float>(i), 0},
                {0, 0, 90, 40}, 9);
        if (outlined) {
            filter = camera->gameObject()->AddComponent<OutlineFilter>();
            filter->color = Color::FromBytes(0xFF, 0xE0, 0x66);
            filter->width = 9;
            filter->cutOut = 1;
            filter->outlineLayer = 1 << 9;
        }
        world.RunFrame(kFrame);
    }
};

void OutlinePasses(benchmark::State& state) {
    OutlineScene scene(true);
    for (auto _ : state) scene.filter->LateUpdate();
}
BENCHMARK(OutlinePasses)->Unit(benchmark::kMillisecond);

void FrameWithOutline(benchmark::State& state) {
    OutlineScene scene(state.range(0) != 0);
    for (auto _ : state) scene.world.RunFrame(kFrame);
}
BENCHMARK(FrameWithOutline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
