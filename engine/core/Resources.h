#pragma once
// Content loaded by path without extension under the content roots ("StageBlocks/x",
// "Sounds/SE/se_start", "Data/AvatarData"), cached for the run. A missing resource is null.
// Each module registers a loader for its asset type with the file endings it reads.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/FileRead.h"

namespace engine {

// Text content: ".txt", ".csv", ".json" and ".bytes" files.
struct TextAsset {
    std::string text;
};

class Resources {
public:
    using AnyLoader =
        std::function<std::shared_ptr<void>(const std::filesystem::path& file, const std::string& path)>;

    // Roots searched in order (generated content first, then the source tree's content).
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& Roots();

    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadAny(typeid(T), path));
    }
    // Every resource of this type directly in `folder` (or below it with recursive), by path order.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder, bool recursive = false) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& p : ListPaths(typeid(T), folder, recursive))
            if (auto r = Load<T>(p)) out.push_back(std::move(r));
        return out;
    }
    static std::vector<std::string> ListPaths(std::type_index type, const std::string& folder,
                                              bool recursive);

    template <class T>
    static void RegisterLoader(
        std::vector<std::string> endings,
        std::function<std::shared_ptr<T>(const std::filesystem::path&, const std::string&)> load) {
        RegisterAny(typeid(T), std::move(endings),
                    [load](const std::filesystem::path& f, const std::string& p) {
                        return std::static_pointer_cast<void>(load(f, p));
                    });
    }

    // The file a path resolves to for a type, if any.
    static std::optional<std::filesystem::path> Resolve(std::type_index type, const std::string& path);
    // The file a path resolves to; ContentError naming the path and the roots when there is none
    // (content the game cannot run without).
    static std::filesystem::path Require(std::type_index type, const std::string& path);
    // The path a loaded resource was loaded from ("" for one made in code).
    static std::string PathOf(const void* resource);
    // The whole file; ContentError naming it when it cannot be read or is longer than `limit`.
    static std::string ReadFile(const std::filesystem::path& file, size_t limit = kMaxContentFileBytes);
    static void ClearCache();

private:
    static std::shared_ptr<void> LoadAny(std::type_index type, const std::string& path);
    static void RegisterAny(std::type_index type, std::vector<std::string> endings, AnyLoader load);
};

}  // namespace engine
