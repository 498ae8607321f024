/*
 * Keeps the list of canvases and turns their hierarchies into placed rectangles and then into
 * ordered lists of graphics. Layout works from each root canvas down through its whole tree;
 * Collect reads the screen rectangles that leaves behind, so it has to come after. Canvases are
 * held as references that can become empty, so they are tested before use and the empty ones are
 * dropped when a canvas is added or removed.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderPass.h"
#include "engine/ui/UIScreen.h"

namespace engine {

UISystem::UISystem() = default;
UISystem::~UISystem() = default;

void UISystem::AddCanvas(Canvas* c) {
    std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.emplace_back(c);
    // Tried again with each added canvas until Register succeeds, then never again, so the passes
    // are not added twice.
    if (!passRegistered_) passRegistered_ = UIRenderPass::Register(World::Current());
}

void UISystem::RemoveCanvas(Canvas* c) {
    std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return !r || r.get() == c; });
}

std::vector<Canvas*> UISystem::canvases() const {
    std::vector<Canvas*> out;
    for (auto& r : canvases_)
        if (r && r->isActiveAndEnabled()) out.push_back(r.get());
    return out;
}

namespace {

// An inactive object hides its whole subtree from the visit, here and in PostOrder.
void PreOrder(Transform* t, const std::function<void(GameObject&)>& visit) {
    if (!t->gameObject()->activeInHierarchy()) return;
    visit(*t->gameObject());
    for (Transform* c : t->children()) PreOrder(c, visit);
}

void PostOrder(Transform* t, const std::function<void(GameObject&)>& visit) {
    if (!t->gameObject()->activeInHierarchy()) return;
    for (Transform* c : t->children()) PostOrder(c, visit);
    visit(*t->gameObject());
}

template <class I>
void ForEnabled(GameObject& go, const std::function<void(I&)>& fn) {
    // The layout interfaces stand beside the component base class, so only a dynamic cast across
    // the object can find them.
    for (auto& c : go.components())
        if (auto* i = dynamic_cast<I*>(c.get()); i && c->enabled()) fn(*i);
}

}  // namespace

void UISystem::Layout() {
    Vector2 screen = UIScreen::Size();
    std::vector<Canvas*> roots;
    // Nested canvases are laid out as part of their root's tree, so only roots start a pass.
    for (Canvas* c : canvases())
        if (c->isRootCanvas()) roots.push_back(c);
    for (Canvas* c : roots) {
        c->FitScreen(screen);
        Transform* top = c->transform();
        // Inputs are gathered from the children up, since a parent's wishes can depend on theirs,
        // and sizes are set from the top down, since a child's can depend on its parent's. All
        // widths come before any height because a wrapped text's preferred height depends on its
        // width.
        PostOrder(top, [](GameObject& go) {
            ForEnabled<ILayoutElement>(go, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
        });
        PreOrder(top, [](GameObject& go) {
            ForEnabled<ILayoutController>(go, [](ILayoutController& l) { l.SetLayoutHorizontal(); });
        });
        PostOrder(top, [](GameObject& go) {
            ForEnabled<ILayoutElement>(go, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
        });
        PreOrder(top, [](GameObject& go) {
            ForEnabled<ILayoutController>(go, [](ILayoutController& l) { l.SetLayoutVertical(); });
        });
        if (auto* rt = c->rectTransform()) rt->RefreshTree();
    }
}

std::vector<UICanvasBatch> UISystem::Collect() {
    std::vector<Canvas*> sorted;
    for (Canvas* c : canvases())
        if (c->SortsOnItsOwn() && c->rootCanvas()->renderMode != RenderMode::WorldSpace && c->rectTransform())
            sorted.push_back(c);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    std::vector<UICanvasBatch> out;
    for (Canvas* canvas : sorted) {
        UICanvasBatch batch{canvas, {}};
        // Clip and alpha are passed by value, so what one branch changes does not leak into its
        // siblings.
        std::function<void(Transform*, std::optional<Rect>, float)> walk =
            [&](Transform* t, std::optional<Rect> clip, float alpha) {
                GameObject& go = *t->gameObject();
                if (!go.activeInHierarchy()) return;
                // The test against `canvas` lets a nested canvas that overrides sorting walk its
                // own tree instead of stopping at its first object.
                if (auto* nested = go.GetComponent<Canvas>();
                    nested && nested != canvas && nested->enabled() && nested->overrideSorting)
                    return;  // drawn as its own batch
                // A group at 0.5 inside another at 0.5 gives 0.25; with ignoreParentGroups it
                // starts afresh at 0.5.
                for (CanvasGroup* g : go.GetComponents<CanvasGroup>())
                    if (g->enabled()) alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
                bool hideOwnGraphic = false;
                // A mask narrows only `below`, which the children get; the object's own graphics
                // keep the clip from above.
                std::optional<Rect> below = clip;
                auto* rt = dynamic_cast<RectTransform*>(t);
                for (auto& c : go.components()) {
                    if (!c->enabled() || !rt) continue;
                    auto* mask = dynamic_cast<Mask*>(c.get());
                    if (!mask && !dynamic_cast<RectMask2D*>(c.get())) continue;
                    if (mask && !mask->showMaskGraphic) hideOwnGraphic = true;
                    Rect r = rt->ScreenRect();
                    if (below) {
                        // The overlap of both rectangles: 0 to 100 and 60 to 160 leave x = 60 and
                        // width 40. If they do not meet, the width is held at 0 rather than going
                        // negative, and the clip stays set, since no clip at all would show
                        // everything.
                        float x0 = std::max(r.x, below->x), y0 = std::max(r.y, below->y);
                        float x1 = std::min(r.xMax(), below->xMax()), y1 = std::min(r.yMax(), below->yMax());
                        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
                    }
                    below = r;
                }
                for (Graphic* g : go.GetComponents<Graphic>()) {
                    if (!g->enabled()) continue;
                    // The depth is the index within this batch, so it does not compare across
                    // canvases. A mask's hidden graphic is listed as well and keeps its place; the
                    // render passes skip it by its flag.
                    g->depth_ = static_cast<int>(batch.items.size());
                    batch.items.push_back({g, clip, !hideOwnGraphic, alpha});
                }
                for (Transform* c : t->children()) walk(c, below, alpha);
            };
        // A nested canvas still fades with the groups above it.
        Transform* above = canvas->transform()->parent();
        // The clip starts empty, so masks above a nested canvas do not crop it; only the alpha
        // carries over.
        walk(canvas->transform(), std::nullopt, above ? CanvasGroup::AlphaFor(*above->gameObject()) : 1.0f);
        out.push_back(std::move(batch));
    }
    return out;
}

}  // namespace engine
