// The tables the fitting run reads and writes by: icon names, the name table, the piece lists
// and the figure ids.
#include <gtest/gtest.h>

#include <set>

#include "figurefit/FigureIds.h"
#include "figurefit/FontSources.h"
#include "figurefit/NameTable.h"
#include "figurefit/PieceSets.h"

namespace figurefit {
namespace {

namespace lg = levelgen;

TEST(TablesTest, IconNamesComeFromTheStyleSheet) {
    // The sample mixes the forms to be told apart: a rule with one selector, two selectors sharing
    // a body, a class with a leading underscore, a :before rule without content, and a rule
    // without :before.
    const char* css = R"(.mdi-cat:before {
  content: "\F11B";
}
.fa-glass:before,
.fa-martini:before {
  content: "\f000";
}
.material-icons._10k:before {
    content: "\e951"; }
.mdi-broken:before { color: red; }
.mdi-spin { animation: x; }
)";
    const auto mdi = parseCssCodepoints(css, ".mdi-");
    // Only the cat rule counts: broken has no content and spin is not a :before rule.
    EXPECT_EQ(mdi.size(), 1u);
    EXPECT_EQ(mdi.at("cat"), 0xF11Bu);
    const auto fa = parseCssCodepoints(css, ".fa-");
    EXPECT_EQ(fa.size(), 2u);
    EXPECT_EQ(fa.at("glass"), 0xF000u);
    EXPECT_EQ(fa.at("martini"), 0xF000u);
    const auto material = parseCssCodepoints(css, ".material-icons.");
    // The underscore is dropped from the name. A CSS class selector cannot start with a bare
    // digit, which is why the sheet writes _10k.
    EXPECT_EQ(material.at("10k"), 0xE951u);
}

TEST(TablesTest, TextGlyphsAreSingleCharacters) {
    // The last case is the first two bytes of a three-byte character, so cut-off text must be
    // refused just like empty or longer text.
    struct Case {
        const char* text;
        uint32_t cp;  // 0: not one character
    } cases[] = {{"A", 'A'}, {"ß", 0xDF}, {"人", 0x4EBA}, {"♞", 0x265E},
                 {"", 0},    {"AB", 0},   {"人大", 0},    {"\xE4\xBA", 0}};
    for (const auto& c : cases) {
        const auto cp = singleCodepoint(c.text);
        if (c.cp == 0)
            EXPECT_FALSE(cp) << c.text;
        else
            EXPECT_EQ(cp, std::optional<uint32_t>(c.cp)) << c.text;
    }
}

TEST(TablesTest, NameTableLinesAreCheckedOneByOne) {
    const std::string text =
        "# comment\n"
        "mdi:cat\tanimals\tCat\t猫\tset,two\n"
        "dejavu:A\tletters\tLetter A\t大写字母A\n"
        "mdi:dog\tpets\tDog\t狗\n"            // unknown category
        "mdi:cow\tanimals\tCow\t\n"           // no Chinese name
        "mdi:cat\tanimals\tCat\t猫\n"         // listed twice
        "cat\tanimals\tCat\t猫\n"             // no font
        "mdi:owl\tbirds\tOwl\t猫头鹰\tbig\n"  // unknown class
        "mdi:pig\tanimals\tPig\n";            // too few fields
    std::vector<std::string> errors;
    // A bad line adds one error and is left out while parsing goes on: the eight lines after the
    // comment give two entries and six errors.
    const auto entries = parseNameTable(text, "n.tsv", &errors);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].target, "mdi:cat");
    EXPECT_EQ(entries[0].zh, "猫");
    EXPECT_EQ(entries[0].classes, (std::vector<FigureClass>{FigureClass::Set, FigureClass::Two}));
    // This line has no class field and gets three classes.
    EXPECT_EQ(entries[1].classes.size(), 3u);
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_EQ(errors[0].rfind("n.tsv:4: unknown category", 0), 0u) << errors[0];
    // The other five reasons are looked for anywhere in the list, so their order does not matter.
    for (const char* reason :
         {"both names", "listed twice", "not font:name", "unknown class", "expected target"}) {
        bool found = false;
        for (const auto& e : errors) found = found || e.find(reason) != std::string::npos;
        EXPECT_TRUE(found) << reason;
    }
}

TEST(TablesTest, FewPieceSubsetsAreEverySmallPartOfOneSet) {
    const auto subsets = fewPieceSubsets();
    // Pieces of one kind are interchangeable. Five pieces are a set of seven without two: either
    // both triangles of a size that comes in pairs, 2 ways, or two different kinds out of five, 10
    // ways, making 12.
    EXPECT_EQ(subsets.size(), 48u);  // 18 of three pieces, 18 of four, 12 of five
    std::set<PieceList> distinct;
    for (auto s : subsets) {
        EXPECT_GE(s.size(), 3u);
        EXPECT_LE(s.size(), 5u);
        // The braces zero the counts; no kind may then occur more often than one set holds it.
        std::array<int, lg::kPieceKindCount> counts{};
        for (auto k : s) ++counts[static_cast<size_t>(k)];
        for (int k = 0; k < lg::kPieceKindCount; ++k)
            EXPECT_LE(counts[static_cast<size_t>(k)], lg::kSetCounts[static_cast<size_t>(k)]);
        // s is a copy, sorted so that the same pieces in another order would count as a repeat.
        std::sort(s.begin(), s.end());
        distinct.insert(s);
    }
    EXPECT_EQ(distinct.size(), subsets.size());
    const auto two = twoSetLists();
    ASSERT_EQ(two.size(), 3u);
    // The lists come in a fixed order: both full sets, then two and four pieces fewer.
    EXPECT_EQ(two[0].size(), 14u);
    EXPECT_EQ(two[1].size(), 12u);
    EXPECT_EQ(two[2].size(), 10u);
    // Writing a list and parsing it back must return the same pieces in the same order.
    EXPECT_EQ(parsePieces(piecesText(oneSet())), oneSet());
    EXPECT_EQ(parsePieces("LT,SQ"),
              (PieceList{lg::PieceKind::LargeTriangle, lg::PieceKind::Square}));
    // One unknown code makes the whole list fail, rather than being passed over.
    EXPECT_FALSE(parsePieces("LT XX"));
}

TEST(TablesTest, FigureIdsUseTheCatalogueAlphabet) {
    // Colons and underscores become hyphens, and the class is named except for Set. A capital gets
    // "cap-" so that A and a stay apart once in lower case, and other characters turn into u and
    // their hex code point, as in u003f for the question mark.
    struct Case {
        const char* target;
        FigureClass c;
        int n;
        const char* id;
    } cases[] = {
        {"mdi:cat", FigureClass::Set, 2, "fit-mdi-cat-2"},
        {"material:local_pizza", FigureClass::Two, 1, "fit-material-local-pizza-two-1"},
        {"dejavu:A", FigureClass::Few, 3, "fit-dejavu-cap-a-few-3"},
        {"dejavu-serif:a", FigureClass::Set, 1, "fit-dejavu-serif-a-1"},
        {"wqy:人", FigureClass::Set, 1, "fit-wqy-u4eba-1"},
        {"dejavu:?", FigureClass::Set, 1, "fit-dejavu-u003f-1"},
    };
    for (const auto& c : cases) EXPECT_EQ(figureId(c.target, c.c, c.n), c.id);
    // Uncut, this id would have 95 characters: 8 for "fit-mdi-", 80 for the name and 7 for the
    // ending. The cut must fall on the name, because the ending tells figures of one target apart.
    const std::string longId = figureId("mdi:" + std::string(80, 'x'), FigureClass::Two, 12);
    EXPECT_LE(longId.size(), 64u);
    EXPECT_EQ(longId.substr(longId.size() - 7), "-two-12");
}

}  // namespace
}  // namespace figurefit
