#pragma once
// Shared by the render tests: a small headless device for one test world, the two off-screen
// devices for tests that run on both, and colour checks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/CanvasRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlRenderDevice.h"
#include "tests/support/TestWorld.h"

namespace engine::test {

// A test world drawing on its own canvas device of the given size, which is the screen's.
struct RenderWorld : TestWorld {
    std::shared_ptr<RenderDevice> device;
    RenderWorld(int width, int height) : device(CanvasRenderDevice::Create(width, height)) {
        Screen::SetOutputSize(width, height);
        world.System<RenderSystem>().SetDevice(device);
    }
    RenderSystem& render() { return world.System<RenderSystem>(); }
};

// The off-screen devices, for typed tests that hold for both:
//   TYPED_TEST_SUITE(MyTest, OffscreenDevices, DeviceName);  ... TypeParam::Create(w, h)
struct OwnRasteriser {
    static constexpr const char* kName = "OwnRasteriser";
    static std::unique_ptr<RenderDevice> Create(int width, int height) {
        return CanvasRenderDevice::Create(width, height);
    }
};
struct SdlSoftwareRenderer {
    static constexpr const char* kName = "SdlSoftwareRenderer";
    static std::unique_ptr<RenderDevice> Create(int width, int height) {
        return SdlRenderDevice::CreateSoftware(width, height);
    }
};
using OffscreenDevices = ::testing::Types<OwnRasteriser, SdlSoftwareRenderer>;
struct DeviceName {
    template <class T>
    static std::string GetName(int) {
        return T::kName;
    }
};

inline bool Near(Color a, Color b, float tolerance = 2.5f / 255.0f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

inline std::string Text(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

}  // namespace engine::test
