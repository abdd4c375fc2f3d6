#include "SamplePacks.h"

#include <array>
#include <mutex>

namespace levelgen::testing {

const std::vector<Puzzle>& samplePack(ModeType mode) {
    // Modes are made in content order, sharing one registry as the real content does; only
    // as far as the mode asked for, to keep single tests quick.
    static std::mutex mutex;
    static std::array<std::vector<Puzzle>, 6> packs;
    static SilhouetteRegistry taken;
    static size_t made = 0;
    std::lock_guard<std::mutex> lock(mutex);
    const auto& order = contentModes();
    while (made < order.size() && (made == 0 || order[made - 1] != mode)) {
        GeneratorOptions options;
        options.packs = 1;
        options.poolFactor = 1.2;
        packs[static_cast<size_t>(order[made])] =
            generateMode(order[made], kDefaultSeed, taken, options);
        ++made;
    }
    return packs[static_cast<size_t>(mode)];
}

}  // namespace levelgen::testing
