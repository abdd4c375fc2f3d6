#pragma once
// The table of targets to fit (tools/figurefit/names.tsv): which glyph, the names a player
// reads in both languages, the category, and which kinds of figure to fit it with.
//
//   # target<TAB>category<TAB>English<TAB>Chinese<TAB>classes
//   mdi:cat	animals	Cat	猫	set,two
//   dejavu:A	letters	Letter A	字母A	few,set,two
//
// Classes: few (3 to 5 pieces of one set), set (the seven pieces), two (two sets); all three
// when the column is empty.
#include <string>
#include <vector>

#include "figurefit/PieceSets.h"

namespace figurefit {

struct NameEntry {
    std::string target;
    std::string category;
    std::string en;
    std::string zh;
    std::vector<FigureClass> classes;
    int line = 0;
};

// Problems go to *errors as "file:line: reason"; those lines are skipped.
std::vector<NameEntry> parseNameTable(const std::string& text, const std::string& file,
                                      std::vector<std::string>* errors);

}  // namespace figurefit
