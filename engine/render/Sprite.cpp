/*
 * Turns art files and their JSON sidecars into sprites and keeps SVG textures in step with the
 * screen's raster scale. The loaders registered here route a sprite request to LoadFiles and a
 * texture request straight to the texture loader; both paths read gRasterScale and record SVG
 * textures in the shared list behind Art. RasteriseAgain walks that list and swaps the pixels
 * inside the same texture objects, so sprites that hold them need no update. Malformed sidecar
 * entries throw with the file and entry in the message.
 */
#include "engine/render/Sprite.h"

#include <SDL.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

float gRasterScale = 1.0f;

// The SVG art loaded so far, to rasterise again when the screen changes: each texture with its
// file and its scale relative to the screen's (the sidecar's "rasterScale").
struct LiveArt {
    // Weak, so this list does not keep art loaded; Remember and RasteriseAgain drop the expired
    // entries.
    std::weak_ptr<Texture> texture;
    std::string file;
    float factor;
};
// A function-local static is built on first use, so the list is ready even for a load that runs
// during static initialisation.
std::vector<LiveArt>& Art() {
    static std::vector<LiveArt> art;
    return art;
}
void Remember(const std::shared_ptr<Texture>& texture, const std::string& file, float factor) {
    auto& art = Art();
    // Sweeps only when the next push would reallocate, and not below 64 entries, which spreads the
    // cost over many loads. If nothing has expired, the vector grows and the next sweep waits
    // until the new capacity is full.
    if (art.size() >= 64 && art.size() == art.capacity())
        std::erase_if(art, [](const LiveArt& a) { return a.texture.expired(); });
    art.push_back({texture, file, factor});
}

// The match is case-sensitive and needs at least one character before the extension.
bool IsSvg(const std::string& f) { return f.size() > 4 && f.compare(f.size() - 4, 4, ".svg") == 0; }

// `where` names the file and entry, and starts the message.
float ReadNumber(const Json& j, const std::string& where) {
    if (!j.is_number()) throw std::runtime_error(where + ": expected a number, got " + j.dump());
    return j.get<float>();
}

// Accepts exactly two elements; each one is then checked by ReadNumber under the same `where`.
Vector2 ReadPoint(const Json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 2)
        throw std::runtime_error(where + ": expected [x, y], got " + j.dump());
    return {ReadNumber(j[0], where), ReadNumber(j[1], where)};
}

// "art/Tree.svg" gives "art/Tree.sprite.json". Only the last extension is dropped, so Tree.svg and
// Tree.png in one folder share a sidecar.
std::filesystem::path SidecarOf(const std::filesystem::path& art) {
    return art.parent_path() / (art.stem().string() + ".sprite.json");
}

// The constant exists for its initialiser, which registers both loaders while static objects are
// being initialised.
const bool kLoaders = [] {
    Resources::RegisterLoader<Sprite>({".svg", ".png"},
                                      [](const std::filesystem::path& f, const std::string&) {
                                          return Sprite::LoadFiles(f.string(), SidecarOf(f).string());
                                      });
    Resources::RegisterLoader<Texture>(
        {".svg", ".png"}, [](const std::filesystem::path& f, const std::string&) {
            auto texture = Texture::LoadFile(f.string(), Sprite::RasterScale());
            // This path does not read the sidecar, so the factor is 1 and the picture follows the
            // screen's scale alone.
            if (IsSvg(f.string())) Remember(texture, f.string(), 1.0f);
            return texture;
        });
    return true;
}();

}  // namespace

// The box is stored as centre and half size, so it is turned into corners, stretched and turned
// back. With centre 0 and extent 1 on x, adding x = 3 gives corners -1 and 3, so centre 1 and
// extent 2. A default box already contains the origin; callers must seed it with their first
// point.
void Bounds::Encapsulate(Vector3 p) {
    Vector3 lo = min(), hi = max();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

float Sprite::RasterScale() { return gRasterScale; }
// Zero, negative and NaN scales all become 1, which keeps the division by the scale in LoadFiles
// valid.
void Sprite::SetRasterScale(float scale) { gRasterScale = scale > 0 ? scale : 1.0f; }

int Sprite::RasteriseAgain(float scale) {
    // Must come first: the decodes below, and loads made afterwards, read the new value.
    SetRasterScale(scale);
    auto& art = Art();
    // Purged before the decodes are queued, so no work is spent on art that nobody holds any more.
    std::erase_if(art, [](const LiveArt& a) { return a.texture.expired(); });
    // All decodes at once on the job pool, then each taken (or decoded here when it had not begun).
    for (const LiveArt& a : art) PictureDecoder::Decode(a.file, a.factor * gRasterScale);
    int count = 0;
    for (const LiveArt& a : art) {
        // The locked pointer keeps the texture alive while its pixels are replaced.
        auto texture = a.texture.lock();
        if (!texture) continue;
        // The same product as in the queueing loop, so that Take asks for the very file and scale
        // that were queued.
        const float at = a.factor * gRasterScale;
        // Caught per picture: a failure skips the count for that one and the loop goes on with the
        // rest.
        try {
            SDL_Surface* pixels = PictureDecoder::Take(a.file, at);
            texture->ReplacePixels(pixels ? pixels : Texture::DecodeFile(a.file, at));
            ++count;
        } catch (const std::exception& e) {
            Log::Warning(std::string("art kept at its old size: ") + e.what());
        }
    }
    return count;
}

// The smaller ratio wins. Against 1920x1080, a 1920x1200 screen gives min(1, 1.11) = 1, and a
// 320x180 one gives 0.167, raised to 0.25.
float Sprite::ScaleForScreen(Vector2 screen, Vector2 reference) {
    return std::max(0.25f, std::min(screen.x / reference.x, screen.y / reference.y));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float ppu) {
    auto s = std::make_shared<Sprite>();
    s->rect_ = rect;
    s->pivot_ = pivot;
    // size() divides by this, so a value that is not positive falls back to 100.
    s->pixelsPerUnit_ = ppu > 0 ? ppu : 100;
    s->texture_ = std::move(texture);
    return s;
}

namespace {

// The sidecar's "rasterScale", 1 without one.
float SidecarRasterScale(const Json& sidecar, const std::string& where) {
    auto it = sidecar.find("rasterScale");
    if (it == sidecar.end()) return 1.0f;
    float scale = ReadNumber(*it, where + ": rasterScale");
    // Written as a negated range so that NaN is refused as well.
    if (!(scale > 0 && scale <= 4))
        throw std::runtime_error(where + ": rasterScale must be above 0 and at most 4");
    return scale;
}

// A missing sidecar counts as an empty object, which leaves every default in place. Other JSON
// types are refused because the callers look entries up by key.
Json ReadSidecar(const std::string& file) {
    if (!std::filesystem::exists(file)) return Json::object();
    Json j = Content::ParseJson(Resources::ReadFile(file), file);
    if (!j.is_object()) throw std::runtime_error(file + ": a sprite sidecar is an object");
    return j;
}

}  // namespace

float Sprite::ArtScale(const std::string& artFile, float screenScale) {
    if (!IsSvg(artFile)) return 1.0f;
    std::string sidecar = SidecarOf(artFile).string();
    return screenScale * SidecarRasterScale(ReadSidecar(sidecar), sidecar);
}

std::shared_ptr<Sprite> Sprite::LoadFiles(const std::string& artFile, const std::string& sidecarFile) {
    const std::string& w = sidecarFile;
    Json j = ReadSidecar(sidecarFile);
    // Kept apart from the full scale because Remember stores only this part; RasteriseAgain
    // multiplies it by whatever the screen's scale is then.
    const float factor = IsSvg(artFile) ? SidecarRasterScale(j, w) : 1.0f;
    float scale = IsSvg(artFile) ? gRasterScale * factor : 1.0f;
    auto texture = Texture::LoadFile(artFile, scale);
    if (IsSvg(artFile)) Remember(texture, artFile, factor);
    // The size in authored pixels: rasterising rounds the texture's, which would change the
    // sprite's size in units with the screen.
    Vector2 authored{texture->width() / scale, texture->height() / scale};
    // The size stated by the SVG wins, and the division above is only the fallback. A picture 101
    // wide at scale 0.7 becomes 70 or 71 pixels, which divides back to 100 or 101.4.
    if (IsSvg(artFile))
        if (auto size = Texture::SvgSize(Resources::ReadFile(artFile))) authored = *size;
    Rect rect{0, 0, authored.x, authored.y};
    Vector2 pivot{0.5f, 0.5f};
    float ppu = 100;
    float border[4] = {0, 0, 0, 0};
    std::vector<std::vector<Vector2>> outlines;
    {
        for (auto& [key, value] : j.items()) {
            if (key == "pixelsPerUnit") {
                ppu = ReadNumber(value, w + ": pixelsPerUnit");
                if (!(ppu > 0)) throw std::runtime_error(w + ": pixelsPerUnit must be positive");
            } else if (key == "pivot") {
                pivot = ReadPoint(value, w + ": pivot");
            } else if (key == "border") {
                if (!value.is_array() || value.size() != 4)
                    throw std::runtime_error(w + ": border is [left, bottom, right, top] in pixels");
                for (int i = 0; i < 4; ++i) border[i] = ReadNumber(value[i], w + ": border");
            } else if (key == "outlines") {
                if (!value.is_array()) throw std::runtime_error(w + ": outlines is a list of polygons");
                // Two points are enough, so an outline may be a single line. The indices go into
                // the message, as in "outlines[1][3]".
                for (size_t p = 0; p < value.size(); ++p) {
                    std::string at = w + ": outlines[" + std::to_string(p) + "]";
                    if (!value[p].is_array() || value[p].size() < 2)
                        throw std::runtime_error(at + ": a polygon needs at least two points");
                    std::vector<Vector2> poly;
                    for (size_t i = 0; i < value[p].size(); ++i)
                        poly.push_back(ReadPoint(value[p][i], at + "[" + std::to_string(i) + "]"));
                    outlines.push_back(std::move(poly));
                }
            } else if (key != "rasterScale") {
                // rasterScale was already read above and is passed over; any other key throws, so
                // a misspelt entry cannot silently leave its default in force.
                throw std::runtime_error(w + ": unknown entry \"" + key + "\"");
            }
        }
    }
    auto s = Create(std::move(texture), rect, pivot, ppu);
    s->SetBorder(border[0], border[1], border[2], border[3]);
    s->outlines_ = std::move(outlines);
    return s;
}

void Sprite::SetBorder(float l, float b, float r, float t) {
    border_[0] = l;
    border_[1] = b;
    border_[2] = r;
    border_[3] = t;
}

// The pivot is the origin. With a width of 4 and pivot x of 0.25, the left edge is at -1, the
// centre at 1 and the extent 2.
Bounds Sprite::bounds() const {
    Vector2 s = size();
    Vector2 lo{-pivot_.x * s.x, -pivot_.y * s.y};
    return {Vector3(lo + s * 0.5f), Vector3(s * 0.5f)};
}

}  // namespace engine
