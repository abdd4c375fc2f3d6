#pragma once
// The silhouettes already used, so no two puzzles of the game show the same figure (not even
// turned or mirrored), nor two larger figures that differ only in where one piece sits.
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
    // figures are the same but for one piece.
    bool containsNear(const std::vector<SilhouetteKey>& keys) const {
        for (const auto& k : keys)
            if (near_.count(k)) return true;
        return false;
    }
    void addNear(const std::vector<SilhouetteKey>& keys) { near_.insert(keys.begin(), keys.end()); }

private:
    std::unordered_set<SilhouetteKey, SilhouetteKeyHash> keys_;
    std::unordered_set<SilhouetteKey, SilhouetteKeyHash> near_;
};

}  // namespace levelgen
