/*
 * Keeps a stack of back actions and runs one per key press or button call. Both SetAction
 * overloads store the same callable type, so PopAndRun need not know which was used.
 */
#include "game/ui/BackButtonManager.h"

#include "engine/core/Input.h"
#include "engine/core/Registry.h"

void BackButtonManager::Update() {
    if (!isEnable || !engine::Input::GetBackKeyDown()) return;
    if (backActionStack.empty())
        genericBackAction();
    else
        PopAndRun(true);
}

void BackButtonManager::SetAction(Action action) {
    // The wrapper drops the flag, for actions that don't care where the call came from.
    action = ActionExtensions::OrEmpty(std::move(action));
    backActionStack.push_back([action](bool) { action(); });
}

void BackButtonManager::SetAction(ActionBool action) {
    backActionStack.push_back(ActionExtensions::OrEmpty(std::move(action)));
}

void BackButtonManager::DestroyOneAction() {
    if (!backActionStack.empty()) backActionStack.pop_back();
}

void BackButtonManager::PopAndRun(bool fromHardwareKey) {
    try {
        if (backActionStack.empty()) return;
        // Moved out and popped before it runs: the action may push a new one, which must neither
        // invalidate the running callable nor be popped in its place.
        ActionBool action = std::move(backActionStack.back());
        backActionStack.pop_back();
        action(fromHardwareKey);
    } catch (...) {
        // A close that fails must not take the game down; the player can press again.
    }
}

RADISH_COMPONENT(BackButtonManager, engine::Component) {
    t.Field("isEnable", &BackButtonManager::isEnable)
        .Method("PopAction", &BackButtonManager::PopAction)
        .Method("DestroyOneAction", &BackButtonManager::DestroyOneAction)
        .Method("DestroyAllAction", &BackButtonManager::DestroyAllAction)
        .Method("SetEnable", &BackButtonManager::SetEnable)
        .Method("SetDisable", &BackButtonManager::SetDisable);
}
