#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class World;
struct TypeInfo;

// A component on a game object. The engine calls the virtual steps below; the order
// within a frame is the one the frame loop documents in World.h.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // The registry entry of this component's concrete type, or null when unregistered.
    const TypeInfo* Type() const;

    // Starts a routine hosted here; its first step runs now. A routine started while the
    // object is inactive never runs.
    RoutineRef StartRoutine(RoutineFn step);
    void StopRoutine(const RoutineRef& r) { r.Stop(); }
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D*) {}
    virtual void OnTriggerStay2D(Collider2D*) {}
    virtual void OnTriggerExit2D(Collider2D*) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}

private:
    friend class GameObject;
    friend class World;
    friend class ContentBuilder;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool started_ = false;
    bool destroyed_ = false;
    size_t worldIndex_ = 0;
    std::vector<std::weak_ptr<RoutineState>> routines_;
};

}  // namespace engine

// Component::GetComponent is defined at the end of GameObject.h; include that to use it.
