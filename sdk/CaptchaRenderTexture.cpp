/*
 * Renders a camera into a temporary target, reads the pixels back and copies them through an SDL
 * surface into an ordinary texture. Awake looks up the camera on the same object, so it has to run
 * before a picture is asked for, unless cam is set directly.
 */
#include "sdk/CaptchaRenderTexture.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"

void CaptchaRenderTexture::Awake() { cam = gameObject()->GetComponent<engine::Camera>(); }

std::shared_ptr<engine::Texture> CaptchaRenderTexture::CaptchaToTexture2D(int width, int height) const {
    engine::Camera* camera = cam.get();
    if (!camera || width <= 0 || height <= 0) {
        engine::Log::Warning("CaptchaRenderTexture: no camera or an empty size; no picture");
        return nullptr;
    }
    auto target = engine::RenderTexture::Create(width, height);
    camera->targetTexture = target;
    camera->Render();
    std::vector<uint8_t> rgba =
        target->ReadPixels(engine::World::Current().System<engine::RenderSystem>().device()).bytes;
    // Released before the surface is created, so the early return below cannot leave the camera
    // drawing off screen.
    camera->targetTexture = nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        engine::Log::Warning(std::string("CaptchaRenderTexture: no surface (") + SDL_GetError() + ")");
        return nullptr;
    }
    const size_t row = static_cast<size_t>(width) * 4;
    // Four bytes a pixel: 200 by 100 needs rows of 800 bytes, 80000 in all. A shorter read-back is
    // filled up with zeros so that the copy stays inside the buffer.
    if (rgba.size() < row * static_cast<size_t>(height)) rgba.resize(row * static_cast<size_t>(height));
    // Copied row by row because the surface's pitch may be larger than the picture's row.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    rgba.data() + static_cast<size_t>(y) * row, row);
    return engine::Texture::FromSurface(surface);
}

RADISH_COMPONENT(CaptchaRenderTexture, engine::Component) {}
