#pragma once
// The gacha screen (scene Gacha): coins buy a random costume of the gacha kind, shown by a
// draw timeline that waits for the player's cut (a left-to-right swipe) before the capsule
// opens; a rewarded video pays a batch of coins, with a short cool-down between two rewards.
// The draw is paid and saved before its animation starts, so leaving at any time (the back
// control, or the back key through the back-button stack) loses nothing.
//
// The timeline's signals call OnCutWait (at its waiting loop) and OnEndGacha (at its end) on
// the director's object; its stream "Girl" is bound to each drawn costume's model.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "util/ActionExtensions.h"
#include "util/RoutineHandle.h"

namespace engine {
class Button;
class GameObject;
class PlayableDirector;
class Text;
class Transform;
}  // namespace engine
struct AvatarData;
class WaitTimeline;

class GachaManager : public engine::Component {
public:
    static inline const std::string AdPlacement = "Main_coin";
    static inline const std::string ModelStream = "Girl";

    float cutLengthWidthMagnification = 0.3f;  // shortest cut, as a share of the screen width
    float cutAngle = 20;                       // steepest cut, degrees from rightward
    float cutBeginTime = 5;                    // where the timeline goes on once cut
    engine::Ref<engine::Button> gachaButton;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> adRewardButton;
    engine::Ref<engine::Text> adRewardText;
    engine::Ref<engine::Text> adRewardResultText;
    engine::Ref<engine::Text> adRewardRemainingTimeText;  // its parent shows only while cooling down
    std::vector<engine::Ref<engine::GameObject>> adRewardResultEffect;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::PlayableDirector> playableDirector;
    engine::Ref<engine::Transform> avatarPivot;
    engine::Ref<WaitTimeline> waitTimeline;
    engine::Ref<engine::GameObject> gachaObject;
    engine::Ref<engine::GameObject> gachaEndObject;

    // Set-up: the buttons, the screen refresh, and the way back on the back-button stack.
    void Awake() override;
    void Start() override;
    void Update() override;
    // Back from the background, the cool-down is measured again on the wall clock.
    void OnApplicationPause(bool pause) override;

    // The buttons, the price and the cool-down after the current record; the completed display
    // once every gacha costume is owned.
    void UpdateUI();
    // The video's coin amount, and the button's countdown while the reward cools down.
    void UpdateAdRewardButton();
    // The draw button: pays, draws, saves, and plays the draw.
    void Gacha();
    // Timeline signals.
    void OnCutWait();
    void OnEndGacha();
    // The video button and its reward.
    void ShowAd();
    void ShowAdSuccess();
    // The on-screen back control: the same way out as the back key.
    void OnTransitionMain();
    void TransitionToMain();

    // The gacha rows of the sheet the player does not own, in sheet order; a row whose model or
    // icon is missing is left out (an error names it).
    std::vector<std::shared_ptr<AvatarData>> Candidates() const;
    // The cut rule: a swipe from `from` to `to` (screen pixels) at least `minLength` long whose
    // direction is within `maxAngle` degrees of rightward.
    static bool IsCut(engine::Vector2 from, engine::Vector2 to, float minLength, float maxAngle);

    const std::shared_ptr<AvatarData>& DrawnAvatar() const { return avatarData; }
    bool IsWaitingForCut() const { return waitingForCut_; }

private:
    // The swipe detector, run each frame from OnCutWait until the cut.
    void DetectCut();

    RoutineHandle routine;
    std::shared_ptr<AvatarData> avatarData;
    Action updateAction = ActionExtensions::EmptyAction();
    engine::Vector3 firstTapPosition{};
    bool isPause = false;
    // A press went down while the detector was installed: only such a press can cut, so a finger
    // still down from the draw button is not measured from a stale place.
    bool tapBegan_ = false;
    bool waitingForCut_ = false;
};
