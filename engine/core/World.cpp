/*
 * Owns the scenes, objects and systems of one running world and drives them frame by frame.
 * RunFrame advances the clock, applies queued input, runs fixed steps, starts and updates
 * components, resumes routines, and finishes with rendering and end-of-frame work. Destroy and
 * scene requests are only queued when asked for and carried out in EndOfFrame. Objects removed
 * meanwhile leave null slots in the lists, so loops by index stay valid until Compact closes the
 * gaps. Component callbacks can re-enter this code, which is why flags are set before calls and
 * queues are moved out before they are walked.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Content.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {
World* g_current = nullptr;
}

World::World() {
    persistent_ = std::make_unique<Scene>();
    persistent_->name_ = "DontDestroyOnLoad";
    persistent_->handle_ = nextSceneHandle_++;
    // Remembers the world that was current, so the destructor can hand the role back to it.
    previous_ = g_current;
    g_current = this;
}

World::~World() {
    World* saved = g_current;
    // Callbacks run during teardown reach their world through World::Current(), so this one must
    // be current even if another was.
    g_current = this;
    // Everything still alive gets its OnDisable and OnDestroy, as at application quit.
    for (auto& s : scenes_)
        for (GameObject* go : s->GetRootGameObjects()) DestroyObjectNow(*go);
    for (GameObject* go : persistent_->GetRootGameObjects()) DestroyObjectNow(*go);
    // Objects are freed while the systems still exist, so the systems must outlast them here.
    objects_.clear();
    systems_.clear();
    g_current = saved == this ? previous_ : saved;
}

World& World::Current() {
    if (!g_current) throw std::logic_error("no current world");
    return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

void World::MakeCurrent() { g_current = this; }

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, Scene* scene) {
    if (!scene) scene = activeScene_;
    // With no scene given and none active, an "Untitled" scene is created, so a new object always
    // belongs to a scene.
    if (!scene) scene = activeScene_ = CreateScene("Untitled");
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = owned.get();
    go->name_ = std::move(name);
    go->worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    AddRoot(*go, scene);
    go->activeInHierarchy_ = true;
    go->AddComponentInstance(std::make_unique<Transform>());
    return go;
}

void World::AddRoot(GameObject& go, Scene* scene, int index) {
    go.scene_ = scene;
    if (!scene) return;
    // An index outside 0 to size appends; an index equal to size does the same through insert.
    if (index < 0 || index > static_cast<int>(scene->roots_.size()))
        scene->roots_.push_back(&go);
    else
        scene->roots_.insert(scene->roots_.begin() + index, &go);
}

void World::RemoveRoot(GameObject& go) {
    if (go.scene_) std::erase(go.scene_->roots_, &go);
}

void World::Register(Component* c) {
    // worldIndex_ is the component's slot in components_, which lets destruction clear it without
    // a search. Compact must renumber it whenever slots shift.
    c->worldIndex_ = components_.size();
    components_.push_back(c);
    pendingStart_.push_back(c);
}

// Awake runs once in a component's life, OnEnable on each activation. Any callback may deactivate
// the object again, so the active flag is tested anew before each component and each child.
void World::Activate(GameObject& go) {
    if (go.destroyed_) return;
    go.activeInHierarchy_ = true;
    // Walks by index because a callback may add components, which would invalidate iterators.
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        if (!go.activeInHierarchy_) return;
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
        if (c.enabled_ && !c.enableCalled_ && go.activeInHierarchy_ && !c.destroyed_) EnableComponent(c);
    }
    // A copy, since callbacks may re-parent children while the loop runs.
    auto children = go.transform_->children();
    for (Transform* child : children)
        if (child->gameObject()->activeSelf_ && go.activeInHierarchy_) Activate(*child->gameObject());
}

void World::Deactivate(GameObject& go) {
    go.activeInHierarchy_ = false;
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        c.StopAllRoutines();
        if (c.enableCalled_) DisableComponent(c);
    }
    auto children = go.transform_->children();
    // Children whose own activeSelf_ is off are already inactive, so they get no second OnDisable.
    for (Transform* child : children)
        if (child->gameObject()->activeSelf_) Deactivate(*child->gameObject());
}

void World::EnableComponent(Component& c) {
    if (c.enableCalled_) return;
    // Set before the callback, so a nested enable from within OnEnable returns at once instead of
    // calling it twice.
    c.enableCalled_ = true;
    c.OnEnable();
}

void World::DisableComponent(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    c.OnDisable();
}

void World::Destroy(Object* target) {
    if (!target) return;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        if (go->pendingDestroy_ || go->destroyed_) return;
        // The flag keeps an object from being queued twice; the object stays fully usable until
        // EndOfFrame.
        go->pendingDestroy_ = true;
    } else if (dynamic_cast<Transform*>(target)) {
        Log::Error("Destroying a Transform is not allowed; destroy its GameObject instead.");
        return;
    }
    pendingDestroy_.push_back(target);
    // Kept parallel to pendingDestroy_: the token tells whether the raw pointer at the same index
    // still points to a living object.
    destroyTokens_.push_back(target->AliveToken());
}

void World::DestroyImmediate(Object* target) {
    if (!target) return;
    if (auto* go = dynamic_cast<GameObject*>(target))
        DestroyObjectNow(*go);
    else if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying a Transform is not allowed; destroy its GameObject instead.");
            return;
        }
        DestroyComponentNow(*c);
    }
}

void World::DestroyObjectNow(GameObject& go) {
    if (go.destroyed_) return;
    // Set first, so that a callback destroying this object again returns at the top.
    go.destroyed_ = true;
    // Children first, so that a parent's OnDestroy still sees a consistent world above it.
    auto children = go.transform_->children();
    for (Transform* child : children) DestroyObjectNow(*child->gameObject());
    // All components are disabled before any gets OnDestroy, so each OnDisable can still use its
    // siblings. A component that never awoke gets no OnDestroy.
    for (auto& c : go.components_) {
        c->StopAllRoutines();
        if (c->enableCalled_) DisableComponent(*c);
    }
    for (auto& c : go.components_)
        if (c->awoken_ && !c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }
    go.activeInHierarchy_ = false;
    // Must come before the object is freed, or the parent's child list or the scene's root list
    // would keep a dangling pointer.
    go.transform_->DetachFromParent();
    for (auto& c : go.components_) {
        c->destroyed_ = true;
        // The slot is nulled rather than erased, because an Update or FixedUpdate loop may be
        // walking components_ by index right now.
        components_[c->worldIndex_] = nullptr;
    }
    needsCompaction_ = true;
    objects_[go.worldIndex_].reset();  // deletes the object and its components
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    c.StopAllRoutines();
    if (c.enableCalled_) DisableComponent(c);
    c.destroyed_ = true;
    if (c.awoken_) c.OnDestroy();
    components_[c.worldIndex_] = nullptr;
    needsCompaction_ = true;
    auto& list = c.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    // Erasing the owning pointer deletes the component, so c must not be used after this.
    if (it != list.end()) list.erase(it);
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // The whole hierarchy moves, starting from the root, even when go is a deep child. Single-mode
    // loading empties scenes_ only, and the persistent scene is not in that list.
    Transform* root = go->transform()->root();
    GameObject* r = root->gameObject();
    if (r->scene_ == persistent_.get()) return;
    // RemoveRoot finds the list through scene_, so it must run before the loop below overwrites
    // that pointer.
    RemoveRoot(*r);
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->scene_ = persistent_.get();
        for (Transform* c : t->children()) stack.push_back(c);
    }
    AddRoot(*r, persistent_.get());
}

// Visits parents before children, the regular scenes first and the persistent one last, until
// visit returns false. An inactive object hides its whole subtree unless includeInactive is set.
// The visitor must not add or remove roots, since the loop iterates over the live root list.
void World::ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) const {
    auto walkScene = [&](const Scene& s) {
        for (GameObject* root : s.roots_) {
            std::vector<GameObject*> stack{root};
            while (!stack.empty()) {
                GameObject* go = stack.back();
                stack.pop_back();
                if (go->destroyed_ || (!includeInactive && !go->activeInHierarchy_)) continue;
                if (!visit(*go)) return false;
                auto& kids = go->transform_->children();
                // Pushed in reverse, so that the first child is popped and visited first.
                for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
            }
        }
        return true;
    };
    for (auto& s : scenes_)
        if (!walkScene(*s)) return;
    walkScene(*persistent_);
}

// Finds active objects only. With a slash, the first part must name a root and the rest is
// resolved by Transform::Find; if the match below one root is inactive, the search goes on to
// other roots of that name.
GameObject* World::Find(std::string_view nameOrPath) const {
    GameObject* found = nullptr;
    size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        ForEachObject(false, [&](GameObject& go) {
            if (!go.transform()->parent() && go.name() == rootName) {
                if (Transform* t = go.transform()->Find(nameOrPath.substr(slash + 1))) {
                    found = t->gameObject()->activeInHierarchy() ? t->gameObject() : nullptr;
                    return found == nullptr;
                }
            }
            return true;
        });
        return found;
    }
    ForEachObject(false, [&](GameObject& go) {
        if (go.name() == nameOrPath) found = &go;
        return found == nullptr;
    });
    return found;
}

// ---------------------------------------------------------------- scenes

Scene* World::CreateScene(std::string name) {
    auto s = std::make_unique<Scene>();
    s->name_ = std::move(name);
    s->handle_ = nextSceneHandle_++;
    Scene* raw = s.get();
    scenes_.push_back(std::move(s));
    // The first scene becomes active by itself; later ones do so only through a Single load or
    // when the active scene is unloaded.
    if (!activeScene_) activeScene_ = raw;
    return raw;
}

Scene* World::GetSceneByName(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

namespace {
// Static, so hooks are shared by all worlds and outlive each of them.
std::vector<std::function<void(const std::string&)>>& SceneRequestedHooks() {
    static std::vector<std::function<void(const std::string&)>> hooks;
    return hooks;
}
}  // namespace

void World::AddSceneRequestedHook(std::function<void(const std::string& name)> hook) {
    SceneRequestedHooks().push_back(std::move(hook));
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    // Hooks run at once, at request time, before the operation is even queued.
    for (auto& hook : SceneRequestedHooks()) hook(name);
    auto op = std::make_shared<AsyncOperation>();
    sceneOps_.push_back({name, mode, false, time_.frameCount, op});
    return op;
}

std::shared_ptr<AsyncOperation> World::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    sceneOps_.push_back({name, LoadSceneMode::Additive, true, time_.frameCount, op});
    return op;
}

void World::ProcessSceneOps() {
    // Operations run in request order, each at the end of a frame after the one it was asked in.
    while (!sceneOps_.empty() && sceneOps_.front().requestedFrame < time_.frameCount) {
        PendingSceneOp op = std::move(sceneOps_.front());
        // Taken off the queue first, because callbacks during the load may queue further
        // operations.
        sceneOps_.pop_front();
        if (op.unload) {
            if (Scene* s = GetSceneByName(op.name))
                DoUnloadScene(s);
            else
                Log::Warning("Unload of scene '" + op.name + "' that is not loaded.");
        } else {
            DoLoadScene(op);
        }
        // Completion is also signalled when the load failed or the scene was not there, so code
        // waiting on the operation does not hang.
        op.op->Complete();
    }
}

void World::DoUnloadScene(Scene* scene) {
    for (GameObject* go : scene->GetRootGameObjects()) DestroyObjectNow(*go);
    scene->loaded_ = false;
    for (auto& cb : sceneUnloaded) cb(*scene);
    // Looked up only after the callbacks, which may have changed scenes_. The local owner keeps
    // the scene alive until the function ends, past the comparison with activeScene_.
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == scene; });
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (activeScene_ == scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

void World::DoLoadScene(PendingSceneOp& op) {
    // Loaded before anything is unloaded, so a missing scene leaves the current ones untouched.
    auto asset = Resources::Load<SceneAsset>("Scenes/" + op.name);
    if (!asset) {
        Log::Error("Scene '" + op.name + "' couldn't be loaded: no file Scenes/" + op.name + ".scene.json");
        return;
    }
    if (op.mode == LoadSceneMode::Single) {
        // Everything but the persistent scene goes, and its OnDestroy runs before the new Awake.
        while (!scenes_.empty()) DoUnloadScene(scenes_.back().get());
        for (auto& cb : sceneBuilding) cb(op.name);
    }
    Scene* scene = CreateScene(op.name);
    if (op.mode == LoadSceneMode::Single) activeScene_ = scene;
    Content::InstantiateScene(*asset, *scene);
    Log::Debug("Scene '" + op.name + "' loaded" + (op.mode == LoadSceneMode::Additive ? " (additive)" : ""));
    for (auto& cb : sceneLoaded) cb(*scene, op.mode);
}

// ---------------------------------------------------------------- routines

void World::Schedule(const std::shared_ptr<RoutineState>& r) {
    // Fixed steps and frames have separate counters, and the stamp must come from the one
    // ResumeRoutines will compare with.
    if (r->wait == RoutineWait::NextFixedStep) {
        r->scheduledAt = time_.fixedStepCount;
        fixedRoutines_.push_back(r);
    } else {
        r->scheduledAt = time_.frameCount;
        frameRoutines_.push_back(r);
    }
}

// Runs each due routine up to its next yield. A routine stamped in frame 7 is held back while now
// is 7 and resumes when now is 8. Finished ones are simply not scheduled again.
void World::ResumeRoutines(std::vector<std::shared_ptr<RoutineState>>& list, long long now) {
    // Moved out so that routines scheduled while stepping go into the emptied list and don't
    // disturb this loop.
    auto current = std::move(list);
    list.clear();
    for (auto& r : current) {
        if (!r->running || r->hostAlive.expired()) continue;
        if (r->scheduledAt >= now) {
            list.push_back(r);  // yielded during this very frame or step: its turn is the next one
            continue;
        }
        RoutineWait wait = r->step();
        // Checked again because the step itself may have stopped the routine or destroyed its
        // host.
        if (wait == RoutineWait::Done || !r->running || r->hostAlive.expired()) {
            r->running = false;
            continue;
        }
        r->wait = wait;
        Schedule(r);
    }
}

// ---------------------------------------------------------------- frame loop

void World::ApplyInput() {
    input_.BeginFrame();
    // Events queued by handlers during this loop land in the emptied queue and wait for the next
    // frame.
    auto events = std::move(pendingInput_);
    pendingInput_.clear();
    for (auto& e : events) {
        ApplyInputEvent(e);
        // Runs after the key event itself, and even if inputFilter swallowed that event.
        if (e.kind == InputEvent::Kind::Key && Input::IsFingerKey(e.key)) FingerKey(e);
    }
}

// The first finger key down presses the touch, the last one up releases it where it went down.
void World::FingerKey(const InputEvent& key) {
    // The key's numeric value serves as its bit number, so finger keys need values that fit into
    // an int mask.
    const int bit = 1 << static_cast<int>(key.key);
    const bool wasHeld = fingerKeysHeld_ != 0;
    fingerKeysHeld_ = key.value ? fingerKeysHeld_ | bit : fingerKeysHeld_ & ~bit;
    // Only a change between none held and some held matters. Space down presses; Enter down, then
    // Space up, do nothing; Enter up releases.
    if (wasHeld == (fingerKeysHeld_ != 0)) return;
    if (!wasHeld) fingerPosition_ = fingerTarget ? fingerTarget() : input_.position;
    ApplyInputEvent({wasHeld ? InputEvent::Kind::Release : InputEvent::Kind::Press, fingerPosition_});
}

// The filter sees each event first and drops it by returning true. A press and release within one
// frame leave both down and up set with held false, so a quick tap is not lost.
void World::ApplyInputEvent(const InputEvent& e) {
    if (inputFilter && inputFilter(e)) return;
    switch (e.kind) {
        case InputEvent::Kind::Press:
            input_.down = input_.held = true;
            if (e.hasPosition) input_.position = e.position;
            break;
        case InputEvent::Kind::Release:
            input_.up = true;
            input_.held = false;
            if (e.hasPosition) input_.position = e.position;
            break;
        case InputEvent::Kind::Move:
            if (e.hasPosition) input_.position = e.position;
            break;
        case InputEvent::Kind::Key: {
            int k = static_cast<int>(e.key);
            // A key-up for a key not known to be held still counts as a press, so a key whose down
            // event never arrived is noticed for one frame.
            if (e.value || !input_.keyHeld[k]) input_.keyDown[k] = true;
            input_.keyHeld[k] = e.value;
            break;
        }
        case InputEvent::Kind::Pause:
            SendApplicationPause(e.value);
            break;
        case InputEvent::Kind::Focus:
            SendApplicationFocus(e.value);
            break;
        case InputEvent::Kind::Text:
            input_.typed += e.text;
            break;
    }
}

void World::SendApplicationPause(bool paused) {
    for (auto* c : FindObjectsOfType<Component>()) c->OnApplicationPause(paused);
}

void World::SendApplicationFocus(bool focused) {
    for (auto* c : FindObjectsOfType<Component>()) c->OnApplicationFocus(focused);
}

// Turns the scaled frame time into whole steps and carries the rest over: a frame of 0.05 with a
// step of 0.02 runs two steps and keeps 0.01. At time scale 0 nothing accumulates.
void World::RunFixedSteps() {
    time_.fixedAccumulator += time_.deltaTime;
    // A small tolerance so that frames summing to exactly one step are not lost to rounding.
    while (time_.fixedAccumulator + 1e-7 >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
        time_.fixedAccumulator -= time_.fixedDeltaTime;
        time_.fixedStepCount++;
        time_.fixedTime += time_.fixedDeltaTime;
        // While set, Time::deltaTime and Time::time report fixed-step values to everything called
        // below, routines included.
        time_.inFixedStep = true;
        // The count is taken up front, so components added during the step wait for the next one.
        // Null slots belong to components destroyed meanwhile.
        for (size_t i = 0, n = components_.size(); i < n; ++i) {
            Component* c = components_[i];
            if (c && c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
        }
        for (size_t s = 0; s < systems_.size(); ++s) systems_[s].second->FixedStep(time_.fixedDeltaTime);
        ResumeRoutines(fixedRoutines_, time_.fixedStepCount);
        time_.inFixedStep = false;
    }
}

void World::StartAndUpdate() {
    std::vector<Ref<Component>> waiting;
    // Repeats until no new components turn up, so those created inside a Start are started in this
    // same frame and also get the Update below.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c || c->started_ || c->destroyed_) continue;
            if (c->isActiveAndEnabled()) {
                c->started_ = true;
                c->Start();
            } else {
                // Inactive components stay queued and get their Start in the first frame that
                // finds them active.
                waiting.push_back(ref);
            }
        }
    }
    pendingStart_ = std::move(waiting);
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->Update();
    }
}

void World::RunFrame(float realDelta) {
    World* saved = g_current;
    g_current = this;
    if (realDelta < 0) realDelta = 0;
    time_.frameCount++;
    time_.unscaledDeltaTime = realDelta;
    time_.unscaledTime += realDelta;
    time_.realtimeSinceStartup += realDelta;
    // The cap comes before the scale: a real delta of 0.5 at scale 0.5 is cut to a third and gives
    // about 0.167, while the unscaled times take the full 0.5.
    time_.deltaTime = std::min(realDelta, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    // A running average of the scaled frame time; it stops dead with the time scale, so that
    // whatever follows it stands still while the game is paused.
    time_.smoothDeltaTime = (time_.frameCount == 1 || time_.timeScale == 0)
                                ? time_.deltaTime
                                : time_.smoothDeltaTime + 0.2f * (time_.deltaTime - time_.smoothDeltaTime);

    ApplyInput();
    RunFixedSteps();
    StartAndUpdate();
    ResumeRoutines(frameRoutines_, time_.frameCount);
    for (size_t s = 0; s < systems_.size(); ++s)
        systems_[s].second->Animate(time_.deltaTime, time_.unscaledDeltaTime);
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    }
    // Audio gets unscaled time, so it keeps advancing while the time scale is 0.
    for (size_t s = 0; s < systems_.size(); ++s) systems_[s].second->AudioUpdate(time_.unscaledDeltaTime);
    for (size_t s = 0; s < systems_.size(); ++s) systems_[s].second->Render();
    EndOfFrame();
    g_current = saved;
}

void World::EndOfFrame() {
    // Moved out first, so that a Destroy called from OnDestroy waits for the end of the next
    // frame.
    auto targets = std::move(pendingDestroy_);
    auto tokens = std::move(destroyTokens_);
    pendingDestroy_.clear();
    destroyTokens_.clear();
    for (size_t i = 0; i < targets.size(); ++i) {
        if (tokens[i].expired()) continue;  // already gone with a parent
        DestroyImmediate(targets[i]);
    }
    ProcessSceneOps();
    // By index: a system may create another one (World::System) while it runs.
    for (size_t s = 0; s < systems_.size(); ++s) systems_[s].second->EndFrame();
    // Last, when this frame's loops over components_ are done and slots may shift.
    Compact();
}

void World::Compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    std::erase(components_, nullptr);
    // Without renumbering, a later destroy would clear some other component's slot.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->worldIndex_ = i;
    std::erase_if(objects_, [](auto& p) { return p == nullptr; });
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
}

}  // namespace engine
