/*
 * Checks how WAV bytes become an AudioClip, both decoded directly from memory and loaded through
 * Resources from a temporary content folder. Wav builds the file images from plain integers, so
 * the expected sample values and lengths follow from its arguments. The loading tests point the
 * global resource roots at their own folder and put the former roots back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

// Writes the low byte first, as WAV requires, whatever the byte order of the machine running the
// test.
void Put16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>((v >> 8) & 0xff);
}
void Put32(std::string& s, unsigned v) {
    // Low half first, which together with Put16 gives four bytes from lowest to highest.
    Put16(s, v & 0xffff);
    Put16(s, v >> 16);
}

// A PCM WAV image: `bits` 8 or 16, samples interleaved as signed values of that width.
std::string Wav(int channels, int frequency, int bits, const std::vector<int>& samples) {
    std::string data;
    for (int v : samples) {
        // WAV stores 8-bit samples unsigned around 128, so -60 becomes 68 and 60 becomes 188.
        // 16-bit samples are signed; the cast through uint16_t gives the two's complement pattern,
        // so -16384 is 0xC000, written as 00 C0.
        if (bits == 8)
            data += static_cast<char>(v + 128);
        else
            Put16(data, static_cast<unsigned>(static_cast<std::uint16_t>(v)));
    }
    std::string s = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes of "WAVE", 24 of the format chunk
    // and 8 of the data chunk's header make 36.
    Put32(s, static_cast<unsigned>(36 + data.size()));
    s += "WAVEfmt ";
    Put32(s, 16);
    // Format 1 is uncompressed PCM.
    Put16(s, 1);
    Put16(s, static_cast<unsigned>(channels));
    Put32(s, static_cast<unsigned>(frequency));
    // Bytes per second, then bytes per frame: stereo 8-bit at 22050 Hz gives 44100 and 2.
    Put32(s, static_cast<unsigned>(frequency * channels * bits / 8));
    Put16(s, static_cast<unsigned>(channels * bits / 8));
    Put16(s, static_cast<unsigned>(bits));
    s += "data";
    Put32(s, static_cast<unsigned>(data.size()));
    return s + data;
}

TEST(AudioClip, SixteenBitMonoAtTheMixerRateDecodesSampleForSample) {
    std::vector<int> samples = {0, 16384, -16384, 32767, -32768, 100};
    std::string wav = Wav(1, 44100, 16, samples);
    auto clip = AudioClip::DecodeWav(wav.data(), wav.size(), "tone", "tone.wav", 44100);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->frequency, 44100);
    // Fatal on a mismatch, because the loop below indexes the data by the number of input samples.
    ASSERT_EQ(clip->samples(), 6);
    for (size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(clip->data[i], samples[i] / 32768.0f, 1e-4) << i;
}

TEST(AudioClip, OtherRatesAndWidthsAreConvertedKeepingLengthAndChannels) {
    std::vector<int> samples;
    for (int i = 0; i < 2205; ++i) {
        samples.push_back(60);
        samples.push_back(-60);
    }
    std::string wav = Wav(2, 22050, 8, samples);  // 0.1 s of stereo, left high, right low
    auto clip = AudioClip::DecodeWav(wav.data(), wav.size(), "lr", "lr.wav", 44100);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->frequency, 44100);
    // 2205 frames at 22050 Hz last 0.1 s, which is 4410 frames at 44100 Hz. The tolerance of 0.002
    // s, about 88 frames, leaves room for rounding at the ends.
    EXPECT_NEAR(clip->length(), 0.1f, 0.002f);
    // Measured in the middle, away from any effect of the conversion at the edges. Samples are
    // interleaved, so 2 * mid is left and the next one right.
    size_t mid = static_cast<size_t>(clip->samples() / 2);
    EXPECT_NEAR(clip->data[2 * mid], 60 / 128.0f, 0.02f);
    EXPECT_NEAR(clip->data[2 * mid + 1], -60 / 128.0f, 0.02f);
}

TEST(AudioClip, BrokenFilesAndBadClipsAreErrorsThatSayWhat) {
    std::string junk = "RIFF\x04\x00\x00\x00WAVEjunk";
    try {
        AudioClip::DecodeWav(junk.data(), junk.size(), "junk", "Sounds/SE/junk.wav", 44100);
        FAIL() << "a broken file decoded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Sounds/SE/junk.wav"), std::string::npos) << e.what();
    }
    // In turn: an unsupported channel count, three samples that do not divide into stereo frames,
    // and a frequency of 0.
    EXPECT_THROW(AudioClip::Create("x", 3, 44100, {0, 0, 0}), std::invalid_argument);
    EXPECT_THROW(AudioClip::Create("x", 2, 44100, {0, 0, 0}), std::invalid_argument);
    EXPECT_THROW(AudioClip::Create("x", 1, 0, {0}), std::invalid_argument);
}

TEST(AudioClip, ResourcesFindTheWavByPathWithoutEndingAndCacheIt) {
    TestWorld w;
    auto root = w.dataDir / "content";
    std::filesystem::create_directories(root / "Sounds/SE");
    std::string wav = Wav(1, 44100, 16, std::vector<int>(441, 1000));
    std::ofstream(root / "Sounds/SE/se_test.wav", std::ios::binary) << wav;
    auto roots = Resources::Roots();
    Resources::SetRoots({root});
    auto clip = Resources::Load<AudioClip>("Sounds/SE/se_test");
    auto again = Resources::Load<AudioClip>("Sounds/SE/se_test");
    auto missing = Resources::Load<AudioClip>("Sounds/SE/none");
    // Put back before the assertions, since a failing ASSERT returns from the test and would leave
    // later tests with this folder as their root.
    Resources::SetRoots(roots);
    ASSERT_TRUE(clip);
    // Compares pointers: the second load must give the same clip object, not an equal copy.
    EXPECT_EQ(clip, again);
    EXPECT_EQ(clip->name, "se_test");
    EXPECT_NEAR(clip->length(), 0.01f, 1e-6);
    EXPECT_FALSE(missing);
}

TEST(AudioClip, TheLoaderTakesAClipDecodedAheadUnlessItsDecodeFailedOrHadNotStarted) {
    TestWorld w;
    auto root = w.dataDir / "content";
    std::filesystem::create_directories(root / "Sounds/BGM");
    const std::string tenMs = Wav(1, 44100, 16, std::vector<int>(441, 1000));
    const std::string twentyMs = Wav(1, 44100, 16, std::vector<int>(882, 1000));
    // The file is replaced after DecodeAhead: the clip's length tells which decode the loader used.
    struct Case {
        const char* name;
        std::string first;
        bool decodedBeforeLoad;
        float length;
    } cases[] = {
        {"decoded ahead", tenMs, true, 0.01f},
        {"not started when loaded", tenMs, false, 0.02f},
        {"failed ahead", "RIFF junk", true, 0.02f},
    };
    auto roots = Resources::Roots();
    Resources::SetRoots({root});
    int n = 0;
    for (const Case& c : cases) {
        // A new path for each case, because Resources would otherwise answer from its cache with
        // the clip of the case before.
        const std::string path = "Sounds/BGM/music" + std::to_string(++n);
        const auto file = root / (path + ".wav");
        std::ofstream(file, std::ios::binary) << c.first;
        std::vector<std::function<void()>> queued;  // the helper thread's work, run when the case says
        // Collecting the jobs instead of starting a thread lets each case fix whether decoding
        // comes before or after the load.
        AudioClip::DecodeAhead(file, [&](std::function<void()> job) { queued.push_back(std::move(job)); });
        if (c.decodedBeforeLoad)
            for (auto& job : queued) job();
        // Now the file holds 20 ms. A length of 0.01 s means the loader took the early decode;
        // 0.02 s means it read the file itself, because the job had not started or had failed on
        // the junk.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << twentyMs;
        auto clip = Resources::Load<AudioClip>(path);
        for (auto& job : queued) job();  // a late task leaves the loaded clip alone
        ASSERT_TRUE(clip) << c.name;
        EXPECT_NEAR(clip->length(), c.length, 1e-6) << c.name;
        EXPECT_EQ(clip->name, "music" + std::to_string(n)) << c.name;
        EXPECT_EQ(Resources::Load<AudioClip>(path), clip) << c.name;
    }
    Resources::SetRoots(roots);
}

}  // namespace
}  // namespace engine::test
