/*
 * Renders one frame of a built stage into an off-screen canvas and returns its pixels. The height
 * range is settled first; the canvas size, the camera and the label positions all follow from it
 * at one fixed scale. The camera fills the left column with the radish, and an overlay pass added
 * just for this frame draws the root marks and the label column. Afterwards the pass, the camera
 * and the device are removed, while the workbench and the raster scale clean up as their scopes
 * end.
 */
#include "game/studio/StagePicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "game/climb/RadishManager.h"
#include "game/climb/RadishRootParent.h"
#include "game/data/Records.h"
#include "game/studio/StageWorkbench.h"

namespace {

// 24 pixels a unit: a body (19.2 units) is 461 pixels, stage 200 about 10,000 pixels tall.
constexpr float kPixelsPerUnit = 24;
// The game's camera shows 19.2 units on the 1334-pixel reference screen; art is authored for it.
constexpr float kReferencePixelsPerUnit = 1334.0f / 19.2f;
// The radish's column: the game camera's width at the start of a stage (x from -5.4 to 5.4).
constexpr float kHalfWidth = 5.4f;
constexpr int kLabelWidth = 150;
const engine::Color kSky = engine::Color::FromBytes(0xCF, 0xE8, 0xF6);
const engine::Color kLabelBack = engine::Color::FromBytes(0x2B, 0x2F, 0x3A);
const engine::Color kTick = engine::Color::FromBytes(0x9A, 0xA3, 0xB5);
const engine::Color kRoot = engine::Color::FromBytes(0xD8, 0x3A, 0x3A);
constexpr float kRootMark = 14;  // pixels
const engine::Color kGoal = engine::Color::FromBytes(0xF2, 0xC1, 0x4E);
// The scenery that follows the screen rather than the radish: left out of the picture.
constexpr const char* kScreenScenery[] = {"Sky", "Clouds", "FarHills", "FarFields"};

std::string Height(float h) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", h);
    return text;
}

// Restores the raster scale of the game's screen once the picture is drawn.
struct RasterScaleScope {
    // Initialised before the constructor body runs, so it holds the old scale, which the
    // destructor puts back even when drawing throws.
    float previous = engine::Sprite::RasterScale();
    explicit RasterScaleScope(float scale) { engine::Sprite::SetRasterScale(scale); }
    ~RasterScaleScope() { engine::Sprite::SetRasterScale(previous); }
};

}  // namespace

// Rows count downwards. With from 0 and to 10 at 24 pixels a unit, height 9.99 is row 0, height 9
// is row 24, and height 0 gives 240, one past the last row. Heights outside the picture are not
// clamped.
int StagePicture::RowOf(float height) const {
    return static_cast<int>(std::floor((to - height) * pixelsPerUnit));
}

StagePicture DrawStagePicture(engine::World& world, int stage, StagePictureRange range) {
    // The bench owns the radish, so the reference below holds only until this function returns.
    StageWorkbench bench;
    RadishManager& radish = bench.Build(stage);
    for (const char* name : kScreenScenery)
        if (auto* part = bench.root()->transform()->Find(name)) part->gameObject()->SetActive(false);

    // Each body is centred on its origin, and the origins lie one body height apart from 0 up.
    // Three bodies of 19.2 units span -9.6 to 48.
    const float half = radish.radishBodyHeight / 2;
    const float bottom = -half, top = radish.radishBodyHeight * float(radish.RadishCount() - 1) + half;
    StagePicture picture;
    picture.from = range.from.value_or(bottom);
    picture.to = range.to.value_or(top);
    picture.pixelsPerUnit = kPixelsPerUnit;
    // Written as a negation so that a NaN height is refused too. A range that only partly overlaps
    // the radish is accepted.
    if (!(picture.from < picture.to) || picture.to <= bottom || picture.from >= top)
        throw std::runtime_error("stage " + std::to_string(stage) + ": the heights " + Height(picture.from) +
                                 " to " + Height(picture.to) + " show nothing of its radish (" +
                                 Height(bottom) + " to " + Height(top) + ")");
    // 2 * 5.4 * 24 is 259.2, so the column is 259 pixels wide and the picture 409 with the labels.
    picture.radishWidth = static_cast<int>(std::lround(2 * kHalfWidth * kPixelsPerUnit));
    const int width = picture.radishWidth + kLabelWidth;
    const int height =
        std::max(1, static_cast<int>(std::lround((picture.to - picture.from) * kPixelsPerUnit)));

    // About 0.35, since the reference screen has some 69.5 pixels a unit and the picture 24. It
    // stays in force until the function returns, so it covers the frame drawn below.
    RasterScaleScope scale(kPixelsPerUnit / kReferencePixelsPerUnit);
    std::shared_ptr<engine::RenderDevice> device = engine::CanvasRenderDevice::Create(width, height);
    auto& render = world.System<engine::RenderSystem>();
    render.SetDevice(device);
    engine::Screen::SetOutputSize(width, height);

    auto* cameraObject = engine::GameObject::Create("StagePictureCamera");
    cameraObject->transform()->SetPosition({0, (picture.from + picture.to) / 2, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // Half the range, so that the range exactly fills the picture's height.
    camera->orthographicSize = (picture.to - picture.from) / 2;
    camera->backgroundColor = kSky;
    // The radish's share of the width, 259 / 409 or about 0.63. This keeps the camera's view out
    // of the label column and its scale at 24 pixels a unit both ways.
    camera->rect = {0, 0, float(picture.radishWidth) / float(width), 1};

    // Roots rest inside the radish: a red mark beside the edge shows where each comes out.
    std::vector<engine::Vector2> roots;
    for (auto* root : bench.root()->GetComponentsInChildren<RadishRootParent>(true)) {
        auto p = root->transform()->position();
        // Pixels from the left and bottom edges: a root at x = 2 lands at (2 + 5.4) * 24 = 177.6,
        // and its mark runs 14 pixels to the left from there.
        roots.push_back({(p.x + kHalfWidth) * kPixelsPerUnit, (p.y - picture.from) * kPixelsPerUnit});
    }
    // The labels: each body boundary's height, each block's id at its body's middle, the goal.
    const float pitch = radish.radishBodyHeight;
    const float x0 = float(picture.radishWidth);
    // Counts up from the bottom edge, the opposite way to RowOf: with from at -9.6, height 0 is at
    // 230.4.
    auto screenY = [&](float h) { return (h - picture.from) * kPixelsPerUnit; };
    // The pass captures locals of this function by reference, so it has to be removed before the
    // function returns.
    int labels =
        render.AddPass(engine::RenderStage::Overlay, 0, "Stage labels", [&](engine::RenderContext& ctx) {
            ctx.drawList.AddRect({x0, 0, float(kLabelWidth), float(height)}, kLabelBack);
            for (auto p : roots) ctx.drawList.AddLine({p.x - kRootMark, p.y}, {p.x, p.y}, 4, kRoot);
            engine::TextStyle style;
            style.size = 15;
            style.richText = false;
            style.alignment = engine::TextAnchor::MiddleLeft;
            style.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
            // A label stays inside the picture even at its edges.
            auto label = [&](float h, const std::string& text, engine::Color color) {
                if (h < picture.from || h > picture.to) return;
                style.color = color;
                // The text box is 20 pixels high and centred on its height. In a picture 1000
                // pixels tall, a label at the top edge would start at 990 and is moved to 980.
                float y = std::clamp(screenY(h) - 10, 0.0f, float(height) - 20);
                ctx.text.Draw(ctx.drawList, text, style, {x0 + 22, y, float(kLabelWidth) - 24, 20});
            };
            const float goal = radish.RadishHeight();
            for (int body = 0; body < radish.RadishCount(); ++body) {
                float boundary = pitch * float(body) - half;
                ctx.drawList.AddLine({x0, screenY(boundary)}, {x0 + 16, screenY(boundary)}, 2, kTick);
                // A boundary within 1 unit of the goal keeps its tick but loses its number: 1 unit
                // is 24 pixels, and two 20-pixel texts would crowd each other.
                if (std::abs(boundary - goal) > 1) label(boundary, Height(boundary), kTick);
                int block = body - 1;  // the bottom body carries no block
                // Body 1 shows entry 0. Bodies beyond the end of the list, or with a null entry,
                // get no block label.
                if (block >= 0 && block < int(radish.StageBlocks().size()) && radish.StageBlocks()[block])
                    label(pitch * float(body), "block " + std::to_string(radish.StageBlocks()[block]->id),
                          engine::Color::White());
            }
            // Drawn after the loop, so the goal line lies over a boundary tick at the same height.
            ctx.drawList.AddLine({x0, screenY(goal)}, {x0 + 16, screenY(goal)}, 3, kGoal);
            label(goal, "goal " + Height(goal), kGoal);
        });
    render.DrawFrame();
    picture.pixels = device->ReadPixels(std::nullopt);
    render.RemovePass(labels);
    // The world lives on with the caller, and a camera left in it could draw into the next
    // picture.
    engine::DestroyImmediate(cameraObject);
    render.SetDevice(nullptr);
    return picture;
}
