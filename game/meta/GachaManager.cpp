/*
 * Runs a paid random draw of avatars and a video reward that refills the coins for it. Gacha
 * settles the purchase in the saved record, then plays the timeline; OnCutWait puts DetectCut into
 * updateAction, which Update calls each frame, and a valid swipe moves the timeline on until
 * OnEndGacha restores the buttons. UpdateUI rebuilds the screen from the record, so it has to run
 * after the record has changed. CoinManager keeps its own coin amount beside the record's, and
 * both must be changed together.
 */
#include "game/meta/GachaManager.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/anim/PlayableDirector.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/AdRewardType.h"
#include "game/data/Const.h"
#include "game/data/GameDataManager.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/flow/GameLogic.h"
#include "game/flow/GameScenes.h"
#include "game/flow/TransitionManager.h"
#include "game/meta/AdManager.h"
#include "game/meta/CoinManager.h"
#include "game/ui/BackButtonManager.h"
#include "sdk/SDKUtilityTool.h"
#include "util/FloatExtentions.h"
#include "util/Format.h"
#include "util/ListExtensions.h"
#include "util/PlayableDirectorExtensions.h"
#include "util/TimedCalls.h"
#include "util/WaitTimeline.h"

namespace {

// Handed out by reference: the draw and the reward change the record in place, then call
// SaveGameData to keep the result.
GameData& Record() { return GameDataManager::GameData(); }

void Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

// The scene reference, or an error naming the screen's object and the field.
template <class T>
T& Require(const engine::Ref<T>& field, const engine::Component& owner, const char* name) {
    if (!field) throw std::logic_error("GachaManager on " + owner.gameObject()->Path() + " has no " + name);
    return *field;
}

}  // namespace

// The three buttons are required before UpdateUI runs, which is why later code uses gachaButton
// and adRewardButton without testing them. Listeners hold a weak handle, so a click or back action
// that comes after the screen is gone does nothing.
void GachaManager::Awake() {
    engine::Ref<GachaManager> self(this);
    Require(gachaButton, *this, "gachaButton").onClick.AddListener([self] {
        if (self) self->Gacha();
    });
    Require(adRewardButton, *this, "adRewardButton").onClick.AddListener([self] {
        if (self) self->ShowAd();
    });
    Require(backButton, *this, "backButton").onClick.AddListener([self] {
        if (self) self->OnTransitionMain();
    });
    UpdateUI();
    BackButtonManager::Instance()->SetAction([self] {
        if (self) self->TransitionToMain();
    });
}

void GachaManager::Start() { CoinManager::Instance()->ChangeCoin(Record().coin); }

void GachaManager::Update() { updateAction(); }

void GachaManager::OnApplicationPause(bool pause) {
    if (pause) {
        isPause = true;
    } else if (isPause) {
        // The flag lets only a resume that follows a pause refresh the countdown; a resume call
        // without one is ignored.
        isPause = false;
        UpdateAdRewardButton();
    }
}

std::vector<std::shared_ptr<AvatarData>> GachaManager::Candidates() const {
    std::vector<std::shared_ptr<AvatarData>> candidates;
    const GameData& data = Record();
    SpreadsheetDataManager* sheets = SpreadsheetDataManager::Instance();
    if (!sheets) throw std::runtime_error("GachaManager: no SpreadsheetDataManager to read avatars from");
    for (auto& row : sheets->GetBaseDataList<AvatarData>(Const::AvatarDataSheet)) {
        // Owned avatars are dropped here, so a draw cannot give a duplicate and the list shrinks
        // to empty as the collection fills.
        if (row->AcquisitionCondition() != AcquisitionCondition::Gacha || data.HasAvatar(*row)) continue;
        // Both assets are checked before a row can be drawn, because Gacha instantiates the model
        // after the coins are already spent.
        if (!row->GetTemplate() || !row->GetIconTemplate()) {
            engine::Log::Error(
                Format("{0} row id {1} ({2}): no model 'Avatars/{2}' or icon 'AvatarIcons/{2}'; "
                       "it is left out of the gacha",
                       Const::AvatarDataSheet, row->id, row->templateName));
            continue;
        }
        candidates.push_back(row);
    }
    return candidates;
}

void GachaManager::UpdateUI() {
    // Comes before the early return because Gacha hides this button, and the player needs it back
    // even when nothing is left to draw.
    Show(backButton, true);
    if (Candidates().empty()) {
        Show(gachaButton, false);
        Show(adRewardButton, false);
        Require(avatarPivot, *this, "avatarPivot").gameObject()->SetActive(false);
        Require(gachaObject, *this, "gachaObject").SetActive(false);
        Require(gachaEndObject, *this, "gachaEndObject").SetActive(true);
        return;
    }
    Show(gachaButton, true);
    Show(adRewardButton, true);
    SDKUtilityTool::RewardAdBtnLogEvent(AdPlacement);
    const GameData& data = Record();
    int cost = GameLogic::CalcGachaCost(data.gachaCount);
    // Having exactly the price is enough, matching the test in Gacha, which refuses only when the
    // coins are below the cost.
    gachaButton->SetInteractable(data.coin >= cost);
    Require(costText, *this, "costText").SetText(Format("{0:N0}", cost));
    UpdateAdRewardButton();
}

void GachaManager::UpdateAdRewardButton() {
    // An earlier countdown is stopped first; otherwise two of them would write to the same text
    // after a refresh from UpdateUI, a resume or a draw.
    TimedCalls::SafeStopRoutine(routine);
    const GameData& data = Record();
    Require(adRewardText, *this, "adRewardText")
        .SetText(Format("+{0:N0}", GameLogic::GachaAdReward(data.adCount, data.gachaCount)));
    engine::Text& countdown = Require(adRewardRemainingTimeText, *this, "adRewardRemainingTimeText");
    engine::GameObject* countdownPanel = countdown.transform()->parent()->gameObject();
    float remaining = data.GetAdRewardRemainingTime(AdRewardType::GachaCoin);
    if (remaining <= 0) {
        adRewardButton->SetInteractable(true);
        countdownPanel->SetActive(false);
        return;
    }
    countdownPanel->SetActive(true);
    adRewardButton->SetInteractable(false);
    engine::Ref<engine::Text> text(&countdown);
    engine::Ref<GachaManager> self(this);
    // The whole seconds still to wait, rounded up: "05" right after a reward, "01" in the last one.
    routine = TimedCalls::CallLerp(
        this, remaining,
        [text, remaining](float t) {
            if (text) text->SetText(FloatExtentions::ToTimerString(std::ceil((1 - t) * remaining)));
        },
        [self] {
            // The end of the countdown measures the remaining time again instead of enabling the
            // button outright, so if some is still left, another countdown starts for the rest.
            if (self) self->UpdateAdRewardButton();
        });
}

void GachaManager::Gacha() {
    GameData& data = Record();
    // The price depends on gachaCount, which is raised below, so it is computed once and the same
    // amount is taken from the record and from CoinManager.
    int cost = GameLogic::CalcGachaCost(data.gachaCount);
    if (data.coin < cost) return;
    // Chosen before anything is paid, so returning without an avatar leaves the coins and the
    // record untouched.
    std::shared_ptr<AvatarData> chosen = ListExtensions::RandomChooseRatio(Candidates());
    if (!chosen) return;  // none left, or only rows of weight 0
    Show(gachaButton, false);
    Show(backButton, false);
    Show(adRewardButton, false);

    avatarData = chosen;
    data.AddAvatar(*chosen);
    data.ChangeAvatar(*chosen);
    data.gachaCount += 1;
    data.coin -= cost;
    GameDataManager::SaveGameData();
    CoinManager::Instance()->SubCoin(cost);

    Require(nameText, *this, "nameText").SetText(chosen->Name());
    engine::Transform& pivot = Require(avatarPivot, *this, "avatarPivot");
    // Clears the model of the previous draw, so that the pivot shows only the new one.
    for (engine::Transform* child : pivot.children()) engine::Destroy(child->gameObject());
    engine::GameObject* model = engine::Instantiate(chosen->GetTemplate(), &pivot);
    engine::PlayableDirector& director = Require(playableDirector, *this, "playableDirector");
    // The stream's signals set the triggers of the model's own animator (its cheer).
    PlayableDirectorExtensions::Bind(director, ModelStream, *model->transform());
    director.Stop();
    director.Play();
    // The video's coin amount takes gachaCount into account, so its text is refreshed now that the
    // count has gone up.
    UpdateAdRewardButton();
}

void GachaManager::OnCutWait() {
    tapBegan_ = false;
    waitingForCut_ = true;
    engine::Ref<GachaManager> self(this);
    // Replaces the empty per-frame action, so swipes are examined only from this signal until a
    // cut succeeds.
    updateAction = [self] {
        if (self) self->DetectCut();
    };
}

bool GachaManager::IsCut(engine::Vector2 from, engine::Vector2 to, float minLength, float maxAngle) {
    engine::Vector2 d = to - from;
    float length = d.Magnitude();
    // The zero test protects the division below even when minLength is 0.
    if (length <= 0 || length < minLength) return false;
    // Rounding can push the ratio slightly past 1, where acos would give NaN, hence the clamp.
    float degrees = std::acos(std::clamp(d.x / length, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
    // A swipe drawn at exactly the limit counts, whatever the float rounding of its pixels.
    return degrees <= maxAngle + 1e-3f;
}

// The swipe is measured while the button is still held, so the cut happens as soon as the pointer
// has gone far enough, without waiting for release. A swipe that fails the rule can still succeed
// in a later frame of the same press, and a new press moves the starting point.
void GachaManager::DetectCut() {
    engine::Vector2 position = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        firstTapPosition = {position.x, position.y, 0};
        tapBegan_ = true;
    }
    if (!tapBegan_ || !engine::Input::GetMouseButton(0)) return;
    // Scales with the screen: at the default 0.3, a width of 1080 pixels asks for a swipe of 324.
    float minLength = cutLengthWidthMagnification * static_cast<float>(engine::Screen::width());
    if (!IsCut({firstTapPosition.x, firstTapPosition.y}, position, minLength, cutAngle)) return;
    Require(playableDirector, *this, "playableDirector").SetTime(cutBeginTime);
    Require(waitTimeline, *this, "waitTimeline").SetTrigger(true);
    updateAction = ActionExtensions::EmptyAction();
    waitingForCut_ = false;
}

void GachaManager::OnEndGacha() {
    engine::PlayableDirector& director = Require(playableDirector, *this, "playableDirector");
    director.Stop();
    director.Evaluate();
    // Brings back the buttons hidden by Gacha with the new price, or switches to the completed
    // display if this draw took the last candidate.
    UpdateUI();
}

void GachaManager::ShowAd() {
    engine::Ref<GachaManager> self(this);
    AdManager::Instance()->ShowRewardVideo(AdPlacement, [self](bool rewarded) {
        if (rewarded && self) self->ShowAdSuccess();
    });
}

void GachaManager::ShowAdSuccess() {
    GameData& data = Record();
    // Computed before AddAdCount, since the amount depends on adCount; the player gets the sum the
    // button was offering.
    int coin = GameLogic::GachaAdReward(data.adCount, data.gachaCount);
    Require(adRewardResultText, *this, "adRewardResultText").SetText("+" + std::to_string(coin));
    CoinManager& wallet = *CoinManager::Instance();
    wallet.AddCoin(coin);
    // Here the record copies the total from CoinManager, whereas Gacha subtracts the price from
    // each separately.
    data.coin = wallet.OwnCoin();
    data.AddAdCount();
    // Has to come before UpdateUI, which reads the remaining time of this same reward type to
    // decide whether the button is locked.
    data.ShowedAdReward(AdRewardType::GachaCoin);
    GameDataManager::SaveGameData();
    UpdateUI();
    for (auto& effect : adRewardResultEffect) {
        if (!effect) continue;
        // Switching off first makes the next line a real activation even if the effect was left on
        // by an earlier reward.
        effect->SetActive(false);
        effect->SetActive(true);
    }
}

// Popping runs the action registered in Awake, which leads to TransitionToMain; loading the scene
// directly from here would leave that action on the stack.
void GachaManager::OnTransitionMain() { BackButtonManager::Instance()->PopAction(); }

void GachaManager::TransitionToMain() { TransitionManager::Instance()->LoadScene(GameScenes::Main); }

RADISH_COMPONENT(GachaManager, engine::Component) {
    t.Field("cutLengthWidthMagnification", &GachaManager::cutLengthWidthMagnification)
        .Field("cutAngle", &GachaManager::cutAngle)
        .Field("cutBeginTime", &GachaManager::cutBeginTime)
        .Field("gachaButton", &GachaManager::gachaButton)
        .Field("backButton", &GachaManager::backButton)
        .Field("adRewardButton", &GachaManager::adRewardButton)
        .Field("adRewardText", &GachaManager::adRewardText)
        .Field("adRewardResultText", &GachaManager::adRewardResultText)
        .Field("adRewardRemainingTimeText", &GachaManager::adRewardRemainingTimeText)
        .Field("adRewardResultEffect", &GachaManager::adRewardResultEffect)
        .Field("costText", &GachaManager::costText)
        .Field("nameText", &GachaManager::nameText)
        .Field("playableDirector", &GachaManager::playableDirector)
        .Field("avatarPivot", &GachaManager::avatarPivot)
        .Field("waitTimeline", &GachaManager::waitTimeline)
        .Field("gachaObject", &GachaManager::gachaObject)
        .Field("gachaEndObject", &GachaManager::gachaEndObject)
        .Method("Gacha", &GachaManager::Gacha)
        .Method("OnCutWait", &GachaManager::OnCutWait)
        .Method("OnEndGacha", &GachaManager::OnEndGacha)
        .Method("ShowAd", &GachaManager::ShowAd)
        .Method("OnTransitionMain", &GachaManager::OnTransitionMain);
}
