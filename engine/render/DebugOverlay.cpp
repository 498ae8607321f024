/*
 * Draws a Dear ImGui window as a render pass and keeps its whole state in one process-wide State.
 * Attach registers DrawPanel with a render system; on each visible frame DrawPanel makes sure
 * ImGui runs on the current device through Start, then builds the panels, the object tree and the
 * inspector. A click in the tree sets the selection that the inspector reads later in the same
 * frame. Shutdown ends ImGui but leaves panels, passes and selection in place, so the next visible
 * draw starts it again.
 */
#include "engine/render/DebugOverlay.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderDevice.h"

namespace engine {
namespace {

struct Panel {
    int id;
    std::string name;
    std::function<void()> draw;
};

// started, withWindow and deviceSerial describe the running ImGui context: withWindow decides
// which backends are fed and shut down, and deviceSerial tells which device the context was built
// for.
struct State {
    std::vector<Panel> panels;
    int nextId = 1;
    bool visible = false;
    bool started = false;
    bool withWindow = false;
    uint64_t deviceSerial = 0;
    // The pass id that each attached system returned, needed to remove the pass again. The
    // pointers are not owned, so a system has to be detached before it is destroyed.
    std::vector<std::pair<RenderSystem*, int>> passes;
    Ref<GameObject> selected;
};

// A function-local static is built on first use, so panels can be added even while other statics
// are being initialised.
State& S() {
    static State s;
    return s;
}

// The options carry Chinese names (金币, 关卡, ...): the default face gets the common simplified
// Chinese glyphs of the installed Noto Sans CJK merged in, when it is there.
void AddChineseGlyphs() {
    ImGuiIO& io = ImGui::GetIO();
    // The default face must be added first, because MergeMode merges into the font added before
    // it.
    io.Fonts->AddFontDefault();
    auto cjk = FindFontFamily("Noto Sans CJK SC", {}, "zh-cn");
    if (!cjk) return;
    ImFontConfig merge;
    merge.MergeMode = true;
    merge.FontNo = cjk->index;  // the simplified Chinese face of the collection
    io.Fonts->AddFontFromFileTTF(cjk->file.c_str(), 13.0f, &merge,
                                 io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
}

void Start(SdlRenderDevice& device) {
    State& s = S();
    // Runs on every visible draw, so the usual case ends here. A different serial means the device
    // was replaced, and the old context with its renderer backend has to go before a new one is
    // made.
    if (s.started && s.deviceSerial == device.serial()) return;
    if (s.started) DebugOverlay::Shutdown();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to the game
    AddChineseGlyphs();
    ImGui::StyleColorsDark();
    s.withWindow = device.window() != nullptr;
    // Without a window there is no platform backend; DrawPanel then supplies the display size and
    // frame time itself.
    if (s.withWindow) ImGui_ImplSDL2_InitForSDLRenderer(device.window());
    ImGui_ImplSDLRenderer_Init(device.renderer());
    s.started = true;
    s.deviceSerial = device.serial();
}

void ObjectTree(Transform* t) {
    GameObject* go = t->gameObject();
    ImGuiTreeNodeFlags flags =
        ImGuiTreeNodeFlags_OpenOnArrow | (t->childCount() == 0 ? ImGuiTreeNodeFlags_Leaf : 0);
    if (S().selected.get() == go) flags |= ImGuiTreeNodeFlags_Selected;
    if (!go->activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(150, 150, 150, 255));
    // The object's address serves as the ImGui id, so siblings with the same name stay distinct.
    // The name goes through "%s" so that a percent sign in it is not read as a format.
    bool open = ImGui::TreeNodeEx(static_cast<void*>(go), flags, "%s", go->name().c_str());
    // Popped before the children are drawn, so each object picks its own colour.
    if (!go->activeInHierarchy()) ImGui::PopStyleColor();
    // Refers to the item drawn last, so it has to come before the children are drawn.
    if (ImGui::IsItemClicked()) S().selected = go;
    if (open) {
        for (Transform* c : t->children()) ObjectTree(c);
        // Leaf nodes also report themselves open, so they need this pop as well.
        ImGui::TreePop();
    }
}

void Inspector(GameObject& go) {
    ImGui::Text("%s  (layer %d, tag %s)", go.Path().c_str(), go.layer(), go.tag().c_str());
    for (auto& c : go.components()) {
        const TypeInfo* type = c->Type();
        if (!type) continue;
        // A folded header skips the component, so its fields are not written out to text.
        if (!ImGui::CollapsingHeader(type->name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
        void* owner = type->Owner(*c);
        type->ForEachField([&](const TypeInfo& declaring, const FieldInfo& f) {
            // Accessors expect the pointer of the type that declared the field.
            void* o = declaring.upcast ? declaring.upcast(c.get()) : owner;
            // A field without a writer still shows its name, with "?" as the value.
            std::string value = f.write ? f.write(o).dump() : "?";
            ImGui::TextWrapped("%s: %s", f.name.c_str(), value.c_str());
        });
    }
}

void DrawPanel(RenderContext& ctx) {
    State& s = S();
    // ImGui draws through an SDL renderer: headless debug runs use SDL's software one.
    auto* device = dynamic_cast<SdlRenderDevice*>(&ctx.device);
    if (!s.visible || !device) return;
    Start(*device);
    ImGuiIO& io = ImGui::GetIO();
    // The backends begin their frame before ImGui::NewFrame, which uses the size and timing they
    // or the branch below have set.
    ImGui_ImplSDLRenderer_NewFrame();
    if (s.withWindow) {
        ImGui_ImplSDL2_NewFrame();
    } else {
        io.DisplaySize = ImVec2(static_cast<float>(ctx.screenWidth), static_cast<float>(ctx.screenHeight));
        // ImGui needs a positive time step; with this fixed one, the fps shown below settles at 60
        // whatever the real speed.
        io.DeltaTime = 1.0f / 60.0f;
    }
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(360, 480), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Debug")) {
        ImGui::Text("frame %lld  %.1f fps", ctx.world.time().frameCount, io.Framerate);
        auto panels = s.panels;  // a panel may add or remove panels
        // A panel removed by an earlier one is still drawn this frame; one added now appears in
        // the next.
        for (auto& p : panels)
            if (ImGui::CollapsingHeader(p.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) p.draw();
        if (ImGui::CollapsingHeader("Objects")) {
            for (auto& scene : ctx.world.loadedScenes())
                if (ImGui::TreeNode(scene.get(), "%s", scene->name().c_str())) {
                    for (GameObject* root : scene->GetRootGameObjects()) ObjectTree(root->transform());
                    ImGui::TreePop();
                }
            if (Scene* persistent = ctx.world.PersistentScene())
                if (ImGui::TreeNode(persistent, "(persistent)")) {
                    for (GameObject* root : persistent->GetRootGameObjects()) ObjectTree(root->transform());
                    ImGui::TreePop();
                }
        }
        if (GameObject* go = s.selected.get();
            go && ImGui::CollapsingHeader("Inspector", ImGuiTreeNodeFlags_DefaultOpen))
            Inspector(*go);
    }
    // End must be called even when Begin returned false for a collapsed window.
    ImGui::End();
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace

int DebugOverlay::AddPanel(std::string name, std::function<void()> draw) {
    // Ids count up and are not reused, so a stale id cannot remove a later panel.
    int id = S().nextId++;
    S().panels.push_back({id, std::move(name), std::move(draw)});
    return id;
}

void DebugOverlay::RemovePanel(int id) {
    std::erase_if(S().panels, [id](const Panel& p) { return p.id == id; });
}

void DebugOverlay::Attach(RenderSystem& system) {
    for (auto& [sys, id] : S().passes)
        if (sys == &system) return;
    // Last of all overlays, so the panel sits above fades.
    S().passes.emplace_back(&system, system.AddPass(RenderStage::Overlay, 1 << 30, "Debug panel", DrawPanel));
}

void DebugOverlay::Detach(RenderSystem& system) {
    // The predicate also removes the pass from the system, so the entry and its pass go together.
    std::erase_if(S().passes, [&](auto& p) {
        if (p.first != &system) return false;
        system.RemovePass(p.second);
        return true;
    });
}

bool DebugOverlay::visible() { return S().visible; }
void DebugOverlay::SetVisible(bool v) { S().visible = v; }

bool DebugOverlay::HandleEvent(const SDL_Event& event) {
    State& s = S();
    if (!s.started || !s.withWindow || !s.visible) return false;
    // ImGui is fed every event while the panel shows, keys included, but only mouse events can be
    // withheld from the game.
    ImGui_ImplSDL2_ProcessEvent(&event);
    ImGuiIO& io = ImGui::GetIO();
    bool mouse = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                 event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL;
    return mouse && io.WantCaptureMouse;
}

void DebugOverlay::Shutdown() {
    State& s = S();
    if (!s.started) return;
    // Both backends are shut down before the context, since they keep their data in it.
    ImGui_ImplSDLRenderer_Shutdown();
    if (s.withWindow) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    s.started = false;
}

GameObject* DebugOverlay::selected() { return S().selected.get(); }

}  // namespace engine
