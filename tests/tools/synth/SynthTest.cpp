/*
 * Checks the path from recipe text to sound: ParseRecipe turns JSON into voices with timed notes,
 * Render turns those into float samples, and EncodeWav packs the samples as 16-bit WAV bytes. One
 * small chime is reused to check repeatability, peak level and decoding by the engine's clip
 * loader. Other recipes written inline cover loop wrapping, note placement, note names and error
 * messages. Expected values are worked out by hand, at 44100 frames per second where a sample
 * count matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "tools/synth/Recipe.h"
#include "tools/synth/Synth.h"

namespace synth {
namespace {

// The text must start with the opening brace, because the seed test inserts a field at index 1. It
// has no tempo, so its times are seconds, and the comment inside it shows that the parser accepts
// comments.
const char* kChime = R"({
  // two notes, the second with an overtone
  "voices": [{"wave": "sine", "envelope": {"attack": 0.005, "decay": 0.05, "sustain": 0.5, "release": 0.05},
              "partials": [{"ratio": 1}, {"ratio": 2, "gain": 0.3, "decay": 0.05}],
              "notes": [{"at": 0, "note": "C5", "length": 0.05}, {"at": 0.05, "note": "G5", "length": 0.1}]},
             {"wave": "noise", "gain": 0.2, "filter": {"type": "lowpass", "cutoff": 2000},
              "notes": [{"at": 0, "note": "A4", "length": 0.02}]}]})";

// Finds the loudest sample of a 16-bit WAV, starting after its 44-byte header. Each little-endian
// byte pair goes through int16 to regain its sign, then to int so that the absolute value of
// -32768 still fits.
int Peak16(const std::vector<std::uint8_t>& wav) {
    int peak = 0;
    for (size_t i = 44; i + 1 < wav.size(); i += 2)
        peak =
            std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(wav[i] | (wav[i + 1] << 8)))));
    return peak;
}

TEST(Synth, ARecipeRendersTheSameAudibleFilePeakingAtMinus3DbWithSilentEnds) {
    auto first = EncodeWav(Render(ParseRecipe(kChime, "chime.sound.json")));
    auto second = EncodeWav(Render(ParseRecipe(kChime, "chime.sound.json")));
    EXPECT_EQ(first, second) << "the same recipe gives the same bytes";
    // At least the header plus 0.1 s of mono: 4410 samples of two bytes each.
    ASSERT_GT(first.size(), 44u + 2 * 4410);
    // 32767 * 0.7079 rounds to 23197; one step either way is left for the encoder's rounding.
    EXPECT_NEAR(Peak16(first), std::lround(32767 * std::pow(10.0, -3.0 / 20)), 1);

    Rendered r = Render(ParseRecipe(kChime, "chime.sound.json"));
    EXPECT_EQ(r.samples.front(), 0.0f);
    EXPECT_EQ(r.samples.back(), 0.0f);
    // The noise is seeded: another seed gives other samples, the same peak.
    std::string reseeded = std::string(kChime);
    // Index 1 is just after the opening brace, and the trailing comma joins the new field to the
    // ones that follow.
    reseeded.insert(1, "\"seed\": 2,");
    Rendered other = Render(ParseRecipe(reseeded, "chime.sound.json"));
    EXPECT_NE(other.samples, r.samples);
}

TEST(Synth, TheWavLoadsAsAClipWithTheRenderedSamples) {
    Rendered r = Render(ParseRecipe(kChime, "chime.sound.json"));
    auto wav = EncodeWav(r);
    auto clip = engine::AudioClip::DecodeWav(wav.data(), wav.size(), "chime", "chime.wav", 44100);
    // This has to stop the test on a mismatch, since the loop below indexes the clip by the
    // rendered size.
    ASSERT_EQ(clip->samples(), static_cast<int>(r.samples.size()));
    EXPECT_EQ(clip->channels, 1);
    // Every 97th sample is enough of a spot check. The tolerance of 1/16384 is two 16-bit steps,
    // which covers the loss from quantising.
    for (size_t i = 0; i < r.samples.size(); i += 97)
        ASSERT_NEAR(clip->data[i], r.samples[i], 1.0 / 16384) << i;
}

TEST(Synth, ALoopIsExactlyItsLengthAndItsTailsWrapIntoTheStart) {
    // Four notes of one beat fill the 2 s. The last starts at 1.5 s and is released at 2 s, so its
    // 0.5 s release lies wholly past the end and has to be mixed into the start.
    const char* loop = R"({"tempo": 120, "length": 4, "loop": true, "channels": 2,
      "voices": [{"wave": "triangle", "pan": -1, "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.8, "release": 0.5},
                  "pattern": {"steps": "C4 E4 G4 C5", "step": 1}}]})";
    Rendered r = Render(ParseRecipe(loop, "loop.sound.json"));
    ASSERT_EQ(r.channels, 2);
    ASSERT_EQ(r.samples.size(), 2u * 88200) << "4 beats at 120 bpm are 2 s";
    // The first note's attack is only beginning at sample 0, so a level above 0.01 there must come
    // from the wrapped tail.
    EXPECT_GT(std::fabs(r.samples[0]), 0.01f) << "the last note's release sounds at the start";
    float biggestStep = 0;
    // Even indexes are the left channel and odd ones the right, hence the stride of two.
    for (size_t i = 2; i < r.samples.size(); i += 2)
        biggestStep = std::max(biggestStep, std::fabs(r.samples[i] - r.samples[i - 2]));
    EXPECT_LE(std::fabs(r.samples[0] - r.samples[r.samples.size() - 2]), biggestStep)
        << "no jump at the loop point";
    for (size_t i = 1; i < r.samples.size(); i += 2) ASSERT_EQ(r.samples[i], 0.0f) << "panned fully left";
}

TEST(Synth, PatternsAndNotesPlaceTheirNotesInBeatsOrSeconds) {
    // At 120 bpm a step of 0.5 beats lasts 0.25 s and start 1 means 0.5 s. C4 is held one more
    // step by the dash, giving 0.5 s; the dot is a rest; E4 and G4 sound together from step index
    // 3, at 0.5 + 0.75 = 1.25 s. Five steps make 1.25 s, so the repeat begins at 1.75 s.
    Recipe r = ParseRecipe(R"({"tempo": 120, "voices": [
        {"pattern": {"steps": "C4 - . E4+G4 -", "step": 0.5, "start": 1, "repeat": 2}},
        {"notes": [{"at": 2, "note": 1000, "length": 1}]}]})",
                           "p.sound.json");
    struct Expect {
        double at, length, frequency;
    };
    const Expect expected[] = {{0.5, 0.5, 261.63},  {1.25, 0.5, 329.63}, {1.25, 0.5, 392.0},
                               {1.75, 0.5, 261.63}, {2.5, 0.5, 329.63},  {2.5, 0.5, 392.0}};
    ASSERT_EQ(r.voices[0].notes.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_NEAR(r.voices[0].notes[i].at, expected[i].at, 1e-9) << i;
        EXPECT_NEAR(r.voices[0].notes[i].length, expected[i].length, 1e-9) << i;
        EXPECT_NEAR(r.voices[0].notes[i].frequency, expected[i].frequency, 0.01) << i;
    }
    EXPECT_NEAR(r.voices[1].notes[0].at, 1.0, 1e-9) << "beat 2 at 120 bpm";
    // A number in place of a note name is taken as the frequency in hertz.
    EXPECT_NEAR(r.voices[1].notes[0].frequency, 1000, 1e-9);

    Recipe seconds =
        ParseRecipe(R"({"voices": [{"notes": [{"at": 2, "note": "A4", "length": 1}]}]})", "s.sound.json");
    EXPECT_NEAR(seconds.voices[0].notes[0].at, 2.0, 1e-9) << "without a tempo times are seconds";
}

TEST(Synth, NoteNamesFollowEqualTemperamentFromA440) {
    // The octave number belongs to the letter, before the accidental is applied: Cb4 is one
    // semitone below C4 and so equals B3, not B4.
    const std::pair<const char*, double> cases[] = {{"A4", 440},       {"A5", 880},       {"C4", 261.6256},
                                                    {"C#4", 277.1826}, {"Db4", 277.1826}, {"B3", 246.9417},
                                                    {"Cb4", 246.9417}, {"G9", 12543.85}};
    for (auto& [name, hz] : cases) EXPECT_NEAR(NoteFrequency(name), hz, 0.01) << name;
    // Rejected are unknown letters, a missing octave, lower case, trailing characters, negative
    // octaves and the empty name.
    for (const char* bad : {"H4", "C", "C#", "c4", "C4x", "C-1", "", "Cx4"})
        EXPECT_THROW(NoteFrequency(bad), std::invalid_argument) << bad;
}

TEST(Synth, AMalformedRecipeIsAnErrorNamingTheFileAndTheField) {
    // Each message is only a fragment of the full text. Voices and notes are counted from 0 as in
    // JSON paths, but pattern steps from 1, so the second step Q4 is reported as step 2.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"voices": [{"wave": "sawtooth", "notes": [{"note": "A4"}]}]})",
         "voices[0].wave: expected one of sine"},
        {R"({"voices": [{"notes": [{"note": "A4"}, {"note": "H5"}]}]})",
         "voices[0].notes[1].note: expected a note name"},
        {R"({"voices": [{"envelope": {"atack": 0.1}, "notes": [{"note": "A4"}]}]})",
         "voices[0].envelope.atack: unknown field"},
        {R"({"voices": [{"notes": [{"note": "A4", "velocity": 2}]}]})",
         "voices[0].notes[0].velocity: must be between 0 and 1"},
        {R"({"voices": [{"pattern": {"steps": "C4 Q4"}}]})",
         "voices[0].pattern.steps: step 2: unknown note 'Q4'"},
        {R"({"voices": [{"filter": {"type": "lowpass"}, "notes": [{"note": "A4"}]}]})",
         "voices[0].filter.cutoff: a filter needs"},
        {R"({"voices": [{}]})", "voices[0]: a voice needs notes or a pattern"},
        {R"({"loop": true, "voices": [{"notes": [{"note": "A4"}]}]})", "length: a loop needs a length"},
        {R"({"voice": []})", "voices: missing"},
        {R"({"voices": [{"notes": [{"note": "A4"}]}], "tempo": "fast"})", "tempo: expected a number"},
        {R"({"voices": [ )", "not valid JSON"},
    };
    for (auto& [text, message] : cases) {
        try {
            ParseRecipe(text, "Sounds/bad.sound.json");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const RecipeError& e) {
            std::string what = e.what();
            // Searching backwards from position 0 can only match at the very start, so this tests
            // for the file name as a prefix.
            EXPECT_EQ(what.rfind("Sounds/bad.sound.json: ", 0), 0u) << what;
            EXPECT_NE(what.find(message), std::string::npos) << what;
        }
    }
    // Velocity 0 is within the allowed range, so parsing accepts it. Rendering is what fails, as a
    // silent result has no peak to bring to -3 dBFS.
    Recipe silent =
        ParseRecipe(R"({"voices": [{"notes": [{"note": "A4", "velocity": 0}]}]})", "quiet.sound.json");
    EXPECT_THROW(Render(silent, "quiet.sound.json"), RecipeError);
}

}  // namespace
}  // namespace synth
