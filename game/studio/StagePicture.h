#pragma once
// The whole radish of a stage as one tall picture, for designers: the bodies, the blocks with
// their gimmicks and coins as they are built (before the climb moves anything), the ground and
// the goal line, on a plain sky. Roots rest inside the radish, so a red mark left of the edge
// shows where each comes out. A column at the right labels each body with its
// block id and each body boundary and the goal with its height.
//
// Heights are world y of the built radish: the bottom body's origin is 0, the goal is at
// RadishHeight(). The whole picture spans from the ground below the bottom body to the top
// of the top body; `from` and `to` cut it to a range of heights.
#include <optional>

#include "engine/core/World.h"
#include "engine/render/RenderTypes.h"

struct StagePicture {
    engine::PixelBuffer pixels;  // RGBA, top row first
    float from = 0, to = 0;      // the heights at the bottom and top edges of the picture
    float pixelsPerUnit = 0;
    int radishWidth = 0;  // pixels of the radish's column; the labels' column lies right of it

    // The pixel row (from the top) that shows `height`.
    int RowOf(float height) const;
};

struct StagePictureRange {
    std::optional<float> from, to;
};

// Draws stage `stage` in `world`, which must be current and is left without the radish. Throws
// std::runtime_error naming the stage when it does not build, and when the range is empty or
// lies outside the radish.
StagePicture DrawStagePicture(engine::World& world, int stage, StagePictureRange range = {});
