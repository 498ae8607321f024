#pragma once
// Shared by the render tests: a small headless device for one test world, and colour checks.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

namespace engine::test {

// A test world drawing on its own headless device of the given size.
struct RenderWorld : TestWorld {
    std::shared_ptr<RenderDevice> device;
    RenderWorld(int width, int height) : device(RenderDevice::CreateHeadless(width, height)) {
        world.System<RenderSystem>().SetDevice(device);
    }
    RenderSystem& render() { return world.System<RenderSystem>(); }
};

inline bool Near(Color a, Color b, float tolerance = 2.5f / 255.0f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

inline std::string Text(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " + std::to_string(c.a) + ")";
}

}  // namespace engine::test
