// The wallet at 60 frames per second: the balance at once, the number's display step, the
// flying coins from a gameplay position (A) and from a UI position (B), and the callbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/host/Vibrator.h"
#include "engine/render/Camera.h"
#include "game/audio/VibrationManager.h"
#include "game/meta/CoinManager.h"
#include "game/ui/TextWithCountUpInt.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// One Step() is taken as one frame of this length, so frame counts below convert to seconds: 12
// frames are 0.2 s.
constexpr float kFrame = 1.0f / 60.0f;
// The UI camera looks at the UI world 100 units to the right of the gameplay camera.
constexpr float kUiOffsetX = 100.0f;

// A wallet wired by hand to two cameras, a canvas and an icon. Every observable effect ends up in
// something a test can read: wallet events and callbacks in events, coin arrivals in vibrations,
// the shown number in text.
struct WalletWorld : engine::test::TestWorld {
    CoinManager* wallet = nullptr;
    TextWithCountUpInt* text = nullptr;
    engine::Animator* iconAnimator = nullptr;
    engine::Transform* canvas = nullptr;
    // Each arriving coin asks for one vibration, so the number of requests is the number of coins
    // that have landed.
    std::shared_ptr<engine::RecordingVibrationSink> vibrations =
        std::make_shared<engine::RecordingVibrationSink>();
    // The sink is global to the engine; the old one is kept here so that the destructor can give
    // it back.
    std::shared_ptr<engine::VibrationSink> previousSink;
    // Events and callbacks share one list, so their order relative to each other can be checked as
    // well as their number.
    std::vector<std::string> events;  // "update 10", "add 10", "sub 10", "callback"

    WalletWorld() {
        previousSink = engine::Vibrator::SetSink(vibrations);
        GameObject::Create("Services")->AddComponent<VibrationManager>();

        // The cameras differ only in x, so a gameplay point is seen by the UI camera at the same
        // place plus the offset: (1, 2, 0) becomes (101, 2, 0).
        auto* mainCamera = GameObject::Create("MainCamera")->AddComponent<engine::Camera>();
        mainCamera->transform()->SetPosition({0, 0, -10});
        auto* uiCamera = GameObject::Create("UICamera")->AddComponent<engine::Camera>();
        uiCamera->transform()->SetPosition({kUiOffsetX, 0, -10});
        canvas = GameObject::Create("Canvas")->transform();
        canvas->SetPosition({kUiOffsetX, 0, 0});

        GameObject* panel = GameObject::Create("Panel");
        panel->transform()->SetParent(canvas);
        GameObject* icon = GameObject::Create("Icon");
        icon->transform()->SetParent(panel->transform());
        // A world position, set after parenting: (102, 4, 0) is where the coins must end their
        // flight.
        icon->transform()->SetPosition({kUiOffsetX + 2, 4, 0});
        iconAnimator = icon->AddComponent<engine::Animator>();
        // The trigger switches to Bump with no blend, and Bump has no way out. A single bump
        // therefore stays visible in the state until the end of a test.
        iconAnimator->controller = engine::AnimatorController::FromJson(
            engine::Json::parse(R"({"parameters": [{"name": "Add", "type": "Trigger"}],
                "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
                    {"name": "Idle", "transitions": [{"to": "Bump", "duration": 0,
                                                      "conditions": [{"parameter": "Add", "mode": "If"}]}]},
                    {"name": "Bump"}]}]})"),
            "Icon.controller.json");
        GameObject* number = GameObject::Create("Number");
        number->transform()->SetParent(panel->transform());
        text = number->AddComponent<TextWithCountUpInt>();

        wallet = GameObject::Create("Wallet")->AddComponent<CoinManager>();
        // The template is an empty object with a name, and by that name FlyingCoins() tells the
        // coins from the panel, which is also a child of the canvas.
        wallet->coinTemplate = std::make_shared<engine::Prefab>(
            engine::Prefab{engine::Json{{"name", "FlyingCoin"}}, "FlyingCoin.prefab.json"});
        wallet->canvas = canvas;
        wallet->mainCamera = mainCamera;
        wallet->uiCamera = uiCamera;
        wallet->panel = panel;
        wallet->icon = icon->transform();
        wallet->iconAnimator = iconAnimator;
        wallet->coinText = text;
        wallet->onUpdateCoin.AddListener(
            [this](int coin) { events.push_back("update " + std::to_string(coin)); });
        wallet->onAddCoin.AddListener([this](int coin) { events.push_back("add " + std::to_string(coin)); });
        wallet->onSubCoin.AddListener([this](int coin) { events.push_back("sub " + std::to_string(coin)); });
        // One frame passes before a test begins, so the new components have been through their
        // first update.
        Step();
    }
    ~WalletWorld() { engine::Vibrator::SetSink(previousSink); }

    Action Callback() {
        return [this] { events.push_back("callback"); };
    }
    // Looks at the canvas's direct children at this moment. The pointers are good only while the
    // coins live, so fetch the list again after stepping past a landing.
    std::vector<GameObject*> FlyingCoins() const {
        std::vector<GameObject*> coins;
        for (engine::Transform* child : canvas->children())
            if (child->gameObject()->name() == "FlyingCoin") coins.push_back(child->gameObject());
        return coins;
    }
    bool IconBumped() { return iconAnimator->GetCurrentAnimatorStateInfo(0).IsName("Bump"); }
};

// Compares each axis by itself to within a thousandth, as positions come out of camera conversions
// and interpolation.
bool Near(Vector3 a, Vector3 b) {
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.z - b.z) < 1e-3f;
}

TEST(CoinManager, PickedUpCoinFliesFromTheClimbToTheIconAndIsSetWithoutCounting) {
    WalletWorld w;
    w.wallet->ChangeCoin(10);
    // Setting the starting balance raises an update of its own, which must not be mistaken for the
    // effect's.
    w.events.clear();

    w.wallet->AddCoinEffect(Vector3{1, 2, 0}, 1, 1, w.Callback());
    EXPECT_EQ(w.wallet->OwnCoin(), 11) << "the balance rises with the call, ready for a save";
    EXPECT_EQ(w.text->text, "10");

    w.Step();
    auto coins = w.FlyingCoins();
    ASSERT_EQ(coins.size(), 1u) << "the only coin leaves on the next frame";
    EXPECT_TRUE(Near(coins[0]->transform()->position(), {kUiOffsetX + 1, 2, 0}))
        << "the pick-up's place as the UI camera sees it, with no scatter";

    // The coin left on frame 1 and its flight lasts 12 frames, so after 6 more t is 0.5 and the
    // eased way 0.25: from (101, 2) towards (102, 4) that is (101.25, 2.5).
    w.Step(6);  // half the flight: t² = 1/4 of the way
    EXPECT_TRUE(Near(coins[0]->transform()->position(),
                     Vector3::Lerp({kUiOffsetX + 1, 2, 0}, {kUiOffsetX + 2, 4, 0}, 0.25f)));

    // Eleven frames, about 0.18 s, after the call: the display step is not due yet and the old
    // number must still stand.
    w.Step(4);
    EXPECT_EQ(w.text->text, "10");
    w.Step();  // 0.2 s after the call
    EXPECT_EQ(w.text->text, "11") << "a single coin sets the number at once";
    EXPECT_EQ(w.events, (std::vector<std::string>{"update 11", "add 11"}));
    w.Step(3);  // 0.25 s
    EXPECT_EQ(w.events.back(), "callback");
    EXPECT_EQ(w.vibrations->requests.size(), 1u) << "the coin arrived";
    // One more frame for the landed coin to be removed and for the animator to act on its trigger.
    w.Step();
    EXPECT_TRUE(w.FlyingCoins().empty());
    EXPECT_TRUE(w.IconBumped());
    EXPECT_EQ(w.events.size(), 3u);
}

// Times are measured frame by frame from the call and compared to within three frames (each
// wait and flight may end a frame late).
struct Timeline {
    // The value -1 means not seen. The cases without coins expect it for the last arrival, so a
    // moment that never comes is compared like any other.
    float display = -1;   // the events of the display step
    float countEnd = -1;  // the number shows the final balance
    float callback = -1;
    float lastArrival = -1;  // every coin has buzzed
};

struct TimingCase {
    const char* name;
    // Selects the overload by its argument: a Vector2 is a UI position, a Vector3 a gameplay one.
    bool fromUi;  // effect B
    int coin;
    int effectCount;
    Timeline expected;
};

// Count ends are measured from the display step at 0.2 s. For A with five coins the count takes
// 0.5 + 5 · 0.05 = 0.75 and ends at 0.95, the callback comes at 0.2 + 0.25 = 0.45 and the last
// coin, i = 4, lands at 0.2 + 0.2 = 0.4. Paying a single coin skips the count, so its number is
// final at 0.2.
TEST(CoinManager, EffectsKeepTheirTimingsForOneManyAndNoCoins) {
    // duration 0.5; A: count 0.5 + n·0.05, callback 0.2 + n·0.05, coin i lands at i·0.05 + 0.2;
    // B: count 0.5 + n·0.1, w = 0.5 for two coins or more, callback w + n·0.05 + 0.2,
    //    coin i lands at 0.2 + i·0.05 + w + 0.2.
    const TimingCase cases[] = {
        {"A, one coin", false, 1, 1, {0.2f, 0.2f, 0.25f, 0.2f}},
        {"A, five coins", false, 30, 5, {0.2f, 0.95f, 0.45f, 0.4f}},
        {"A, no coin", false, 30, 0, {0.2f, 0.7f, 0.2f, -1}},
        {"B, one coin", true, 1, 1, {0.2f, 0.2f, 0.25f, 0.4f}},
        {"B, one coin, many coins paid", true, 15, 1, {0.2f, 0.8f, 0.25f, 0.4f}},
        {"B, ten coins", true, 45, 10, {0.2f, 1.7f, 1.2f, 1.35f}},
        {"B, no coin", true, 15, 0, {0.2f, 0.7f, 0.2f, -1}},
    };
    // For B with ten coins the count takes 0.5 + 1.0 = 1.5 and ends at 1.7, the callback comes at
    // 0.5 + 0.5 + 0.2 = 1.2 and the last coin, i = 9, lands at 0.2 + 0.45 + 0.5 + 0.2 = 1.35. The
    // callback may thus come before the last landing, as it also does for B with one coin, where w
    // is 0.
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        WalletWorld w;
        w.wallet->ChangeCoin(100);
        w.events.clear();
        if (c.fromUi)
            w.wallet->AddCoinEffect(Vector2{kUiOffsetX, -3}, c.coin, c.effectCount, w.Callback());
        else
            w.wallet->AddCoinEffect(Vector3{0, -3, 0}, c.coin, c.effectCount, w.Callback());
        const int total = 100 + c.coin;
        EXPECT_EQ(w.wallet->OwnCoin(), total);
        EXPECT_EQ(w.FlyingCoins().size(), c.fromUi ? static_cast<size_t>(c.effectCount) : 0u)
            << "B makes all its coins at once, A one after another";

        Timeline seen;
        // 120 frames are 2 s, past the latest expected moment of 1.7 s, so late or repeated events
        // would still be caught.
        for (int frame = 1; frame <= 120; ++frame) {
            w.Step();
            float now = static_cast<float>(frame) * kFrame;
            // Each moment is written only while it is still negative, which keeps the first frame
            // where it holds and ignores the later ones.
            if (seen.display < 0 && !w.events.empty() && w.events[0] == "update " + std::to_string(total))
                seen.display = now;
            if (seen.countEnd < 0 && w.text->text == std::to_string(total)) seen.countEnd = now;
            if (seen.callback < 0 && !w.events.empty() && w.events.back() == "callback") seen.callback = now;
            // Without the check on effectCount, zero requests would equal zero coins on the first
            // frame and give an arrival where none is expected.
            if (seen.lastArrival < 0 && c.effectCount > 0 &&
                w.vibrations->requests.size() == static_cast<size_t>(c.effectCount))
                seen.lastArrival = now;
        }
        constexpr float kTolerance = 3 * kFrame;
        EXPECT_NEAR(seen.display, c.expected.display, kTolerance);
        EXPECT_NEAR(seen.countEnd, c.expected.countEnd, kTolerance);
        EXPECT_NEAR(seen.callback, c.expected.callback, kTolerance);
        EXPECT_NEAR(seen.lastArrival, c.expected.lastArrival, kTolerance);
        EXPECT_EQ(w.events, (std::vector<std::string>{"update " + std::to_string(total),
                                                      "add " + std::to_string(total), "callback"}))
            << "the display step's events come once, before the callback";
        EXPECT_EQ(w.vibrations->requests.size(), static_cast<size_t>(c.effectCount));
        EXPECT_TRUE(w.FlyingCoins().empty());
        EXPECT_EQ(w.IconBumped(), c.effectCount > 0);
    }
}

TEST(CoinManager, ABurstSpreadsItsCoinsAroundTheStartWithinTheScatterRadius) {
    WalletWorld w;
    const int n = 8;
    const Vector3 start{kUiOffsetX, -3, 0};
    w.wallet->AddCoinEffect(Vector2{start.x, start.y}, 40, n, w.Callback());
    // By 0.25 s the burst of 0.2 s has ended, and with several coins the first one sets off only
    // 0.5 s after that, so the offsets read here are the scattered places.
    w.StepSeconds(0.25f);  // the burst is over, the coins hold their places
    auto coins = w.FlyingCoins();
    ASSERT_EQ(coins.size(), static_cast<size_t>(n));
    // Eight coins share the circle in slots of 45 degrees. Neighbours may be from half a slot to
    // one and a half apart, 22.5 to 67.5 degrees, so the coins are irregular but never bunched.
    const float slot = 360.0f / n;
    float previous = 0;
    for (int i = 0; i < n; ++i) {
        Vector3 offset = coins[static_cast<size_t>(i)]->transform()->position() - start;
        EXPECT_GE(offset.Magnitude(), w.wallet->effectDistanceMin - 1e-3f) << "coin " << i;
        EXPECT_LE(offset.Magnitude(), w.wallet->effectDistanceMax + 1e-3f) << "coin " << i;
        // Counter-clockwise from straight up, in degrees.
        float angle = std::atan2(-offset.x, offset.y) * engine::kRad2Deg;
        if (i > 0) {
            // The difference lies between -360 and 360, so adding 720 keeps fmod's argument
            // positive. From -170 to 145 it is -315 + 720 = 405, which leaves a step of 45.
            float step = std::fmod(previous - angle + 720.0f, 360.0f);  // clockwise from the coin before
            EXPECT_GE(step, slot * 0.5f - 0.1f) << "coin " << i;
            EXPECT_LE(step, slot * 1.5f + 0.1f) << "coin " << i;
        }
        previous = angle;
    }
}

TEST(CoinManager, WalletOperationsChangeTheBalanceAtOnceAndRaiseTheirEvents) {
    WalletWorld w;
    w.wallet->ChangeCoin(50);
    EXPECT_EQ(w.text->text, "50");
    EXPECT_EQ(w.events, (std::vector<std::string>{"update 50"}));

    w.events.clear();
    w.wallet->AddCoin();
    EXPECT_EQ(w.wallet->OwnCoin(), 51);
    EXPECT_EQ(w.text->text, "51") << "one coin is shown at once";
    EXPECT_EQ(w.events, (std::vector<std::string>{"update 51", "add 51"}));

    w.events.clear();
    // With more than one coin the number counts for 0.5 s; balance and events do not wait for it,
    // the callback does.
    w.wallet->AddCoin(49, w.Callback());
    EXPECT_EQ(w.wallet->OwnCoin(), 100);
    EXPECT_EQ(w.events, (std::vector<std::string>{"update 100", "add 100"})) << "both before the count ends";
    // Halfway through the count, the shown value must lie strictly between the old and the new
    // balance.
    w.StepSeconds(0.25f);
    EXPECT_GT(w.text->value, 51);
    EXPECT_LT(w.text->value, 100);
    w.StepSeconds(0.3f);
    EXPECT_EQ(w.text->text, "100");
    EXPECT_EQ(w.events.back(), "callback");

    w.events.clear();
    // The bonus goes the same way as a normal add: from 100 to 120, with one update and one add
    // event.
    w.wallet->AddBonusCoin(20);
    w.StepSeconds(0.6f);
    EXPECT_EQ(w.wallet->OwnCoin(), 120);
    EXPECT_EQ(w.text->text, "120");
    EXPECT_EQ(w.events, (std::vector<std::string>{"update 120", "add 120"}));
}

TEST(CoinManager, SubCoinCountsDownWhenShownAndSetsTheNumberWhenHidden) {
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        WalletWorld w;
        w.wallet->ChangeCoin(100);
        if (!shown) w.wallet->Hide();
        w.events.clear();
        // 100 - 130 leaves -30, which also shows that the count and the text cope with a negative
        // number.
        w.wallet->SubCoin(130);
        EXPECT_EQ(w.wallet->OwnCoin(), -30) << "no lower bound: callers check first";
        EXPECT_EQ(w.events, (std::vector<std::string>{"update -30", "sub -30"}));
        if (shown) {
            EXPECT_EQ(w.text->text, "100");
            w.StepSeconds(0.25f);
            EXPECT_GT(w.text->value, -30);
            EXPECT_LT(w.text->value, 100);
            w.StepSeconds(0.3f);
        }
        // Reached after 0.55 s when shown, but without a single frame when hidden, so a hidden
        // wallet must have set its number inside the call.
        EXPECT_EQ(w.text->value, -30);
        EXPECT_EQ(w.text->text, "-30");
        w.wallet->Show();
        EXPECT_TRUE(w.wallet->panel->activeSelf());
    }
}

TEST(CoinManager, ASecondAddDuringACountCarriesOnFromTheShownNumber) {
    WalletWorld w;
    w.wallet->ChangeCoin(0);
    w.wallet->AddCoin(100);
    w.StepSeconds(0.25f);
    // About half of the way to 100. The wide limits of 20 and 80 make sure a count is really under
    // way without fixing its pace.
    int shown = w.text->value;
    ASSERT_GT(shown, 20);
    ASSERT_LT(shown, 80);

    w.wallet->AddCoin(100);
    EXPECT_EQ(w.text->value, shown) << "neither back to 0 nor on to 100";
    // The new count covers some 150 in 30 frames, around 5 a frame at an even pace, so a rise of
    // 20 or more would be a jump.
    w.Step();
    EXPECT_GE(w.text->value, shown);
    EXPECT_LT(w.text->value, shown + 20) << "a fresh count of 0.5 s towards 200";
    w.StepSeconds(0.5f);
    EXPECT_EQ(w.text->text, "200");
}

TEST(CoinManager, DeactivatedWalletStopsItsEffectAndRemovesItsCoins) {
    WalletWorld w;
    w.wallet->ChangeCoin(0);
    w.events.clear();
    w.wallet->AddCoinEffect(Vector2{kUiOffsetX, 0}, 30, 5, w.Callback());
    // Stops before the display step at 0.2 s, so neither events nor landings can have happened
    // yet.
    w.StepSeconds(0.1f);
    w.wallet->gameObject()->SetActive(false);
    // Left alone, the five coins would have landed by 1.1 s and the count ended by 1.2 s, so the
    // total of 1.6 s would reveal anything still running.
    w.StepSeconds(1.5f);
    // The balance rose with the call, so stopping the effect costs the player nothing.
    EXPECT_EQ(w.wallet->OwnCoin(), 30);
    EXPECT_TRUE(w.events.empty()) << "no display step, no callback";
    EXPECT_TRUE(w.vibrations->requests.empty()) << "no coin arrived";
    EXPECT_TRUE(w.FlyingCoins().empty());
}

TEST(CoinManager, WithoutAUiCameraAPickUpStartsAtItsScreenPixel) {
    WalletWorld w;
    w.wallet->uiCamera = nullptr;  // the canvas is an overlay in screen pixels
    // The expected start is worked out with the same camera the wallet uses; the depth is dropped,
    // as the overlay lies at z = 0.
    Vector3 screen = w.wallet->mainCamera->WorldToScreenPoint({1, 2, 0});
    w.wallet->AddCoinEffect(Vector3{1, 2, 0}, 1, 1, {});
    w.Step();
    auto coins = w.FlyingCoins();
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_TRUE(Near(coins[0]->transform()->position(), {screen.x, screen.y, 0}));
}

TEST(CoinManager, AMissingSceneReferenceNamesTheFieldAndKeepsTheBalance) {
    WalletWorld w;
    w.wallet->ChangeCoin(5);
    w.wallet->mainCamera = nullptr;
    try {
        w.wallet->AddCoinEffect(Vector3{0, 0, 0}, 1, 1, {});
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // The message has to carry both the missing field and the name of the object, so that the
        // fault can be found in a scene.
        EXPECT_NE(std::string(e.what()).find("mainCamera"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Wallet"), std::string::npos) << e.what();
    }
    // Still 5 and not 6: the references are checked before the balance is touched, so a failed
    // call leaves no half-done payment.
    EXPECT_EQ(w.wallet->OwnCoin(), 5);
}

}  // namespace
