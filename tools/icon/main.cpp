// radish-icon ART.svg SIZE OUT.png: the application icon drawn at SIZE x SIZE pixels, for the
// desktop's icon theme (the art is square).
#include <SDL.h>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/Resources.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: radish-icon ART.svg SIZE OUT.png\n", stderr);
        return 2;
    }
    try {
        // Text that does not start with a number makes stoi throw, which ends below as exit code
        // 1.
        const int size = std::stoi(argv[2]);
        std::string svg = argv[1];
        auto authored = engine::Texture::SvgSize(engine::Resources::ReadFile(svg));
        // The width is the divisor of the scale, so it must be positive. The height does not
        // enter: SIZE 256 with art 512 wide draws at 0.5.
        if (!authored || authored->x <= 0) throw std::runtime_error(svg + ": needs a plain width and height");
        SDL_Surface* art = engine::Texture::DecodeFile(svg, static_cast<float>(size) / authored->x);
        // This format is R, G, B, A in byte order on any machine. The result is a separate
        // surface, so the decoded one can be freed at once.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(art, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(art);
        if (!rgba) throw std::runtime_error(std::string("convert: ") + SDL_GetError());
        engine::WritePng(argv[3], static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
        SDL_FreeSurface(rgba);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "radish-icon: %s\n", e.what());
        return 1;
    }
}
