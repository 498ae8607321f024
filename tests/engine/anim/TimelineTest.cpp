/*
 * Drives a PlayableDirector in fixed 0.05 s steps and checks its time, its state and the lines
 * that signals and clip behaviours leave in the shared journal. The clip behaviours defined here
 * are registered under the type names that timeline JSON uses, so the director creates them and
 * the tests see them through their effects. The journal outlives a test, so a test clears it
 * before playing anything. Expected times follow from steps times 0.05 s, less whatever a loop
 * jumped back.
 */
#include <gtest/gtest.h>

#include "engine/anim/PlayableDirector.h"
#include "engine/core/Resources.h"
#include "tests/engine/anim/Puppet.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

// The release switch of a loop section, next to the director.
class Gate : public Component {
public:
    // Set by a test to let playback out of the loop; LoopBehaviour sets it back to false when it
    // uses it.
    bool trigger = false;
};

// A loop section: when playback runs past its end, it jumps back by its duration unless the
// gate was released, in which case it lets playback through once and closes the gate again.
class LoopBehaviour : public TimelineClipBehaviour {
public:
    void OnBehaviourPause(Ctx& c) override {
        // A pause also arrives when the director is paused in the middle of a clip. Jumping then
        // would move the time although the section had not ended, so just a pause at the end goes
        // on.
        if (!c.reachedEnd || c.localTime <= 0) return;
        // The gate is looked up on the director's own object and may be absent; the section then
        // repeats without a way out.
        Gate* gate = c.director.GetComponent<Gate>();
        if (gate && gate->trigger) {
            gate->trigger = false;
            return;
        }
        // Subtracting the duration, rather than setting the section's start, keeps the overshoot:
        // with a section from 1 s to 2 s, a step that lands on 2.05 s continues at 1.05 s. Setting
        // the start would lose a little time on each pass.
        c.director.SetTime(c.director.time() - c.clip.duration);
    }
};

// Notes every callback it receives.
class ProbeBehaviour : public TimelineClipBehaviour {
public:
    void OnBehaviourPlay(Ctx& c) override { Note("play", c); }
    void OnBehaviourPause(Ctx& c) override { Note(c.reachedEnd ? "pause at end" : "pause", c); }
    void ProcessFrame(Ctx&) override { ++processed; }
    // Static because the registered factory creates the behaviour and the test holds no pointer to
    // it. The count runs on across clips and tests, so a test sets it to 0 before measuring.
    static inline int processed = 0;

private:
    static void Note(const char* what, Ctx&) { AnimJournal().push_back(what); }
};

// The constant exists so that its initializer runs the registrations before the tests start.
// Timeline JSON that names TestLoop or TestProbe would otherwise meet an unknown track type.
const bool kRegistered = [] {
    detail::RegisterType<Gate, Component>("AnimTestGate",
                                          [](TypeBuilder<Gate>& t) { t.Field("trigger", &Gate::trigger); });
    TimelineClipTypes::Register("TestLoop", [](const Json&) { return std::make_unique<LoopBehaviour>(); });
    TimelineClipTypes::Register("TestProbe", [](const Json&) { return std::make_unique<ProbeBehaviour>(); });
    return true;
}();

// Compares whole lines, so a journal line with another argument, such as "pong 90", is not counted
// as "pong 9".
int Count(const std::string& line) {
    return static_cast<int>(std::count(AnimJournal().begin(), AnimJournal().end(), line));
}

TEST(Timeline, LoopClipReplaysUntilReleasedAndSignalsFireEachPass) {
    TestWorld w(0.05f);
    AnimJournal().clear();
    GameObject* go = GameObject::Create("Gacha");
    auto* director = go->AddComponent<PlayableDirector>();
    auto* gate = go->AddComponent<Gate>();
    GameObject* receiver = GameObject::Create("Receiver");
    receiver->AddComponent<Puppet>();
    director->playableAsset = Resources::Load<TimelineAsset>("anim/Gacha");
    ASSERT_TRUE(director->playableAsset);
    int stops = 0;
    director->stopped.AddListener([&] { ++stops; });
    director->SetGenericBinding("Receiver", receiver);
    director->Play();

    w.Step(90);  // 4.5 s: the section from 1 s to 2 s began at 1, 2, 3 and 4 s
    EXPECT_TRUE(director->isPlaying());
    EXPECT_GE(director->time(), 1.0);
    EXPECT_LT(director->time(), 2.0);
    EXPECT_NEAR(director->time(), 1.5, 1e-6) << "jumping back keeps the overshoot";
    EXPECT_EQ(Count("ping"), 4) << "a signal at the section's start fires on every pass";
    // The pong signal marks that playback got beyond the loop section: none while it repeats, one
    // after the release.
    EXPECT_EQ(Count("pong 9"), 0);

    gate->trigger = true;
    // 21 steps are 1.05 s, which takes the time from 1.5 s to 2.55 s without a jump. The ping
    // count stays at 4 because the section's start is not crossed again.
    w.Step(21);  // the section's end (2 s) is passed once; 2.55 s on the timeline
    EXPECT_FALSE(gate->trigger) << "released once, then closed for the next loop";
    EXPECT_EQ(Count("ping"), 4);
    EXPECT_EQ(Count("pong 9"), 1);
    w.Step(10);  // past the end: wrap None stops
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(director->time(), 0);

    // A binding for an unknown stream name is reported in the log and does not throw.
    director->SetGenericBinding("Nope", receiver);
    EXPECT_TRUE(w.LoggedContaining("the timeline has no stream 'Nope'"));
}

TEST(Timeline, ContentBindingsActivationAndAnimationTracks) {
    TestWorld w(0.05f);
    AnimJournal().clear();
    w.LoadScene("AnimTimeline");  // plays on awake
    // Taken by its position among the scene's roots, so the name check below catches a reordered
    // scene.
    GameObject* flash = w.world.Find("Director")->scene()->GetRootGameObjects()[1];
    ASSERT_EQ(flash->name(), "Flash");
    auto* director = w.world.Find("Director")->GetComponent<PlayableDirector>();
    auto* girl = w.world.Find("Girl")->GetComponent<Puppet>();
    EXPECT_TRUE(director->isPlaying());
    auto* animator = w.world.Find("Girl")->GetComponent<Animator>();
    ASSERT_TRUE(animator && animator->controller);
    EXPECT_EQ(animator->updateMode, AnimatorUpdateMode::UnscaledTime);
    EXPECT_TRUE(animator->keepAnimatorStateOnDisable);
    w.Step(1);
    EXPECT_EQ(Count("ping"), 1) << "a signal at 0 reaches the director's own object at the start";

    // Steps by what is left to 0.5 s, so the later marks do not depend on how far the first step
    // got.
    w.StepSeconds(0.5f - static_cast<float>(director->time()));
    EXPECT_FALSE(flash->activeSelf()) << "outside its clips the bound object is inactive";
    EXPECT_NEAR(girl->alpha, 1.0f, 1e-4) << "the animation clip ended at 0.25 s and holds its last frame";
    EXPECT_EQ(Count("out"), 0) << "timeline animation tracks write curves only";
    w.StepSeconds(0.7f);  // 1.2 s
    EXPECT_TRUE(flash->activeSelf());
    w.StepSeconds(0.5f);  // 1.7 s
    EXPECT_FALSE(flash->activeSelf());
    // The steps add up to 2.2 s, beyond the end at 2 s, so the director has stopped and undone its
    // activation.
    w.StepSeconds(0.5f);  // stopped at 2 s
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_TRUE(flash->activeSelf()) << "activation reverts to what it was before playback";
}

TEST(Timeline, WrapModes) {
    struct Case {
        DirectorWrapMode mode;
        PlayState state;
        double time;
        int pings;
    };
    // Each case plays 30 steps, 1.5 s, of a 1 s timeline with a signal at 0.5 s. Hold stays at 1.0
    // and still reads as playing; Loop comes round to 1.5 - 1 = 0.5 and meets the signal a second
    // time; None stops and goes back to 0.
    const Case cases[] = {
        {DirectorWrapMode::Hold, PlayState::Playing, 1.0, 1},
        {DirectorWrapMode::Loop, PlayState::Playing, 0.5, 2},
        {DirectorWrapMode::None, PlayState::Stopped, 0.0, 1},
    };
    auto asset = TimelineAsset::FromJson(
        Json::parse(
            R"({"duration": 1, "tracks": [{"type": "Signal", "markers": [{"time": 0.5, "method": "Ping"}]}]})"),
        "inline");
    for (const Case& c : cases) {
        TestWorld w(0.05f);
        AnimJournal().clear();
        GameObject* go = GameObject::Create("D");
        // The signal track names no binding, so its method is called on the director's own object,
        // which therefore needs the Puppet.
        go->AddComponent<Puppet>();
        auto* d = go->AddComponent<PlayableDirector>();
        d->extrapolationMode = c.mode;
        d->Play(asset);
        w.Step(30);
        EXPECT_EQ(d->state(), c.state) << static_cast<int>(c.mode);
        EXPECT_NEAR(d->time(), c.time, 1e-6) << static_cast<int>(c.mode);
        EXPECT_EQ(Count("ping"), c.pings) << static_cast<int>(c.mode);
    }
}

TEST(Timeline, PauseResumeSetTimeAndUnscaledTime) {
    TestWorld w(0.05f);
    AnimJournal().clear();
    auto asset = TimelineAsset::FromJson(
        Json::parse(
            R"({"duration": 2, "tracks": [{"type": "TestProbe", "clips": [{"start": 0.5, "duration": 0.5}]}]})"),
        "inline");
    GameObject* go = GameObject::Create("D");
    auto* d = go->AddComponent<PlayableDirector>();
    d->Play(asset);
    w.Step(14);  // 0.7 s
    EXPECT_EQ(AnimJournal(), std::vector<std::string>{"play"});
    d->Pause();
    double at = d->time();
    w.Step(5);
    EXPECT_EQ(d->time(), at);
    d->Resume();
    // Read straight after Resume with no step between, so Resume itself must send the play
    // callback.
    EXPECT_EQ(AnimJournal(), (std::vector<std::string>{"play", "pause", "play"}));
    // The steps up to 0.7 s have already counted frames; from here the four steps to 0.9 s lie
    // inside the clip and must give one ProcessFrame each.
    ProbeBehaviour::processed = 0;
    w.Step(4);  // 0.9 s
    EXPECT_EQ(ProbeBehaviour::processed, 4);
    w.Step(4);  // 1.1 s
    EXPECT_EQ(AnimJournal().back(), "pause at end");

    d->SetTime(0.6);  // back into the clip
    w.Step(1);
    EXPECT_EQ(AnimJournal().back(), "play");

    w.world.time().timeScale = 0;
    double before = d->time();
    w.Step(2);
    EXPECT_EQ(d->time(), before) << "game time stands still";
    // The time scale is still 0, so the 0.1 s gained in the next two steps can come from unscaled
    // time alone.
    d->timeUpdateMode = DirectorUpdateMode::UnscaledGameTime;
    w.Step(2);
    EXPECT_NEAR(d->time(), before + 0.1, 1e-6);
}

TEST(Timeline, BadFilesNameWhereTheProblemIs) {
    struct Case {
        const char* json;
        const char* mustMention;
    };
    // Each entry pairs faulty JSON with the part of the message that must appear. The index path,
    // such as tracks[0].clips[0], is what leads a content author to the faulty entry.
    const Case cases[] = {
        {R"({"tracks": [{"type": "Sparkle"}]})",
         "bad.timeline.json: tracks[0]: unknown track type 'Sparkle'"},
        {R"({"tracks": [{"type": "Animation", "clips": [{"start": 0, "clip": "anim/None"}]}]})",
         "tracks[0].clips[0]: no animation clip 'anim/None'"},
        {R"({"tracks": [{"type": "Signal", "markers": [{"time": 1, "method": "Nothing"}]}]})",
         "tracks[0].markers[0]: no component type has a method 'Nothing'"},
        {R"({"tracks": [{"type": "Activation", "clips": [{"start": 1}]}]})",
         "tracks[0].clips[0]: missing \"duration\""},
        {R"({"tracks": [{"type": "Activation", "clips": [{"start": -1, "duration": 1}]}]})",
         "\"start\" must be 0 or more"},
    };
    for (const Case& c : cases) {
        TestWorld w;
        try {
            TimelineAsset::FromJson(Json::parse(c.json), "bad.timeline.json");
            // Records the failure without leaving the loop, so the remaining cases are still
            // tried. An exception of another type is not caught here and fails the test.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mustMention), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine::test
