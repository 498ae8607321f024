/*
 * Appends trigger callbacks to one static journal that outlives each test's world, so a test
 * clears it first and then reads back filtered copies.
 */
#include "tests/engine/physics/TriggerLog.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"

namespace engine::test {

std::vector<TriggerEntry>& TriggerJournal() {
    static std::vector<TriggerEntry> journal;
    return journal;
}

void TriggerLog::Note(const char* phase, Collider2D* other) {
    TriggerJournal().push_back(
        {phase, gameObject()->name(), other->gameObject()->name(), World::Current().time().fixedStepCount});
    // The entry is stored first, with its names copied, so it survives a handler that destroys
    // either object.
    if (onEvent) onEvent(phase, other);
}

std::vector<TriggerEntry> EntriesOf(const std::string& receiver, const std::string& phase) {
    std::vector<TriggerEntry> out;
    for (auto& e : TriggerJournal())
        if (e.receiver == receiver && (phase.empty() || e.phase == phase)) out.push_back(e);
    return out;
}

}  // namespace engine::test
