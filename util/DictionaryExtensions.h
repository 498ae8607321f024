#pragma once
// Lookups that fall back to a default instead of inserting or throwing (std::map, unordered_map).

class DictionaryExtensions {
public:
    template <class Map, class Key>
    static typename Map::mapped_type GetOrDefault(const Map& map, const Key& key,
                                                  typename Map::mapped_type fallback = {}) {
        auto it = map.find(key);
        return it == map.end() ? fallback : it->second;
    }
};
