/*
 * Publishes itself as the current instance and keeps its object across scene loads, then passes
 * tip requests on to its UITip.
 */
#include "game/ui/Utils.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

void Utils::Awake() {
    // A Utils that wakes later takes the place of the earlier one.
    KeptInstance<Utils>::Current() = this;
    engine::DontDestroyOnLoad(gameObject());
}

void Utils::ShowTip(const std::string& text) {
    if (!_UITip) {
        engine::Log::Error("Utils on '" + gameObject()->Path() + "' has no _UITip to show \"" + text + "\"");
        return;
    }
    _UITip->ShowTip(text);
}

RADISH_COMPONENT(Utils, engine::Component) {
    t.Field("_UITip", &Utils::_UITip).Method("ShowTip", &Utils::ShowTip);
}
