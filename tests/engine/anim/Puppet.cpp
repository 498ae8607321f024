/*
 * Holds the journal that the test components write to, and registers Puppet's fields and methods
 * by name so that curves, events and signals can find them.
 */
#include "tests/engine/anim/Puppet.h"

namespace engine::test {

std::vector<std::string>& AnimJournal() {
    // Built on the first call, so it exists whichever code asks for it first.
    static std::vector<std::string> journal;
    return journal;
}

RADISH_COMPONENT(Puppet, Component) {
    t.Field("alpha", &Puppet::alpha)
        .Field("step", &Puppet::step)
        .Field("lit", &Puppet::lit)
        .Field("tint", &Puppet::tint)
        .Field("size", &Puppet::size)
        .Field("face", &Puppet::face)
        .Method("OnOut", &Puppet::OnOut)
        .Method("OnIn", &Puppet::OnIn)
        .Method("Note", &Puppet::Note)
        .Method("Count", &Puppet::Count)
        .Method("Weigh", &Puppet::Weigh)
        .Method("Full", &Puppet::Full)
        .Method("Ping", &Puppet::Ping)
        .Method("Pong", &Puppet::Pong);
}

RADISH_STATE_BEHAVIOUR(JournalBehaviour);
RADISH_STATE_BEHAVIOUR(LabelBehaviour);

}  // namespace engine::test
