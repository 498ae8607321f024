// The desktop window on SDL's dummy video driver: what a player's start must survive, and the
// events it turns into the world's input.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Input.h"
#include "engine/render/GameWindow.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

TEST(GameWindow, AMissingIconOrABrokenMappingFileIsAWarningNotAFailedStart) {
    TestWorld w;
    GameWindow window(WindowOptions{});
    // The path does not exist, so the call has to return normally and leave a log line.
    window.SetIcon(w.dataDir / "no-such-icon.svg");
    EXPECT_TRUE(w.LoggedContaining("window icon: "));
    std::ofstream(w.dataDir / "gamecontrollerdb.txt") << "this is not a mapping\n";
    GameWindow::AddGamepadMappings(w.dataDir / "gamecontrollerdb.txt");
    EXPECT_TRUE(w.LoggedContaining("gamepad mappings " + (w.dataDir / "gamecontrollerdb.txt").string()));
    // The count is taken after the two warnings above, so only a line logged by the next call
    // could change it.
    const size_t lines = w.log.size();
    GameWindow::AddGamepadMappings(w.dataDir / "none-here.txt");
    EXPECT_EQ(w.log.size(), lines) << "no mapping file is the usual case";
}

TEST(GameWindow, KeysAndGamepadButtonsBecomeTheGamesKeysAndFocusLossOneBackgroundPause) {
    TestWorld w;
    GameWindow window(WindowOptions{});
    // Events already queued when the window opens are handled here, before the filter exists, so
    // they cannot add to the counts below.
    window.PumpEvents(w.world);
    w.Step();
    // SDL_PushEvent copies the event into its queue, so the local can go out of scope and focus
    // can be changed and pushed again.
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RETURN;
    push(key);
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    push(button);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
    focus.window.event = SDL_WINDOWEVENT_MINIMIZED;
    push(focus);
    int pauses = 0, focusLosses = 0;
    // The filter only counts: it returns false, and the key and button still reach Input below. A
    // Pause event with a true value is the start of a pause, while a Focus event with a false
    // value is a loss.
    w.world.inputFilter = [&](const InputEvent& e) {
        pauses += e.kind == InputEvent::Kind::Pause && e.value;
        focusLosses += e.kind == InputEvent::Kind::Focus && !e.value;
        return false;
    };
    window.PumpEvents(w.world);
    w.Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Enter));
    EXPECT_TRUE(Input::GetMouseButton(0)) << "Enter is a finger key";
    EXPECT_TRUE(Input::GetBackKeyDown()) << "B is a back key";
    // Two window events were pushed, yet the world must see a single pause, or a game would handle
    // going to the background twice.
    EXPECT_EQ(pauses, 1) << "focus lost and minimised are one trip to the background";
    EXPECT_EQ(focusLosses, 1);
}

}  // namespace
}  // namespace engine::test
