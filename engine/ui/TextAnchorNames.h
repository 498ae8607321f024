#pragma once
// Content names of the alignment shared by texts and layout groups.
#include "engine/core/Registry.h"
#include "engine/render/TextRenderer.h"

RADISH_ENUM(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
            "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
