#pragma once
// A sound recipe (content/sounds/<Folder>/<name>.sound.json, JSON with comments):
//
//   {"tempo": 110,            // optional: times ("at", "length", "step") are in beats; else seconds
//    "length": 32,            // optional total length; required for a loop
//    "loop": false,           // seamless music: sound past the end wraps round to the start
//    "channels": 1,           // 1 or 2
//    "sampleRate": 44100, "peakDb": -3, "fade": 0.004, "seed": 1,
//    "voices": [{
//      "wave": "sine",        // sine, triangle, square, saw, noise
//      "partials": [{"ratio": 1, "gain": 1, "decay": 0}],  // overtones; decay in s, 0 = none
//      "envelope": {"attack": 0.005, "decay": 0.1, "sustain": 0.5, "release": 0.1},  // seconds
//      "slide": -12,          // semitones the pitch moves over each note's length
//      "filter": {"type": "lowpass", "cutoff": 3000},   // one pole, Hz; or "highpass"
//      "gain": 1, "pan": 0, "detune": 0, "unison": 1,  // detune in cents spreads unison copies
//      "notes": [{"at": 0, "note": "C5", "length": 0.1, "velocity": 1}],  // note: name or Hz
//      "pattern": {"steps": "C5 - E5 . C4+E4+G4", "step": 0.5, "start": 0, "repeat": 1}}]}
//
// In a pattern each token lasts one step: a note or a chord joined with '+', '.' a rest,
// '-' holds the previous token's notes one step longer.
#include <string>
#include <vector>

#include "tools/recipe/RecipeReader.h"

namespace synth {

// A recipe problem; the message names the file and the field.
using RecipeError = recipe::RecipeError;

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class FilterType { None, Lowpass, Highpass };

struct Partial {
    double ratio = 1;
    double gain = 1;
    double decay = 0;  // seconds of exponential decay on top of the envelope; 0 is none
};

struct Envelope {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.05;  // seconds, sustain 0..1
};

struct Note {
    double at = 0;      // seconds
    double length = 0;  // seconds, until release
    double frequency = 0;
    double velocity = 1;
};

struct Voice {
    Wave wave = Wave::Sine;
    std::vector<Partial> partials{Partial{}};
    Envelope envelope;
    double slide = 0;
    FilterType filter = FilterType::None;
    double cutoff = 0;
    double gain = 1, pan = 0, detune = 0;
    int unison = 1;
    std::vector<Note> notes;
};

struct Recipe {
    int sampleRate = 44100;
    int channels = 1;
    double peakDb = -3;
    double fade = 0.004;
    double length = 0;  // seconds; 0 = until the last release ends
    bool loop = false;
    unsigned seed = 1;
    std::vector<Voice> voices;
};

// Parses a recipe; `file` names it in errors.
Recipe ParseRecipe(const std::string& text, const std::string& file);
Recipe LoadRecipe(const std::string& path);
// The frequency of a note name ("A4" = 440, "C#5", "Eb3"); throws std::invalid_argument.
double NoteFrequency(const std::string& name);

}  // namespace synth
