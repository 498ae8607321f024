#pragma once
// Texture checks: whether a texture is the stand-in for an image that could not be read, and
// byte-for-byte comparison of encoded images.
//
// The engine's own loaders give no texture (null) for art they cannot read. Image bytes read
// at run time (a capture on disk, a downloaded picture) go through LoadImage, which gives the
// placeholder instead, as the platform does: an 8 × 8 checker of magenta and black squares of
// 4 pixels. isBogus recognises both.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/render/Texture.h"

class TextureExtensions {
public:
    // True for no texture, or for one whose PNG encoding equals the placeholder's byte for
    // byte. A render target (its pixels live on the device) is never bogus.
    static bool isBogus(const std::shared_ptr<engine::Texture>& texture);
    static bool isBogus(const engine::Texture* texture);
    // Same length and the same bytes.
    static bool Equivalent(const std::vector<uint8_t>& bytes1, const std::vector<uint8_t>& bytes2);

    // The PNG encoding of the texture's pixels; std::runtime_error for a render target.
    static std::vector<uint8_t> EncodeToPNG(const engine::Texture& texture);
    // A new texture from PNG (or any format SDL_image reads) bytes; a new placeholder when the
    // bytes are no readable image.
    static std::shared_ptr<engine::Texture> LoadImage(const std::vector<uint8_t>& bytes);
    // A new copy of the placeholder, and its PNG encoding.
    static std::shared_ptr<engine::Texture> Placeholder();
    static const std::vector<uint8_t>& PlaceholderPng();

    static constexpr int kPlaceholderSize = 8;
};
