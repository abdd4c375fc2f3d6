#pragma once
// One generated pack per mode, made once for the whole test program.
#include <vector>

#include "levelgen/Generator.h"

namespace levelgen::testing {

// Pack 1 of the mode, from the default seed and no catalogue; modes share one registry.
const std::vector<Puzzle>& samplePack(ModeType mode);

}  // namespace levelgen::testing
