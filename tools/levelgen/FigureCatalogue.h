#pragma once
// The figure catalogue: named tangram figures kept as text in content/figures, one file per
// category. Each figure lists its pieces on the lattice exactly, so a person can read and edit
// it and the generator can check and play it without rounding.
//
//   figure swan                  id: lower case letters, digits and '-', unique
//   en Swan, flying              English name (rest of the line)
//   zh 飞翔的天鹅                 Chinese name (rest of the line)
//   category birds
//   source composed              composed | fitted
//   sets 1                       1: at most one set of seven pieces; 2: up to two sets
//   target mdi:bird              fitted figures: where the target outline came from
//   iou 0.871                    fitted figures: overlap reached with the target
//   piece LT 3 1+1h -2h          kind, 45° turns counter-clockwise (y up), [m], x, y
//   piece PA 0 m 2 0
//   end
//
// Kinds: LT, MT, ST (large, medium, small triangle), SQ (square), PA (parallelogram). A piece
// is its base polygon (legs 2, √2 and 1; square side 1; parallelogram (0,0) (1,0) (2,1) (1,1)),
// mirrored in the y axis when `m` is given (parallelogram only), turned `rot` × 45° about the
// origin, then moved so that its first corner (the origin) lands on (x, y). Coordinates are
// lattice numbers a + b·h with h = √2/2, written "2", "-1", "3h", "-2h", "1+1h", "2-3h".
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "levelgen/Difficulty.h"
#include "levelgen/Figure.h"
#include "levelgen/PieceCatalog.h"

namespace levelgen {

struct CataloguePiece {
    PieceKind kind = PieceKind::SmallTriangle;
    int rotation = 0;  // 0..7
    bool mirrored = false;
    LatticePoint at;
    bool operator==(const CataloguePiece&) const = default;
};

struct CatalogueFigure {
    std::string id;
    std::string en;
    std::string zh;
    std::string category;
    std::string source;  // "composed" or "fitted"
    int sets = 1;
    std::string target;  // fitted figures only
    double iou = -1;     // fitted figures only; negative when not given
    std::vector<CataloguePiece> pieces;
    // Where it was read from, for messages.
    std::string file;
    int line = 0;
};

// The categories a figure may name.
const std::vector<std::string>& catalogueCategories();

// "2", "3h", "1+1h", "2-3h" and so on; nothing for anything else.
std::optional<LatticeNum> parseLatticeNum(const std::string& text);
std::string formatLatticeNum(LatticeNum n);
std::optional<PieceKind> parsePieceCode(const std::string& code);
std::string pieceCode(PieceKind kind);

// Reads every figure of a text; problems go to *errors as "file:line: reason" and the figure
// they are in is skipped.
std::vector<CatalogueFigure> parseCatalogue(const std::string& text, const std::string& file,
                                            std::vector<std::string>* errors);
// The text of one figure in the canonical form (parseCatalogue reads it back equal).
std::string formatFigure(const CatalogueFigure& figure);

// Every *.fig file under dir (recursively, in path order). Ids must be unique across them.
std::vector<CatalogueFigure> loadCatalogue(const std::filesystem::path& dir,
                                           std::vector<std::string>* errors);

// The corners of a catalogue piece, counter-clockwise.
Polygon cataloguePolygon(const CataloguePiece& piece);
// The same piece as a generator placement (pose and offset), and back.
PiecePlacement toPlacement(const CataloguePiece& piece);
CataloguePiece fromPlacement(const PiecePlacement& placement);

// Checks the rules every catalogue figure keeps: names, category and source given, at most
// the pieces of its sets, no two pieces overlapping, and the union one region joined edge to
// edge (connected, no hole, no pinch point). Fills *figure with the pieces and the outline
// when it is valid; otherwise returns the reason.
std::string checkFigure(const CatalogueFigure& entry, Figure* figure = nullptr);

// The rules a valid figure must also keep to be shipped as a puzzle: it can be solved by
// snapping (each piece, one after another, with a corner on an outline point or on a corner of
// a piece already placed) and no piece corner inside the figure lies closer than 0.2 to the
// outline (the game would take it for an outline point). Empty when playable.
std::string checkPlayable(const Figure& figure);
// The same rules on an analysis already made of the figure.
std::string checkPlayable(const FigureAnalysis& analysis);

}  // namespace levelgen
