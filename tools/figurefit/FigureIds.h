#pragma once
// Ids of fitted figures: "fit-" + font + glyph + class + number, in the catalogue's alphabet
// (a-z, 0-9, '-'), e.g. "fit-mdi-cat-2", "fit-dejavu-cap-a-few-1", "fit-wqy-u4eba-two-1".
#include <string>

#include "figurefit/PieceSets.h"

namespace figurefit {

std::string figureId(const std::string& target, FigureClass figureClass, int number);

}  // namespace figurefit
