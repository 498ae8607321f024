#pragma once
// Small pieces for the gimmick tests: plain objects, trigger zones, animators that show the
// last trigger they took as their state, and a climber that can touch zones.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/climb/Girl.h"

namespace gimmick_test {

inline engine::GameObject* MakeObject(const std::string& name, engine::Vector3 position,
                                      engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->SetPosition(position);
    return go;
}

// A static trigger box of `size` centred on the object.
inline engine::BoxCollider2D* AddZone(engine::GameObject* go, engine::Vector2 size) {
    auto* zone = go->AddComponent<engine::BoxCollider2D>();
    zone->size = size;
    zone->isTrigger = true;
    return zone;
}

// An animator whose state is named after the last trigger it took ("Idle" before any).
inline engine::Animator* AddTriggerAnimator(engine::GameObject* go) {
    auto* animator = go->AddComponent<engine::Animator>();
    animator->controller = engine::Resources::Load<engine::AnimatorController>("climb/gimmicks/Triggers");
    return animator;
}

inline bool InState(engine::Animator* animator, const char* state) {
    return animator->GetCurrentAnimatorStateInfo(0).IsName(state);
}

// The climber as the gimmicks meet her: a kinematic body with a small trigger circle, moved
// by the test. Her fails are written to `fails`.
inline Girl* MakeGirl(engine::Vector3 position, std::vector<FailType>* fails) {
    engine::GameObject* go = MakeObject("Girl", position);
    go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* body = go->AddComponent<engine::CircleCollider2D>();
    body->radius = 0.3f;
    body->isTrigger = true;
    auto* girl = go->AddComponent<Girl>();
    girl->Initialize(1, [fails](FailType type) { fails->push_back(type); });
    return girl;
}

}  // namespace gimmick_test
