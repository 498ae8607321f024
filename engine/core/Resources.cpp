/*
 * Turns a type and an extensionless path into a cached shared object. A load looks in the cache,
 * then resolves the path against the roots and the type's endings, then runs the registered loader
 * and stores what it gives. Loaders, roots, cache and the object-to-path table sit in one shared
 * state, so a type's loader must be registered before its paths can resolve.
 */
#include "engine/core/Resources.h"

#include <unordered_map>

#include "engine/core/Content.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

struct LoaderEntry {
    std::vector<std::string> endings;
    Resources::AnyLoader load;
};

// The cache key includes the type, so one path can hold both a text and a prefab, and the static
// cast in Load matches what was stored. `paths` is keyed by address, which stays valid because the
// cache keeps each object alive.
struct State {
    std::vector<fs::path> roots;
    std::unordered_map<std::type_index, LoaderEntry> loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    std::unordered_map<const void*, std::string> paths;
};

State& S() {
    // Built on first use, so the registrations below can run during static initialisation.
    static State s;
    return s;
}

bool EndsWith(const std::string& s, const std::string& end) {
    // The size test comes first because the subtraction would wrap for a string shorter than the
    // ending.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Built-in asset types.
const bool kBuiltins = [] {
    Resources::RegisterLoader<TextAsset>({".txt", ".csv", ".json", ".bytes"},
                                         [](const fs::path& f, const std::string&) {
                                             auto t = std::make_shared<TextAsset>();
                                             t->text = Resources::ReadFile(f);
                                             return t;
                                         });
    Resources::RegisterLoader<SceneAsset>({".scene.json"}, [](const fs::path& f, const std::string&) {
        auto s = std::make_shared<SceneAsset>();
        s->file = f.string();
        s->json = Content::ParseFile(f);
        return s;
    });
    Resources::RegisterLoader<Prefab>({".prefab.json"}, [](const fs::path& f, const std::string&) {
        auto p = std::make_shared<Prefab>();
        p->file = f.string();
        p->json = Content::ParseFile(f);
        return p;
    });
    return true;
}();

}  // namespace

void Resources::SetRoots(std::vector<fs::path> roots) {
    S().roots = std::move(roots);
    // Entries found under the old roots, misses included, no longer apply.
    ClearCache();
}

const std::vector<fs::path>& Resources::Roots() { return S().roots; }

void Resources::RegisterAny(std::type_index type, std::vector<std::string> endings, AnyLoader load) {
    S().loaders[type] = {std::move(endings), std::move(load)};
}

std::optional<fs::path> Resources::Resolve(std::type_index type, const std::string& path) {
    auto it = S().loaders.find(type);
    if (it == S().loaders.end() || path.empty()) return std::nullopt;
    // Roots are the outer loop, so an earlier root wins whatever the ending: "a.json" in the first
    // root beats "a.txt" in the second. Within one root the order of registered endings decides.
    for (auto& root : S().roots)
        for (auto& ending : it->second.endings) {
            fs::path file = root / (path + ending);
            std::error_code ec;
            if (fs::is_regular_file(file, ec)) return file;
        }
    return std::nullopt;
}

fs::path Resources::Require(std::type_index type, const std::string& path) {
    // An empty path or a type without a loader also ends in the error below.
    if (auto file = Resolve(type, path)) return *file;
    std::string roots;
    for (const auto& root : S().roots) roots += (roots.empty() ? "" : ", ") + root.string();
    throw ContentError("no " + path + " in the content folders (" + (roots.empty() ? "none set" : roots) +
                       ")");
}

std::shared_ptr<void> Resources::LoadAny(std::type_index type, const std::string& path) {
    auto key = std::make_pair(type, path);
    auto& cache = S().cache;
    if (auto hit = cache.find(key); hit != cache.end()) return hit->second;
    std::shared_ptr<void> loaded;
    if (auto file = Resolve(type, path)) {
        // at() finds its entry here, since Resolve gives a file only for a registered type. If the
        // loader throws, nothing is cached and the next load tries again.
        loaded = S().loaders.at(type).load(*file, path);
        if (loaded) S().paths[loaded.get()] = path;
    } else {
        Log::Debug("Resources: nothing at '" + path + "'");
    }
    cache[key] = loaded;  // misses are cached too
    return loaded;
}

std::vector<std::string> Resources::ListPaths(std::type_index type, const std::string& folder,
                                              bool recursive) {
    std::vector<std::string> out;
    auto it = S().loaders.find(type);
    if (it == S().loaders.end()) return out;
    for (auto& root : S().roots) {
        fs::path dir = root / folder;
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        auto consider = [&](const fs::directory_entry& e) {
            if (!e.is_regular_file()) return;
            // Relative to the root, not to `folder`, so the result can go straight to Load:
            // "Sounds/SE/a.txt" becomes "Sounds/SE/a".
            std::string rel = fs::relative(e.path(), root).generic_string();
            // Longest ending first, so that "x.prefab.json" is not taken for a ".json" text.
            const std::string* best = nullptr;
            for (auto& ending : it->second.endings)
                if (EndsWith(rel, ending) && (!best || ending.size() > best->size())) best = &ending;
            if (!best) return;
            std::string p = rel.substr(0, rel.size() - best->size());
            // A path present under several roots is listed once.
            if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
        };
        if (recursive)
            for (auto& e : fs::recursive_directory_iterator(dir)) consider(e);
        else
            for (auto& e : fs::directory_iterator(dir)) consider(e);
    }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::string Resources::PathOf(const void* resource) {
    auto it = S().paths.find(resource);
    return it == S().paths.end() ? std::string() : it->second;
}

std::string Resources::ReadFile(const fs::path& file, size_t limit) {
    try {
        return ReadFileLimited(file, limit);
    } catch (const FileReadError& e) {
        throw ContentError(e.what());
    }
}

void Resources::ClearCache() {
    // Objects still held by callers survive this, but PathOf then returns "" for them.
    S().cache.clear();
    S().paths.clear();
}

}  // namespace engine
