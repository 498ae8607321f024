/*
 * Runs the game's desktop window and feeds its input to the world. PumpEvents is the centre: it
 * drains SDL's queue, offers each event to rawEvents first, and turns the rest into queued input,
 * with pointer positions going through ToScreen and keys and gamepad buttons through Key. Window
 * events update the minimised and focused flags, from which SetBackground derives focus and pause
 * input. The constructor makes this window's device the render system's default, and the
 * destructor withdraws it.
 */
#include "engine/render/GameWindow.h"

#include <SDL.h>

#include <exception>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/host/Host.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace engine {

GameWindow::GameWindow(const WindowOptions& options) : device_(SdlRenderDevice::CreateWindowed(options)) {
    Screen::SetOutputSize(device_->width(), device_->height());
    RenderSystem::SetDefaultDevice(device_);
    // Gives WindowedSize an answer should the window be fullscreen before SetFullscreen has
    // recorded a size.
    windowedWidth_ = options.width;
    windowedHeight_ = options.height;
    // Gamepads are welcome, not needed: without the subsystem the keyboard and mouse still play.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("no gamepads: ") + SDL_GetError());
}

GameWindow::~GameWindow() {
    // The pads are closed while the controller subsystem is still running; it is shut down only
    // after them, and only if it did start.
    for (auto& [id, pad] : gamepads_) SDL_GameControllerClose(pad);
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // Another device may have become the default since, and that one has to stay.
    if (RenderSystem::DefaultDevice() == device_) RenderSystem::SetDefaultDevice(nullptr);
}

void GameWindow::AddGamepadMappings(const std::filesystem::path& file) {
    std::error_code ec;
    // A missing file is not an error, and with the error code a path that cannot be examined
    // counts as missing too.
    if (!std::filesystem::exists(file, ec)) return;
    // SDL returns the number of mappings added, or -1 on failure, so a readable file that adds
    // nothing also warns.
    if (SDL_GameControllerAddMappingsFromFile(file.string().c_str()) <= 0)
        Log::Warning("gamepad mappings " + file.string() + ": none could be read (" + SDL_GetError() + ")");
}

bool GameWindow::fullscreen() const {
    // The desktop flag consists of several bits, one shared with exclusive fullscreen, so all of
    // them are compared instead of testing for non-zero.
    return (SDL_GetWindowFlags(device_->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void GameWindow::SetFullscreen(bool on) {
    // Besides saving work, this keeps a second "on" from overwriting the remembered windowed size
    // with the fullscreen one.
    if (on == fullscreen()) return;
    // Has to be read before the switch, while the window still has its windowed size.
    if (on) SDL_GetWindowSize(device_->window(), &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(device_->window(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("fullscreen: ") + SDL_GetError());
}

void GameWindow::WindowedSize(int& width, int& height) const {
    if (fullscreen()) {
        width = windowedWidth_;
        height = windowedHeight_;
    } else {
        SDL_GetWindowSize(device_->window(), &width, &height);
    }
}

void GameWindow::SetIcon(const std::filesystem::path& file) {
    // DecodeFile reports trouble by throwing; an icon is not worth stopping for, so that ends as a
    // warning.
    try {
        // Window managers show icons up to about 64 pixels; the art is drawn at 256.
        SDL_Surface* icon = Texture::DecodeFile(file.string(), 0.25f);
        SDL_SetWindowIcon(device_->window(), icon);
        // SDL keeps its own copy of the icon, so the surface can be freed at once.
        SDL_FreeSurface(icon);
    } catch (const std::exception& e) {
        Log::Warning(std::string("window icon: ") + e.what());
    }
}

// Window points to screen pixels (bottom-left origin of the letterbox column); window
// points and output pixels differ on high-density displays.
Vector2 GameWindow::ToScreen(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(device_->window(), &w, &h);
    // An 800 by 600 window with 1600 by 1200 output scales by 2, so the point (100, 50) becomes
    // (200, 1100) once y is turned over. A window of zero size uses a scale of 1 to avoid dividing
    // by zero.
    float sx = w > 0 ? static_cast<float>(device_->width()) / w : 1.0f;
    float sy = h > 0 ? static_cast<float>(device_->height()) / h : 1.0f;
    return Letterbox::ToScreen({x * sx, device_->height() - y * sy}, device_->width(), device_->height());
}

void GameWindow::Key(World& world, KeyCode key, bool down) {
    InputEvent e{InputEvent::Kind::Key};
    e.hasPosition = false;
    e.key = key;
    e.value = down;
    world.QueueInput(e);
}

void GameWindow::SetBackground(World& world, bool background) {
    // PumpEvents calls this after every window event, so only a real change may pass; otherwise
    // the world would get repeated focus and pause input.
    if (background == background_) return;
    background_ = background;
    InputEvent focus{InputEvent::Kind::Focus};
    focus.hasPosition = false;
    // The two values are opposites: going to the background queues focus false and then pause
    // true.
    focus.value = !background;
    InputEvent pause{InputEvent::Kind::Pause};
    pause.hasPosition = false;
    pause.value = background;
    world.QueueInput(focus);
    world.QueueInput(pause);
}

namespace {

// Returns false and leaves `key` unset for keys the game does not use, so callers must check the
// result first. Both Enter keys give the same code.
bool KeyOf(SDL_Keycode sym, KeyCode& key) {
    switch (sym) {
        case SDLK_ESCAPE:
            key = KeyCode::Escape;
            return true;
        case SDLK_BACKSPACE:
            key = KeyCode::Backspace;
            return true;
        case SDLK_SPACE:
            key = KeyCode::Space;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = KeyCode::Enter;
            return true;
        case SDLK_UP:
            key = KeyCode::Up;
            return true;
        case SDLK_p:
            key = KeyCode::P;
            return true;
        case SDLK_F1:
            key = KeyCode::F1;
            return true;
        case SDLK_F12:
            key = KeyCode::F12;
            return true;
        default:
            return false;
    }
}

// Follows the same contract as KeyOf: on false, `key` has not been written.
bool ButtonOf(Uint8 button, KeyCode& key) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            key = KeyCode::GamepadA;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            key = KeyCode::GamepadB;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            key = KeyCode::GamepadStart;
            return true;
        default:
            return false;
    }
}

}  // namespace

bool GameWindow::PumpEvents(World& world) {
    using K = InputEvent::Kind;
    // A quit only clears `open`; the loop still drains the remaining events before returning it.
    bool open = true, resized = false;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        // A hook that returns true swallows the event completely, including quit, resize and focus
        // events.
        if (rawEvents && rawEvents(ev)) continue;
        switch (ev.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.button == SDL_BUTTON_LEFT)
                    world.QueueInput({K::Press, ToScreen(ev.button.x, ev.button.y)});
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
                // Auto-repeat is dropped, so a held key gives one press and one release.
                if (ev.key.repeat) break;
                const bool down = ev.type == SDL_KEYDOWN;
                const SDL_Keycode sym = ev.key.keysym.sym;
                // F11 and Alt+Enter are handled here, both on press and on release, and leave
                // before KeyOf, so the world does not see an Enter from the shortcut.
                if (sym == SDLK_F11 ||
                    ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (ev.key.keysym.mod & KMOD_ALT))) {
                    if (down) SetFullscreen(!fullscreen());
                    break;
                }
                if (sym == SDLK_F9) {
                    if (down && onSaveReplay) onSaveReplay();
                    break;
                }
                KeyCode key;
                if (!KeyOf(sym, key)) break;
                // F1 and F12 act here and are still passed on to the world below.
                if (down && key == KeyCode::F1 && onToggleDebug) onToggleDebug();
                if (down && key == KeyCode::F12) {
                    // The frame number goes into the name: frame 120 saves screenshot-120.png.
                    auto file = Host::DataDirectory() /
                                ("screenshot-" + std::to_string(world.time().frameCount) + ".png");
                    world.System<RenderSystem>().RequestScreenshot(file);
                }
                Key(world, key, down);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which)) {
                    // On arrival `which` is a device index, but on removal and in button events it
                    // is the instance id, so pads are stored under the instance id.
                    gamepads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                    Log::Info(std::string("gamepad connected: ") +
                              (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
                } else {
                    Log::Warning(std::string("gamepad cannot be opened: ") + SDL_GetError());
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                // A pad that failed to open was never stored, so its removal finds nothing here.
                if (auto it = gamepads_.find(ev.cdevice.which); it != gamepads_.end()) {
                    SDL_GameControllerClose(it->second);
                    gamepads_.erase(it);
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                KeyCode key;
                // Buttons from every connected pad lead to the same key codes; the world is not
                // told which pad was used.
                if (ButtonOf(ev.cbutton.button, key)) Key(world, key, ev.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            }
            case SDL_TEXTINPUT: {
                // Typed text comes separately from key presses, with the keyboard layout already
                // applied.
                InputEvent e{K::Text};
                e.hasPosition = false;
                e.text = ev.text.text;
                world.QueueInput(e);
                break;
            }
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        resized = true;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        minimised_ = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused_ = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused_ = false;
                        break;
                    default:
                        break;
                }
                // Worked out from both flags after each window event: a window restored without
                // focus stays in the background until focus arrives.
                SetBackground(world, minimised_ || !focused_);
                break;
            default:
                break;
        }
    }
    // Once per pump, however many steps a drag of the window's edge took.
    if (resized) {
        // The screen size is updated before the callback, so onResize already sees the new one.
        Screen::SetOutputSize(device_->width(), device_->height());
        if (onResize) onResize(device_->width(), device_->height());
    }
    return open;
}

}  // namespace engine
