#pragma once
// A headless world with an event system and one screen-space canvas, and helpers that
// build UI elements in code.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestWorld.h"

namespace engine::test {

// An object with a RectTransform under `parent`, anchored at its centre.
inline RectTransform* AddRect(const std::string& name, Transform* parent, Vector2 size, Vector2 pos = {}) {
    GameObject* go = GameObject::Create(name);
    auto* rt = go->AddComponent<RectTransform>();
    if (parent) rt->SetParent(parent, false);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// An image (a raycast target) as above.
inline Image* AddImage(const std::string& name, Transform* parent, Vector2 size, Vector2 pos = {}) {
    return AddRect(name, parent, size, pos)->gameObject()->AddComponent<Image>();
}

class UITest : public ::testing::Test {
protected:
    explicit UITest(Vector2 screen = {750, 1334}) {
        UIScreen::SetSize(screen);
        GameObject* es = GameObject::Create("EventSystem");
        events = es->AddComponent<EventSystem>();
        canvasRect = AddRect("Canvas", nullptr, {0, 0});
        canvas = canvasRect->gameObject()->AddComponent<Canvas>();
        scaler = canvasRect->gameObject()->AddComponent<CanvasScaler>();
        Layout();
    }
    ~UITest() override { UIScreen::SetSize({}); }

    void Layout() { w.world.System<UISystem>().Layout(); }
    // Moves the held touch and runs a frame.
    void MoveTo(Vector2 p) {
        w.world.QueueInput({InputEvent::Kind::Move, p});
        w.Step();
    }

    TestWorld w;
    EventSystem* events = nullptr;
    RectTransform* canvasRect = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};

}  // namespace engine::test
