// The stage picture of --render-stage for stage 200 on the shipped content (about 410x5070
// pixels): the radish built, drawn and read back, without writing the file. Target: well under
// a second.
#include <benchmark/benchmark.h>

#include "game/studio/StagePicture.h"
#include "tests/support/TestWorld.h"

namespace {

void BM_StagePicture200(benchmark::State& state) {
    engine::test::TestWorld w;
    for (auto _ : state) {
        StagePicture picture = DrawStagePicture(w.world, 200);
        benchmark::DoNotOptimize(picture.pixels.bytes.data());
    }
}
BENCHMARK(BM_StagePicture200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
