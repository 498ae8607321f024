/*
 * Checks which request reaches the vibrator when a pulse is asked for, from the manager's switch
 * through the choice NativeUtils makes by Android API level, down to a sink that records instead
 * of vibrating. A table holds the expected outcome for each kind and one helper compares it with
 * the recorded requests, so the sink is cleared between calls. A manager takes its switch from the
 * settings file when it is made, so stored values must be in place before that.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/host/Vibrator.h"
#include "game/audio/VibrationManager.h"
#include "game/data/MelvraStorageManager.h"
#include "platform/NativeUtils.h"
#include "tests/support/TestWorld.h"

namespace {

using Request = engine::RecordingVibrationSink::Request;
using Kind = Request::Kind;
using File = MelvraStorageFilename;

// A world whose vibrator records requests, with the default API level.
struct VibrationWorld : engine::test::TestWorld {
    std::shared_ptr<engine::RecordingVibrationSink> sink = std::make_shared<engine::RecordingVibrationSink>();
    std::shared_ptr<engine::VibrationSink> previous;

    // SetSink hands back the sink it replaces, which the destructor puts in place again.
    VibrationWorld() { previous = engine::Vibrator::SetSink(sink); }
    ~VibrationWorld() {
        engine::Vibrator::SetSink(previous);
        // The level is global, so a test that lowers it would otherwise change the outcome of
        // later ones.
        NativeUtils::SetAndroidOSVersion(NativeUtils::DefaultAndroidOSVersion);
    }
    // Makes a new object and manager at each call, so tests keep the returned pointer and prepare
    // the settings before calling.
    VibrationManager* Manager() {
        return engine::GameObject::Create("Services")->AddComponent<VibrationManager>();
    }
};

struct Pulse {
    VibrationType type;
    void (*play)();
    void (VibrationManager::*managerPlay)();
    const char* effect;  // from API level 29; null: always a one-shot pulse
    int milliseconds;
};
// A new kind of pulse needs a row here to be covered by the tests that loop over the table.
const Pulse kPulses[] = {
    {VibrationType::Once, &NativeUtils::PlayVibrationOnce, &VibrationManager::PlayVibrationOnce,
     "EFFECT_CLICK", 20},
    {VibrationType::OnceStrong, &NativeUtils::PlayVibrationOnceStrong,
     &VibrationManager::PlayVibrationOnceStrong, "EFFECT_HEAVY_CLICK", 50},
    {VibrationType::OnceWeak, &NativeUtils::PlayVibrationOnceWeak, &VibrationManager::PlayVibrationOnceWeak,
     "EFFECT_TICK", 10},
    {VibrationType::DoubleStrong, &NativeUtils::PlayVibrationDoubleStrong,
     &VibrationManager::PlayVibrationDoubleStrong, "EFFECT_DOUBLE_CLICK", 80},
    {VibrationType::DoubleWeak, &NativeUtils::PlayVibrationDoubleWeak,
     &VibrationManager::PlayVibrationDoubleWeak, nullptr, 100},
    {VibrationType::Triple, &NativeUtils::PlayVibrationTriple, &VibrationManager::PlayVibrationTriple,
     nullptr, 200},
};

// The count is asserted first because requests[0] must exist; a failed ASSERT leaves just this
// helper, and the calling test goes on. For example, Once is a 20 ms one-shot at level 28 and
// EFFECT_CLICK at 29, while DoubleWeak is a 100 ms one-shot at both.
void ExpectOnePulse(const std::vector<Request>& requests, const Pulse& pulse, int apiLevel) {
    ASSERT_EQ(requests.size(), 1u) << "one request, never a pattern of several";
    const Request& r = requests[0];
    if (pulse.effect && apiLevel >= 29) {
        EXPECT_EQ(r.kind, Kind::Effect);
        EXPECT_EQ(r.effect, pulse.effect);
    } else {
        EXPECT_EQ(r.kind, Kind::OneShot);
        EXPECT_EQ(r.lengths, std::vector<int>{pulse.milliseconds});
    }
}

TEST(Vibration, EachKindIsAnEffectFromLevel29AndAOneShotPulseBelow) {
    VibrationWorld w;
    // 28 and 29 lie on the two sides of the change from one-shot pulses to effects.
    for (int level : {25, 26, 28, 29, 34}) {
        NativeUtils::SetAndroidOSVersion(level);
        for (const Pulse& pulse : kPulses) {
            SCOPED_TRACE("level " + std::to_string(level) + ", kind " +
                         std::to_string(static_cast<int>(pulse.type)));
            w.sink->requests.clear();
            NativeUtils::PlayVibration(pulse.type);
            ExpectOnePulse(w.sink->requests, pulse, level);
            w.sink->requests.clear();
            pulse.play();
            ExpectOnePulse(w.sink->requests, pulse, level);
        }
    }
}

TEST(Vibration, DefaultLevelPlaysPredefinedEffects) {
    VibrationWorld w;
    NativeUtils::PlayVibrationOnce();
    ASSERT_EQ(w.sink->requests.size(), 1u);
    EXPECT_EQ(w.sink->requests[0].kind, Kind::Effect);
}

TEST(Vibration, NoneAndUnknownKindsSendNothing) {
    VibrationWorld w;
    auto* manager = w.Manager();
    // With the switch off nothing would be sent for any kind, so the empty sink below proves
    // something only if it is on.
    ASSERT_TRUE(manager->IsEnable());
    for (auto type : {VibrationType::None, static_cast<VibrationType>(7), static_cast<VibrationType>(-1)}) {
        NativeUtils::PlayVibration(type);
        manager->PlayVibration(type);
    }
    EXPECT_TRUE(w.sink->requests.empty());
}

TEST(Vibration, TheOneShotMarkerIsNeverPlayedAsAnEffect) {
    VibrationWorld w;
    // At the default level effects are available, yet the marker must still give a plain pulse of
    // the 30 ms passed with it.
    NativeUtils::VibrationAndroid(NativeUtils::vEffectOneShot, 30);
    NativeUtils::VibrationAndroid(NativeUtils::vEffectTick);
    ASSERT_EQ(w.sink->requests.size(), 2u);
    EXPECT_EQ(w.sink->requests[0].kind, Kind::OneShot);
    EXPECT_EQ(w.sink->requests[0].lengths, std::vector<int>{30});
    EXPECT_EQ(w.sink->requests[1].effect, "EFFECT_TICK");
    EXPECT_THROW(NativeUtils::VibrationAndroid("EFFECT_BUZZ"), std::invalid_argument)
        << "platform errors reach the caller";
}

TEST(Vibration, SwitchedOffManagerSendsNothing) {
    VibrationWorld w;
    MelvraStorageManager::Save(File::Settings_Data, "Vibration", false);
    // Drops the values held in memory, so the manager made next must read the switch from the
    // file.
    MelvraStorageManager::Reset();
    auto* manager = w.Manager();
    EXPECT_FALSE(manager->IsEnable());
    for (const Pulse& pulse : kPulses) {
        (manager->*pulse.managerPlay)();
        manager->PlayVibration(pulse.type);
    }
    EXPECT_TRUE(w.sink->requests.empty());
}

TEST(Vibration, SwitchedOnManagerForwardsEachKind) {
    VibrationWorld w;
    auto* manager = w.Manager();
    for (const Pulse& pulse : kPulses) {
        SCOPED_TRACE(static_cast<int>(pulse.type));
        w.sink->requests.clear();
        (manager->*pulse.managerPlay)();
        ExpectOnePulse(w.sink->requests, pulse, NativeUtils::DefaultAndroidOSVersion);
        w.sink->requests.clear();
        manager->PlayVibration(pulse.type);
        ExpectOnePulse(w.sink->requests, pulse, NativeUtils::DefaultAndroidOSVersion);
    }
}

TEST(Vibration, SwitchIsStoredInTheSettingsFileAndTakesEffectAtOnce) {
    VibrationWorld w;
    auto* manager = w.Manager();
    manager->SaveEnable(false);
    manager->PlayVibrationOnce();
    EXPECT_TRUE(w.sink->requests.empty());
    MelvraStorageManager::Reset();
    EXPECT_FALSE(MelvraStorageManager::Load<bool>(File::Settings_Data, "Vibration"))
        << "on disk, not only in memory";

    manager->SaveEnable(true);
    manager->PlayVibrationOnce();
    EXPECT_EQ(w.sink->requests.size(), 1u);
}

TEST(Vibration, AMissingOrBrokenSettingsFileMeansOn) {
    // Three ways to have no usable value: no file, text that does not parse, and a well-formed
    // entry whose data "7" is not a boolean.
    for (const char* text :
         {static_cast<const char*>(nullptr), "{broken", R"({"target":[{"tag":"Vibration","data":"7"}]})"}) {
        SCOPED_TRACE(text ? text : "no file");
        VibrationWorld w;
        // The temporary stream is closed at the end of this statement, so the whole text is
        // written before the manager reads it.
        if (text) std::ofstream(w.dataDir / "Settings_Data.melvra") << text;
        EXPECT_TRUE(w.Manager()->IsEnable());
    }
}

TEST(Vibration, AFailedSwitchWriteThrowsAndKeepsTheSwitch) {
    VibrationWorld w;
    auto* manager = w.Manager();
    // Made after the manager, so that its first read of the switch is undisturbed; a directory of
    // that name then blocks the write.
    std::filesystem::create_directories(w.dataDir / "Settings_Data.melvra");  // the file cannot be replaced
    EXPECT_THROW(manager->SaveEnable(false), std::system_error);
    // The switch must not change when the write fails, otherwise the running manager and the
    // stored setting would disagree.
    EXPECT_TRUE(manager->IsEnable());
}

TEST(Vibration, ContentCallsThePulsesByName) {
    VibrationWorld w;
    auto* manager = w.Manager();
    const auto* type = engine::TypeRegistry::Get().Of<VibrationManager>();
    ASSERT_NE(type, nullptr);
    const auto* play = type->FindMethod("PlayVibration");
    ASSERT_NE(play, nullptr);
    engine::MethodArg arg;
    arg.kind = engine::ArgKind::Int;
    // The enum value travels as a plain integer, so kind has to say Int for the field i to be the
    // one that counts.
    arg.i = static_cast<int>(VibrationType::Triple);
    play->invoke(type->Owner(*manager), arg);
    ASSERT_NE(type->FindMethod("PlayVibrationOnceWeak"), nullptr);
    // This method takes no parameter, so an empty argument is passed.
    type->FindMethod("PlayVibrationOnceWeak")->invoke(type->Owner(*manager), {});
    ASSERT_EQ(w.sink->requests.size(), 2u);
    EXPECT_EQ(w.sink->requests[0].lengths, std::vector<int>{200});
    EXPECT_EQ(w.sink->requests[1].effect, "EFFECT_TICK");
}

}  // namespace
