#pragma once
// The desktop window: a resizable window with a vsync renderer that becomes the default render
// device and sets the screen size, and the pump that turns SDL events into the world's input
// (the left mouse button is the touch, Escape the back key; touches map into the letterbox
// column, Letterbox.h). A test advertisement takes its touches through the world's input filter
// (TestAdOverlay.h). F1 toggles the debug panel; F12 writes a screenshot into the data directory; F9 asks
// onSaveReplay to keep the run so far.
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/Input.h"
#include "engine/render/SdlRenderDevice.h"

union SDL_Event;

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
    std::function<void()> onSaveReplay;  // F9

private:
    Vector2 ToScreen(int x, int y) const;
    std::shared_ptr<SdlRenderDevice> device_;
};

}  // namespace engine
