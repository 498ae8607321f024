// Mixing cost: 32 voices (mixed pitches, mono and stereo, some looping) into one 1024-frame buffer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace {

// Times one mixer call over 32 voices that share two generated one-second tones, set up once
// before the passes.
std::shared_ptr<engine::AudioClip> Tone(int channels, double hz) {
    std::vector<float> d(static_cast<size_t>(44100 * channels));
    // Counts samples, not frames: the integer division i / channels gives stereo samples 6 and 7
    // the same frame 3, so both channels carry one wave.
    for (size_t i = 0; i < d.size(); ++i)
        d[i] =
            static_cast<float>(0.1 * std::sin(hz * 6.283185307 * static_cast<double>(i / channels) / 44100));
    return engine::AudioClip::Create("tone", channels, 44100, std::move(d));
}

void BM_Mix32Sources(benchmark::State& state) {
    engine::AudioMixer mixer;
    auto mono = Tone(1, 440), stereo = Tone(2, 330);
    for (int i = 0; i < 32; ++i) {
        engine::VoiceSettings s;
        s.pitch = 0.75f + 0.05f * static_cast<float>(i % 10);
        // Without looping, the one-second tones would run out and later passes would have less to
        // mix.
        s.loop = true;
        s.volume = 0.5f;
        s.group = i % 4;
        mixer.Play(mixer.CreateVoice(s), i % 2 ? mono : stereo);
    }
    std::vector<float> out(1024 * engine::AudioMixer::kChannels);
    for (auto _ : state) {
        mixer.Mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_Mix32Sources);

}  // namespace
BENCHMARK_MAIN();
