/*
 * Locates the game's content starting from the running program, not from a setting. The folder
 * ExecutableDirectory returns goes into FindContent, which tries the installed layout first and
 * the build tree second; both throw std::runtime_error on failure.
 */
#include "app/ContentPaths.h"

#include <stdexcept>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

fs::path ExecutableDirectory() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        throw std::runtime_error("cannot tell where the executable is (/proc/self/exe: " + ec.message() +
                                 ")");
    return exe.parent_path();
}

ContentPaths FindContent(const fs::path& executableDirectory) {
    std::error_code ec;
    const fs::path installed = (executableDirectory / RADISH_DATA_FROM_BIN).lexically_normal();
    if (fs::is_directory(installed / "content", ec))
        return {{installed / "generated", installed / "content"}, installed / "radish-ascent.svg"};
    // Compares the folders themselves, not their spelling, so a symlinked path matches too; a
    // missing build folder sets ec and counts as no match.
    if (fs::equivalent(executableDirectory, RADISH_BUILD_DIR, ec))
        return {{RADISH_GENERATED_CONTENT_DIR, RADISH_CONTENT_DIR},
                fs::path(RADISH_SOURCE_DIR) / "data/radish-ascent.svg",
                RADISH_SHEET_TOOL};
    throw std::runtime_error("no game content: looked in " + (installed / "content").string() +
                             " (an installed game) and for the build tree " RADISH_BUILD_DIR);
}

}  // namespace app
