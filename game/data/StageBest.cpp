/*
 * Reads and raises one stored whole number per stage. Keep goes through Load for the old value, so
 * in both a failed read counts as no best and is logged.
 */
#include "game/data/StageBest.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/data/MelvraStorageManager.h"

namespace {
constexpr MelvraStorageFilename File = MelvraStorageFilename::Best_Data;
}

std::optional<int> StageBest::Load(int stage) {
    try {
        const std::string tag = TagOf(stage);
        // A stage without an entry is an ordinary case, so it leaves here without a warning.
        if (!MelvraStorageManager::Exists(File, tag)) return std::nullopt;
        return MelvraStorageManager::Load<int>(File, tag);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("StageBest: no best for stage ") + std::to_string(stage) + ": " +
                             e.what());
        return std::nullopt;
    }
}

std::optional<int> StageBest::Keep(int stage, int percent) {
    const std::optional<int> before = Load(stage);
    // A tie writes nothing: with 40 stored, 40 leaves the file alone, while 55 is saved and 40
    // returned.
    if (before && *before >= percent) return before;
    try {
        MelvraStorageManager::Save(File, TagOf(stage), percent);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("StageBest: the best of stage ") + std::to_string(stage) +
                             " was not kept: " + e.what());
    }
    return before;
}
