#include "SamplePacks.h"

#include <array>
#include <mutex>

namespace levelgen::testing {

const std::vector<Puzzle>& samplePack(ModeType mode) {
    static std::once_flag once;
    static std::array<std::vector<Puzzle>, 6> packs;
    std::call_once(once, [] {
        GeneratorOptions options;
        options.packs = 1;
        options.poolFactor = 1.2;
        SilhouetteRegistry taken;
        for (ModeType m : contentModes())
            packs[static_cast<size_t>(m)] = generateMode(m, kDefaultSeed, taken, options);
    });
    return packs[static_cast<size_t>(mode)];
}

}  // namespace levelgen::testing
