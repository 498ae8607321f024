#pragma once
// The single tracked touch (the left mouse button in a window, a script in headless mode)
// and the two keys the game reads. Screen positions are pixels with the origin at the
// bottom-left corner, y up.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode { Escape, Space, F1, F12 };

struct InputEvent {
    enum class Kind { Press, Release, Move, Key, Pause, Focus };
    Kind kind = Kind::Move;
    Vector2 position;
    bool hasPosition = true;  // false keeps the pointer where it was
    KeyCode key = KeyCode::Escape;
    bool value = false;  // for Pause and Focus
};

class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetMouseButton(int button);
    static Vector2 mousePosition();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
};

// The per-frame input state the frame loop fills from queued events.
struct InputState {
    bool down = false, up = false, held = false;
    Vector2 position;
    bool keyDown[4] = {};
    bool keyHeld[4] = {};
    void BeginFrame() {
        down = up = false;
        for (bool& k : keyDown) k = false;
    }
};

}  // namespace engine
