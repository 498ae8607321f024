/*
 * Turns a parsed recipe into sound in one pass per note and then writes it as a WAV. Render sizes
 * one mix buffer in doubles, RenderNote adds each note into it sample by sample from EnvelopeAt
 * and Oscillate, and only the finished mix is faded and scaled to the peak. Notes therefore set
 * their loudness relative to each other, not the final level. EncodeWav and WriteWav work on the
 * Rendered result alone and know nothing of the recipe.
 */
#include "tools/synth/Synth.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace synth {
namespace {

double Frac(double x) { return x - std::floor(x); }

// Phase counts cycles, not radians, and may grow past 1. Sine, triangle and saw are 0 at phase 0
// and rise from there. Noise ignores the phase and advances the caller's state by one step per
// call, so each partial and unison copy draws its own value.
double Oscillate(Wave w, double phase, std::uint32_t& noise) {
    switch (w) {
        case Wave::Sine:
            return std::sin(2 * std::numbers::pi * phase);
        case Wave::Triangle:
            return 1 - 4 * std::fabs(Frac(phase + 0.25) - 0.5);
        case Wave::Square:
            return Frac(phase) < 0.5 ? 1 : -1;
        case Wave::Saw:
            return 2 * Frac(phase + 0.5) - 1;
        case Wave::Noise:
            // xorshift32: the same sequence for the same seed everywhere.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            // The state runs from 1 to 4294967295, which maps to just above -1 up to 1.
            return static_cast<double>(noise) / 2147483647.5 - 1;
    }
    return 0;
}

// Stages of zero length are skipped by the strict comparisons, so nothing divides by zero. The
// release starts from the level reached at `length`: with an attack of 0.1 s, a note of 0.05 s
// fades from 0.5, not from the sustain level, and so has no jump.
double EnvelopeAt(const Envelope& e, double t, double length) {
    auto held = [&](double u) {
        if (u < e.attack) return u / e.attack;
        u -= e.attack;
        if (u < e.decay) return 1 - (1 - e.sustain) * (u / e.decay);
        return e.sustain;
    };
    if (t < length) return held(t);
    double r = t - length;
    return r < e.release ? held(length) * (1 - r / e.release) : 0;
}

// One note of one voice into `out` (channels interleaved), wrapping past the end for loops.
void RenderNote(const Voice& v, const Note& n, const Recipe& r, unsigned noiseSeed, std::vector<double>& out,
                size_t frames) {
    const double sr = r.sampleRate;
    const size_t count = static_cast<size_t>(std::ceil((n.length + v.envelope.release) * sr));
    const size_t start = static_cast<size_t>(std::llround(n.at * sr));
    // Smoothing factor of the one-pole filter: a cutoff of 3000 Hz at 44100 Hz gives about 0.35.
    const double filterA =
        v.filter == FilterType::None ? 0 : 1 - std::exp(-2 * std::numbers::pi * v.cutoff / sr);
    // Equal-power panning: pan -1 is left only, 1 is right only, and 0 gives both sides about
    // 0.707, so the squared gains still add up to 1.
    const double angle = (v.pan + 1) * std::numbers::pi / 4;
    const double gainL = r.channels == 2 ? std::cos(angle) : 1, gainR = std::sin(angle);
    const double level = v.gain * n.velocity / v.unison;
    std::vector<double> phase(static_cast<size_t>(v.unison), 0.0);
    // A xorshift state of 0 would stay 0 for good, hence the substitute.
    std::uint32_t noise = noiseSeed ? noiseSeed : 0x9e3779b9u;
    double low = 0;
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / sr;
        double env = EnvelopeAt(v.envelope, t, n.length);
        // The slide is complete when the note is released and holds its end pitch through the
        // release.
        double bend = n.length > 0 ? v.slide * std::min(t / n.length, 1.0) : 0;
        double x = 0;
        for (int u = 0; u < v.unison; ++u) {
            // Unison copies spread evenly across +-detune cents.
            double cents = v.unison > 1 ? v.detune * (2.0 * u / (v.unison - 1) - 1) : 0;
            // Semitones to a frequency ratio: a bend of -12 halves the frequency, and 100 cents
            // make one semitone.
            double f = n.frequency * std::pow(2.0, (bend + cents / 100) / 12);
            // Summed step by step because the frequency can change with each sample; computing it
            // from t would make the wave jump during a slide. It is not wrapped at 1, since a
            // partial with a ratio such as 1.5 would jump there.
            phase[static_cast<size_t>(u)] += f / sr;
            for (const Partial& p : v.partials) {
                double amp = p.gain * (p.decay > 0 ? std::exp(-t / p.decay) : 1);
                // The eighth-of-a-cycle offset keeps unison copies from starting in step.
                x += amp * Oscillate(v.wave, phase[static_cast<size_t>(u)] * p.ratio + 0.125 * u, noise);
            }
        }
        if (v.filter != FilterType::None) {
            // The highpass is what the lowpass leaves over, so both need `low` updated on every
            // sample. Filtering comes before the envelope, which keeps attack and release times as
            // given.
            low += filterA * (x - low);
            x = v.filter == FilterType::Lowpass ? low : x - low;
        }
        x *= env * level;
        size_t at = start + i;
        // Without a loop all later samples lie past the end too, so the note stops. With one, the
        // modulo also handles tails longer than the whole loop.
        if (at >= frames) {
            if (!r.loop) break;
            at %= frames;
        }
        if (r.channels == 2) {
            out[2 * at] += x * gainL;
            out[2 * at + 1] += x * gainR;
        } else {
            out[at] += x;
        }
    }
}

}  // namespace

Rendered Render(const Recipe& r, const std::string& file) {
    double seconds = r.length;
    if (seconds <= 0) {
        for (auto& v : r.voices)
            for (auto& n : v.notes) seconds = std::max(seconds, n.at + n.length + v.envelope.release);
        seconds += 0.01;  // room for the fade after the last release
    }
    // At least one frame, so the wrap in RenderNote has a divisor above 0.
    size_t frames = std::max<size_t>(1, static_cast<size_t>(std::llround(seconds * r.sampleRate)));
    std::vector<double> mix(frames * static_cast<size_t>(r.channels), 0.0);
    // Each note's noise seed comes from its position: seed 1, voice index 1, note index 2 gives
    // 7919 + 131 + 2 + 1 = 8053. Reordering voices or notes therefore changes the noise.
    for (size_t vi = 0; vi < r.voices.size(); ++vi)
        for (size_t ni = 0; ni < r.voices[vi].notes.size(); ++ni)
            RenderNote(r.voices[vi], r.voices[vi].notes[ni], r,
                       static_cast<unsigned>(r.seed * 7919u + vi * 131u + ni + 1), mix, frames);

    // Loops keep their ends as they are: the wrapped tails already join them without a step.
    if (!r.loop) {
        // Capped at half the sound so that fade-in and fade-out cannot overlap. The default 0.004
        // s at 44100 Hz is 176 frames.
        size_t fade = std::min(frames / 2, static_cast<size_t>(r.fade * r.sampleRate));
        for (size_t i = 0; i < fade; ++i) {
            double g = static_cast<double>(i) / static_cast<double>(fade);
            for (int c = 0; c < r.channels; ++c) {
                mix[i * static_cast<size_t>(r.channels) + static_cast<size_t>(c)] *= g;
                mix[(frames - 1 - i) * static_cast<size_t>(r.channels) + static_cast<size_t>(c)] *= g;
            }
        }
    }
    // Measured after the fades, which may have lowered the loudest sample.
    double peak = 0;
    for (double x : mix) peak = std::max(peak, std::fabs(x));
    if (peak < 1e-9) throw RecipeError(file + ": the recipe renders to silence");
    // Decibels to amplitude: -3 dB is about 0.708, so a mix peaking at 2 is scaled by 0.354. Quiet
    // mixes are raised in the same way.
    double scale = std::pow(10.0, r.peakDb / 20) / peak;
    Rendered out;
    out.sampleRate = r.sampleRate;
    out.channels = r.channels;
    out.samples.resize(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) out.samples[i] = static_cast<float>(mix[i] * scale);
    return out;
}

std::vector<std::uint8_t> EncodeWav(const Rendered& s) {
    std::vector<std::uint8_t> b;
    b.reserve(44 + s.samples.size() * 2);
    // Emits the low byte first whatever the byte order of the host.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
    };
    auto text = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(s.samples.size() * 2);
    const std::uint32_t channels = static_cast<std::uint32_t>(s.channels),
                        rate = static_cast<std::uint32_t>(s.sampleRate);
    text("RIFF");
    // The RIFF size leaves out its own 8-byte chunk header: 44 header bytes minus 8 is 36.
    put(36 + dataBytes, 4);
    text("WAVE");
    text("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(channels, 2);
    put(rate, 4);
    // Bytes per second, then bytes per frame: 88200 and 2 for mono at 44100 Hz.
    put(rate * channels * 2, 4);
    put(channels * 2, 2);
    put(16, 2);
    text("data");
    put(dataBytes, 4);
    for (float x : s.samples) {
        // A peakDb above 0 is clipped here. Scaling by 32767 keeps both signs symmetric, so -1
        // becomes -32767.
        long v = std::lround(std::clamp(static_cast<double>(x), -1.0, 1.0) * 32767.0);
        put(static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))), 2);
    }
    return b;
}

void WriteWav(const Rendered& s, const std::string& path) {
    auto bytes = EncodeWav(s);
    std::filesystem::path p(path);
    // A bare file name has no parent to create.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    // Written beside and renamed, so a failed build never leaves half a file for the game.
    std::filesystem::path tmp = p;
    tmp += ".tmp";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(tmp, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error(path + ": cannot be written");
    }
    std::filesystem::rename(tmp, p);
}

}  // namespace synth
