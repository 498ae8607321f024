#pragma once
// A component that writes every lifecycle call into a shared journal, for order tests.
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine::test {

std::vector<std::string>& Journal();

class Recorder : public Component {
public:
    // The label a new recorder takes, so that even its Awake is journaled under its name.
    static inline std::string nextLabel = "?";
    std::string label = nextLabel;
    Ref<GameObject> other;
    Ref<Recorder> peer;
    int counter = 0;
    Event onPoke;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)"); }

    void Add(int n) { counter += n; }
    void Poke() { onPoke.Invoke(); }

    bool quiet = false;  // set to leave the per-frame calls out of the journal

private:
    void Note(const char* what) {
        if (quiet && (std::string(what) == "Update" || std::string(what) == "FixedUpdate" ||
                      std::string(what) == "LateUpdate"))
            return;
        Journal().push_back(label + "." + what);
    }
};

}  // namespace engine::test
