#pragma once
// One stage attempt in the Main scene, from the title screen to the result (the scene is loaded
// afresh for every stage, so this lives for one attempt and at most one continue). It turns the
// single touch into the climber's actions (finger down: cling, or fall on a slippery surface;
// finger up: climb), moves her along the radish's edge and scrolls the radish every frame, and
// decides fail, continue, goal and result; then it advances the stage, pays the reward and
// returns to a fresh Main.
//
// States: None -(scene start)-> Title -(start control)-> Climb -(root hit, grab, frame-out)->
// Fail -(continue offer taken and the video watched)-> Continue -(...)-> Fail (final); Climb or
// Continue -(goal line)-> Goal -(goal glide ended)-> Result. A request for the current state is
// ignored. The per-frame step runs from BeginStage until Fail, Goal or Result.
//
// While the continue offer is open the time scale is 0; every way out of it sets it back to 1.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"
#include "game/climb/StageTypes.h"
#include "game/meta/StageController.h"
#include "game/stage/GameState.h"
#include "util/ActionExtensions.h"

namespace engine {
class Animator;
class Button;
class Canvas;
class GameObject;
class Image;
class Text;
}  // namespace engine
class AvatarProgress;
class CameraPivot;
class FailScreen;
class Girl;
class OutlineFilter;
class RadishManager;
class RichTextWithCountUpInt;
class StageProgress;
struct AvatarData;

class GameManager : public StageController {
public:
    using ObjectArray = std::vector<engine::Ref<engine::GameObject>>;

    // Tuning (scene settings). Speeds in world units per second, angles in degrees.
    float climbingSpeed = 2;  // also the reference of the animation speed and of the goal glide
    float climbingSpeedHoney = 1;
    float climbingSpeedSpeedUp = 3;
    float fallSpeed = -1;  // a held, slipping climber's vertical speed
    // Factor where the edge leans over her while climbing, or away from her while falling.
    float elevationSpeedMagnification = 0.7f;
    // Factor where the edge leans away from her while climbing, or over her while falling.
    float depressionSpeedMagnification = 1.3f;
    float leanAngle = 10;            // edge angle from which the two factors apply
    float angleSpeed = 360;          // how fast her displayed angle follows the edge, degrees per second
    float radishScrollHeight = -1;   // above this world height the radish scrolls instead of her
    float deadHeight = -11.5f;       // a fall to here leaves the screen (scaled for tall screens)
    float continueDestroyRange = 2;  // half height of the band cleared around her on a continue

    // Scene references.
    engine::Ref<engine::Canvas> canvas;  // hidden while a dialog is open
    ObjectArray titleObjectArray;
    engine::Ref<engine::Image> titleImage;  // only until the first climb of each run
    ObjectArray stagePlayObjectArray;
    ObjectArray failObjectArray;
    engine::Ref<FailScreen> failScreen;  // tells what got her, how far she climbed and her best
    ObjectArray goalObjectArray;
    ObjectArray resultObjectArray;
    engine::Ref<StageProgress> stageProgress;
    engine::Ref<AvatarProgress> avatarProgress;
    engine::Ref<RichTextWithCountUpInt> resultRewardText;
    engine::Ref<engine::Text> resultAdRewardText;
    engine::Ref<engine::Button> resultRewardAdButton;
    engine::Ref<engine::Button> resultRewardButton;
    engine::Ref<engine::GameObject> newAvatarBadge;
    engine::Ref<engine::GameObject> gachaBadge;
    engine::Ref<CameraPivot> cameraPivot;
    engine::Ref<RadishManager> radishManager;
    engine::Ref<Girl> girl;
    engine::Ref<engine::Animator> cameraAnimator;  // plays the goal camera move
    engine::Ref<OutlineFilter> titleOutline;       // the worn costume's glow, on the title only

    // The attempt as it stands.
    GameState CurrentState() const { return gameState; }
    FailType Failure() const { return failType; }
    // What the fail screen names as having got her in the last fail.
    FailCause Cause() const;
    bool IsTapping() const { return isTapping; }       // the finger is down on the play field
    float StartHeight() const { return startHeight; }  // her world height at the scene's creation
    float GirlAngle() const { return girlAngle; }      // her displayed angle

    void Awake() override;
    void Start() override;
    void Update() override;

    void ChangeState(GameState nextState);
    // The title screen's start control.
    void OnBeginStage() { ChangeState(GameState::Climb); }
    // Her climbing speed at world height `height` on the surface she is on now: the surface's
    // speed, slowed where the edge there leans over her and sped where it leans away.
    float ClimbSpeedAt(float height) const;
    // The same for an edge leaning at `edgeAngle` degrees where she climbs.
    float ClimbSpeedOn(float edgeAngle) const;
    // True when the screen point hits no UI element.
    bool CheckTap(engine::Vector2 position);
    void BeginStage();
    void CheckContinue(bool isContinue);
    void Failed();
    void ChangeAvatar(const AvatarData& avatarData, bool isGacha) override;

    // Leaving the stage: an interstitial when its rule allows, then a fresh Main.
    void OnTransitionToMain(bool isAcquiredAvatar);
    void OnTransitionToMain() { OnTransitionToMain(false); }
    void OnOpenSettings();
    void OnTransitionGacha() override;
    // The costume collection; the camera drops so that she stands in view beside it.
    void OnOpenAvatarDialog();
    void ShowDialog();
    void HideDialog();

    // Result screen.
    void Result();
    // Pays `reward` with `effectCount` coins flying from the UI point `position` to the wallet
    // and saves; `callback` runs 1.5 s after the last coin arrived.
    void ResultReward(engine::Vector2 position, int reward, int effectCount, Action callback);
    // Offers the stage's avatar, if any; callback(true) when it was taken (owned, worn, saved).
    void CheckGetAvatar(std::shared_ptr<AvatarData> stageClearRewardAvatarData, ActionBool callback);
    // The get-avatar dialog with the "Finish_clothes" video; callback(true) once it was watched.
    // isNextTransition: a full scene load follows, so the dialog leaves its scene to it.
    void GetAvatar(const std::shared_ptr<AvatarData>& avatarData, bool isNextTransition, ActionBool callback);
    // Counts a stage end, unless the rating point was reached.
    void PlayGameCount();
    // At every stage end: the second one of an installation reaches the rating point.
    void CheckEvaluation();
    void UpdateBadge();

    void GameStartLogEvent();
    void GameSuccessLogEvent();
    void GameFailureLogEvent();

    // Stored preferences of the stage-end count and the rating point.
    static inline const std::string PlayGameCountKey = "PlayGameCount";
    static inline const std::string FirstGameKey = "FirstGame";
    static inline const std::string EvaluationKey = "Evaluation";
    // The testers' switch of the continue offer, in the settings file.
    static inline const std::string DebugContinueCheckTag = "DebugContinueCheck";

private:
    std::vector<engine::RaycastResult> raycastResults;
    bool isTapping = false;
    GameState gameState = GameState::None;
    FailType failType = FailType::RadishRootHit;
    Action updateAction = ActionExtensions::EmptyAction();  // run once per frame
    float startHeight = 0;
    float girlAngle = 0;

    // The per-frame step of the climb.
    void StageUpdate();
    // Moves a held climber (only a slipping one moves, down to the ground); returns her new height.
    float MoveWhileClinging(float height);
    // Moves a climbing climber or scrolls the radish; returns her new height.
    float MoveWhileClimbing(float height);
    void SetGirlHeight(float height);
    void FollowEdge(float height);
    void GoalTest();
    void StartGoalGlide();
    // The camera's colour and the scenery of the stage's BackgroundData row.
    void SetBackgroundColor(int stage);
    // The first stage of a local day counts a day played (the very first one too).
    static void CountPlayDay();
    // The first stage-clear avatar at or above `cleared`, shown on the gauge; the avatar when
    // clearing `cleared` earns it, else null.
    std::shared_ptr<AvatarData> ShowAvatarProgress(int cleared);
    static void SetActive(const ObjectArray& objects, bool active);

    GameState previousState_ = GameState::None;
    // The stage played, which is the save record's unless that one could not be built; taken at Start.
    int stage_ = 0;
};
