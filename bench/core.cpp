// Frame cost of the engine core: an empty frame, and 1,000 objects with one trivial component.
#include <benchmark/benchmark.h>

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace {

class Ticker : public engine::Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

void EmptyFrame(benchmark::State& state) {
    engine::World world;
    for (auto _ : state) world.RunFrame(1.0f / 60.0f);
}
BENCHMARK(EmptyFrame);

void ThousandComponents(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 1000; ++i) engine::GameObject::Create("o")->AddComponent<Ticker>();
    world.RunFrame(1.0f / 60.0f);
    for (auto _ : state) world.RunFrame(1.0f / 60.0f);
}
BENCHMARK(ThousandComponents);

}  // namespace

BENCHMARK_MAIN();
