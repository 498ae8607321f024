#pragma once
// The Render phase of the frame loop. Each frame it draws, in this order:
//   1. world cameras by depth (each clears its viewport, draws its renderers sorted by sorting
//      layer, order in layer, then z, then runs its post effects);
//   2. the UI passes (the UI module registers its canvases' pass here), by order;
//   3. the overlay passes (fade, debug panel), by order;
// then presents the frame (and writes a requested screenshot first).
// Everything draws inside the game's screen (Letterbox.h): on an output wider than 9:16, a
// centred column between black bars; RenderContext's screen size is the column's.
//
// The system draws on the device set with SetDevice, or else on the process's default
// device: the one the app installed (a window), or a canvas device (our own rasteriser) of
// Screen::width() x Screen::height() made on first use.
//
//   auto& rs = World::Current().System<RenderSystem>();
//   int id = rs.AddPass(RenderStage::Ui, 0, "Canvases", [](RenderContext& ctx) { ... });
//   rs.RemovePass(id);
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextRenderer.h"

namespace engine {

class Camera;
class Renderer;
class RenderDevice;
class RenderTexture;

// Prepare passes run before the cameras and draw nothing: they get ready what later passes will
// draw (the UI's text measured at its sizes) while art shown for the first time still decodes
// on the helpers, before the cameras wait for it.
enum class RenderStage { Prepare = -1, World = 0, Ui = 1, Overlay = 2 };

// What a pass draws with. Drawing goes into drawList; the system flushes it after each pass.
struct RenderContext {
    RenderDevice& device;
    DrawList& drawList;
    TextRenderer& text;
    World& world;
    int screenWidth = 0, screenHeight = 0;
    Camera* camera = nullptr;  // set while a camera draws (renderers, post effects)
};

class RenderSystem : public WorldSystem {
public:
    using PassFn = std::function<void(RenderContext&)>;

    RenderSystem();
    ~RenderSystem() override;

    // Passes of the UI and overlay stages (prepare passes run before the cameras, world passes
    // after them). Lower order first.
    int AddPass(RenderStage stage, int order, std::string name, PassFn draw);
    void RemovePass(int id);

    void Render() override;
    // Draws one frame without presenting it (tests read pixels after this).
    void DrawFrame();

    RenderDevice& device();
    void SetDevice(std::shared_ptr<RenderDevice> device);
    // The process's device used by systems without their own; set by the app (window).
    static void SetDefaultDevice(std::shared_ptr<RenderDevice> device);
    static std::shared_ptr<RenderDevice> DefaultDevice();
    // The installed default device, without making one; null when there is none yet.
    static std::shared_ptr<RenderDevice> InstalledDefaultDevice();

    // Writes the next presented frame as PNG.
    void RequestScreenshot(std::filesystem::path file) { screenshot_ = std::move(file); }
    // When false, frames are not drawn at all (fast headless runs that need no pixels).
    bool enabled = true;

    TextRenderer& text() { return text_; }
    DrawList& drawList() { return drawList_; }

    // Bookkeeping for the components (called from their OnEnable / OnDisable).
    void AddCamera(Camera* c);
    void RemoveCamera(Camera* c);
    void AddRenderer(Renderer* r);
    void RemoveRenderer(Renderer* r);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Renderer*>& renderers() const { return renderers_; }

    // Draws one camera's view now (into its target texture if it has one), as a frame does.
    void DrawCamera(Camera& camera);
    // The renderers a camera sees, in drawing order.
    std::vector<Renderer*> SortedRenderersFor(const Camera& camera) const;

private:
    struct Pass {
        int id;
        RenderStage stage;
        int order;
        std::string name;
        PassFn draw;
    };
    void RunPasses(RenderStage stage, RenderContext& ctx);
    // At a lower resolution than the screen (Screen::SetResolution) the frame is drawn into
    // frame_ first; otherwise frame_ is empty and drawing goes to the screen.
    void UseFrame(RenderDevice& dev);

    std::shared_ptr<RenderDevice> device_;
    DrawList drawList_;
    TextRenderer text_;
    std::vector<Pass> passes_;
    int nextPassId_ = 1;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::optional<std::filesystem::path> screenshot_;
    std::shared_ptr<RenderTexture> frame_;
    World* world_ = nullptr;
};

}  // namespace engine
