#pragma once
// Test helper: a component that writes every trigger callback it receives into a shared log.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::test {

struct TriggerEntry {
    std::string phase;     // "Enter", "Stay" or "Exit"
    std::string receiver;  // name of the object holding the TriggerLog
    std::string other;     // name of the other collider's object
    long long step;        // fixed step count when it was received
    bool operator==(const TriggerEntry&) const = default;
};

inline void PrintTo(const TriggerEntry& e, std::ostream* os) {
    *os << e.phase << " " << e.receiver << "<-" << e.other << " @" << e.step;
}

std::vector<TriggerEntry>& TriggerJournal();

class TriggerLog : public Component {
public:
    void OnTriggerEnter2D(Collider2D* other) override { Note("Enter", other); }
    void OnTriggerStay2D(Collider2D* other) override { Note("Stay", other); }
    void OnTriggerExit2D(Collider2D* other) override { Note("Exit", other); }
    std::function<void(const std::string& phase, Collider2D* other)> onEvent;

private:
    void Note(const char* phase, Collider2D* other);
};

// The entries received by one object, optionally only one phase.
std::vector<TriggerEntry> EntriesOf(const std::string& receiver, const std::string& phase = "");

}  // namespace engine::test
