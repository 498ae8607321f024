#pragma once
// The testers' debug panel, drawn with Dear ImGui as the last overlay pass, only while shown
// (F1 in a window, or --debug). It lists the registered panels, an object tree of the loaded
// scenes, and an inspector of the selected object's components: every registered field, as
// the registry writes it, read-only.
//
//   int id = DebugOverlay::AddPanel("Stage", [] { ImGui::Text("stage %d", n); });
//
// Panels run inside the panel's ImGui window; they may call any ImGui widget.
#include <functional>
#include <string>

union SDL_Event;

namespace engine {

class RenderSystem;
class GameObject;

class DebugOverlay {
public:
    static int AddPanel(std::string name, std::function<void()> draw);
    static void RemovePanel(int id);

    // Joins a world's render system as an overlay pass; ImGui starts on its device on first draw.
    static void Attach(RenderSystem& system);
    static void Detach(RenderSystem& system);
    static bool visible();
    static void SetVisible(bool v);
    static void Toggle() { SetVisible(!visible()); }
    // Feeds a window event to ImGui; true when the panel takes it (the game should not see it).
    static bool HandleEvent(const SDL_Event& event);
    // Ends ImGui (before the device goes).
    static void Shutdown();

    static GameObject* selected();
};

}  // namespace engine
