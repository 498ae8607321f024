#include "engine/render/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <span>
#include <typeindex>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/host/JobPool.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Content files that name further content: templates, animator controllers and clips.
constexpr const char* kNamingEndings[] = {".prefab.json", ".controller.json", ".anim.json"};
constexpr const char* kPictureEndings[] = {".svg", ".png"};

// The pictures asked for and their state; the decoding runs on the jobs it is given.
class Decoder {
public:
    static Decoder& Shared() {
        static Decoder decoder(JobPool::Shared());
        return decoder;
    }

    explicit Decoder(Jobs& jobs) : jobs_(jobs) {
        IMG_Init(IMG_INIT_PNG);  // once, here, rather than racing in the first decodes
    }

    // Decoding ahead needs helpers; without them (a forked child has none) pictures decode when loaded.
    bool usable() const { return jobs_.helpers() > 0; }

    void Post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            ++outstanding_;
        }
        jobs_.Post([this, job = std::move(job)] {
            if (!stopping()) job();
            std::lock_guard lock(mutex_);
            if (--outstanding_ == 0) idle_.notify_all();
        });
    }

    void Decode(const std::string& file, float scale) {
        {
            std::lock_guard lock(mutex_);
            if (!pictures_.try_emplace({file, scale}).second) return;
        }
        Post([this, file, scale] { Run(file, scale); });
    }

    SDL_Surface* Take(const std::string& file, float scale) {
        std::unique_lock lock(mutex_);
        auto it = pictures_.find({file, scale});
        if (it == pictures_.end()) return nullptr;
        if (it->second.state == State::Queued) {
            it->second.state = State::Taken;  // the caller decodes it; the queued job skips it
            return nullptr;
        }
        pictureDone_.wait(lock, [&] { return it->second.state != State::Decoding; });
        SDL_Surface* s = it->second.surface;
        it->second = {State::Taken, nullptr};
        return s;
    }

    // Whether scene `name` at `scale` is walked for the first time. A picture is decoded ahead
    // once (Decode), so walking a scene again would find nothing new.
    bool FirstWalk(const std::string& name, float scale) {
        std::lock_guard lock(mutex_);
        return walked_.emplace(name, scale).second;
    }

    // Until every posted job is done, the ones that walks post meanwhile included.
    void WaitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return outstanding_ == 0; });
    }

    // The jobs not yet started skip their work; the running ones are waited for.
    ~Decoder() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        WaitIdle();
        for (auto& [key, picture] : pictures_)
            if (picture.surface) SDL_FreeSurface(picture.surface);
    }

private:
    enum class State { Queued, Decoding, Done, Taken };
    struct Picture {
        State state = State::Queued;
        SDL_Surface* surface = nullptr;
    };

    bool stopping() {
        std::lock_guard lock(mutex_);
        return stopping_;
    }

    void Run(const std::string& file, float scale) {
        {
            std::lock_guard lock(mutex_);
            auto& p = pictures_[{file, scale}];
            if (p.state != State::Queued) return;
            p.state = State::Decoding;
        }
        SDL_Surface* s = nullptr;
        try {
            s = Texture::DecodeFile(file, scale);
        } catch (const std::exception&) {
            s = nullptr;  // LoadFile decodes again and reports the reason
        }
        {
            std::lock_guard lock(mutex_);
            pictures_[{file, scale}] = {State::Done, s};
        }
        pictureDone_.notify_all();
    }

    Jobs& jobs_;
    std::mutex mutex_;
    std::condition_variable pictureDone_, idle_;
    std::map<std::pair<std::string, float>, Picture> pictures_;
    std::set<std::pair<std::string, float>> walked_;  // scenes at a scale
    int outstanding_ = 0;                             // jobs posted and not yet finished
    bool stopping_ = false;
};

// Walks content JSON for what it names ({"asset": path}, {"template": path}, and a state's
// "clip": path in controllers): pictures are decoded, files that name more content are walked in
// turn. An object made inactive in the content is not drawn when the scene starts, so what it and
// its children name is left for their first draw, which decodes it then: on a busy machine the
// helpers' time goes to the pictures the first frame shows. The walk runs on a helper thread with
// its own copy of the content roots.
class SceneWalk {
public:
    SceneWalk(std::vector<fs::path> roots, float scale) : roots_(std::move(roots)), scale_(scale) {}

    // The loader that builds the scene takes the file as parsed here.
    void WalkFile(const fs::path& file) {
        Content::ParseAhead(file, [this](const nlohmann::json& json) { Walk(json); });
    }

private:
    void Walk(const nlohmann::json& j) {
        if (j.is_array()) {
            if (PictureChoice(j)) return;
            for (const auto& v : j) Walk(v);
            return;
        }
        if (!j.is_object() || HiddenObject(j)) return;
        for (const char* key : {"asset", "template", "clip"})
            if (auto it = j.find(key); it != j.end() && it->is_string()) Visit(it->get<std::string>());
        for (const auto& [key, value] : j.items()) Walk(value);
    }

    // A list of two or more pictures is one a component picks from as it plays (the radish's
    // bodies): it asks for what it picked to be decoded ahead (Texture::DecodeAhead), so the
    // pictures no stage shows cost nothing.
    bool PictureChoice(const nlohmann::json& list) const {
        if (list.size() < 2) return false;
        for (const auto& v : list) {
            if (!v.is_object() || v.size() != 1) return false;
            auto asset = v.find("asset");
            if (asset == v.end() || !asset->is_string() || !Find(asset->get<std::string>(), kPictureEndings))
                return false;
        }
        return true;
    }

    // An object node (components have a "type") with "active": false.
    static bool HiddenObject(const nlohmann::json& j) {
        auto active = j.find("active");
        return active != j.end() && active->is_boolean() && !active->get<bool>() && !j.contains("type");
    }

    // The first root holding `path` with one of the endings decides, as Resources decides.
    std::optional<fs::path> Find(const std::string& path, std::span<const char* const> endings) const {
        for (const auto& root : roots_)
            for (const char* ending : endings) {
                fs::path file = root / (path + ending);
                std::error_code ec;
                if (fs::is_regular_file(file, ec)) return file;
            }
        return std::nullopt;
    }

    void Visit(const std::string& path) {
        if (path.empty() || !seen_.insert(path).second) return;
        if (auto picture = Find(path, kPictureEndings)) return DecodePicture(picture->string());
        if (auto named = Find(path, kNamingEndings)) WalkFile(*named);
    }

    // At the scale the sprite loader will ask for; a bad sidecar is left for the loader to report.
    void DecodePicture(const std::string& file) {
        try {
            Decoder::Shared().Decode(file, Sprite::ArtScale(file, scale_));
        } catch (const std::exception&) {
        }
    }

    std::vector<fs::path> roots_;
    float scale_;
    std::set<std::string> seen_;
};

}  // namespace

namespace {
std::atomic<bool> gDecodingAhead{false};
}  // namespace

void PictureDecoder::DecodeAheadOfSceneLoads() {
    if (gDecodingAhead.exchange(true)) return;
    World::AddSceneRequestedHook(
        [](const std::string& name) { PictureDecoder::DecodeForScene(name, Sprite::RasterScale()); });
}

bool PictureDecoder::DecodingAheadOfSceneLoads() { return gDecodingAhead; }

void PictureDecoder::DecodeForScene(const std::string& name, float screenScale) {
    Decoder& d = Decoder::Shared();
    if (!d.usable()) return;
    if (!d.FirstWalk(name, screenScale)) return;
    auto file = Resources::Resolve(typeid(SceneAsset), "Scenes/" + name);
    if (!file) return;
    d.Post([file = *file, roots = Resources::Roots(), screenScale] {
        SceneWalk(roots, screenScale).WalkFile(file);
    });
}

void PictureDecoder::Decode(const std::string& file, float svgScale) {
    if (Decoder::Shared().usable()) Decoder::Shared().Decode(file, svgScale);
}

SDL_Surface* PictureDecoder::Take(const std::string& file, float svgScale) {
    Decoder& d = Decoder::Shared();
    return d.usable() ? d.Take(file, svgScale) : nullptr;
}

void PictureDecoder::WaitIdle() {
    if (Decoder::Shared().usable()) Decoder::Shared().WaitIdle();
}

}  // namespace engine
