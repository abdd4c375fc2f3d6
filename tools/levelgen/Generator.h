#pragma once
// The puzzle generator: every mode's puzzles, deterministically from a seed, whatever the
// number of threads.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/ModeType.h"
#include "levelgen/ModeRecipe.h"
#include "levelgen/Puzzle.h"
#include "levelgen/SilhouetteRegistry.h"

namespace levelgen {

inline constexpr uint64_t kDefaultSeed = 20240611;

struct GeneratorOptions {
    int packs = kPacksPerMode;
    int puzzlesPerPack = kPuzzlesPerPack;
    // Candidates kept per shipped puzzle; the best-looking of each difficulty band ships.
    double poolFactor = 4.0;
    int threads = 0;  // 0: all cores
};

// One candidate from its own seed; empty when growth fails or the figure is rejected.
std::optional<Puzzle> makeCandidate(const ModeRecipe& recipe, uint64_t candidateSeed);

// The packs of one mode, pack by pack, each in rising difficulty. Silhouettes already in
// `taken` are not used, and the ones chosen are added to it.
std::vector<Puzzle> generateMode(ModeType mode, uint64_t seed, SilhouetteRegistry& taken,
                                 const GeneratorOptions& options = {});
std::vector<Puzzle> generateMode(ModeType mode, uint64_t seed,
                                 const GeneratorOptions& options = {});

// Every mode in content order (Easy … Master, then Rotate), sharing one registry.
struct GeneratedContent {
    std::array<std::vector<Puzzle>, 6> modes;  // indexed by ModeType
    const std::vector<Puzzle>& of(ModeType mode) const { return modes[static_cast<size_t>(mode)]; }
};
GeneratedContent generateAll(uint64_t seed, const GeneratorOptions& options = {});

}  // namespace levelgen
