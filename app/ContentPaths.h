#pragma once
// Where the game's content is, found from the executable's own place: installed, the tree
// cmake --install lays out (<bindir>/../share/radish-ascent, cmake/Install.cmake); in the build
// tree, the build's generated content and the source tree's content.
#include <filesystem>
#include <vector>

namespace app {

struct ContentPaths {
    std::vector<std::filesystem::path> roots;  // searched in order: generated content first
    std::filesystem::path icon;                // the window icon's art
    // The build's sheet tool, which makes the generated sheets from content/sheets: only a build
    // tree has one (installed content is not rebuilt, and --watch refuses it).
    std::filesystem::path sheetTool;
};

// The folder of the running executable.
std::filesystem::path ExecutableDirectory();
// Throws std::runtime_error naming the places looked in when neither layout is there.
ContentPaths FindContent(const std::filesystem::path& executableDirectory);

}  // namespace app
