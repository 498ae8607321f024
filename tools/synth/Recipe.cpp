/*
 * Turns the JSON text of a sound recipe into a Recipe of voices and notes, with note times in
 * seconds. ParseRecipe reads the global fields first, because the tempo gives the time unit that
 * is handed down to ReadVoice and ReadPattern. Each nested object gets its own Reader carrying its
 * path, so an error can point at something like voices[0].envelope.attack. A Reader's Done must
 * come after all reads of that object, since a field counts as known only once it has been asked
 * for.
 */
#include "tools/synth/Recipe.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace synth {
namespace {

using Json = nlohmann::json;

using recipe::Reader;

// An absent field gives the fallback. A value that is not text skips the search and ends in the
// same error as an unknown name, which lists the accepted ones. Fail never returns, so no return
// is needed after it.
template <class E>
E Choice(Reader& r, const std::string& key, E fallback, const std::vector<std::pair<const char*, E>>& names) {
    if (!r.Has(key)) return fallback;
    const Json& v = r.Get(key);
    if (v.is_string())
        for (auto& [n, e] : names)
            if (v.get<std::string>() == n) return e;
    std::string list;
    for (auto& [n, e] : names) list += (list.empty() ? "" : ", ") + std::string(n);
    r.Fail("expected one of " + list + ", got " + v.dump(), key);
}

// Callers test Has first where the field may be absent, because Get on a missing key throws the
// JSON library's own error without file or field. The reference points into the parsed document,
// which must outlive it.
const Json& List(Reader& r, const std::string& key) {
    const Json& v = r.Get(key);
    if (!v.is_array()) r.Fail("expected a list, got " + v.dump(), key);
    return v;
}

// A number is taken as Hz if it lies strictly between 0 and 22050; text is taken as a note name,
// so 440 and "A4" give the same pitch. A bad name is swallowed here so that it reaches the shared
// message below.
double Frequency(const Json& v, Reader& r, const std::string& key) {
    if (v.is_number() && v.get<double>() > 0 && v.get<double>() < 22050) return v.get<double>();
    if (v.is_string()) {
        try {
            return NoteFrequency(v.get<std::string>());
        } catch (const std::invalid_argument&) {
        }
    }
    r.Fail("expected a note name such as \"C5\" or a frequency in Hz, got " + v.dump(), key);
}

// Splits the steps at white space and gives each token one step of time: '.' is a rest, '-' holds
// the notes before it, and '+' joins the notes of a chord. At tempo 120 (unit 0.5) with step 0.5,
// a step lasts 0.25 s. "C4 - . E4+G4" then puts C4 at 0 for 0.5 s and both E4 and G4 at 0.75, and
// a repeat starts at 1.0.
void ReadPattern(Reader& r, Voice& voice, double unit) {
    std::string steps = r.Text("steps", "");
    double step = r.Number("step", 1, 1e-6, 1e6) * unit;
    double start = r.Number("start", 0, 0, 1e6) * unit;
    int repeat = static_cast<int>(r.Number("repeat", 1, 1, 10000));
    r.Done();
    std::vector<std::string> tokens;
    std::istringstream in(steps);
    for (std::string t; in >> t;) tokens.push_back(t);
    if (tokens.empty()) r.Fail("a pattern needs at least one step", "steps");
    for (int rep = 0; rep < repeat; ++rep) {
        // Indices rather than pointers, because push_back may move the notes.
        std::vector<size_t> sounding;  // indices into voice.notes that '-' extends
        for (size_t i = 0; i < tokens.size(); ++i) {
            const std::string& t = tokens[i];
            double at = start + (static_cast<double>(rep) * static_cast<double>(tokens.size()) +
                                 static_cast<double>(i)) *
                                    step;
            if (t == ".") {
                sounding.clear();
            } else if (t == "-") {
                // Testing the first pass is enough, as each pass has the same tokens. A '-' after
                // a rest finds nothing to extend and just prolongs the silence.
                if (sounding.empty() && rep == 0 && i == 0) r.Fail("'-' needs a note before it", "steps");
                for (size_t n : sounding) voice.notes[n].length += step;
            } else {
                sounding.clear();
                std::istringstream chord(t);
                for (std::string name; std::getline(chord, name, '+');) {
                    Note note;
                    note.at = at;
                    note.length = step;
                    try {
                        note.frequency = NoteFrequency(name);
                    } catch (const std::invalid_argument&) {
                        r.Fail("step " + std::to_string(i + 1) + ": unknown note '" + name + "'", "steps");
                    }
                    sounding.push_back(voice.notes.size());
                    voice.notes.push_back(note);
                }
            }
        }
    }
}

Voice ReadVoice(Reader& r, double unit) {
    Voice v;
    v.wave = Choice<Wave>(r, "wave", Wave::Sine,
                          {{"sine", Wave::Sine},
                           {"triangle", Wave::Triangle},
                           {"square", Wave::Square},
                           {"saw", Wave::Saw},
                           {"noise", Wave::Noise}});
    if (r.Has("partials")) {
        const Json& list = List(r, "partials");
        if (list.empty()) r.Fail("needs at least one partial", "partials");
        // The listed partials replace whatever a new Voice starts with instead of adding to it.
        v.partials.clear();
        for (size_t i = 0; i < list.size(); ++i) {
            Reader p(list[i], r.file(), r.At("partials[" + std::to_string(i) + "]"));
            Partial part;
            part.ratio = p.Number("ratio", 1, 0.01, 64);
            part.gain = p.Number("gain", 1, 0, 10);
            part.decay = p.Number("decay", 0, 0, 60);
            p.Done();
            v.partials.push_back(part);
        }
    }
    if (r.Has("envelope")) {
        Reader e(r.Get("envelope"), r.file(), r.At("envelope"));
        // The fallbacks are the Voice's own values, so an envelope may give just the fields it
        // changes.
        v.envelope.attack = e.Number("attack", v.envelope.attack, 0, 60);
        v.envelope.decay = e.Number("decay", v.envelope.decay, 0, 60);
        v.envelope.sustain = e.Number("sustain", v.envelope.sustain, 0, 1);
        v.envelope.release = e.Number("release", v.envelope.release, 0, 60);
        e.Done();
    }
    v.slide = r.Number("slide", 0, -96, 96);
    if (r.Has("filter")) {
        Reader f(r.Get("filter"), r.file(), r.At("filter"));
        v.filter = Choice<FilterType>(f, "type", FilterType::Lowpass,
                                      {{"lowpass", FilterType::Lowpass}, {"highpass", FilterType::Highpass}});
        // Number does not range-check its fallback, so without this test a missing cutoff would
        // slip through as 0, below the allowed 1 Hz.
        if (!f.Has("cutoff")) f.Fail("a filter needs a cutoff in Hz", "cutoff");
        v.cutoff = f.Number("cutoff", 0, 1, 20000);
        f.Done();
    }
    v.gain = r.Number("gain", 1, 0, 10);
    v.pan = r.Number("pan", 0, -1, 1);
    v.detune = r.Number("detune", 0, 0, 100);
    v.unison = static_cast<int>(r.Number("unison", 1, 1, 8));
    if (r.Has("notes")) {
        const Json& list = List(r, "notes");
        for (size_t i = 0; i < list.size(); ++i) {
            Reader n(list[i], r.file(), r.At("notes[" + std::to_string(i) + "]"));
            Note note;
            note.at = n.Number("at", 0, 0, 1e6) * unit;
            if (!n.Has("note")) n.Fail("missing", "note");
            note.frequency = Frequency(n.Get("note"), n, "note");
            // Dividing by the unit cancels the multiplication after it, so the default is 0.1 s at
            // any tempo: at 120 it is 0.2 units of 0.5 s.
            note.length = n.Number("length", 0.1 / unit, 0, 1e6) * unit;
            note.velocity = n.Number("velocity", 1, 0, 1);
            n.Done();
            v.notes.push_back(note);
        }
    }
    // A pattern appends to the notes read above, so a voice may have both.
    if (r.Has("pattern")) {
        Reader p(r.Get("pattern"), r.file(), r.At("pattern"));
        ReadPattern(p, v, unit);
    }
    // Tested on the result, so an empty notes list or a pattern made only of rests fails too.
    if (v.notes.empty()) r.Fail("a voice needs notes or a pattern");
    r.Done();
    return v;
}

}  // namespace

// Reads a capital letter, an optional # or b, and an octave from 0 to 9; anything else throws
// invalid_argument, which the callers here turn into a message with the field.
double NoteFrequency(const std::string& name) {
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument(name);
    int semitone = kSemitone[name[0] - 'A'];
    size_t i = 1;
    // The accidental moves the semitone but not the octave, so Cb4 is -1 + 60 = 59, the same pitch
    // as B3.
    if (name[i] == '#')
        ++semitone, ++i;
    else if (name[i] == 'b')
        --semitone, ++i;
    // "C#" passes the length test above but has no octave left.
    if (i >= name.size()) throw std::invalid_argument(name);
    size_t used = 0;
    int octave = 0;
    try {
        octave = std::stoi(name.substr(i), &used);
    } catch (const std::exception&) {
        throw std::invalid_argument(name);
    }
    // stoi stops at the first character it cannot use, so comparing the used length rejects names
    // such as "C4x".
    if (i + used != name.size() || octave < 0 || octave > 9) throw std::invalid_argument(name);
    // C4 is 5 * 12 + 0 = 60 and A4 is 5 * 12 + 9 = 69, which gives exactly 440 Hz.
    int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Recipe ParseRecipe(const std::string& text, const std::string& file) {
    Json j;
    try {
        // The two flags make the parser throw on errors and skip comments in the file.
        j = Json::parse(text, nullptr, true, true);
    } catch (const Json::parse_error& e) {
        throw RecipeError(file + ": not valid JSON (" + e.what() + ")");
    }
    Reader r(j, file, "");
    Recipe recipe;
    double tempo = r.Number("tempo", 0, 0, 1000);
    // Tempo 120 gives 0.5; with no tempo, or 0, the file's times are already seconds.
    double unit = tempo > 0 ? 60.0 / tempo : 1.0;  // seconds per time unit of the file
    recipe.sampleRate = static_cast<int>(r.Number("sampleRate", 44100, 8000, 192000));
    recipe.channels = static_cast<int>(r.Number("channels", 1, 1, 2));
    recipe.peakDb = r.Number("peakDb", -3, -60, 0);
    recipe.fade = r.Number("fade", 0.004, 0, 1);
    recipe.length = r.Number("length", 0, 0, 1e6) * unit;
    recipe.loop = r.Bool("loop", false);
    recipe.seed = static_cast<unsigned>(r.Number("seed", 1, 0, 4294967295.0));
    if (recipe.loop && recipe.length <= 0) r.Fail("a loop needs a length", "length");
    if (!r.Has("voices")) r.Fail("missing", "voices");
    const Json& voices = List(r, "voices");
    if (voices.empty()) r.Fail("needs at least one voice", "voices");
    for (size_t i = 0; i < voices.size(); ++i) {
        Reader v(voices[i], file, "voices[" + std::to_string(i) + "]");
        recipe.voices.push_back(ReadVoice(v, unit));
    }
    r.Done();
    return recipe;
}

// The path doubles as the file name in the messages of ParseRecipe.
Recipe LoadRecipe(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RecipeError(path + ": cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return ParseRecipe(s.str(), path);
}

}  // namespace synth
