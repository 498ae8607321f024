#include "game/data/LocalCacheManager.h"

std::map<std::string, std::any>& LocalCacheManager::Dictionary() {
    static std::map<std::string, std::any> dictionary;
    return dictionary;
}
