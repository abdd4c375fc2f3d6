#pragma once
// Catalogue figures played as the game plays them: each one laid out as a puzzle by the real
// play controller and solved by the autoplay driver through the real touch handling, as the
// content verifier does for the shipped puzzles. It finds what the static checks cannot (a
// piece the game snaps somewhere else first), before a figure reaches the content.
#include <string>
#include <vector>

#include "levelgen/FigureCatalogue.h"

namespace levelgen {

// One verdict per figure, in order: empty when the game solved it, else why not. A figure
// of eight pieces or more is played as a Master puzzle, a smaller one as an Easy one.
std::vector<std::string> playFigures(const std::vector<CatalogueFigure>& figures, int workers = 0);

}  // namespace levelgen
