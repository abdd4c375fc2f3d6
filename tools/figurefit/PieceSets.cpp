/*
 * Builds the lists of pieces a figure may be made of and converts lists and class names to and
 * from text. The lists derive from the per-kind counts of the piece catalogue, with oneSet as the
 * base that twoSetLists doubles and thins. parsePieces reuses both for its shorthand words, and
 * otherwise reads the codes that piecesText writes.
 */
#include "figurefit/PieceSets.h"

#include <algorithm>
#include <sstream>

#include "levelgen/FigureCatalogue.h"

namespace figurefit {

namespace lg = levelgen;

const char* className(FigureClass c) {
    switch (c) {
        case FigureClass::Few:
            return "few";
        case FigureClass::Set:
            return "set";
        case FigureClass::Two:
            return "two";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

std::optional<FigureClass> parseClass(const std::string& name) {
    // Compares with className's own spellings, so the two directions can't drift apart. The match
    // is exact, including case.
    for (FigureClass c : {FigureClass::Few, FigureClass::Set, FigureClass::Two})
        if (name == className(c)) return c;
    return std::nullopt;
}

PieceList oneSet() {
    PieceList out;
    for (int k = 0; k < lg::kPieceKindCount; ++k)
        for (int i = 0; i < lg::kSetCounts[static_cast<size_t>(k)]; ++i)
            out.push_back(static_cast<lg::PieceKind>(k));
    return out;
}

std::vector<PieceList> fewPieceSubsets() {
    std::vector<PieceList> out;
    // Counts per kind in catalogue order (LT, MT, ST, SQ, PA).
    for (int size = 3; size <= 5; ++size)
        for (int lt = 2; lt >= 0; --lt)
            for (int mt = 1; mt >= 0; --mt)
                for (int sq = 1; sq >= 0; --sq)
                    for (int pa = 1; pa >= 0; --pa) {
                        // Small triangles fill whatever the other four counts leave. Size 5 with
                        // lt = 2, mt = 1, sq = 1, pa = 0 gives st = 1; size 3 with all four at
                        // zero would need 3 and is skipped. Since st follows from the rest, no
                        // multiset appears twice.
                        const int st = size - lt - mt - sq - pa;
                        if (st < 0 || st > 2) continue;
                        PieceList p;
                        // The order must match the numeric values of PieceKind, because the index
                        // is cast to a kind below.
                        const int counts[lg::kPieceKindCount] = {lt, mt, st, sq, pa};
                        for (int k = 0; k < lg::kPieceKindCount; ++k)
                            for (int i = 0; i < counts[k]; ++i)
                                p.push_back(static_cast<lg::PieceKind>(k));
                        out.push_back(std::move(p));
                    }
    return out;
}

std::vector<PieceList> twoSetLists() {
    PieceList two = oneSet();
    const PieceList set = oneSet();
    two.insert(two.end(), set.begin(), set.end());
    // Brings equal kinds together, as in oneSet. The full list must stay first in the result:
    // parsePieces takes front() for "two".
    std::sort(two.begin(), two.end());
    std::vector<PieceList> out = {two};
    // Fewer small triangles: the same figure size in fewer, larger pieces.
    for (int drop : {2, 4}) {
        // Each pass starts again from the full list, so the drops are not cumulative: 14 pieces
        // become 12, then 10.
        PieceList p;
        int dropped = 0;
        for (auto k : two) {
            if (k == lg::PieceKind::SmallTriangle && dropped < drop) {
                ++dropped;
                continue;
            }
            p.push_back(k);
        }
        out.push_back(std::move(p));
    }
    return out;
}

std::string piecesText(const PieceList& pieces) {
    std::string s;
    for (auto k : pieces) {
        if (!s.empty()) s += ' ';
        s += lg::pieceCode(k);
    }
    return s;
}

std::optional<PieceList> parsePieces(const std::string& text) {
    // The shorthand words are matched against the whole text, so "set" among other codes is looked
    // up as a piece code instead.
    if (text == "set") return oneSet();
    if (text == "two") return twoSetLists().front();
    PieceList out;
    std::string spaced = text;
    std::replace(spaced.begin(), spaced.end(), ',', ' ');
    std::istringstream in(spaced);
    std::string code;
    while (in >> code) {
        const auto kind = lg::parsePieceCode(code);
        // One unknown code rejects the whole text rather than yielding a shorter list. Order and
        // repeats are kept, with no check against what a set holds.
        if (!kind) return std::nullopt;
        out.push_back(*kind);
    }
    if (out.empty()) return std::nullopt;
    return out;
}

}  // namespace figurefit
