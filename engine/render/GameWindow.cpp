#include "engine/render/GameWindow.h"

#include <SDL.h>

#include <string>

#include "engine/core/World.h"
#include "engine/host/Host.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {

GameWindow::GameWindow(const WindowOptions& options) : device_(SdlRenderDevice::CreateWindowed(options)) {
    Screen::SetOutputSize(device_->width(), device_->height());
    RenderSystem::SetDefaultDevice(device_);
}

GameWindow::~GameWindow() {
    if (RenderSystem::DefaultDevice() == device_) RenderSystem::SetDefaultDevice(nullptr);
}

// Window points to screen pixels (bottom-left origin of the letterbox column); window
// points and output pixels differ on high-density displays.
Vector2 GameWindow::ToScreen(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(device_->window(), &w, &h);
    float sx = w > 0 ? static_cast<float>(device_->width()) / w : 1.0f;
    float sy = h > 0 ? static_cast<float>(device_->height()) / h : 1.0f;
    return Letterbox::ToScreen({x * sx, device_->height() - y * sy}, device_->width(), device_->height());
}

bool GameWindow::PumpEvents(World& world) {
    using K = InputEvent::Kind;
    bool open = true;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (rawEvents && rawEvents(ev)) continue;
        switch (ev.type) {
            case SDL_QUIT: open = false; break;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.button == SDL_BUTTON_LEFT) world.QueueInput({K::Press, ToScreen(ev.button.x, ev.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button == SDL_BUTTON_LEFT)
                    world.QueueInput({K::Release, ToScreen(ev.button.x, ev.button.y)});
                break;
            case SDL_MOUSEMOTION:
                world.QueueInput({K::Move, ToScreen(ev.motion.x, ev.motion.y)});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (ev.key.repeat) break;
                InputEvent e{K::Key};
                e.value = ev.type == SDL_KEYDOWN;
                switch (ev.key.keysym.sym) {
                    case SDLK_ESCAPE: e.key = KeyCode::Escape; break;
                    case SDLK_SPACE: e.key = KeyCode::Space; break;
                    case SDLK_BACKSPACE: e.key = KeyCode::Backspace; break;
                    case SDLK_F1:
                        e.key = KeyCode::F1;
                        if (e.value && onToggleDebug) onToggleDebug();
                        break;
                    case SDLK_F9:
                        if (e.value && onSaveReplay) onSaveReplay();
                        continue;
                    case SDLK_F12: {
                        e.key = KeyCode::F12;
                        if (e.value) {
                            auto file = Host::DataDirectory() / ("screenshot-" + std::to_string(world.time().frameCount) + ".png");
                            world.System<RenderSystem>().RequestScreenshot(file);
                        }
                        break;
                    }
                    default: continue;
                }
                world.QueueInput(e);
                break;
            }
            case SDL_TEXTINPUT: {
                InputEvent e{K::Text};
                e.hasPosition = false;
                e.text = ev.text.text;
                world.QueueInput(e);
                break;
            }
            case SDL_WINDOWEVENT: {
                InputEvent e{K::Pause};
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    Screen::SetOutputSize(device_->width(), device_->height());
                    break;
                }
                if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) e.value = true;
                else if (ev.window.event == SDL_WINDOWEVENT_RESTORED) e.value = false;
                else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    e.kind = K::Focus;
                    e.value = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                } else break;
                world.QueueInput(e);
                break;
            }
            default: break;
        }
    }
    return open;
}

}  // namespace engine
