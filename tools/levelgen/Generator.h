#pragma once
// The puzzle generator: every mode's puzzles, deterministically from a seed and the figure
// catalogue, whatever the number of threads. Named figures of the catalogue come first; the
// places they cannot fill get abstract figures grown piece by piece.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/ModeType.h"
#include "levelgen/ModeRecipe.h"
#include "levelgen/NamedFigures.h"
#include "levelgen/Puzzle.h"
#include "levelgen/SilhouetteRegistry.h"

namespace levelgen {

inline constexpr uint64_t kDefaultSeed = 20240611;

struct GeneratorOptions {
    int packs = kPacksPerMode;
    int puzzlesPerPack = kPuzzlesPerPack;
    // Abstract candidates grown per abstract puzzle shipped; the best-looking of each
    // difficulty band ships.
    double poolFactor = 4.0;
    int threads = 0;  // 0: all cores
};

// One abstract candidate from its own seed; empty when growth fails or the figure is rejected.
std::optional<Puzzle> makeCandidate(const ModeRecipe& recipe, uint64_t candidateSeed);

// Every mode in content order (Easy … Master, then Rotate), sharing one registry, so no
// silhouette appears twice in the game. Each catalogue figure ships at most once: Easy takes
// few-piece figures, Medium to Expert seven-piece ones (one ramp cut in three), Master
// two-set ones, and Rotate what is left of one-set figures of three to seven pieces.
struct GeneratedContent {
    std::array<std::vector<Puzzle>, 6> modes;  // indexed by ModeType
    const std::vector<Puzzle>& of(ModeType mode) const { return modes[static_cast<size_t>(mode)]; }
};
GeneratedContent generateAll(uint64_t seed, const GeneratorOptions& options = {},
                             const NamedFigures* named = nullptr);

// One mode's packs, pack by pack, in rising difficulty, as if no other mode were made first.
// A mode of a group (Medium, Hard, Expert) is made with its whole group and gets its share.
std::vector<Puzzle> generateMode(ModeType mode, uint64_t seed, const GeneratorOptions& options = {},
                                 const NamedFigures* named = nullptr);

// Gives a puzzle these start turns (one per piece), their taps in its levers in place of the
// old ones, and scores it again.
void setStartTurns(Puzzle& puzzle, const std::vector<int>& turns);
// Start turns for a rotate puzzle drawn from rng (at least one piece turned).
void addStartTurns(Puzzle& puzzle, Rng& rng);

}  // namespace levelgen
