// One physics step (transform sync, Box2D step, write-back, trigger contacts and their
// callbacks) with 200 static trigger zones and one kinematic body climbing through them.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Physics2DSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace engine;

// Adds up enter, stay and exit callbacks alike. Zones and climber each carry one, but only the
// climber's is reported.
class Counter : public Component {
public:
    long long events = 0;
    void OnTriggerEnter2D(Collider2D*) override { ++events; }
    void OnTriggerStay2D(Collider2D*) override { ++events; }
    void OnTriggerExit2D(Collider2D*) override { ++events; }
};

// Zone i sits at height i * kPitch, so the zones reach from 0 to 99.5, and kZones * kPitch = 100
// is the height at which the climber is sent back.
constexpr int kZones = 200;
constexpr float kPitch = 0.5f;

struct ZoneScene {
    World world;
    GameObject* climber = nullptr;
    Counter* counter = nullptr;

    // With `depth`, each zone hangs below that many parents (as in stage blocks).
    explicit ZoneScene(int depth) {
        // GameObject::Create is given no world, so this one is made current before the first
        // object is created.
        world.MakeCurrent();
        for (int i = 0; i < kZones; ++i) {
            Transform* parent = nullptr;
            // With depth 0 the loop does not run, parent stays null and the zone has no parent;
            // with depth 3 each zone gets its own chain of three holders.
            for (int d = 0; d < depth; ++d) {
                GameObject* holder = GameObject::Create("Holder");
                if (parent) holder->transform()->SetParent(parent, false);
                parent = holder->transform();
            }
            GameObject* zone = GameObject::Create("Zone");
            if (parent) zone->transform()->SetParent(parent, false);
            // Odd zones stand at x = -1 and even ones at x = 1. Being 2.5 wide, they cover -2.25
            // to 0.25 and -0.25 to 2.25, so the climber going up at x = 0 passes through both
            // columns.
            zone->transform()->SetPosition({(i % 2) ? -1.0f : 1.0f, i * kPitch});
            auto* box = zone->AddComponent<BoxCollider2D>();
            box->size = {2.5f, 0.4f};
            box->isTrigger = true;
            zone->AddComponent<Counter>();
        }
        climber = GameObject::Create("Climber");
        auto* rb = climber->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        // At 5 units a second and 0.02 s a step she rises 0.1 a step, so a climb from -1 to past
        // 100 takes about 1,010 steps.
        rb->SetVelocity({0, 5});
        climber->AddComponent<CircleCollider2D>()->radius = 0.3f;
        counter = climber->AddComponent<Counter>();
    }

    void Step(Physics2DSystem& physics) {
        physics.FixedStep(0.02f);
        // Going back to just below the first zone lets the run last any number of steps without
        // leaving the zones behind.
        if (climber->transform()->position().y > kZones * kPitch) climber->transform()->SetPosition({0, -1});
    }
};

void BM_StepWithTriggerZones(benchmark::State& state) {
    ZoneScene scene(static_cast<int>(state.range(0)));
    auto& physics = scene.world.System<Physics2DSystem>();
    for (auto _ : state) scene.Step(physics);
    // kAvgIterations divides the total by the number of iterations, which gives callbacks per step
    // because each iteration makes one step.
    state.counters["callbacks/step"] =
        benchmark::Counter(static_cast<double>(scene.counter->events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StepWithTriggerZones)->Arg(0)->Arg(3)->ArgName("depth")->Unit(benchmark::kMicrosecond);

void BM_RaycastAllAcrossZones(benchmark::State& state) {
    ZoneScene scene(3);
    float y = 0;
    for (auto _ : state) {
        auto hits = Physics2D::RaycastAll({-10, y}, {1, 0});
        benchmark::DoNotOptimize(hits.data());
        // Moving up by 0.37 against a pitch of 0.5 varies where the ray meets the rows: at 0.37 it
        // crosses the zone spanning 0.3 to 0.7, while at 0.74 it passes between that zone and the
        // next, which begins at 0.8.
        y = y > kZones * kPitch ? 0 : y + 0.37f;
    }
}
BENCHMARK(BM_RaycastAllAcrossZones)->Unit(benchmark::kMicrosecond);

// A frame's queries against a still scene: 100 static colliders (each under three parents, as
// in stage blocks) and one moving box, 10 ray casts. Only the moving box's pose is worked out
// again per frame; the counter is how many poses a frame works out.
void BM_TenQueriesAmongStaticColliders(benchmark::State& state) {
    World world;
    world.MakeCurrent();
    for (int i = 0; i < 100; ++i) {
        Transform* parent = nullptr;
        for (int d = 0; d < 3; ++d) {
            GameObject* holder = GameObject::Create("Holder");
            if (parent) holder->transform()->SetParent(parent, false);
            parent = holder->transform();
        }
        GameObject* part = GameObject::Create("Part");
        part->transform()->SetParent(parent, false);
        part->transform()->SetPosition({(i % 2) ? -1.0f : 1.0f, i * kPitch});
        part->AddComponent<BoxCollider2D>()->size = {1.5f, 0.3f};
    }
    GameObject* mover = GameObject::Create("Mover");
    mover->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    auto& physics = world.System<Physics2DSystem>();
    float y = 0;
    // Read after the scene is built, so that pose syncs made during set-up are left out of the
    // counter.
    uint64_t before = physics.colliderPoseSyncs();
    for (auto _ : state) {
        y = y > 100 * kPitch ? 0 : y + 0.1f;
        mover->transform()->SetPosition({0, y});
        for (int q = 0; q < 10; ++q) {
            // The rays are 0.5 apart, the same as the rows, so all ten meet the rows at the same
            // relative height. Only the first, at the mover's own height, can meet the mover,
            // which reaches 0.25 up and down.
            auto hit = Physics2D::Raycast({-5, y + static_cast<float>(q) * 0.5f}, {1, 0});
            benchmark::DoNotOptimize(hit);
        }
    }
    state.counters["pose_syncs/frame"] = benchmark::Counter(
        static_cast<double>(physics.colliderPoseSyncs() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TenQueriesAmongStaticColliders)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
