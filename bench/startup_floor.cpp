// The least a program doing the game's start-up job does: SDL's video started with the dummy
// driver, one 750x1334 frame drawn in software and written out as a PNG. bench_startup runs it
// beside the game to give the game's start-up a floor on this machine.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s out.png\n", argv[0]);
        return 2;
    }
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "renderer: %s\n", SDL_GetError());
        return 1;
    }
    // A sky and a ground, so that the picture is not one flat colour.
    SDL_SetRenderDrawColor(renderer, 140, 200, 240, 255);
    SDL_RenderClear(renderer);
    SDL_Rect ground{0, 1000, 750, 334};
    SDL_SetRenderDrawColor(renderer, 110, 170, 70, 255);
    SDL_RenderFillRect(renderer, &ground);
    SDL_RenderPresent(renderer);
    int failed = IMG_SavePNG(frame, argv[1]);
    if (failed) std::fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError());
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
    SDL_Quit();
    return failed ? 1 : 0;
}
