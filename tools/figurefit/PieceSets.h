#pragma once
// The piece multisets figures are fitted with: a whole set, two sets (or most of them), and the
// small subsets of one set that Easy puzzles use.
#include <optional>
#include <string>
#include <vector>

#include "levelgen/PieceCatalog.h"

namespace figurefit {

using PieceList = std::vector<levelgen::PieceKind>;

// The three kinds of figure the catalogue needs.
enum class FigureClass { Few, Set, Two };
const char* className(FigureClass c);  // "few", "set", "two"
std::optional<FigureClass> parseClass(const std::string& name);

PieceList oneSet();
// Every multiset of 3 to 5 pieces one set holds, larger pieces first within each.
std::vector<PieceList> fewPieceSubsets();
// Two sets (14 pieces), and two sets without two or all four small triangles (12, 10): the
// larger figures of Master.
std::vector<PieceList> twoSetLists();

// "LT LT MT ST ST SQ PA" and back; also "set" and "two" for the whole sets.
std::string piecesText(const PieceList& pieces);
std::optional<PieceList> parsePieces(const std::string& text);

}  // namespace figurefit
