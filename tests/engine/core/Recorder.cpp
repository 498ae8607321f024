/*
 * Keeps the single journal into which recorders append their lifecycle calls, and registers
 * Recorder's fields and two of its methods by name with the engine's registry.
 */
#include "tests/engine/core/Recorder.h"

namespace engine::test {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

RADISH_COMPONENT(Recorder, Component) {
    t.Field("label", &Recorder::label)
        .Field("other", &Recorder::other)
        .Field("peer", &Recorder::peer)
        .Field("counter", &Recorder::counter)
        .Field("quiet", &Recorder::quiet)
        .Field("onPoke", &Recorder::onPoke)
        .Method("Add", &Recorder::Add)
        .Method("Poke", &Recorder::Poke);
}

}  // namespace engine::test
