#pragma once
// A headless world around one climber: a sound manager with the climbing step clips, a girl
// with a kinematic body and a trigger circle at the origin, her avatar pivot, effect templates
// and a frame-out effect, and a record of the fails she reports.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/climb/Girl.h"
#include "game/data/Records.h"
#include "tests/game/audio/SoundTestWorld.h"

namespace girl_test {

struct GirlWorld : sound_test::SoundWorld {
    Girl* girl = nullptr;
    std::vector<FailType> fails;

    GirlWorld() : SoundWorld(1.0f / 60.0f) {
        for (const char* name : {"se_climb_normal", "se_climb_honey", "se_climb_slip"})
            Clip(std::string("Sounds/SE/") + name, 5.0f);  // long: every step stays listed
        engine::GameObject* go = engine::GameObject::Create("Girl");
        go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* area = go->AddComponent<engine::CircleCollider2D>();
        area->isTrigger = true;
        area->radius = 0.4f;
        girl = go->AddComponent<Girl>();
        engine::GameObject* pivot = engine::GameObject::Create("AvatarPivot");
        pivot->transform()->SetParent(go->transform());
        girl->avatarPivot = pivot->transform();
        engine::GameObject* frameOut = engine::GameObject::Create("FrameOut");
        frameOut->transform()->SetParent(go->transform());
        frameOut->SetActive(false);
        girl->frameOutEffect = frameOut->AddComponent<engine::ParticleSystem>();
        girl->hitEffectTemplate = engine::Resources::Load<engine::Prefab>("climb/girl_hit_effect");
        girl->getCoinEffectTemplate = engine::Resources::Load<engine::Prefab>("climb/girl_pickup_effect");
        girl->Initialize(3, [this](FailType type) { fails.push_back(type); });
    }

    // Wears the test avatar model "Avatars/<templateName>".
    void Wear(const std::string& templateName = "GirlFixture") {
        AvatarData avatar;
        avatar.id = 1;
        avatar.templateName = templateName;
        girl->ChangeAvatar(avatar, false);
    }

    // The avatar animator's state after the triggers set so far (one frame on).
    std::string AnimatorState() {
        Step(1);
        engine::AnimatorStateInfo info = girl->animator->GetCurrentAnimatorStateInfo(0);
        for (const char* name :
             {"Stand", "Climbing", "Hold", "Fall", "Fail", "FailGrabbed", "Continue", "Goal"})
            if (info.IsName(name)) return name;
        return "?";
    }

    // The names of the effects playing now, oldest first.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        for (const PlayingAudio& a : sound->SESourceList()) names.push_back(a.Name());
        return names;
    }
};

}  // namespace girl_test
