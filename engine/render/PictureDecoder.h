#pragma once
// Decoding pictures ahead of need, on the engine's job pool (JobPool.h). A scene draws on
// dozens of pictures, loaded one after another as its objects are made, and rasterising big SVG
// art takes tens of milliseconds each. So when a scene load is asked for (World::LoadSceneAsync),
// the pictures that its file and the templates, animator controllers and clips it names (and so
// on) refer to are decoded in parallel meanwhile, and Texture::LoadFile takes the pixels instead
// of decoding again.
#include <string>

struct SDL_Surface;

namespace engine {

class PictureDecoder {
public:
    // Starts finding and decoding, in the background, the pictures scene `name` refers to, each
    // at the scale sprites load it at on a screen of `screenScale` (Sprite::ArtScale).
    static void DecodeForScene(const std::string& name, float screenScale);
    // From now on every world's scene requests start DecodeForScene for their scene, and
    // Texture::DecodeAhead starts decoding what it is asked for (once installed, further calls
    // change nothing). A run that draws nothing leaves it off and decodes nothing ahead.
    static void DecodeAheadOfSceneLoads();
    static bool DecodingAheadOfSceneLoads();
    // Starts decoding `file` at `svgScale`, unless that is under way or done.
    static void Decode(const std::string& file, float svgScale);
    // The pixels of `file` decoded at `svgScale` (the caller owns them), waiting while a decode is
    // under way. Null when none was asked for, when it has not started yet (the caller is quicker
    // decoding it itself) or when it failed (the caller's own decode reports why).
    static SDL_Surface* Take(const std::string& file, float svgScale);
    // Waits until the decoding asked for so far is done (tests).
    static void WaitIdle();
};

}  // namespace engine
