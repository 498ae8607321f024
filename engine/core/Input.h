#pragma once
// The single tracked touch (the left mouse button in a window, a script in headless mode),
// the few keys the game reads and the text typed for a text field. Screen positions are
// pixels with the origin at the bottom-left corner, y up.
//
// The finger keys (Space, Enter, the up arrow, a gamepad's A button) are the touch too: held,
// they hold a touch at the world's finger target (World::fingerTarget: the screen's default
// control, else the play field). The back keys are Escape, a gamepad's B button and Backspace
// (Backspace only while no text field takes it).
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode { Escape, Space, F1, F12, Backspace, Enter, Up, P, GamepadA, GamepadB, GamepadStart };
inline constexpr int KeyCodeCount = 11;

struct InputEvent {
    // Text: characters typed (UTF-8), for the focused text field.
    enum class Kind { Press, Release, Move, Key, Pause, Focus, Text };
    Kind kind = Kind::Move;
    Vector2 position;
    bool hasPosition = true;  // false keeps the pointer where it was
    KeyCode key = KeyCode::Escape;
    bool value = false;  // for Pause and Focus
    std::string text;    // for Text
};

class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static Vector2 mousePosition();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    // What was typed this frame, in order (UTF-8).
    static const std::string& inputString();
    // A back key went down this frame.
    static bool GetBackKeyDown();
    // The pause key (P, a gamepad's Start) went down this frame.
    static bool GetPauseKeyDown();
    static bool IsFingerKey(KeyCode key);
    static bool IsBackKey(KeyCode key);
    // A focused text field takes Backspace for itself while this is set.
    static void SetTextFieldFocused(bool focused);
};

// The per-frame input state the frame loop fills from queued events.
struct InputState {
    bool down = false, up = false, held = false;
    Vector2 position;
    bool keyDown[KeyCodeCount] = {};
    bool keyHeld[KeyCodeCount] = {};
    std::string typed;
    bool textFieldFocused = false;
    void BeginFrame() {
        down = up = false;
        for (bool& k : keyDown) k = false;
        typed.clear();
    }
};

}  // namespace engine
