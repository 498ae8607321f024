#pragma once
// Writes RGBA pixels as a PNG file, compressed for speed rather than size: a headless run that
// saves its last frame should not spend longer writing it than drawing the whole start-up.
#include <cstdint>
#include <filesystem>

namespace engine {

// `pixels` holds `height` rows of `width` RGBA pixels, `pitch` bytes apart; `opaque` writes every
// pixel with full alpha. The rows are compressed in strips on the engine's job pool. Throws
// std::runtime_error naming the file when it cannot be written.
void WritePng(const std::filesystem::path& file, const uint8_t* pixels, int width, int height, int pitch,
              bool opaque = false);

}  // namespace engine
