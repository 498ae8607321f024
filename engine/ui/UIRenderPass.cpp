/*
 * Hooks the canvases into the world's render system as two passes. The Prepare pass lays them out
 * and prepares each visible graphic; the Ui pass collects the graphics again and draws them
 * without a new layout, so it relies on the first having run.
 */
#include "engine/ui/UIRenderPass.h"

#include "engine/core/World.h"

#ifdef RADISH_UI_HAS_RENDER
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIDrawContext.h"
#include "engine/ui/UISystem.h"
#endif

namespace engine::UIRenderPass {

#ifdef RADISH_UI_HAS_RENDER
// Each visible graphic of every canvas, in drawing order.
template <typename Visit>
void ForEachVisible(UISystem& ui, RenderContext& ctx, Visit visit) {
    for (UICanvasBatch& batch : ui.Collect()) {
        float ppu = batch.canvas->rootCanvas()->scaleFactor;
        for (UIDrawItem& item : batch.items) {
            if (!item.visible) continue;
            UIDrawContext dc{ctx.drawList, ctx.text, item.alpha, ppu};
            visit(item, dc);
        }
    }
}

bool Register(World& world) {
    // The passes run after this function has returned, so they hold a pointer to the world and
    // look the UISystem up each time, doing nothing if there is none.
    World* w = &world;
    auto& render = world.System<RenderSystem>();
    // The canvases are laid out once a frame, before the cameras; nothing the cameras draw moves them.
    render.AddPass(RenderStage::Prepare, 0, "Canvases ready", [w](RenderContext& ctx) {
        UISystem* ui = w->FindSystem<UISystem>();
        if (!ui) return;
        ui->Layout();
        ForEachVisible(*ui, ctx, [](UIDrawItem& item, UIDrawContext& dc) { item.graphic->Prepare(dc); });
    });
    render.AddPass(RenderStage::Ui, 0, "Canvases", [w](RenderContext& ctx) {
        UISystem* ui = w->FindSystem<UISystem>();
        if (!ui) return;
        ForEachVisible(*ui, ctx, [&ctx](UIDrawItem& item, UIDrawContext& dc) {
            // Set for each item, even when empty, or the previous item's clip would still apply.
            ctx.drawList.SetClipRect(item.clip);
            item.graphic->Draw(dc);
        });
        ctx.drawList.SetClipRect(std::nullopt);
    });
    return true;
}
#else
bool Register(World&) { return false; }
#endif

}  // namespace engine::UIRenderPass
