#pragma once
// The desktop window: a resizable window with a vsync renderer that becomes the default render
// device and sets the screen size, and the pump that turns SDL events into the world's input.
// The left mouse button is the touch; the keys and gamepad buttons are those of Input.h (the
// finger keys, the back keys, the pause key); touches map into the letterbox column
// (Letterbox.h). A test advertisement takes its touches through the world's input filter
// (TestAdOverlay.h). F11 and Alt+Enter toggle desktop fullscreen; F1 toggles the debug panel;
// F12 writes a screenshot into the data directory; F9 asks onSaveReplay to keep the last minute.
//
// Gamepads go through SDL's game controller API, opened as they are plugged in and closed as
// they are pulled out; SDL's own mapping database knows the common ones, and a mapping file
// adds more. Losing the focus or being minimised sends the world Focus(false) and Pause(true)
// once; coming back (shown and focused again) sends Focus(true) and Pause(false).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/Input.h"
#include "engine/render/SdlRenderDevice.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class World;

class GameWindow {
public:
    // Throws std::runtime_error when no window can be opened (no display).
    explicit GameWindow(const WindowOptions& options);
    ~GameWindow();

    const std::shared_ptr<SdlRenderDevice>& device() const { return device_; }

    // Queues every pending event into the world; false once the window was closed.
    bool PumpEvents(World& world);
    // Called with every event before the game sees it (the debug panel's input).
    std::function<bool(const SDL_Event&)> rawEvents;
    std::function<void()> onToggleDebug;
    // Called with the new output size in pixels once the window's size changed.
    std::function<void(int width, int height)> onResize;

    bool fullscreen() const;
    void SetFullscreen(bool on);
    // The window's size in points when not fullscreen (what is worth remembering).
    void WindowedSize(int& width, int& height) const;
    // The window icon from a PNG or SVG file; a file that cannot be read is a warning.
    void SetIcon(const std::filesystem::path& file);
    // Adds the gamepad mappings of an SDL mapping file (gamecontrollerdb.txt format); a file
    // that is missing is fine, one that cannot be read or holds no valid mapping is a warning.
    static void AddGamepadMappings(const std::filesystem::path& file);
    std::function<void()> onSaveReplay;  // F9

private:
    Vector2 ToScreen(int x, int y) const;
    void Key(World& world, KeyCode key, bool down);
    void SetBackground(World& world, bool background);
    std::shared_ptr<SdlRenderDevice> device_;
    std::map<int, _SDL_GameController*> gamepads_;  // by joystick instance id
    bool focused_ = true, minimised_ = false, background_ = false;
    int windowedWidth_ = 0, windowedHeight_ = 0;
};

}  // namespace engine
