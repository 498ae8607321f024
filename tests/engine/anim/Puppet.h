#pragma once
// Test components for animation: fields of each kind a curve can drive, and methods that
// events and signals call, each noted in a shared journal.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace engine::test {

std::vector<std::string>& AnimJournal();

class Puppet : public Component {
public:
    float alpha = 0;
    int step = 0;
    bool lit = false;
    Color tint;
    Vector2 size;
    std::shared_ptr<TextAsset> face;
    int counted = 0;
    // Set to read the alpha in LateUpdate, to check animators run before it.
    float alphaSeenInLateUpdate = -1;

    void OnOut() { AnimJournal().push_back("out"); }
    void OnIn() { AnimJournal().push_back("in"); }
    void Note(std::string s) { AnimJournal().push_back("note " + s); }
    void Count(int n) {
        counted += n;
        AnimJournal().push_back("count " + std::to_string(n));
    }
    void Weigh(float f) { AnimJournal().push_back("weigh " + std::to_string(f)); }
    void Full(EventData e) {
        AnimJournal().push_back("full " + e.stringParameter + " " + std::to_string(e.intParameter) + " " +
                                std::to_string(e.floatParameter));
    }
    void Ping() { AnimJournal().push_back("ping"); }
    void Pong(int n) { AnimJournal().push_back("pong " + std::to_string(n)); }
    void LateUpdate() override { alphaSeenInLateUpdate = alpha; }
};

// Notes enter, update and exit of the states it is attached to.
class JournalBehaviour : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int) override { Note("enter", s); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s, int) override { Note("update", s); }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int) override { Note("exit", s); }

private:
    static void Note(const char* what, const AnimatorStateInfo& s) {
        const char* name = s.IsName("Hidden") ? "Hidden" : s.IsName("Show") ? "Show" : "?";
        std::string line = std::string(what) + " " + name;
        // Updates repeat every step; one line per run of them is enough to read the order.
        if (AnimJournal().empty() || AnimJournal().back() != line) AnimJournal().push_back(line);
    }
};

// Notes the label its controller entry gives it when its state is entered.
class LabelBehaviour : public StateMachineBehaviour {
public:
    std::string label;
    void Configure(const nlohmann::json& entry) override { label = entry.value("label", "?"); }
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int layer) override {
        AnimJournal().push_back(label + " " + std::to_string(layer));
    }
};

}  // namespace engine::test
