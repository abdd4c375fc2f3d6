#pragma once
// Pictures of the figure catalogue: a grid of figures, pieces coloured by kind, each with its
// id and its English and Chinese names, so the people composing figures can judge them.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "levelgen/FigureCatalogue.h"

namespace eng {
class TextRasterizer;
}

namespace levelgen {

struct CatalogueSheetOptions {
    int cell = 180;  // pixels per figure picture
    int columns = 6;
    // Draws the silhouette only (black), as the player sees the puzzle, beside nothing else.
    bool silhouette = false;
};

// One sheet of the figures (valid or not: an invalid one is drawn with its reason in red).
eng::Image drawCatalogueSheet(const std::vector<CatalogueFigure>& figures,
                              eng::TextRasterizer* text, const CatalogueSheetOptions& options);

// The figure drawn alone into a size × size picture, pieces coloured (or black), with a
// margin; scaled so a set's full figure and a two-piece one keep comparable sizes.
eng::Image drawCatalogueFigure(const CatalogueFigure& figure, int size, bool silhouette);

}  // namespace levelgen
