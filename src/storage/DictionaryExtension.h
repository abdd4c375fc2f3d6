#pragma once
// The value stored under a key, or the value type's default when the key is absent.
#include <map>
#include <unordered_map>

class DictionaryExtension {
public:
    template <class Map>
    static typename Map::mapped_type TryGet(const Map& dictionary,
                                            const typename Map::key_type& key) {
        auto it = dictionary.find(key);
        return it == dictionary.end() ? typename Map::mapped_type{} : it->second;
    }
};
