#pragma once
// Renders a recipe to float samples and to the 16-bit WAV the game loads. The output is a
// pure function of the recipe: the same file gives the same bytes on every run.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/synth/Recipe.h"

namespace synth {

struct Rendered {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved; peak at the recipe's peakDb
};

// Throws RecipeError when the recipe renders to silence.
Rendered Render(const Recipe& recipe, const std::string& file = "recipe");
// 16-bit PCM, little endian.
std::vector<std::uint8_t> EncodeWav(const Rendered& sound);
void WriteWav(const Rendered& sound, const std::string& path);

}  // namespace synth
