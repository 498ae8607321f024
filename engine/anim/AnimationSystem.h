#pragma once
// The world system that advances animators, legacy animations and timeline directors in
// the animation phase of the frame (after routines, before LateUpdate). Animators go
// first, so that a timeline's tracks win over an animator driving the same field.
#include <vector>

#include "engine/core/World.h"

namespace engine {

class AnimationSystem : public WorldSystem {
public:
    // What the system advances; each registers itself while it is active and enabled.
    class Client {
    public:
        virtual ~Client() = default;
        virtual void AnimateStep(float dt, float unscaledDt) = 0;
    };
    enum class Order { Animator = 0, Director = 1 };

    void Add(Client* c, Order order);
    void Remove(Client* c);
    void Animate(float dt, float unscaledDt) override;

    // The current world's system, created on first use.
    static AnimationSystem& Get() { return World::Current().System<AnimationSystem>(); }
    // The current world's system if it exists (removal during teardown must not create one).
    static AnimationSystem* Find();

private:
    std::vector<Client*> lists_[2];
    bool iterating_ = false;
    bool removed_ = false;
};

}  // namespace engine
