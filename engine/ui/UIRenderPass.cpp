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
bool Register(World& world) {
    World* w = &world;
    world.System<RenderSystem>().AddPass(RenderStage::Ui, 0, "Canvases", [w](RenderContext& ctx) {
        UISystem* ui = w->FindSystem<UISystem>();
        if (!ui) return;
        ui->Layout();
        for (UICanvasBatch& batch : ui->Collect()) {
            float ppu = batch.canvas->rootCanvas()->scaleFactor;
            for (UIDrawItem& item : batch.items) {
                if (!item.visible) continue;
                ctx.drawList.SetClipRect(item.clip);
                UIDrawContext dc{ctx.drawList, ctx.text, item.alpha, ppu};
                item.graphic->Draw(dc);
            }
        }
        ctx.drawList.SetClipRect(std::nullopt);
    });
    return true;
}
#else
bool Register(World&) { return false; }
#endif

}  // namespace engine::UIRenderPass
