#include "app/ScriptedInput.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Content.h"
#include "engine/core/Resources.h"

namespace app {

using engine::InputEvent;
using engine::Json;

ScriptedInput ScriptedInput::FromFile(const std::string& file) {
    return FromJsonText(engine::Resources::ReadFile(file, engine::kMaxInputFileBytes), file);
}

ScriptedInput ScriptedInput::FromJsonText(const std::string& text, const std::string& file) {
    Json j = engine::Content::ParseJson(text, file);
    if (!j.is_array()) throw std::runtime_error(file + ": expected a list of input events");
    ScriptedInput script;
    for (size_t i = 0; i < j.size(); ++i) {
        std::string where = file + ": entry " + std::to_string(i);
        try {
            script.Add(j[i], where);
        } catch (const Json::exception& e) {
            throw std::runtime_error(where + ": " + e.what());
        }
    }
    return script;
}

void ScriptedInput::Add(const Json& e, const std::string& where) {
    if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number_integer() || !e.contains("event") ||
        !e["event"].is_string())
        throw std::runtime_error(where + ": needs a whole-number \"frame\" and an \"event\"");
    InputEvent ev;
    std::string kind = e["event"].get<std::string>();
    if (kind == "press")
        ev.kind = InputEvent::Kind::Press;
    else if (kind == "release")
        ev.kind = InputEvent::Kind::Release;
    else if (kind == "move")
        ev.kind = InputEvent::Kind::Move;
    else if (kind == "key")
        ev.kind = InputEvent::Kind::Key;
    else if (kind == "pause")
        ev.kind = InputEvent::Kind::Pause;
    else if (kind == "focus")
        ev.kind = InputEvent::Kind::Focus;
    else if (kind == "text")
        ev.kind = InputEvent::Kind::Text;
    else
        throw std::runtime_error(where + ": unknown event '" + kind + "'");
    if (e.contains("x") || e.contains("y")) {
        if (!e.value("x", Json(0)).is_number() || !e.value("y", Json(0)).is_number())
            throw std::runtime_error(where + ": \"x\" and \"y\" are numbers");
        // Far past any screen, but inside a float.
        constexpr double kFarthest = 1e6;
        const double x = e.value("x", 0.0), y = e.value("y", 0.0);
        if (!(std::fabs(x) <= kFarthest && std::fabs(y) <= kFarthest))
            throw std::runtime_error(where + ": \"x\" and \"y\" are pixels from -1000000 to 1000000");
        ev.position = {static_cast<float>(x), static_cast<float>(y)};
    } else {
        ev.hasPosition = false;
    }
    ev.value = e.value("value", true);
    if (ev.kind == InputEvent::Kind::Text) {
        if (!e.contains("text") || !e["text"].is_string())
            throw std::runtime_error(where + ": a text event needs a \"text\"");
        ev.text = e["text"].get<std::string>();
    }
    long long frame = e["frame"].get<long long>();
    if (ev.kind == InputEvent::Kind::Key) {
        std::string key = e.value("key", std::string());
        if (key == "escape")
            ev.key = engine::KeyCode::Escape;
        else if (key == "space")
            ev.key = engine::KeyCode::Space;
        else if (key == "backspace")
            ev.key = engine::KeyCode::Backspace;
        else
            throw std::runtime_error(where + ": \"key\" is \"escape\", \"space\" or \"backspace\"");
        // A scripted key is a press and a release within the frame.
        ev.value = true;
        byFrame_[frame].push_back(ev);
        ev.value = false;
    }
    byFrame_[frame].push_back(ev);
    ++count_;
}

void ScriptedInput::Feed(engine::World& world, long long frame) const {
    auto it = byFrame_.find(frame);
    if (it == byFrame_.end()) return;
    for (auto& e : it->second) world.QueueInput(e);
}

}  // namespace app
