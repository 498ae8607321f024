/*
 * Keeps the climber's animator, surface state and fail flag in step with what happens to her.
 * Movement calls pair an animator trigger with isClimbing, which other components read through
 * IsClimbing. A deadly touch or a grab reports through failAction, while the separate Fail call
 * plays the matching reaction. Wearing an avatar replaces the model and its animator, so later
 * triggers and speed changes go to the new one. Surface entries and exits are counted, because
 * bands can overlap.
 */
#include "game/climb/Girl.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/audio/AnimationEventReceiver.h"
#include "game/audio/SoundManager.h"
#include "game/climb/Coin.h"
#include "game/climb/FailCollider.h"
#include "game/climb/GimmickFarmerArm.h"
#include "game/data/Const.h"
#include "game/data/GameDataManager.h"
#include "game/data/Records.h"
#include "game/data/SpreadsheetDataManager.h"
#include "game/flow/GameLogic.h"
#include "game/meta/CoinManager.h"
#include "util/TransformExtensions.h"

namespace {

// Reads the world angles first so that x and y survive and z alone is replaced.
void SetWorldZRotation(engine::Transform* transform, float angle) {
    engine::Vector3 euler = transform->eulerAngles();
    euler.z = angle;
    transform->SetEulerAngles(euler);
}

}  // namespace

float Girl::PositionY() const { return transform()->position().y; }

void Girl::Initialize(int stageNumber, FailAction action) {
    stage = stageNumber;
    // An empty action is ignored, which keeps failAction callable: invoking an empty std::function
    // would throw.
    if (action) failAction = std::move(action);
}

// Stops at the first row with the saved id and remembers the default row on the way, so one pass
// serves both cases. The save record itself is not changed by the fallback.
void Girl::ChangeAvatar() {
    SpreadsheetDataManager* sheets = SpreadsheetDataManager::Instance();
    if (!sheets)
        throw std::runtime_error("Girl on " + gameObject()->Path() +
                                 ": no SpreadsheetDataManager to read avatars from");
    const int avatarId = GameDataManager::GameData().avatarId;
    std::shared_ptr<AvatarData> fallback;
    for (const auto& row : sheets->GetBaseDataList<AvatarData>(Const::AvatarDataSheet)) {
        if (row->id == avatarId) {
            ChangeAvatar(*row, false);
            return;
        }
        if (row->id == Const::DefaultAvatarId) fallback = row;
    }
    // A record from another version of the sheets: she wears the default costume instead.
    if (!fallback)
        throw std::runtime_error("sheet " + Const::AvatarDataSheet + " has neither the saved avatar id " +
                                 std::to_string(avatarId) + " nor the default one");
    engine::Log::Warning("sheet " + Const::AvatarDataSheet + " has no avatar with id " +
                         std::to_string(avatarId) + " (the saved avatarId); she wears the default costume");
    ChangeAvatar(*fallback, false);
}

void Girl::ChangeAvatar(const AvatarData& avatarData, bool /*isGacha*/) {
    if (!avatarPivot) throw std::logic_error("Girl on " + gameObject()->Path() + " has no avatarPivot");
    // The model is looked up before the old one is destroyed, so a missing template leaves her in
    // the costume she has.
    std::shared_ptr<engine::Prefab> model = avatarData.GetTemplate();
    if (!model)
        throw std::runtime_error("no avatar model \"Avatars/" + avatarData.templateName +
                                 "\" for avatar id " + std::to_string(avatarData.id));
    for (engine::Transform* child : avatarPivot->children()) engine::Destroy(child->gameObject());

    engine::GameObject* avatar = engine::Instantiate(model, avatarPivot.get());
    // The costume is drawn in her layer, so effects that pick her layer (the title's glow) see it.
    TransformExtensions::SetLayer(avatar->transform(), gameObject()->layer());
    avatarId = avatarData.id;
    animator = avatar->GetComponent<engine::Animator>();
    if (!animator)
        throw std::runtime_error("avatar model \"Avatars/" + avatarData.templateName +
                                 "\" has no Animator on its root");
    if (auto* receiver = avatar->GetComponent<AnimationEventReceiver>()) {
        // The listener holds a Ref and tests it, so an event that arrives after she is gone does
        // nothing.
        engine::Ref<Girl> self(this);
        receiver->onEvent1.AddListener([self] {
            if (self) self->OnPlayClimbSE();
        });
    }
}

// Entering Honey and then SpeedUp makes the counter 2 and the state SpeedUp; leaving Honey gives 1
// and keeps SpeedUp, and leaving that gives 0 and Default. The Slip test has to run before the
// reset, since it reads the state being left.
void Girl::ChangeGirlState(GirlState nextState) {
    if (nextState != GirlState::Default) {
        // The newest surface wins.
        girlState = nextState;
        ++girlStateCounter;
        return;
    }
    --girlStateCounter;
    // Leaving a slippery surface with the finger down turns the fall into a cling.
    if (girlState == GirlState::Slip && !isClimbing) Hold();
    // While another surface still applies the state stays that of the last one entered.
    if (girlStateCounter == 0) girlState = GirlState::Default;
}

void Girl::ChangeAngle(float angle) { SetWorldZRotation(transform(), angle); }

void Girl::SetTrigger(const std::string& trigger) {
    if (animator) animator->SetTrigger(trigger);
}

void Girl::Hold() {
    SetTrigger("Hold");
    isClimbing = false;
}

// Of the movement calls this alone sets isClimbing; Hold, Fall, Stand and Fail clear it.
void Girl::Climbing() {
    SetTrigger("Climbing");
    isClimbing = true;
}

void Girl::Fall() {
    SetTrigger("Fall");
    isClimbing = false;
}

void Girl::Stand() {
    SetTrigger("Stand");
    isClimbing = false;
}

// Leaves isFailed alone: Grabbed and OnTriggerEnter2D set it after their callback. A frame-out
// plays no animator trigger, only its effect.
void Girl::Fail(FailType failType) {
    SetWorldZRotation(transform(), 0);
    switch (failType) {
        case FailType::FrameOut:
            if (frameOutEffect) {
                frameOutEffect->gameObject()->SetActive(true);
                // Straight up, whatever her angle was.
                frameOutEffect->transform()->SetRotation(engine::Quaternion::Identity());
            }
            break;
        case FailType::Grabbed:
            SetTrigger("FailGrabbed");
            break;
        case FailType::RadishRootHit:
            SetTrigger("Fail");
            break;
    }
    isClimbing = false;
}

void Girl::Grabbed(engine::Transform* grabPivot) {
    SoundManager::PlayEffect("Sounds/SE/se_grab");
    // The callback runs while isFailed still has its old value, so it must not rely on IsFailed
    // being true yet.
    failAction(FailType::Grabbed);
    isFailed = true;
    // Carried by the hand.
    transform()->SetParent(grabPivot);
    // Zero is measured from the new parent, so this has to follow SetParent to put her on the
    // pivot.
    transform()->SetLocalPosition({0, 0, 0});
}

void Girl::Continue() {
    isFailed = false;
    ChangeAnimationSpeed(1);
    SetTrigger("Continue");
    engine::Transform* parent = transform()->parent();
    if (!parent) return;
    if (auto* arm = parent->gameObject()->GetComponentInParent<GimmickFarmerArm>()) {
        // She is detached before the arm is destroyed, because destroying an object takes its
        // children with it.
        transform()->SetParent(nullptr);
        engine::Destroy(arm->gameObject());
    }
}

// The faster speed lasts until Continue, Goal or ResetAnimationSpeed sets it back to 1.
void Girl::LastClimbing() { ChangeAnimationSpeed(1.5f); }

void Girl::Goal() {
    SetWorldZRotation(transform(), 0);
    ChangeAnimationSpeed(1);
    SetTrigger("Goal");
}

void Girl::ChangeAnimationSpeed(float speed) {
    if (animator) animator->speed = speed;
}

void Girl::ResetAnimationSpeed() { ChangeAnimationSpeed(1); }

void Girl::OnPlayClimbSE() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    switch (girlState) {
        case GirlState::Slip:
            sound->PlaySE("Sounds/SE/se_climb_slip", 0, 1, 1);
            break;
        case GirlState::Honey:
            sound->PlaySE("Sounds/SE/se_climb_honey", 0, 1, 1);
            break;
        // SpeedUp and Default share the normal climbing sound.
        default:
            sound->PlaySE("Sounds/SE/se_climb_normal", 0, 1, 1);
            break;
    }
}

void Girl::OnTriggerEnter2D(engine::Collider2D* other) {
    if (isFailed || !other) return;
    engine::GameObject* touched = other->gameObject();
    engine::Vector2 contact = other->ClosestPoint(transform()->position());
    if (auto* deadly = touched->GetComponent<FailCollider>()) {
        SoundManager::PlayEffect("Sounds/SE/se_hit");
        // Stored before the callback so that it can already ask HitBy for the cause.
        hitBy_ = deadly->cause;
        failAction(FailType::RadishRootHit);
        isFailed = true;
        engine::Instantiate(hitEffectTemplate, contact, engine::Quaternion::Identity());
    }
    // Coins are told apart by object name, and the Coin component may sit on a parent, which is
    // then the object destroyed at the end.
    if (touched->name().find("Coin") == std::string::npos) return;
    engine::Instantiate(getCoinEffectTemplate, contact, engine::Quaternion::Identity());
    SoundManager::PlayEffect("Sounds/SE/se_coin");
    if (CoinManager* coins = CoinManager::Instance())
        coins->AddCoinEffect(touched->transform()->position(), GameLogic::CalcStageCoin(stage), 1,
                             ActionExtensions::EmptyAction());
    if (Coin* coin = touched->GetComponentInParent<Coin>()) engine::Destroy(coin->gameObject());
}

RADISH_COMPONENT(Girl, engine::Component) {
    t.Field("getCoinEffectTemplate", &Girl::getCoinEffectTemplate)
        .Field("hitEffectTemplate", &Girl::hitEffectTemplate)
        .Field("avatarPivot", &Girl::avatarPivot)
        .Field("frameOutEffect", &Girl::frameOutEffect)
        .Method("OnPlayClimbSE", &Girl::OnPlayClimbSE);
}
