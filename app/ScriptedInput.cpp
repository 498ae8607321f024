#include "app/ScriptedInput.h"

#include <map>
#include <stdexcept>

#include "engine/core/Content.h"
#include "engine/core/Resources.h"

namespace app {

using engine::InputEvent;
using engine::Json;

ScriptedInput ScriptedInput::FromFile(const std::string& file) {
    return FromJsonText(engine::Resources::ReadFile(file), file);
}

ScriptedInput ScriptedInput::FromJsonText(const std::string& text, const std::string& file) {
    Json j = engine::Content::ParseJson(text, file);
    if (!j.is_array()) throw std::runtime_error(file + ": expected a list of input events");
    ScriptedInput script;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        std::string where = file + ": entry " + std::to_string(i);
        if (!e.is_object() || !e.contains("frame") || !e["frame"].is_number_integer() ||
            !e.contains("event") || !e["event"].is_string())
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
            ev.position = {e.value("x", 0.0f), e.value("y", 0.0f)};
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
            static const std::map<std::string, engine::KeyCode> kKeys{
                {"escape", engine::KeyCode::Escape},
                {"space", engine::KeyCode::Space},
                {"backspace", engine::KeyCode::Backspace},
                {"enter", engine::KeyCode::Enter},
                {"up", engine::KeyCode::Up},
                {"p", engine::KeyCode::P},
                {"gamepad-a", engine::KeyCode::GamepadA},
                {"gamepad-b", engine::KeyCode::GamepadB},
                {"gamepad-start", engine::KeyCode::GamepadStart}};
            auto key = kKeys.find(e.value("key", std::string()));
            if (key == kKeys.end())
                throw std::runtime_error(where +
                                         ": \"key\" is one of escape, space, backspace, enter, up, p, " +
                                         "gamepad-a, gamepad-b, gamepad-start");
            ev.key = key->second;
            // A held key is a key with "value": true, later one with false; without a "value"
            // it is a press and a release within the frame.
            if (e.contains("value")) {
                if (!e["value"].is_boolean())
                    throw std::runtime_error(where + ": \"value\" is true or false");
                script.byFrame_[frame].push_back(ev);
                ++script.count_;
                continue;
            }
            ev.value = true;
            script.byFrame_[frame].push_back(ev);
            ev.value = false;
        }
        script.byFrame_[frame].push_back(ev);
        ++script.count_;
    }
    return script;
}

void ScriptedInput::Feed(engine::World& world, long long frame) const {
    auto it = byFrame_.find(frame);
    if (it == byFrame_.end()) return;
    for (auto& e : it->second) world.QueueInput(e);
}

}  // namespace app
