#include "engine/render/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <span>
#include <thread>
#include <typeindex>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Content files that name further content: templates, animator controllers and clips.
constexpr const char* kNamingEndings[] = {".prefab.json", ".controller.json", ".anim.json"};
constexpr const char* kPictureEndings[] = {".svg", ".png"};

class Decoder {
public:
    static Decoder& Shared() {
        static Decoder decoder;
        return decoder;
    }

    // False in a forked child, which has none of the helper threads.
    bool usable() const { return ::getpid() == owner_; }

    void Post(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        jobAdded_.notify_one();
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

    void WaitIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
    }

    ~Decoder() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            jobs_.clear();
        }
        jobAdded_.notify_all();
        for (auto& t : threads_) t.join();
        for (auto& [key, picture] : pictures_)
            if (picture.surface) SDL_FreeSurface(picture.surface);
    }

private:
    enum class State { Queued, Decoding, Done, Taken };
    struct Picture {
        State state = State::Queued;
        SDL_Surface* surface = nullptr;
    };

    Decoder() : owner_(::getpid()) {
        IMG_Init(IMG_INIT_PNG);  // once, here, rather than racing in the first decodes
        int helpers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 8);
        for (int i = 0; i < helpers; ++i) threads_.emplace_back([this] { Serve(); });
    }

    void Serve() {
        pthread_setname_np(pthread_self(), "picture decoder");
        std::unique_lock lock(mutex_);
        while (true) {
            jobAdded_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            ++busy_;
            lock.unlock();
            job();
            lock.lock();
            if (--busy_ == 0 && jobs_.empty()) idle_.notify_all();
        }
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

    const pid_t owner_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable jobAdded_, pictureDone_, idle_;
    std::deque<std::function<void()>> jobs_;
    std::map<std::pair<std::string, float>, Picture> pictures_;
    int busy_ = 0;
    bool stopping_ = false;
};

// Walks content JSON for what it names ({"asset": path}, {"template": path}, and a state's
// "clip": path in controllers): pictures are decoded, files that name more content are walked in
// turn. It runs on a helper thread with its own copy of the content roots.
class SceneWalk {
public:
    SceneWalk(std::vector<fs::path> roots, float scale) : roots_(std::move(roots)), scale_(scale) {}

    void WalkFile(const fs::path& file) {
        nlohmann::json json = nlohmann::json::parse(Resources::ReadFile(file), nullptr, false, /*ignore_comments=*/true);
        if (!json.is_discarded()) Walk(json);
    }

private:
    void Walk(const nlohmann::json& j) {
        if (j.is_array()) {
            for (const auto& v : j) Walk(v);
            return;
        }
        if (!j.is_object()) return;
        for (const char* key : {"asset", "template", "clip"})
            if (auto it = j.find(key); it != j.end() && it->is_string()) Visit(it->get<std::string>());
        for (const auto& [key, value] : j.items()) Walk(value);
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

// Every world's scene requests start the decoding of what the scene shows.
const bool kDecodesForRequestedScenes = [] {
    World::AddSceneRequestedHook([](const std::string& name) { PictureDecoder::DecodeForScene(name, Sprite::RasterScale()); });
    return true;
}();

}  // namespace

void PictureDecoder::DecodeForScene(const std::string& name, float screenScale) {
    Decoder& d = Decoder::Shared();
    if (!d.usable()) return;
    auto file = Resources::Resolve(typeid(SceneAsset), "Scenes/" + name);
    if (!file) return;
    d.Post([file = *file, roots = Resources::Roots(), screenScale] { SceneWalk(roots, screenScale).WalkFile(file); });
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
