#pragma once
// The back actions of the open dialogs, innermost on top. The hardware back key (Escape on the
// desktop) and the on-screen close buttons both close through it, so they run the same code:
// the key pops and runs the top action with true, a button (PopAction) with false. With nothing
// on the stack the key runs the generic action instead (start-up makes it open the exit
// confirmation). Lives on the persistent service object from start-up on.
#include <vector>

#include "util/ActionExtensions.h"
#include "util/SceneSingleton.h"

class BackButtonManager : public SceneSingleton<BackButtonManager> {
public:
    // Each action takes true when the hardware key caused the call.
    std::vector<ActionBool> backActionStack;
    // Whether the hardware key is heard; PopAction works either way.
    bool isEnable = true;
    Action genericBackAction = ActionExtensions::EmptyAction();

    void Awake() override { CheckInstance(); }
    void Update() override;

    void SetAction(Action action);
    void SetAction(ActionBool action);
    // Pops the top action and runs it with false.
    void PopAction() { PopAndRun(false); }
    // Pops the top action without running it.
    void DestroyOneAction();
    void DestroyAllAction() { backActionStack.clear(); }
    void SetEnable() { isEnable = true; }
    void SetDisable() { isEnable = false; }
    void SetGenericAction(Action action) { genericBackAction = ActionExtensions::OrEmpty(std::move(action)); }

private:
    // One guarded step: whatever the pop or the action throws is dropped, and the stack stays
    // as the failure left it.
    void PopAndRun(bool fromHardwareKey);
};
