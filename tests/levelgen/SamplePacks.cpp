#include "SamplePacks.h"

#include <mutex>

namespace levelgen::testing {

const std::vector<Puzzle>& samplePack(ModeType mode) {
    // Every mode once, sharing one registry as the real content does, one pack each.
    static std::once_flag once;
    static GeneratedContent content;
    std::call_once(once, [] {
        GeneratorOptions options;
        options.packs = 1;
        options.poolFactor = 1.2;
        content = generateAll(kDefaultSeed, options);
    });
    return content.of(mode);
}

}  // namespace levelgen::testing
