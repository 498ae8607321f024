// Pictures written as PNG and read back by SDL_image: every pixel as written, whether the rows
// fill the compressed strips exactly, end part way through one, or make a single row.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/render/PngWriter.h"
#include "tests/support/TestWorld.h"

namespace engine::test {
namespace {

TEST(PngWriter, EveryPixelReadsBackAsWritten) {
    TestWorld w;
    std::mt19937 random(7);
    for (auto [width, height] : {std::pair{1, 1}, {3, 64}, {7, 65}, {33, 150}, {750, 200}}) {
        for (bool opaque : {false, true}) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + (opaque ? " opaque" : ""));
            const int pitch = width * 4 + 8;  // rows apart by more than their pixels
            std::vector<uint8_t> pixels(static_cast<size_t>(pitch) * height);
            // Noise in the top half (hard to compress), flat colour below.
            for (size_t i = 0; i < pixels.size(); ++i)
                pixels[i] =
                    i < pixels.size() / 2 ? static_cast<uint8_t>(random()) : static_cast<uint8_t>(i % 4 * 60);
            const auto file = w.dataDir / "picture.png";
            WritePng(file, pixels.data(), width, height, pitch, opaque);

            SDL_Surface* read = IMG_Load(file.string().c_str());
            ASSERT_NE(read, nullptr) << IMG_GetError();
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(read);
            ASSERT_EQ(rgba->w, width);
            ASSERT_EQ(rgba->h, height);
            int wrong = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width * 4; ++x) {
                    uint8_t expected = pixels[static_cast<size_t>(y) * pitch + x];
                    if (opaque && x % 4 == 3) expected = 255;
                    wrong += static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x] != expected;
                }
            SDL_FreeSurface(rgba);
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(PngWriter, AFileThatCannotBeWrittenIsNamed) {
    TestWorld w;
    const uint8_t pixel[4] = {1, 2, 3, 4};
    const auto file = w.dataDir / "no such folder" / "picture.png";
    try {
        WritePng(file, pixel, 1, 1, 4);
        FAIL() << "written into a folder that does not exist";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    EXPECT_THROW(WritePng(w.dataDir / "empty.png", pixel, 0, 1, 4), std::runtime_error);
}

}  // namespace
}  // namespace engine::test
