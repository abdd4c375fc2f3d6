#pragma once
// The silhouettes already used, so no two puzzles of the game show the same figure (not even
// turned or mirrored), nor two larger figures that differ only in where one piece sits.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "levelgen/SilhouetteKey.h"

namespace levelgen {

class SilhouetteRegistry {
public:
    bool contains(const SilhouetteKey& shapeClass) const { return keys_.count(shapeClass) > 0; }
    // False when it was already there.
    bool add(const SilhouetteKey& shapeClass) { return keys_.insert(shapeClass).second; }
    size_t size() const { return keys_.size(); }

    // Keys of the figure with one piece taken away (see nearKeys): a shared one means the two
    // figures are the same but for one piece, which a player takes for the same puzzle again.
    // Named figures with different English names are the exception: they show different
    // things (a walking and a running man, "Swan" and "Swan, flying"), and moving one piece is
    // how tangram books have always made such variants. Between an abstract figure (empty
    // name) and any other, or two figures of one name, a shared key still counts.
    bool containsNear(const std::vector<SilhouetteKey>& keys, const std::string& name = "") const {
        for (const auto& k : keys) {
            const auto it = near_.find(k);
            if (it == near_.end()) continue;
            if (name.empty()) return true;
            for (const auto& other : it->second)
                if (other.empty() || other == name) return true;
        }
        return false;
    }
    void addNear(const std::vector<SilhouetteKey>& keys, const std::string& name = "") {
        for (const auto& k : keys) {
            auto& names = near_[k];
            bool known = false;
            for (const auto& other : names) known = known || other == name;
            if (!known) names.push_back(name);
        }
    }

private:
    std::unordered_set<SilhouetteKey, SilhouetteKeyHash> keys_;
    std::unordered_map<SilhouetteKey, std::vector<std::string>, SilhouetteKeyHash> near_;
};

}  // namespace levelgen
