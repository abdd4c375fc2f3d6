#pragma once
// Turns generated puzzles into the game's level, outline and area records.
#include <vector>

#include "levelgen/LayoutParams.h"
#include "levelgen/Puzzle.h"
#include "puzzle/LevelRecords.h"
#include "puzzle/OutlineRecords.h"

namespace levelgen {

struct PackRecords {
    std::vector<Level> levels;      // the level file's "Items"
    std::vector<Outline> outlines;  // the outline file's "Items", same order
};

// Level units, y downward, centred on the figure's bounding box; a named figure's names,
// category and catalogue id go with it.
Level toLevel(const Puzzle& puzzle, const LayoutParams& params = {});
Outline toOutline(const Puzzle& puzzle, const LayoutParams& params = {});
PackRecords toRecords(const std::vector<Puzzle>& packPuzzles, const LayoutParams& params = {});

// The puzzle's area tolerance × 10000, as the area file stores it (at least 1).
int32_t areaTolerance(const Puzzle& puzzle, const LayoutParams& params = {});
// One mode's area file: both tables hold each puzzle's tolerance at [pack − 1][number − 1].
AreaError toAreaError(const std::vector<Puzzle>& modePuzzles, const LayoutParams& params = {});

}  // namespace levelgen
