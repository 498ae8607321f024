/*
 * Carries what all components share: access through the owner, the enabled switch and hosted
 * routines. SetEnabled always stores the flag but involves the world only for a live component on
 * an active object. StartRoutine hands a routine to the world after its first step, and the
 * component keeps weak references, enough to stop it later.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() { StopAllRoutines(); }

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string kNone;
    return owner_ ? owner_->name() : kNone;
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy_; }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    if (!owner_ || !owner_->activeInHierarchy_ || destroyed_) return;
    if (value)
        World::Current().EnableComponent(*this);
    else
        World::Current().DisableComponent(*this);
}

const TypeInfo* Component::Type() const { return TypeRegistry::Get().Find(typeid(*this)); }

RoutineRef Component::StartRoutine(RoutineFn step) {
    if (!owner_ || !owner_->activeInHierarchy_ || destroyed_) return {};
    auto state = std::make_shared<RoutineState>();
    state->step = std::move(step);
    state->hostAlive = AliveToken();
    // Routines that have ended leave expired entries; dropping them here keeps the list from
    // growing.
    std::erase_if(routines_, [](auto& w) { return w.expired(); });
    routines_.push_back(state);
    RoutineWait wait = state->step();
    // The first step may stop its own routine, for instance through StopAllRoutines, so running is
    // checked as well before scheduling.
    if (wait == RoutineWait::Done || !state->running) {
        state->running = false;
        return {};
    }
    state->wait = wait;
    World::Current().Schedule(state);
    return RoutineRef(state);
}

void Component::StopAllRoutines() {
    for (auto& w : routines_)
        if (auto s = w.lock()) s->running = false;
    routines_.clear();
}

}  // namespace engine
