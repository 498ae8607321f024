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
// Each visible graphic of every canvas, laid out, in drawing order.
template <typename Visit>
void ForEachVisible(World& world, RenderContext& ctx, Visit visit) {
    UISystem* ui = world.FindSystem<UISystem>();
    if (!ui) return;
    ui->Layout();
    for (UICanvasBatch& batch : ui->Collect()) {
        float ppu = batch.canvas->rootCanvas()->scaleFactor;
        for (UIDrawItem& item : batch.items) {
            if (!item.visible) continue;
            UIDrawContext dc{ctx.drawList, ctx.text, item.alpha, ppu};
            visit(item, dc);
        }
    }
}

bool Register(World& world) {
    World* w = &world;
    auto& render = world.System<RenderSystem>();
    render.AddPass(RenderStage::Prepare, 0, "Canvases ready", [w](RenderContext& ctx) {
        ForEachVisible(*w, ctx, [](UIDrawItem& item, UIDrawContext& dc) { item.graphic->Prepare(dc); });
    });
    render.AddPass(RenderStage::Ui, 0, "Canvases", [w](RenderContext& ctx) {
        ForEachVisible(*w, ctx, [&ctx](UIDrawItem& item, UIDrawContext& dc) {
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
