/*
 * Gives gameplay code static access to the clock and input of whichever world is current, so
 * callers need no World of their own. Readings go through World::Current(), which throws when
 * there is none, and return what that world's frame loop last stored. The key classifiers only
 * test their argument and need no world.
 */
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

static const TimeState& T() { return World::Current().time(); }

float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::smoothDeltaTime() { return T().smoothDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
// At timeScale 0.5 a fixed step of 0.02 spans 0.04 unscaled seconds; at 0 the plain step is
// returned instead of dividing by zero.
float Time::fixedUnscaledDeltaTime() {
    return T().timeScale > 0 ? T().fixedDeltaTime / T().timeScale : T().fixedDeltaTime;
}
float Time::timeScale() { return T().timeScale; }
// A negative scale becomes 0. deltaTime is computed once at the start of RunFrame, so a change
// made during a frame shows from the next one.
void Time::SetTimeScale(float scale) { World::Current().time().timeScale = scale < 0 ? 0 : scale; }
float Time::time() { return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtimeSinceStartup); }
long long Time::frameCount() { return T().frameCount; }

static const InputState& I() { return World::Current().input(); }

bool Input::GetMouseButtonDown(int button) { return button == 0 && I().down; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && I().up; }
bool Input::GetMouseButton(int button) { return button == 0 && I().held; }
Vector2 Input::mousePosition() { return I().position; }
bool Input::GetKeyDown(KeyCode key) { return I().keyDown[static_cast<int>(key)]; }
bool Input::GetKey(KeyCode key) { return I().keyHeld[static_cast<int>(key)]; }
const std::string& Input::inputString() { return I().typed; }
// Backspace edits text while a field has focus, so it counts as back only without one; IsBackKey
// ignores focus.
bool Input::GetBackKeyDown() {
    return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::GamepadB) ||
           (GetKeyDown(KeyCode::Backspace) && !I().textFieldFocused);
}
bool Input::IsBackKey(KeyCode key) {
    return key == KeyCode::Escape || key == KeyCode::GamepadB || key == KeyCode::Backspace;
}
bool Input::GetPauseKeyDown() { return GetKeyDown(KeyCode::P) || GetKeyDown(KeyCode::GamepadStart); }
bool Input::IsFingerKey(KeyCode key) {
    return key == KeyCode::Space || key == KeyCode::Enter || key == KeyCode::Up || key == KeyCode::GamepadA;
}
void Input::SetTextFieldFocused(bool focused) { World::Current().SetTextFieldFocused(focused); }

}  // namespace engine
