/*
 * Draws a frame from registered cameras, renderers and passes, then saves a requested screenshot
 * and presents. DrawFrame runs the Prepare passes, clears, draws the cameras that have a texture
 * of their own, then the screen cameras by depth, then the World, Ui and Overlay passes. What they
 * draw collects in one shared draw list, which has to be flushed before the target or viewport
 * changes, because a flush goes to whatever is current. When the game's resolution differs from
 * the full one, all this lands in an intermediate texture that is stretched over the letterbox
 * column at the end.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasRenderDevice.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
// Points the device's drawing at the game's screen (the letterbox column) of the window.
void UseScreenArea(RenderDevice& dev, const Rect& area) {
    // Rect counts y from the bottom and SDL from the top, so the top edge is the height less yMax:
    // on a 600 high output, an area with y = 50 and height 500 starts at 600 - 550 = 50.
    dev.SetViewport(SDL_Rect{static_cast<int>(area.x), dev.height() - static_cast<int>(area.yMax()),
                             static_cast<int>(area.width), static_cast<int>(area.height)});
}

// Whether the camera paints every pixel of the game's screen with its colour before drawing.
bool FillsScreen(const Camera& camera, const Rect& area) {
    Rect px = camera.pixelRect();
    return camera.clearFlags == CameraClearFlags::SolidColor && px.x <= 0 && px.y <= 0 &&
           px.xMax() >= area.width && px.yMax() >= area.height;
}

// The letterbox bars are black. So is the game's screen before the cameras draw, unless the
// first one fills it anyway: writing a million pixels twice a frame shows in software.
void ClearOutside(RenderDevice& dev, const Rect& area, bool screenFilled) {
    if (!screenFilled) return dev.Clear(Color::Black());
    int w = dev.width(), h = dev.height();
    int left = static_cast<int>(area.x), top = h - static_cast<int>(area.yMax());
    int right = left + static_cast<int>(area.width), bottom = top + static_cast<int>(area.height);
    // The bars above and below span the full width, and the side bars fill only the rows between
    // them. With a 1000x600 output and a column at x = 300, 400 wide and full height, the first
    // two are empty and skipped, leaving 0..300 and 700..1000.
    for (SDL_Rect bar : {SDL_Rect{0, 0, w, top}, SDL_Rect{0, bottom, w, h - bottom},
                         SDL_Rect{0, top, left, bottom - top}, SDL_Rect{right, top, w - right, bottom - top}})
        if (bar.w > 0 && bar.h > 0) dev.FillRect(bar, Color::Black());
}

std::shared_ptr<RenderDevice>& DefaultSlot() {
    static std::shared_ptr<RenderDevice> d;
    return d;
}
}  // namespace

RenderSystem::RenderSystem() = default;
RenderSystem::~RenderSystem() = default;

// Reaches only systems that have not drawn on a device yet; one that already holds a device keeps
// it.
void RenderSystem::SetDefaultDevice(std::shared_ptr<RenderDevice> device) {
    DefaultSlot() = std::move(device);
}

// Null when none is installed; unlike DefaultDevice, asking does not create one.
std::shared_ptr<RenderDevice> RenderSystem::InstalledDefaultDevice() { return DefaultSlot(); }

std::shared_ptr<RenderDevice> RenderSystem::DefaultDevice() {
    auto& d = DefaultSlot();
    if (!d) {
        d = CanvasRenderDevice::Create(Screen::width(), Screen::height());
        Screen::SetOutputSize(d->width(), d->height());
    }
    return d;
}

// The default is fetched at first use and then kept. After SetDevice(nullptr) the next call
// fetches it again.
RenderDevice& RenderSystem::device() {
    if (!device_) device_ = DefaultDevice();
    return *device_;
}

void RenderSystem::SetDevice(std::shared_ptr<RenderDevice> device) { device_ = std::move(device); }

// The sort is stable, so passes of equal stage and order run in the order they were added. The
// returned id is what RemovePass needs; ids count up and are not handed out twice.
int RenderSystem::AddPass(RenderStage stage, int order, std::string name, PassFn draw) {
    int id = nextPassId_++;
    passes_.push_back({id, stage, order, std::move(name), std::move(draw)});
    std::stable_sort(passes_.begin(), passes_.end(), [](const Pass& a, const Pass& b) {
        return std::tie(a.stage, a.order) < std::tie(b.stage, b.order);
    });
    return id;
}

void RenderSystem::RemovePass(int id) {
    std::erase_if(passes_, [id](const Pass& p) { return p.id == id; });
}

// Adding a camera twice has no effect. The list holds plain pointers and owns nothing, so a camera
// must be removed before it is destroyed; the same goes for renderers.
void RenderSystem::AddCamera(Camera* c) {
    if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void RenderSystem::RemoveCamera(Camera* c) { std::erase(cameras_, c); }
void RenderSystem::AddRenderer(Renderer* r) {
    if (std::find(renderers_.begin(), renderers_.end(), r) == renderers_.end()) renderers_.push_back(r);
}
void RenderSystem::RemoveRenderer(Renderer* r) { std::erase(renderers_, r); }

std::vector<Renderer*> RenderSystem::SortedRenderersFor(const Camera& camera) const {
    struct Keyed {
        int layer, order;
        float z;
        size_t index;
        Renderer* r;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(renderers_.size());
    // Hierarchy order breaks ties, so equal keys draw as the scene lists them.
    std::unordered_map<const Renderer*, size_t> rank;
    // Numbers the renderers as the walk meets them. One the walk did not reach gets the final n
    // below, which puts it after the ranked ones when its other keys are equal.
    size_t n = 0;
    World& world = world_ ? *world_ : World::Current();
    world.ForEachObject(false, [&](GameObject& go) {
        for (auto& c : go.components())
            if (auto* r = dynamic_cast<Renderer*>(c.get())) rank[r] = n++;
        return true;
    });
    for (Renderer* r : renderers_) {
        if (!r->isActiveAndEnabled() || !camera.CanSee(r->gameObject()->layer())) continue;
        auto it = rank.find(r);
        keyed.push_back({r->sortingLayerRank(), r->sortingOrder, r->transform()->position().z,
                         it == rank.end() ? n : it->second, r});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther first
        return a.index < b.index;
    });
    std::vector<Renderer*> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.push_back(k.r);
    return out;
}

void RenderSystem::DrawCamera(Camera& camera) {
    RenderDevice& dev = device();
    if (!world_) world_ = &World::Current();
    // A screen camera draws into the frame when the game draws at a lower resolution; a camera
    // with a texture of its own hands back whatever target was current.
    const RenderTexture* previous = dev.target();
    const RenderTexture* target = camera.targetTexture ? camera.targetTexture.get() : frame_.get();
    // If the device refuses the target, this camera draws nothing this frame.
    if (!dev.SetTarget(target)) return;
    Rect area = Letterbox::Area(dev.width(), dev.height());
    if (!target) UseScreenArea(dev, area);
    int outH = target ? target->height() : static_cast<int>(area.height);
    int outW = target ? target->width() : static_cast<int>(area.width);
    RenderContext ctx{dev, drawList_, text_, *world_, outW, outH, &camera};
    Rect px = camera.pixelRect();
    SDL_Rect view{static_cast<int>(px.x), outH - static_cast<int>(px.yMax()), static_cast<int>(px.width),
                  static_cast<int>(px.height)};
    // Fills just this camera's view rather than clearing the target, so a camera covering part of
    // the screen keeps what earlier ones drew around it.
    if (camera.clearFlags == CameraClearFlags::SolidColor) dev.FillRect(view, camera.backgroundColor);
    drawList_.SetClipRect(px);
    drawList_.PushTransform(camera.WorldToScreenMatrix());
    for (Renderer* r : SortedRenderersFor(camera)) r->Draw(ctx);
    drawList_.PopTransform();
    // Runs after the camera's transform is popped but while its clip is still set.
    camera.RunPostEffects(ctx);
    drawList_.SetClipRect(std::nullopt);
    // Must come before the target is switched back, or this camera's drawing would land in the
    // previous target.
    drawList_.Flush(dev, outH);
    if (camera.targetTexture) {
        dev.SetTarget(previous);
        if (!previous) UseScreenArea(dev, area);  // switching targets resets the viewport
    }
}

void RenderSystem::RunPasses(RenderStage stage, RenderContext& ctx) {
    // Goes by index and reads the size afresh each turn, because a pass that adds or removes
    // passes can invalidate iterators.
    for (size_t i = 0; i < passes_.size(); ++i) {
        if (passes_[i].stage != stage) continue;
        // A pass may add or remove passes; take a copy of the function first.
        PassFn draw = passes_[i].draw;
        draw(ctx);
        // Each pass starts with no clip left over from the one before, and its drawing reaches the
        // device before the next pass runs.
        ctx.drawList.SetClipRect(std::nullopt);
        ctx.drawList.Flush(ctx.device, ctx.screenHeight);
    }
}

void RenderSystem::DrawFrame() {
    world_ = &World::Current();
    RenderDevice& dev = device();
    Rect column = Letterbox::Area(dev.width(), dev.height());
    // A window may have been resized since the last frame, so Screen is updated before UseFrame
    // reads its sizes.
    Screen::SetOutputSize(dev.width(), dev.height());
    dev.SetViewport(std::nullopt);
    UseFrame(dev);
    Rect area = frame_ ? Rect{0, 0, static_cast<float>(frame_->width()), static_cast<float>(frame_->height())}
                       : column;
    std::vector<Camera*> order;
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled() && !c->targetTexture) order.push_back(c);
    // Lower depth draws first, and cameras of equal depth keep the order they were added in.
    std::stable_sort(order.begin(), order.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    RenderContext ctx{
        dev, drawList_, text_, *world_, static_cast<int>(area.width), static_cast<int>(area.height), nullptr};
    RunPasses(RenderStage::Prepare, ctx);
    // Only the first camera counts: it draws before the others, so its fill can stand in for the
    // black clear.
    bool filled = !order.empty() && FillsScreen(*order.front(), area);
    if (frame_) {
        if (!filled) dev.Clear(Color::Black());
    } else {
        ClearOutside(dev, area, filled);
    }
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled() && c->targetTexture)
            DrawCamera(*c);  // targets first, so views can show them
    for (Camera* c : order) DrawCamera(*c);
    // Needed even when no camera drew, since the viewport would then still be the whole output and
    // the passes would draw across the bars.
    if (!frame_) UseScreenArea(dev, area);
    RunPasses(RenderStage::World, ctx);
    RunPasses(RenderStage::Ui, ctx);
    RunPasses(RenderStage::Overlay, ctx);
    if (frame_) {
        // The frame, stretched over the game's screen.
        dev.SetTarget(nullptr);
        // Blackens the bars only, as the stretched frame is drawn over the column next.
        ClearOutside(dev, column, true);
        UseScreenArea(dev, column);
        drawList_.AddRectUV({0, 0, column.width, column.height}, {0, 0, 1, 1}, Color::White(), frame_.get());
        drawList_.Flush(dev, static_cast<int>(column.height));
    }
    // Reading pixels and screenshots see the whole output, bars included.
    dev.SetViewport(std::nullopt);
    text_.EndFrame();
}

void RenderSystem::UseFrame(RenderDevice& dev) {
    const int w = Screen::width(), h = Screen::height();
    // At full resolution the game draws straight to the screen and the texture is dropped.
    // Otherwise, say 960x540 on a full 1920x1080, the texture is kept from frame to frame and
    // remade only when the size changes.
    if (w == Screen::fullWidth() && h == Screen::fullHeight()) {
        frame_.reset();
        return;
    }
    if (!frame_ || frame_->width() != w || frame_->height() != h) frame_ = RenderTexture::Create(w, h);
    // A device that cannot draw into the texture falls back to drawing directly on the screen
    // area; DrawFrame tells the two cases apart by whether frame_ is null.
    if (!dev.SetTarget(frame_.get())) frame_.reset();
}

void RenderSystem::Render() {
    // While disabled nothing is presented either, and a requested screenshot stays pending.
    if (!enabled) return;
    DrawFrame();
    if (screenshot_) {
        try {
            // Saved before Present, because the back buffer's contents cannot be relied on
            // afterwards.
            device().SavePng(*screenshot_);
            Log::Info("screenshot: " + screenshot_->string());
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
        // Cleared after a failure too, so a file that cannot be written is logged once and not
        // tried again each frame.
        screenshot_.reset();
    }
    device().Present();
}

}  // namespace engine
