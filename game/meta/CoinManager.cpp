/*
 * Keeps the coin balance and makes the wallet display follow it. An operation on the balance
 * changes ownCoin before it touches the number; the plain ones then fire their events at once,
 * while both AddCoinEffect overloads leave number and events to StartDisplayStep and send coins
 * through SpawnCoin, FlyToIcon and Arrive. Those coins are decoration: landing adds nothing to the
 * balance. SpawnCoin records each coin in flyingCoins_, Arrive takes it out, and OnDisable clears
 * whatever is left.
 */
#include "game/meta/CoinManager.h"

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/audio/SoundManager.h"
#include "game/audio/VibrationManager.h"
#include "game/ui/TextWithCountUpInt.h"
#include "util/IntExtensions.h"
#include "util/TimedCalls.h"
#include "util/Vector2Extensions.h"

RADISH_COMPONENT(CoinManager, engine::Component) {
    t.Field("coinTemplate", &CoinManager::coinTemplate)
        .Field("duration", &CoinManager::duration)
        .Field("effectDistanceMin", &CoinManager::effectDistanceMin)
        .Field("effectDistanceMax", &CoinManager::effectDistanceMax)
        .Field("canvas", &CoinManager::canvas)
        .Field("mainCamera", &CoinManager::mainCamera)
        .Field("uiCamera", &CoinManager::uiCamera)
        .Field("panel", &CoinManager::panel)
        .Field("icon", &CoinManager::icon)
        .Field("iconAnimator", &CoinManager::iconAnimator)
        .Field("coinText", &CoinManager::coinText)
        .Field("onUpdateCoin", &CoinManager::onUpdateCoin)
        .Field("onAddCoin", &CoinManager::onAddCoin)
        .Field("onSubCoin", &CoinManager::onSubCoin)
        .Field("ownCoin", &CoinManager::ownCoin)
        .Field("coinTextFormat", &CoinManager::coinTextFormat)
        .Method("Show", &CoinManager::Show)
        .Method("Hide", &CoinManager::Hide)
        .Method("ChangeCoin", &CoinManager::ChangeCoin)
        .Method("AddBonusCoin", &CoinManager::AddBonusCoin)
        .Method("SubCoin", &CoinManager::SubCoin);
}

namespace {

// The display step and the first coin's flight both wait this long after the call.
constexpr float kDisplayDelay = 0.2f;
constexpr float kFlightTime = 0.2f;
constexpr float kBurstTime = 0.2f;
// Coins leave (effect A) or set off for the icon (effect B) one after another at this interval.
constexpr float kCoinInterval = 0.05f;
// A gathering burst holds its coins spread out this long before they fly.
constexpr float kBurstHold = 0.5f;
// A many-coin count lasts longer for each coin: by this much in effect A, ...
constexpr float kCountPerCoinScattered = 0.05f;
// ... and by this much in the gathering burst of effect B.
constexpr float kCountPerCoinGathered = 0.1f;

// The scatter offsets of one burst of n coins: evenly spread around the circle from a random
// start angle, each jittered by up to half a slot, at a random radius.
std::vector<engine::Vector3> ScatterOffsets(int n, float distanceMin, float distanceMax) {
    std::vector<engine::Vector3> offsets;
    float r0 = engine::Random::Range(0.0f, 1.0f);
    // For n = 0 the loop below does not run and the list comes back empty.
    float slot = 360.0f / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        float ri = engine::Random::Range(0.0f, 1.0f);
        // With n = 4 and r0 = 0.5 the slot is 90, so the coins start from 180, 90, 0 and -90
        // degrees, each turned back by up to 45. Neighbours therefore stay at least 45 degrees
        // apart however the jitter falls.
        float degrees = 360.0f * r0 - slot * static_cast<float>(i) - slot * 0.5f * ri;
        engine::Vector2 direction = Vector2Extensions::RotateDeg({0, 1}, degrees);
        offsets.emplace_back(direction * engine::Random::Range(distanceMin, distanceMax));
    }
    return offsets;
}

// Fast at first, then slowing: at t = 0.5 a coin has already covered about 0.87 of its way.
float EaseOutCirc(float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }

}  // namespace

template <class T>
T& CoinManager::Require(const engine::Ref<T>& field, const char* name) const {
    // Fields are checked when they are used, not in Awake, so a wallet with a field unset works
    // until an operation needs that field.
    if (T* set = field.get()) return *set;
    throw std::runtime_error("CoinManager on " + gameObject()->Path() + ": " + name + " is not set");
}

void CoinManager::Awake() { CheckInstance(); }

void CoinManager::OnDisable() {
    // Their flights stopped with the wallet's routines; none of them will arrive.
    if (engine::World::HasCurrent())
        for (auto& coin : flyingCoins_)
            if (coin) engine::Destroy(coin.get());
    flyingCoins_.clear();
}

void CoinManager::Show() { Require(panel, "panel").SetActive(true); }

void CoinManager::Hide() { Require(panel, "panel").SetActive(false); }

void CoinManager::ChangeCoin(int32_t coin) {
    ownCoin = coin;
    Require(coinText, "coinText").ChangeValue(coinTextFormat, ownCoin);
    onUpdateCoin.Invoke(ownCoin);
}

void CoinManager::AddCoin() {
    ownCoin = IntExtensions::AddSaturated(ownCoin, 1);
    Require(coinText, "coinText").ChangeValue(coinTextFormat, ownCoin);
    onUpdateCoin.Invoke(ownCoin);
    onAddCoin.Invoke(ownCoin);
}

void CoinManager::AddCoin(int32_t coin) { AddCoin(coin, ActionExtensions::EmptyAction()); }

void CoinManager::AddCoin(int32_t coin, Action callback) {
    // The balance is complete before the count-up begins and the events below do not wait for it;
    // only the callback is handed to the animation.
    ownCoin = IntExtensions::AddSaturated(ownCoin, coin);
    Require(coinText, "coinText").CountUpAnimation(coinTextFormat, ownCoin, duration, std::move(callback));
    onUpdateCoin.Invoke(ownCoin);
    onAddCoin.Invoke(ownCoin);
}

void CoinManager::AddBonusCoin(int32_t coin) { AddCoin(coin); }

void CoinManager::SubCoin(int32_t coin) {
    // Widened to 64 bits before the sign is turned, because the negative of the lowest int32_t
    // does not fit in 32 bits.
    ownCoin = IntExtensions::AddSaturated(ownCoin, -int64_t{coin});
    TextWithCountUpInt& text = Require(coinText, "coinText");
    // While the number is not active in the scene it takes the new balance outright, with no
    // count.
    if (text.gameObject()->activeInHierarchy())
        text.CountUpAnimation(coinTextFormat, ownCoin, duration);
    else
        text.ChangeValue(coinTextFormat, ownCoin);
    onUpdateCoin.Invoke(ownCoin);
    onSubCoin.Invoke(ownCoin);
}

void CoinManager::AddCoinEffect(engine::Vector3 worldPosition, int32_t coin, int effectCount,
                                Action callback) {
    // Template, canvas, camera and icon are checked before ownCoin changes, so a missing one
    // throws with the balance untouched. An effect without coins needs no template.
    if (effectCount > 0) RequireCoinTemplate();
    engine::Vector3 screen = Require(mainCamera, "mainCamera").WorldToScreenPoint(worldPosition);
    // Without a UI camera the canvas is drawn straight onto the screen, so its units are the
    // screen's pixels and the screen point is already the start.
    engine::Vector3 start = uiCamera ? uiCamera->ScreenToWorldPoint(screen) : screen;
    // Drops the depth left over from the camera conversion, so the flight starts at z = 0.
    start.z = 0;
    engine::Vector3 end = Require(icon, "icon").position();
    ownCoin = IntExtensions::AddSaturated(ownCoin, coin);
    // A single coin takes one default offset instead of a scatter; a count of 0 gets an empty
    // list, which the loop never reads.
    std::vector<engine::Vector3> offsets =
        effectCount != 1 ? ScatterOffsets(effectCount, effectDistanceMin, effectDistanceMax)
                         : std::vector<engine::Vector3>(1);
    for (int i = 0; i < effectCount; ++i) {
        engine::Vector3 from = start + offsets[static_cast<size_t>(i)];
        // Each coin is made only when its turn comes: the third one appears 2 * 0.05 = 0.1 s after
        // the call and flies at once from its scattered place.
        TimedCalls::CallWaitForSeconds(this, static_cast<float>(i) * kCoinInterval,
                                       [this, from, end] { FlyToIcon(SpawnCoin(from), from, end); });
    }
    // With the default duration, 10 coins count for 0.5 + 10 * 0.05 = 1 s.
    StartDisplayStep(coin, duration + static_cast<float>(effectCount) * kCountPerCoinScattered);
    // For 10 coins the callback is due after 0.2 + 0.5 = 0.7 s. It hangs on this timer alone, not
    // on the landings or the end of the count.
    TimedCalls::CallWaitForSeconds(this, kDisplayDelay + static_cast<float>(effectCount) * kCoinInterval,
                                   ActionExtensions::OrEmpty(std::move(callback)));
}

void CoinManager::AddCoinEffect(engine::Vector2 position, int32_t coin, int effectCount, Action callback) {
    if (effectCount > 0) RequireCoinTemplate();
    engine::Vector3 start(position.x, position.y, 0);
    engine::Vector3 end = Require(icon, "icon").position();
    ownCoin = IntExtensions::AddSaturated(ownCoin, coin);
    // Only two or more coins spread out and hold; a single one spends the burst time at the start
    // point and then flies.
    bool burst = effectCount >= 2;
    float hold = burst ? kBurstHold : 0.0f;
    std::vector<engine::Vector3> offsets =
        burst ? ScatterOffsets(effectCount, effectDistanceMin, effectDistanceMax)
              : std::vector<engine::Vector3>(1);
    for (int i = 0; i < effectCount; ++i) {
        engine::Vector3 spread = start + offsets[static_cast<size_t>(i)];
        // Unlike the overload for pickups, all coins are made during the call, stacked at the
        // start point, and only their departures are staggered.
        engine::Ref<engine::GameObject> flyingCoin(SpawnCoin(start));
        // Counted from the end of the burst: in a group the third coin waits 0.1 + 0.5 = 0.6 s, so
        // it leaves about 0.8 s after the call.
        float wait = static_cast<float>(i) * kCoinInterval + hold;
        TimedCalls::CallLerp(
            this, kBurstTime,
            [flyingCoin, start, spread](float t) {
                // The coin may have been destroyed since the step was scheduled, so the reference
                // is tested on every update.
                if (flyingCoin)
                    flyingCoin->transform()->SetPosition(
                        engine::Vector3::Lerp(start, spread, EaseOutCirc(t)));
            },
            [this, flyingCoin, spread, end, wait] {
                Action fly = [this, flyingCoin, spread, end] { FlyToIcon(flyingCoin.get(), spread, end); };
                // A wait of nothing would still cost a frame.
                if (wait > 0)
                    TimedCalls::CallWaitForSeconds(this, wait, std::move(fly));
                else
                    fly();
            });
    }
    // With the default duration, 10 coins count for 0.5 + 10 * 0.1 = 1.5 s.
    StartDisplayStep(coin, duration + static_cast<float>(effectCount) * kCountPerCoinGathered);
    // For 10 coins this is 0.5 + 0.5 + 0.2 = 1.2 s after the call, on a timer of its own that does
    // not look at whether coins are still flying.
    TimedCalls::CallWaitForSeconds(this,
                                   hold + static_cast<float>(effectCount) * kCoinInterval + kDisplayDelay,
                                   ActionExtensions::OrEmpty(std::move(callback)));
}

void CoinManager::StartDisplayStep(int32_t coin, float countDuration) {
    // ownCoin is read when the step runs, not when it is scheduled, so a balance change made
    // during the delay is already in the number and in both events. The amount passed in only
    // chooses between setting and counting.
    TimedCalls::CallWaitForSeconds(this, kDisplayDelay, [this, coin, countDuration] {
        TextWithCountUpInt& text = Require(coinText, "coinText");
        if (coin == 1)
            text.ChangeValue(coinTextFormat, ownCoin);
        else
            text.CountUpAnimation(coinTextFormat, ownCoin, countDuration);
        onUpdateCoin.Invoke(ownCoin);
        onAddCoin.Invoke(ownCoin);
    });
}

engine::Transform& CoinManager::RequireCoinTemplate() const {
    if (!coinTemplate)
        throw std::runtime_error("CoinManager on " + gameObject()->Path() + ": coinTemplate is not set");
    return Require(canvas, "canvas");
}

engine::GameObject* CoinManager::SpawnCoin(engine::Vector3 position) {
    // The new coin goes into the list right away, so OnDisable can remove it even if its flight
    // never starts.
    engine::GameObject* coin =
        engine::Instantiate(coinTemplate, position, engine::Quaternion::Identity(), &RequireCoinTemplate());
    flyingCoins_.emplace_back(coin);
    return coin;
}

void CoinManager::FlyToIcon(engine::GameObject* coin, engine::Vector3 from, engine::Vector3 to) {
    engine::Ref<engine::GameObject> flyingCoin(coin);
    TimedCalls::CallLerp(
        this, kFlightTime,
        [flyingCoin, from, to](float t) {
            // Squaring t makes the coin speed up towards the icon: halfway through the time it has
            // covered a quarter of the distance.
            if (flyingCoin) flyingCoin->transform()->SetPosition(engine::Vector3::Lerp(from, to, t * t));
        },
        [this, flyingCoin] { Arrive(flyingCoin.get()); });
}

// A coin that is already gone arrives as null: buzz, bump and sound still play, and only the
// destroy is skipped.
void CoinManager::Arrive(engine::GameObject* coin) {
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->PlayVibrationOnceWeak();
    Require(iconAnimator, "iconAnimator").SetTrigger("Add");
    // A burst lands a few coins a frame apart: two copies at a time keep it a patter.
    SoundManager::PlayEffect("Sounds/SE/se_wallet", 2);
    // Also drops entries whose coin no longer exists, so the list does not collect dead
    // references.
    std::erase_if(flyingCoins_,
                  [coin](const engine::Ref<engine::GameObject>& c) { return !c || c.get() == coin; });
    if (coin) engine::Destroy(coin);
}
