#pragma once
// The hint that asks the player to tap, shown by the tutorial root while it holds the clock.
#include "engine/core/GameObject.h"
#include "util/SceneSingleton.h"

class TutorialUITap : public SceneSingleton<TutorialUITap> {
public:
    engine::Ref<engine::GameObject> tapObject;

    bool IsActive() const { return tapObject && tapObject->activeInHierarchy(); }
    void Show() { SetTapActive(true); }
    void Hide() { SetTapActive(false); }

private:
    void SetTapActive(bool active) {
        if (tapObject) tapObject->SetActive(active);
    }
};
