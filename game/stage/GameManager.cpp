/*
 * Runs one play of a stage as a state machine. ChangeState does the entry work of each state and
 * sets updateAction, the step that Update calls every frame: StageUpdate while she climbs, an
 * empty action once the attempt has ended. She rises on the screen only up to radishScrollHeight;
 * from there the radish scrolls down past her, so distances combine her height with the scroll.
 * The ends of animations, videos and dialogs come back through callbacks that move the state on,
 * show the fail screen or load the next scene. Coins, stage and avatars are changed in the shared
 * record and then saved.
 */
#include "game/stage/GameManager.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/host/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/climb/CameraPivot.h"
#include "game/climb/Girl.h"
#include "game/climb/RadishManager.h"
#include "game/climb/StageProgress.h"
#include "game/climb/StageScenery.h"
#include "game/data/Const.h"
#include "game/data/DateTimeBinary.h"
#include "game/data/GameDataManager.h"
#include "game/data/LocalCacheManager.h"
#include "game/data/MelvraStorageManager.h"
#include "game/data/Records.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/flow/GameLogic.h"
#include "game/flow/TransitionManager.h"
#include "game/meta/AdManager.h"
#include "game/meta/AvatarDialogManager.h"
#include "game/meta/CoinManager.h"
#include "game/meta/ContinueDialogManager.h"
#include "game/meta/GetAvatarDialogManager.h"
#include "game/stage/AvatarProgress.h"
#include "game/stage/FailScreen.h"
#include "game/ui/RichTextWithCountUpInt.h"
#include "game/ui/SettingsDialogManager.h"
#include "sdk/SDKUtilityTool.h"
#include "util/OutlineFilter.h"
#include "util/TimedCalls.h"

namespace {
// A reference to the one shared record: changes are seen at once everywhere, but are stored only
// by SaveGameData().
GameData& Record() { return GameDataManager::GameData(); }

template <class T>
std::vector<std::shared_ptr<T>> Sheet(const std::string& name) {
    return SpreadsheetDataManager::Instance()->GetBaseDataList<T>(name);
}

// Placements of the rewarded videos offered here.
const std::string ContinuePlacement = "failure_reborn";
const std::string ResultCoinPlacement = "Finish_game_coin";
const std::string ResultAvatarPlacement = "Finish_clothes";
}  // namespace

// The ground level, read before she moves. The slide's lower limit and the progress are both
// measured from it.
void GameManager::Awake() { startHeight = girl->PositionY(); }

void GameManager::Start() {
    CountPlayDay();
    const GameData& data = Record();
    stage_ = RadishManager::PlayStage();
    if (LocalCacheManager::Exists(Const::FirstPlayTag)) titleImage->gameObject()->SetActive(false);
    girl->ChangeAvatar();
    stageProgress->Initialize(stage_);
    // The type is stored before the state changes, because the Fail state reads failType on entry.
    girl->Initialize(stage_, [this](FailType type) {
        failType = type;
        ChangeState(GameState::Fail);
    });
    // Comes before UpdateBadge(), which compares the coin manager's balance with the gacha price.
    CoinManager::Instance()->ChangeCoin(data.coin);
    SetBackgroundColor(stage_);
    // Scaled in place, so this must run once per loaded scene; a second run would multiply the
    // limit again.
    deadHeight *= cameraPivot->NarrowSizeMagnification();
    UpdateBadge();
    gameState = GameState::Title;
    // One loop for the title and the climb; a Main loaded again keeps it going.
    if (auto* sound = SoundManager::Instance()) sound->PlayBGM(SoundManager::MainBGM);
}

// Adds at most one to the login count for a day. The test for a count above 0 makes a fresh record
// count its first day whatever IsTodayFirstLogin() answers.
void GameManager::CountPlayDay() {
    GameData& data = Record();
    if (data.dailyLoginCount > 0 && !data.IsTodayFirstLogin()) return;
    data.dailyLoginCount += 1;
    data.lastPlayTime = DateTimeBinary::NowUtc();
    GameDataManager::SaveGameData();
}

// Stages count from 1. With four rows, stages 1 to 5 take row 0, stages 6 to 10 take row 1, and
// stage 21 gives 20 / 5 = 4, which wraps to row 0.
void GameManager::SetBackgroundColor(int stage) {
    auto rows = Sheet<BackgroundData>(Const::BackgroundDataSheet);
    // Must stay ahead of the row choice below, where an empty sheet would mean a remainder by
    // zero.
    if (rows.empty()) {
        engine::Log::Error("GameManager: the " + Const::BackgroundDataSheet + " sheet has no rows");
        return;
    }
    // The colour, and the scenery with it, changes every five stages and the rows repeat.
    const BackgroundData& row = *rows[static_cast<size_t>((stage - 1) / 5) % rows.size()];
    if (engine::Camera* camera = engine::Camera::main())
        camera->backgroundColor = BackgroundData::StringToColor(row.backgroundColor);
    if (radishManager)
        if (auto* scenery = radishManager->GetComponent<StageScenery>()) scenery->ShowTheme(row);
}

void GameManager::Update() {
    // A copy: the step may change the state, which replaces updateAction.
    Action step = updateAction;
    // Called without a test, so a state that needs no step stores EmptyAction() instead of
    // clearing updateAction.
    step();
}

// Empty slots in the arrays are skipped.
void GameManager::SetActive(const ObjectArray& objects, bool active) {
    for (const auto& go : objects)
        if (go) go->SetActive(active);
}

// Entering the current state again does nothing, so two causes of failure close together run the
// Fail entry once. Both state fields are set before the entry work, since that work may call back
// into this method or read previousState_.
void GameManager::ChangeState(GameState nextState) {
    if (nextState == gameState) return;
    previousState_ = gameState;
    gameState = nextState;
    switch (nextState) {
        case GameState::Continue: {
            girl->Continue();
            const float height = girl->PositionY();
            radishManager->Continue(height, continueDestroyRange);
            // Set straight to the edge's angle; otherwise FollowEdge would turn her slowly from
            // the angle she had when she failed.
            girlAngle = radishManager->FindGirlAdsorptionPositionAndAngle(height).angle;
            isTapping = true;  // she clings until the finger is next released
            cameraPivot->Animator()->SetTrigger("Continue");
            BeginStage();
            break;
        }
        // The first climb stores FirstPlayTag, and from the next load on Start() hides the title
        // image.
        case GameState::Climb:
            SetActive(titleObjectArray, false);
            if (titleOutline) titleOutline->SetEnabled(false);
            if (!LocalCacheManager::Exists(Const::FirstPlayTag))
                LocalCacheManager::Save(Const::FirstPlayTag, true);
            SoundManager::PlayEffect("Sounds/SE/se_start");
            girl->Climbing();
            BeginStage();
            break;
        case GameState::Fail:
            CheckEvaluation();
            SetActive(stagePlayObjectArray, false);
            // Stops movement and touch from the next frame on. The step now running is a copy and
            // still finishes its frame.
            updateAction = ActionExtensions::EmptyAction();
            girl->Fail(failType);
            // A fall out of the frame ends the attempt at once, with no offer to continue. The
            // other types go through CheckContinue.
            if (failType == FailType::FrameOut) {
                cameraPivot->Animator()->SetTrigger("Shake");
                Failed();
            } else {
                cameraPivot->Animator()->SetTrigger("Fail");
                // A failure entered straight from Continue means the offer was already used, so
                // each play of a stage has one continue at most.
                CheckContinue(previousState_ == GameState::Continue);
            }
            break;
        case GameState::Goal:
            SetActive(stagePlayObjectArray, false);
            SetActive(goalObjectArray, true);
            updateAction = ActionExtensions::EmptyAction();
            cameraAnimator->SetTrigger("Goal");
            SoundManager::PlayEffect("Sounds/SE/se_goal");
            girl->LastClimbing();
            StartGoalGlide();
            break;
        case GameState::Result:
            CheckEvaluation();
            Result();
            break;
        case GameState::Title:
        case GameState::None:
            break;
    }
}

// The time is length over speed, so the last stretch takes as long as climbing it at the basic
// speed: length 6 at speed 3 lasts 2 seconds. Poses now come from LastLerp instead of StageUpdate,
// and the end of the glide opens the result.
void GameManager::StartGoalGlide() {
    TimedCalls::CallLerp(
        this, radishManager->GetLastLerpLength() / climbingSpeed,
        [this](float t) {
            RadishManager::LerpPose pose = radishManager->LastLerp(t);
            girl->transform()->SetPosition(pose.position);
            girl->ChangeAngle(pose.angle);
        },
        [this] { ChangeState(GameState::Result); });
}

// True when the touch hits no interface element, so pressing a button does not also make her
// cling. The list is a reused member and has to be emptied first, or hits from an earlier touch
// would block this one. Without an event system every touch counts as free.
bool GameManager::CheckTap(engine::Vector2 position) {
    raycastResults.clear();
    if (engine::EventSystem* events = engine::EventSystem::current())
        events->RaycastAll(position, raycastResults);
    return raycastResults.empty();
}

// Shared by Climb and Continue, so a continued attempt sends a start event of its own.
void GameManager::BeginStage() {
    GameStartLogEvent();
    SetActive(stagePlayObjectArray, true);
    updateAction = [this] { StageUpdate(); };
}

// One frame of play, in a fixed order. Touch is read before the tutorial test, so a press or
// release is still noticed while the world is held. Movement then yields the height that the edge
// and the progress work from. Goal or Fail may be entered during the movement, and the later steps
// still run for that frame.
void GameManager::StageUpdate() {
    // 1. The touch.
    if (isTapping) {
        if (engine::Input::GetMouseButtonUp(0)) {
            isTapping = false;
            girl->Climbing();
        }
    } else if (engine::Input::GetMouseButtonDown(0) && CheckTap(engine::Input::mousePosition())) {
        // Set only for a touch clear of the interface; a press on a button leaves her climbing.
        // The release above needs no such test, so a finger lifted over a button still lets her go
        // on.
        isTapping = true;
        girl->ResetAnimationSpeed();
        if (girl->GetGirlState() == GirlState::Slip)
            girl->Fall();
        else
            girl->Hold();
        // A touch that went down and up within the frame is a cling, then a climb again.
        if (engine::Input::GetMouseButtonUp(0)) {
            isTapping = false;
            girl->Climbing();
        }
    }
    // 2. The tutorial holds the world still.
    if (girl->IsTutorialStop) return;
    // 3.-4. Movement.
    float height = girl->PositionY();
    height = isTapping ? MoveWhileClinging(height) : MoveWhileClimbing(height);
    // 5. Follow the edge.
    FollowEdge(height);
    // 6. Progress: the distance climbed (scroll so far plus her rise above the ground) over the
    // whole way from the ground to the goal.
    const RadishManager& radish = *radishManager;
    // With a radish 100 high, 70 of it left, her height 4 and the ground at 0, this is (100 - 70 +
    // 4 - 0) / (100 - 0) = 0.34.
    stageProgress->UpdateProgress((radish.RadishHeight() - radish.ReminingLength() + height - startHeight) /
                                  (radish.RadishHeight() - startHeight));
}

// She stays where she is unless she is slipping above the ground. The ground moves down with the
// scroll: a start height of 0 after 3 scrolled puts it at -3.
float GameManager::MoveWhileClinging(float height) {
    const float ground = startHeight - radishManager->TotalScroll();
    if (girl->GetGirlState() != GirlState::Slip || height <= ground) return height;
    // Added to the height, so it has to be negative for her to slide down.
    float speed = fallSpeed;
    const float angle = radishManager->FindAdsorptionPositionAndAngle(height).angle;
    if (angle >= leanAngle)
        speed *= depressionSpeedMagnification;
    else if (angle <= -leanAngle)
        speed *= elevationSpeedMagnification;
    height += speed * engine::Time::deltaTime();
    // Stops her exactly on the ground, even when a long frame would carry her past it.
    if (height <= ground) {
        height = ground;
        girl->Stand();
    }
    SetGirlHeight(height);
    // Whether she lands or fails depends on the scroll. With start height 0 and deadHeight -8, 3
    // scrolled leaves the ground at -3 and she stands; after 20 scrolled the ground is at -20, so
    // she passes -8 first and the attempt ends.
    if (height <= deadHeight) {
        failType = FailType::FrameOut;
        ChangeState(GameState::Fail);
    }
    return height;
}

float GameManager::ClimbSpeedAt(float height) const {
    return ClimbSpeedOn(radishManager->FindGirlAdsorptionPositionAndAngle(height).angle);
}

// The girl's state picks the base speed, then the edge's lean scales it. With a base of 2,
// leanAngle 10 and an elevation factor of 0.8, an angle of 12 gives 1.6 and an angle of 9 leaves
// 2; -12 takes the depression factor instead. An angle of exactly leanAngle already counts as
// leaning.
float GameManager::ClimbSpeedOn(float edgeAngle) const {
    float speed = climbingSpeed;
    if (girl->GetGirlState() == GirlState::SpeedUp)
        speed = climbingSpeedSpeedUp;
    else if (girl->GetGirlState() == GirlState::Honey)
        speed = climbingSpeedHoney;
    // The factors are the other way round from the fall's.
    if (edgeAngle >= leanAngle)
        speed *= elevationSpeedMagnification;
    else if (edgeAngle <= -leanAngle)
        speed *= depressionSpeedMagnification;
    return speed;
}

// Her movement goes first into her own height, then into the scroll. Below radishScrollHeight she
// rises; at that height she stays put and the radish moves by the whole distance.
float GameManager::MoveWhileClimbing(float height) {
    const float speed = ClimbSpeedAt(height);
    // Relative to the basic speed, so the animation runs at 1 on a plain edge and follows every
    // boost or slowdown.
    girl->ChangeAnimationSpeed(speed / climbingSpeed);
    const float distance = speed * engine::Time::deltaTime();
    if (height < radishScrollHeight) {
        height += distance;
        if (height <= radishScrollHeight) {
            SetGirlHeight(height);
            return height;  // still below the scroll height: no goal test this frame
        }
        // Splits the frame that crosses the limit so no distance is lost: from 3.9, a step of 0.3
        // with the limit at 4 scrolls 0.2 and leaves her at 4.
        radishManager->Scroll(height - radishScrollHeight);
        height = radishScrollHeight;
        SetGirlHeight(height);
    } else {
        radishManager->Scroll(distance);
    }
    GoalTest();
    return height;
}

// The goal is reached when the radish's top has scrolled down to the height she climbs at: a
// radish 100 high with radishScrollHeight 4 ends at a scroll of 96.
void GameManager::GoalTest() {
    if (radishManager->RadishHeight() <= radishManager->TotalScroll() + radishScrollHeight)
        ChangeState(GameState::Goal);
}

void GameManager::SetGirlHeight(float height) {
    engine::Vector3 p = girl->transform()->position();
    p.y = height;
    girl->transform()->SetPosition(p);
}

// Her x snaps to the edge at once, while her angle turns by at most angleSpeed times the frame
// time. The min and max stop it on the target: from 10 towards 25 with a step of 6 it goes 16, 22,
// 25. Angles are compared as plain numbers, with no wrap at a full turn.
void GameManager::FollowEdge(float height) {
    const AdsorptionResult edge = radishManager->FindGirlAdsorptionPositionAndAngle(height);
    engine::Vector3 p = girl->transform()->position();
    p.x = edge.x;
    girl->transform()->SetPosition(p);
    const float step = angleSpeed * engine::Time::deltaTime();
    if (girlAngle < edge.angle)
        girlAngle = std::min(girlAngle + step, edge.angle);
    else if (girlAngle > edge.angle)
        girlAngle = std::max(girlAngle - step, edge.angle);
    girl->ChangeAngle(girlAngle);
}

// The offer needs three things: no continue used yet, enough of the stage climbed, and the stored
// setting, which counts as on when it is missing. Otherwise the fail screen comes at once.
void GameManager::CheckContinue(bool isContinue) {
    const bool offered = !isContinue && stageProgress->Progress() >= Const::ContinuableHeightPercentage &&
                         MelvraStorageManager::LoadOrDefault<bool>(MelvraStorageFilename::Settings_Data,
                                                                   DebugContinueCheckTag, true);
    if (!offered) {
        Failed();
        return;
    }
    // Sent when the offer is made, not when it is accepted.
    SDKUtilityTool::RewardAdBtnLogEvent(ContinuePlacement);
    TimedCalls::CallWaitForSeconds(this, 1, [this] {
        // Time stands still while the dialog and the video are open. Each path below must set the
        // scale back to 1, or the scaled movement of the climb would stay frozen.
        engine::Time::SetTimeScale(0);
        ContinueDialogManager::ShowDialog(
            [this] {
                AdManager::Instance()->ShowRewardVideo(ContinuePlacement, [this](bool rewarded) {
                    if (rewarded) {
                        Record().adCount += 1;
                        ChangeState(GameState::Continue);
                    } else {
                        // A video that earned no reward ends the attempt, just as turning the
                        // offer down does.
                        Failed();
                    }
                    engine::Time::SetTimeScale(1);
                });
            },
            [this] {
                engine::Time::SetTimeScale(1);
                Failed();
            });
    });
}

// A grab and a fall name their own cause. For a hit the type alone is not enough, so the girl is
// asked what struck her.
FailCause GameManager::Cause() const {
    switch (failType) {
        case FailType::Grabbed:
            return FailCause::FarmHand;
        case FailType::FrameOut:
            return FailCause::Fall;
        case FailType::RadishRootHit:
            break;
    }
    return girl->HitBy();
}

// The final end of an attempt. The failure event is sent here and not on entering Fail, so a
// failure followed by a continue is not logged as one.
void GameManager::Failed() {
    GameFailureLogEvent();
    if (failScreen) failScreen->Show(Cause(), stageProgress->Progress(), stage_);
    SetActive(failObjectArray, true);
    SoundManager::PlayEffect("Sounds/SE/se_fail");
}

// Changes only how she looks; the caller has to put the avatar in the record if it is to last.
void GameManager::ChangeAvatar(const AvatarData& avatarData, bool isGacha) {
    girl->ChangeAvatar(avatarData, isGacha);
}

void GameManager::OnTransitionToMain(bool) {
    AdManager::Instance()->ShowInterstitial();
    TransitionManager::Instance()->LoadScene(GameScenes::Main);
}

void GameManager::OnOpenSettings() {
    ShowDialog();
    // The callback holds a Ref and tests it, because the dialog may close after this object is
    // gone.
    SettingsDialogManager::ShowDialog([self = engine::Ref<GameManager>(this)] {
        if (self) self->HideDialog();
    });
}

void GameManager::OnTransitionGacha() { TransitionManager::Instance()->LoadScene(GameScenes::Gacha); }

// The camera pivot is lowered while the dialog is open and put back to a fixed y of 0, not to the
// height it had before, so 0 has to be its resting height. The badges are refreshed on closing, as
// avatars may have changed in the dialog.
void GameManager::OnOpenAvatarDialog() {
    ShowDialog();
    engine::Vector3 p = cameraPivot->transform()->position();
    cameraPivot->transform()->SetPosition({p.x, -9.5f, p.z});
    AvatarDialogManager::ShowDialog(this, [self = engine::Ref<GameManager>(this)] {
        if (!self) return;
        self->HideDialog();
        const engine::Vector3 q = self->cameraPivot->transform()->position();
        self->cameraPivot->transform()->SetPosition({q.x, 0, q.z});
        self->UpdateBadge();
    });
}

// Switches this scene's own canvas off to make way for a dialog; HideDialog() brings it back.
void GameManager::ShowDialog() { canvas->gameObject()->SetActive(false); }

void GameManager::HideDialog() { canvas->gameObject()->SetActive(true); }

// The next stage is saved on entry, before any button is pressed, so leaving from the result
// screen keeps the stage cleared. The reward is added only after a press, in ResultReward.
void GameManager::Result() {
    GameSuccessLogEvent();
    updateAction = ActionExtensions::EmptyAction();
    SetActive(resultObjectArray, true);
    girl->Goal();
    GameData& data = Record();
    const int cleared = stage_;
    // Moved on before ShowAvatarProgress, which passes the record to the avatar's condition.
    data.stage = GameData::StageAfter(cleared);
    std::shared_ptr<AvatarData> rewardAvatar = ShowAvatarProgress(cleared);
    data.coin = CoinManager::Instance()->OwnCoin();
    GameDataManager::SaveGameData();

    const int reward = GameLogic::CalcResultCoin(cleared);
    const int adReward = reward * Const::ResultAdRewardMagnification;
    resultAdRewardText->SetText("+" + std::to_string(adReward));
    resultRewardText->CountUpAnimation("+{0}", reward, 1);
    SoundManager::PlayEffect("Sounds/SE/se_count");

    // What follows the payment: first the avatar offer, if one was earned, then the return to
    // Main.
    Action next = [this, rewardAvatar] {
        CheckGetAvatar(rewardAvatar, [this](bool isAcquired) { OnTransitionToMain(isAcquired); });
    };
    // One payment per result: the first press of either button disables both.
    auto pressed = [this] {
        resultRewardAdButton->SetInteractable(false);
        resultRewardButton->SetInteractable(false);
    };
    // Takes the pressed button's own position for the coin effect, and passes on `next` so that
    // both buttons lead to the same path.
    auto pay = [this, next](engine::Button& button, int amount, int effectCount) {
        const engine::Vector3 p = button.transform()->position();
        ResultReward({p.x, p.y}, amount, effectCount, next);
    };
    // A video without a reward still pays the plain amount, since both buttons are already
    // disabled and nothing else would lead on. With a reward of 30 and a magnification of 3 the
    // press pays 90 or 30.
    resultRewardAdButton->onClick.AddListener([this, pressed, pay, reward, adReward] {
        pressed();
        AdManager::Instance()->ShowRewardVideo(ResultCoinPlacement,
                                               [this, pay, reward, adReward](bool rewarded) {
                                                   if (rewarded)
                                                       pay(*resultRewardAdButton, adReward, 10);
                                                   else
                                                       pay(*resultRewardAdButton, reward, 5);
                                               });
    });
    SDKUtilityTool::RewardAdBtnLogEvent(ResultCoinPlacement);
    resultRewardButton->onClick.AddListener([this, pressed, pay, reward] {
        pressed();
        pay(*resultRewardButton, reward, 5);
    });
}

// Finds the first stage-clear avatar not yet passed, which needs the sheet's rows in rising order
// of value. With values 5, 10 and 20, clearing stage 7 shows the way from 5 to 10, and clearing 10
// fills that gauge and returns the avatar. Before the first avatar the way starts at 0; past the
// last one the gauge is hidden and the result is null.
std::shared_ptr<AvatarData> GameManager::ShowAvatarProgress(int cleared) {
    std::vector<std::shared_ptr<AvatarData>> stageClear;
    for (auto& row : Sheet<AvatarData>(Const::AvatarDataSheet))
        if (row->AcquisitionCondition() == AcquisitionCondition::StageClear) stageClear.push_back(row);
    auto next = std::find_if(stageClear.begin(), stageClear.end(),
                             [cleared](const auto& a) { return a->value >= cleared; });
    if (next == stageClear.end()) {
        avatarProgress->Hide();
        return nullptr;
    }
    const int prev = next == stageClear.begin() ? 0 : (*std::prev(next))->value;
    avatarProgress->Show(prev, cleared, **next, ActionExtensions::EmptyAction());
    // The next avatar's condition is met exactly when its stage is the one just cleared.
    return (*next)->CheckGetAvatar(Record()) ? *next : nullptr;
}

// The record is saved right after the effect starts, not when it ends, so the coins do not depend
// on the animation finishing. This relies on OwnCoin() including the reward by then. The callback
// follows 1.5 seconds after the effect reports its end.
void GameManager::ResultReward(engine::Vector2 position, int reward, int effectCount, Action callback) {
    CoinManager::Instance()->AddCoinEffect(position, reward, effectCount,
                                           [this, callback = ActionExtensions::OrEmpty(std::move(callback))] {
                                               TimedCalls::CallWaitForSeconds(this, 1.5f, callback);
                                           });
    Record().coin = CoinManager::Instance()->OwnCoin();
    GameDataManager::SaveGameData();
}

// Always answers through the callback, with false at once when there is no avatar, so the caller's
// move to the next scene happens either way.
void GameManager::CheckGetAvatar(std::shared_ptr<AvatarData> avatar, ActionBool callback) {
    callback = ActionExtensions::OrEmpty(std::move(callback));
    if (!avatar) {
        callback(false);
        return;
    }
    SDKUtilityTool::RewardAdBtnLogEvent(ResultAvatarPlacement);
    GetAvatar(avatar, true, [this, avatar, callback](bool isAdded) {
        if (isAdded) ChangeAvatar(*avatar, false);
        callback(isAdded);
    });
}

void GameManager::GetAvatar(const std::shared_ptr<AvatarData>& avatarData, bool isNextTransition,
                            ActionBool callback) {
    // Shared between the video's callback, which sets it, and the closing callback, which reads it
    // later; separate copies would leave the second one at false.
    auto isAdded = std::make_shared<bool>(false);
    engine::Ref<GameManager> self(this);
    GetAvatarDialogManager::ShowDialog(
        avatarData,
        [self, avatarData, isAdded](ActionBool result) {
            AdManager::Instance()->ShowRewardVideo(ResultAvatarPlacement,
                                                   [self, avatarData, isAdded, result](bool rewarded) {
                                                       if (rewarded && self) {
                                                           GameData& data = Record();
                                                           data.AddAvatar(*avatarData);
                                                           self->ChangeAvatar(*avatarData, false);
                                                           // Worn in the record as well, or the next stage
                                                           // would put the old costume back on.
                                                           data.ChangeAvatar(*avatarData);
                                                           data.lastPlayTime = DateTimeBinary::NowUtc();
                                                           GameDataManager::SaveGameData();
                                                           *isAdded = true;
                                                           self->UpdateBadge();
                                                       }
                                                       // Passed on with or without a reward, so that the
                                                       // dialog learns how the video ended.
                                                       result(rewarded);
                                                   });
        },
        [isAdded, isNextTransition, callback = ActionExtensions::OrEmpty(std::move(callback))] {
            callback(*isAdded);
            return isNextTransition;
        });
}

// Counting stops for good once EvaluationKey is 1.
void GameManager::PlayGameCount() {
    if (engine::PlayerPrefs::GetInt(EvaluationKey) == 1) return;
    engine::PlayerPrefs::SetInt(PlayGameCountKey, engine::PlayerPrefs::GetInt(PlayGameCountKey) + 1);
}

// Called on entering Fail and Result, so a stage that is failed, continued and then cleared counts
// twice. Setting EvaluationKey after the event keeps it from being sent again.
void GameManager::CheckEvaluation() {
    PlayGameCount();
    if (engine::PlayerPrefs::GetInt(EvaluationKey) == 1) return;
    const int count = engine::PlayerPrefs::GetInt(PlayGameCountKey);
    if (engine::PlayerPrefs::GetInt(FirstGameKey) == 0) {
        engine::PlayerPrefs::SetInt(FirstGameKey, 1);
        if (count != 3) return;
    }
    SDKUtilityTool::EvaluationLogEvent();
    engine::PlayerPrefs::SetInt(EvaluationKey, 1);
}

// The gacha badge needs both an avatar still to be won there and enough coins for the next draw,
// whose price depends on the draws made so far. The record and the coin balance must be up to date
// before this is called.
void GameManager::UpdateBadge() {
    const GameData& data = Record();
    newAvatarBadge->SetActive(!data.newAvatarIdList.empty());
    bool gachaLeft = false;
    for (auto& row : Sheet<AvatarData>(Const::AvatarDataSheet))
        if (row->AcquisitionCondition() == AcquisitionCondition::Gacha && !data.HasAvatar(*row))
            gachaLeft = true;
    gachaBadge->SetActive(gachaLeft &&
                          CoinManager::Instance()->OwnCoin() >= GameLogic::CalcGachaCost(data.gachaCount));
}

void GameManager::GameStartLogEvent() { SDKUtilityTool::GameStartLogEvent(stage_); }

void GameManager::GameSuccessLogEvent() {
    SDKUtilityTool::GameSuccessLogEvent(stage_);
    SDKUtilityTool::GameTimeLogEvent(stage_, 0);
}

void GameManager::GameFailureLogEvent() {
    SDKUtilityTool::GameFailureLogEvent(stage_);
    SDKUtilityTool::GameTimeLogEvent(stage_, 0);
}

// OnTransitionToMain is overloaded, so the cast is needed to pick the version without a parameter.
// Values that belong to a single run, such as the state and the stage, are not registered.
RADISH_COMPONENT(GameManager, engine::Component) {
    t.Field("climbingSpeed", &GameManager::climbingSpeed)
        .Field("climbingSpeedHoney", &GameManager::climbingSpeedHoney)
        .Field("climbingSpeedSpeedUp", &GameManager::climbingSpeedSpeedUp)
        .Field("fallSpeed", &GameManager::fallSpeed)
        .Field("elevationSpeedMagnification", &GameManager::elevationSpeedMagnification)
        .Field("depressionSpeedMagnification", &GameManager::depressionSpeedMagnification)
        .Field("leanAngle", &GameManager::leanAngle)
        .Field("angleSpeed", &GameManager::angleSpeed)
        .Field("radishScrollHeight", &GameManager::radishScrollHeight)
        .Field("deadHeight", &GameManager::deadHeight)
        .Field("continueDestroyRange", &GameManager::continueDestroyRange)
        .Field("canvas", &GameManager::canvas)
        .Field("titleObjectArray", &GameManager::titleObjectArray)
        .Field("titleOutline", &GameManager::titleOutline)
        .Field("titleImage", &GameManager::titleImage)
        .Field("stagePlayObjectArray", &GameManager::stagePlayObjectArray)
        .Field("failObjectArray", &GameManager::failObjectArray)
        .Field("failScreen", &GameManager::failScreen)
        .Field("goalObjectArray", &GameManager::goalObjectArray)
        .Field("resultObjectArray", &GameManager::resultObjectArray)
        .Field("stageProgress", &GameManager::stageProgress)
        .Field("avatarProgress", &GameManager::avatarProgress)
        .Field("resultRewardText", &GameManager::resultRewardText)
        .Field("resultAdRewardText", &GameManager::resultAdRewardText)
        .Field("resultRewardAdButton", &GameManager::resultRewardAdButton)
        .Field("resultRewardButton", &GameManager::resultRewardButton)
        .Field("newAvatarBadge", &GameManager::newAvatarBadge)
        .Field("gachaBadge", &GameManager::gachaBadge)
        .Field("cameraPivot", &GameManager::cameraPivot)
        .Field("radishManager", &GameManager::radishManager)
        .Field("girl", &GameManager::girl)
        .Field("cameraAnimator", &GameManager::cameraAnimator)
        .Method("OnBeginStage", &GameManager::OnBeginStage)
        .Method("OnTransitionToMain", static_cast<void (GameManager::*)()>(&GameManager::OnTransitionToMain))
        .Method("OnOpenSettings", &GameManager::OnOpenSettings)
        .Method("OnTransitionGacha", &GameManager::OnTransitionGacha)
        .Method("OnOpenAvatarDialog", &GameManager::OnOpenAvatarDialog);
}
