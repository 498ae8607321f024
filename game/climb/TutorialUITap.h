#pragma once
// The tutorial's two hints: the one that asks the player to tap (hold), shown by the tutorial root
// while it holds the clock, and the one that asks her to let go, shown once the root has
// withdrawn while she still clings.
#include "engine/core/GameObject.h"
#include "util/SceneSingleton.h"

class TutorialUITap : public SceneSingleton<TutorialUITap> {
public:
    engine::Ref<engine::GameObject> tapObject;
    engine::Ref<engine::GameObject> releaseObject;

    bool IsActive() const { return tapObject && tapObject->activeInHierarchy(); }
    bool IsReleaseActive() const { return releaseObject && releaseObject->activeInHierarchy(); }
    void Show() { SetActive(tapObject, true); }
    void Hide() { SetActive(tapObject, false); }
    void ShowRelease(bool show) { SetActive(releaseObject, show); }

private:
    static void SetActive(const engine::Ref<engine::GameObject>& hint, bool active) {
        if (hint && hint->activeSelf() != active) hint->SetActive(active);
    }
};
