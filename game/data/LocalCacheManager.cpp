/*
 * Ties the cache's entries to the current world, so switching worlds switches the whole map.
 */
#include "game/data/LocalCacheManager.h"

#include "engine/core/World.h"

namespace {

struct RunTimeCache : engine::WorldSystem {
    std::map<std::string, std::any> entries;
};

}  // namespace

std::map<std::string, std::any>& LocalCacheManager::Dictionary() {
    return engine::World::Current().System<RunTimeCache>().entries;
}
