// sound-synth: renders sound recipes to the WAV files the game loads.
//   sound-synth <recipe.sound.json> <out.wav>
#include <cstdio>
#include <exception>

#include "tools/synth/Recipe.h"
#include "tools/synth/Synth.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: sound-synth <recipe.sound.json> <out.wav>\n", stderr);
        return 2;
    }
    try {
        synth::Recipe recipe = synth::LoadRecipe(argv[1]);
        synth::WriteWav(synth::Render(recipe, argv[1]), argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sound-synth: %s\n", e.what());
        return 1;
    }
    return 0;
}
