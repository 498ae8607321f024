/*
 * Encodes textures to PNG in memory, decodes image bytes and recognises the placeholder. LoadImage
 * answers undecodable bytes with Placeholder; isBogus detects such a texture later by encoding it
 * and comparing the result with PlaceholderPng. Both encodings come from EncodeToPNG, which is
 * what makes a byte comparison meaningful.
 */
#include "util/TextureExtensions.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

namespace {

// An SDL stream that appends whatever is written to a byte vector.
SDL_RWops* VectorWriter(std::vector<uint8_t>& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) throw std::runtime_error(std::string("PNG encoding: ") + SDL_GetError());
    // The stream holds only a pointer, so the vector must outlive it.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    // The stream can only append: seeking reports failure and reading yields nothing.
    rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* ptr, size_t size, size_t num) -> size_t {
        auto* v = static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
        const auto* bytes = static_cast<const uint8_t*>(ptr);
        v->insert(v->end(), bytes, bytes + size * num);
        // SDL expects the number of objects written, not the number of bytes.
        return num;
    };
    // Closing frees the stream alone; the vector and its bytes stay with the caller.
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

bool TextureExtensions::isBogus(const std::shared_ptr<engine::Texture>& texture) {
    return isBogus(texture.get());
}

bool TextureExtensions::isBogus(const engine::Texture* texture) {
    if (!texture) return true;
    // Leaving here also keeps EncodeToPNG from throwing on a render target.
    if (!texture->surface()) return false;
    // A PNG names its size in its header, so no other size can encode to the same bytes.
    if (texture->width() != kPlaceholderSize || texture->height() != kPlaceholderSize) return false;
    return Equivalent(EncodeToPNG(*texture), PlaceholderPng());
}

bool TextureExtensions::Equivalent(const std::vector<uint8_t>& bytes1, const std::vector<uint8_t>& bytes2) {
    // Lengths are compared first because memcmp reads the same count from both; empty vectors skip
    // it, as their data pointer may be null.
    return bytes1.size() == bytes2.size() &&
           (bytes1.empty() || std::memcmp(bytes1.data(), bytes2.data(), bytes1.size()) == 0);
}

std::vector<uint8_t> TextureExtensions::EncodeToPNG(const engine::Texture& texture) {
    if (!texture.surface())
        throw std::runtime_error("PNG encoding: the texture has no readable pixels (a render target)");
    std::vector<uint8_t> out;
    // The final 1 has SDL_image close the stream, which frees it.
    if (IMG_SavePNG_RW(texture.surface(), VectorWriter(out), 1) != 0)
        throw std::runtime_error(std::string("PNG encoding: ") + IMG_GetError());
    return out;
}

std::shared_ptr<engine::Texture> TextureExtensions::LoadImage(const std::vector<uint8_t>& bytes) {
    SDL_Surface* s = nullptr;
    // Empty input leaves `s` null and so ends in the placeholder, like bytes that can't be
    // decoded.
    if (!bytes.empty()) s = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    return s ? engine::Texture::FromSurface(s) : Placeholder();
}

std::shared_ptr<engine::Texture> TextureExtensions::Placeholder() {
    auto texture = engine::Texture::Solid(kPlaceholderSize, kPlaceholderSize, engine::Color{0, 0, 0, 1});
    SDL_Surface* s = texture->surface();
    const Uint32 fill = SDL_MapRGBA(s->format, 255, 0, 255, 255);
    const int half = kPlaceholderSize / 2;
    // With a size of 8, half is 4: the squares at (0, 0) and (4, 4) turn magenta, and the other
    // two keep the black fill.
    SDL_Rect squares[2] = {{0, 0, half, half}, {half, half, half, half}};
    for (const SDL_Rect& r : squares) SDL_FillRect(s, &r, fill);
    // The pixels were written straight to the surface, so the texture has to be marked as changed.
    texture->MarkDirty();
    return texture;
}

const std::vector<uint8_t>& TextureExtensions::PlaceholderPng() {
    // Encoded on the first call and kept, so later checks encode only the texture in question.
    static const std::vector<uint8_t> png = EncodeToPNG(*Placeholder());
    return png;
}
