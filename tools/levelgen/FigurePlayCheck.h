#pragma once
// Catalogue figures played as the game plays them: each one laid out as a puzzle by the real
// play controller and solved by the autoplay driver through the real touch handling, as the
// content verifier does for the shipped puzzles. It finds what the static checks cannot (a
// piece the game snaps somewhere else first), before a figure reaches the content.
#include <string>
#include <vector>

#include "levelgen/FigureCatalogue.h"
#include "levelgen/NamedFigures.h"

namespace levelgen {

// One verdict per puzzle, in order: empty when the game solved it, else why not. A puzzle of
// eight pieces or more is played as a Master puzzle, a smaller one as an Easy one, without
// start turns. In `workers` processes (0: one per core).
std::vector<std::string> playPuzzles(const std::vector<Puzzle>& puzzles, int workers = 0);
// The same for catalogue figures; a figure that is not valid or not playable gets its reason.
std::vector<std::string> playFigures(const std::vector<CatalogueFigure>& figures, int workers = 0);

// Moves the figures the game cannot solve from named.figures to named.refused.
void keepSolvable(NamedFigures& named, int workers = 0);

}  // namespace levelgen
