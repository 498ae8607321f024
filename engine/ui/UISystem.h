#pragma once
// The UI module's part of the frame: the enabled canvases, the layout pass and the drawing
// order that both the UI render pass and the event system's ray use.
//
// Drawing order: canvases that sort on their own (root canvases, nested ones that override
// sorting) by sortingOrder, ties in the order they were enabled; inside each, the hierarchy
// in order, a parent before its children, earlier siblings first. The ray goes the other way.
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

class Canvas;
class Graphic;

struct UIDrawItem {
    Graphic* graphic = nullptr;
    std::optional<Rect> clip;  // screen pixels, from masks above
    bool visible = true;       // false for a mask's hidden graphic
    float alpha = 1;           // the canvas groups' alpha
};

struct UICanvasBatch {
    Canvas* canvas = nullptr;
    std::vector<UIDrawItem> items;
};

class UISystem : public WorldSystem {
public:
    UISystem();
    ~UISystem() override;

    void AddCanvas(Canvas* c);
    void RemoveCanvas(Canvas* c);
    std::vector<Canvas*> canvases() const;

    // Fits root canvases to the screen, runs layout groups and fitters, and re-places every
    // rect transform below the canvases. Cheap enough to run whenever geometry is read.
    void Layout();
    // The canvases' graphics in drawing order (after a Layout). Sets each graphic's depth.
    std::vector<UICanvasBatch> Collect();

private:
    std::vector<Ref<Canvas>> canvases_;
    bool passRegistered_ = false;
};

}  // namespace engine
