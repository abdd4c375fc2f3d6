// Content made from a figure catalogue: named figures go to the mode their pieces belong to,
// ship once, carry their names into the level records, never repeat a silhouette, and leave
// the places they cannot fill to abstract figures, all in rising difficulty.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "levelgen/ContentWriter.h"
#include "levelgen/Generator.h"
#include "levelgen/NamesReport.h"
#include "levelgen/RecordBuilder.h"

namespace levelgen {
namespace {

// Runs a small hand-written catalogue through parsing, preparation and generation, then checks
// which figures ship, where, and under what names. The entries become catalogue text,
// sampleFigures parses and prepares that text once, and sampleContent generates the modes from it
// once; later tests read these shared results. The near-rule and report tests build their own
// small inputs instead, so they do not depend on the generator.
struct Entry {
    const char* id;
    const char* en;
    const char* category;
    int sets;
    const char* pieces;  // "kind turns x y; …"
};

// The classic square of one set (side 4h), and the notched square without its right triangle.
#define SQUARE6 "LT 5 2h 2h; LT 3 2h 2h; MT 4 4h 4h; ST 1 2h 2h; PA 7 0 4h; SQ 1 3h 1h"
// Adjacent string literals join, so the added piece must bring its own "; " in front. HULL has no
// leading separator, and the entries that use it end their own piece with one.
#define SQUARE7 SQUARE6 "; ST 7 3h 1h"
#define HULL "MT 1 1 0; PA 0 1 0; ST 2 3 0; ST 6 3 1"

// The order matters: a test below reads "square" as entry 9, so an entry inserted before it shifts
// that index.
const Entry kSample[] = {
    {"pair", "Pair", "shapes", 1, "SQ 0 0 0; ST 0 0 1"},  // two pieces: no mode takes it
    {"roof", "Roof", "buildings", 1, "MT 5 1 3; SQ 0 0 1; ST 0 1 1"},
    {"house", "House", "buildings", 1, "MT 5 1 3; SQ 0 0 1; ST 0 1 1; ST 4 2 2"},
    {"fish", "Fish", "sea-life", 1, "LT 7 0 0; LT 3 4h 0; ST 1 4h 0; ST 5 4h 0"},
    // The fish turned a quarter: the same silhouette.
    {"fish-up", "Fish, turned", "sea-life", 1, "LT 1 0 0; LT 5 0 4h; ST 3 0 4h; ST 7 0 4h"},
    {"sailboat", "Sailboat", "vehicles", 1, "LT 0 1 1; " HULL},
    // The sail one step aft: the same name, one piece moved.
    {"sailboat-aft", "Sailboat", "vehicles", 1, "LT 0 2 1; " HULL},
    // The sail one step forward, under a name of its own: a variant.
    {"sailboat-fore", "Sailboat, sail forward", "vehicles", 1, "LT 0 0 1; " HULL},
    {"square-notched", "Notched square", "shapes", 1, SQUARE6},
    {"square", "Square", "shapes", 1, SQUARE7},
    {"two-squares", "Two squares", "shapes", 2,
     SQUARE7 "; LT 5 6h 2h; LT 3 6h 2h; MT 4 8h 4h; ST 1 6h 2h; PA 7 4h 4h; SQ 1 7h 1h; "
             "ST 7 7h 1h"},
};

std::string catalogueText() {
    std::string text;
    for (const auto& e : kSample) {
        text += std::string("figure ") + e.id + "\nen " + e.en + "\nzh " + e.en +
                " (中文)\ncategory " + e.category + "\nsource composed\nsets " +
                std::to_string(e.sets) + "\n";
        std::istringstream pieces(e.pieces);
        // Splits at semicolons and drops leading spaces, so "SQ 0 0 0; ST 0 0 1" becomes two piece
        // lines. A part made of blanks alone would make substr throw, so no list may end in "; ".
        for (std::string p; std::getline(pieces, p, ';');)
            text += "piece " + p.substr(p.find_first_not_of(' ')) + "\n";
        text += "end\n";
    }
    return text;
}

const NamedFigures& sampleFigures() {
    // Built on first use and kept for the whole run, so later callers get the same figures without
    // parsing again.
    static const NamedFigures figures = [] {
        std::vector<std::string> errors;
        auto entries = parseCatalogue(catalogueText(), "sample.fig", &errors);
        // The message is evaluated on failure alone, so errors.front() is not reached while the
        // list is empty.
        EXPECT_TRUE(errors.empty()) << errors.front();
        return prepareNamedFigures(entries);
    }();
    return figures;
}

// Four places per mode keep generation short and make figures compete: five samples with three to
// five pieces cannot all fit into Easy.
GeneratorOptions smallOptions(int threads = 0) {
    GeneratorOptions o;
    o.packs = 1;
    o.puzzlesPerPack = 4;
    o.poolFactor = 1.2;
    o.threads = threads;
    return o;
}

const GeneratedContent& sampleContent() {
    static const GeneratedContent content =
        generateAll(kDefaultSeed, smallOptions(), &sampleFigures());
    return content;
}

std::string where(const Puzzle& p) {
    return ModeTypeName(p.mode) + "-" + std::to_string(p.pack) + "-" + std::to_string(p.number) +
           " " + p.label.id;
}

TEST(NamedFiguresTest, EverySampleFigureIsReadyWithItsLabel) {
    const NamedFigures& named = sampleFigures();
    EXPECT_TRUE(named.refused.empty()) << named.refused.front();
    // Preparation keeps the turned fish, the near copy and the two-piece figure. They are left out
    // later, when modes are filled, so the count here is that of the full sample.
    ASSERT_EQ(named.figures.size(), std::size(kSample));
    const Puzzle& square = named.figures[9];
    EXPECT_EQ(square.label.id, "square");
    EXPECT_EQ(square.label.en, "Square");
    EXPECT_EQ(square.label.zh, "Square (中文)");
    EXPECT_EQ(square.label.category, "shapes");
    EXPECT_EQ(square.label.source, "composed");
    EXPECT_DOUBLE_EQ(square.difficulty, difficultyScore(square.levers));
    // Large pieces first, as for every puzzle.
    EXPECT_EQ(square.figure.pieces.front().kind(), PieceKind::LargeTriangle);
}

TEST(NamedFiguresTest, AFigureThatCannotBePlayedIsRefusedWithItsPlace) {
    std::vector<std::string> errors;
    // The square lies at the origin and the triangle starts three units away, so the pieces do not
    // touch.
    const auto entries = parseCatalogue(
        "figure apart\nen Apart\nzh 分开\ncategory shapes\nsource composed\nsets 1\n"
        "piece SQ 0 0 0\npiece ST 0 3 0\nend\n",
        "bad.fig", &errors);
    const NamedFigures named = prepareNamedFigures(entries);
    EXPECT_TRUE(named.figures.empty());
    ASSERT_EQ(named.refused.size(), 1u);
    // rfind with position 0 tests for a prefix: file, line where the figure begins, then its id.
    // The reason after it is free to change.
    EXPECT_EQ(named.refused[0].rfind("bad.fig:1: apart: ", 0), 0u) << named.refused[0];
}

TEST(NamedContentTest, EachModeTakesTheFiguresOfItsPieceClass) {
    std::map<std::string, std::vector<ModeType>> shippedIn;
    for (ModeType mode : contentModes()) {
        const auto& puzzles = sampleContent().of(mode);
        ASSERT_EQ(puzzles.size(), 4u) << ModeTypeName(mode);
        for (const auto& p : puzzles) {
            SCOPED_TRACE(where(p));
            EXPECT_EQ(p.mode, mode);
            // Abstract figures fill the remaining places and have no id to track, so they are
            // passed over here.
            if (!p.label.named()) continue;
            shippedIn[p.label.id].push_back(mode);
            const size_t n = p.figure.pieces.size();
            switch (mode) {
                case ModeType::Easy:
                    EXPECT_TRUE(n >= 3 && n <= 5);
                    break;
                case ModeType::Master:
                    EXPECT_TRUE(n >= 8 && n <= 14);
                    break;
                // The range for Rotate overlaps that of Easy and the seven-piece modes, which lets
                // it take what those have no place for.
                case ModeType::Rotate:
                    EXPECT_TRUE(n >= 3 && n <= 7);
                    break;
                default:
                    EXPECT_EQ(n, 7u);
            }
        }
    }
    for (const auto& [id, modes] : shippedIn) EXPECT_EQ(modes.size(), 1u) << id << " ships twice";
    // Easy's four places all go to named figures; the fifth few-piece figure goes to Rotate.
    int easyNamed = 0;
    for (const auto& p : sampleContent().of(ModeType::Easy)) easyNamed += p.label.named() ? 1 : 0;
    EXPECT_EQ(easyNamed, 4);
    for (const char* id : {"roof", "house", "fish", "sailboat", "sailboat-fore"})
        EXPECT_TRUE(shippedIn.count(id)) << id;
    const std::set<ModeType> sevens = {ModeType::Medium, ModeType::Hard, ModeType::Expert};
    // Asserted first because the next line reads element 0. For the ids after it, a missing entry
    // becomes an empty list and simply fails the comparison.
    ASSERT_TRUE(shippedIn.count("square"));
    EXPECT_TRUE(sevens.count(shippedIn["square"][0]));
    EXPECT_EQ(shippedIn["two-squares"], std::vector<ModeType>{ModeType::Master});
    // Six pieces are too many for Easy and too few for the seven-piece modes, which leaves Rotate.
    EXPECT_EQ(shippedIn["square-notched"], std::vector<ModeType>{ModeType::Rotate});
    EXPECT_FALSE(shippedIn.count("pair")) << "two pieces fit no mode";
}

TEST(NamedContentTest, DuplicatesAndSameNamedNearCopiesAreRefused) {
    std::set<std::string> ids;
    std::set<SilhouetteKey> shapes;
    for (ModeType mode : contentModes())
        for (const auto& p : sampleContent().of(mode)) {
            // The ids of abstract puzzles go in as well, which does no harm because just three
            // known ids are looked up below.
            ids.insert(p.label.id);
            EXPECT_TRUE(shapes.insert(p.shapeClass).second) << where(p);
        }
    EXPECT_FALSE(ids.count("fish-up")) << "the fish turned is the fish";
    EXPECT_FALSE(ids.count("sailboat-aft")) << "a sailboat with its sail moved is the sailboat";
    EXPECT_TRUE(ids.count("sailboat-fore")) << "a variant with a name of its own ships";
}

TEST(NearRuleTest, OnlyNamedFiguresOfDifferentNamesMayDifferByOnePiece) {
    const SilhouetteKey k{{1, 2, 3}};
    struct Case {
        const char* registered;
        const char* candidate;
        bool clash;
    } cases[] = {
        {"", "", true},
        {"", "Swan", true},
        {"Swan", "", true},
        {"Swan", "Swan", true},
        {"Swan", "Swan, flying", false},
    };
    // A fresh registry per case keeps an earlier name from deciding a later one. A key that was
    // not registered must not clash, whatever the candidate is called.
    for (const auto& c : cases) {
        SilhouetteRegistry r;
        r.addNear({k}, c.registered);
        EXPECT_EQ(r.containsNear({k}, c.candidate), c.clash)
            << "'" << c.registered << "' then '" << c.candidate << "'";
        EXPECT_FALSE(r.containsNear({SilhouetteKey{{9}}}, c.candidate));
    }
    // Once an abstract figure holds the key, no named figure may take it either.
    SilhouetteRegistry r;
    r.addNear({k}, "Swan");
    // Names on one key add up and do not replace each other. "Swan" alone would let "Goose" in;
    // the abstract figure added after it closes the key.
    r.addNear({k}, "");
    EXPECT_TRUE(r.containsNear({k}, "Goose"));
}

TEST(NamedContentTest, DifficultyRisesWithinEveryModeAndThroughTheSevenPieceModes) {
    double previousMax = -1;
    for (ModeType mode : contentModes()) {
        const auto& puzzles = sampleContent().of(mode);
        for (size_t i = 1; i < puzzles.size(); ++i)
            EXPECT_LE(puzzles[i - 1].difficulty, puzzles[i].difficulty) << where(puzzles[i]);
        for (size_t i = 0; i < puzzles.size(); ++i) {
            EXPECT_EQ(puzzles[i].pack, 1);
            EXPECT_EQ(puzzles[i].number, static_cast<int>(i) + 1);
        }
        if (mode == ModeType::Medium) previousMax = -1;
        // These three modes form one ladder: the hardest puzzle of one may not exceed the easiest
        // of the next. This relies on contentModes() listing them in rising order. Easy, Master
        // and Rotate are checked within themselves only.
        if (mode == ModeType::Medium || mode == ModeType::Hard || mode == ModeType::Expert) {
            EXPECT_LE(previousMax, puzzles.front().difficulty) << ModeTypeName(mode);
            previousMax = puzzles.back().difficulty;
        }
    }
}

TEST(NamedContentTest, RotateFiguresStartTurnedAndRecordsCarryTheNames) {
    for (ModeType mode : contentModes())
        for (const auto& p : sampleContent().of(mode)) {
            SCOPED_TRACE(where(p));
            const Level level = toLevel(p);
            EXPECT_EQ(level.name, p.label.en);
            EXPECT_EQ(level.nameZh, p.label.zh);
            EXPECT_EQ(level.category, p.label.category);
            EXPECT_EQ(level.figure, p.label.id);
            int turned = 0;
            for (int t : level.answRotateRef) turned += t > 0 ? 1 : 0;
            // Comparing the two truths tests both directions: Rotate needs at least one turned
            // piece, and the other modes must have none.
            EXPECT_EQ(turned > 0, mode == ModeType::Rotate);
        }
}

TEST(NamedContentTest, SameBytesWhateverTheThreads) {
    // The seed and the figures are the same in both runs, so the thread count is the one
    // difference.
    const GeneratedContent one = generateAll(7, smallOptions(1), &sampleFigures());
    const GeneratedContent many = generateAll(7, smallOptions(3), &sampleFigures());
    for (ModeType mode : contentModes())
        EXPECT_EQ(ContentWriter::modeFiles(mode, one.of(mode)),
                  ContentWriter::modeFiles(mode, many.of(mode)))
            << ModeTypeName(mode);
}

TEST(NamesReportTest, ListsUnnamedPuzzlesCountsCategoriesAndEndsWithTheTotals) {
    auto level = [](const char* name, const char* category) {
        Level l;
        l.name = name;
        l.nameZh = name[0] ? "名" : "";
        l.category = category;
        return l;
    };
    const std::vector<ShippedPack> packs = {
        {ModeType::Easy, 1, {level("Swan", "birds"), level("", ""), level("Cat", "animals")}},
        {ModeType::Rotate, 2, {level("Swan", "birds"), level("", "")}},
    };
    const NamesReport report = namesReport(packs);
    // Named levels are counted per place and distinct names once: "Swan" stands in two packs, so
    // three named levels give two names.
    EXPECT_EQ(report.named, 3);
    EXPECT_EQ(report.distinct, 2);
    // The last number is the position in the pack counted from 1, so the second level of Rotate
    // pack 2 is "Rotate-2-2".
    EXPECT_EQ(report.unnamed, (std::vector<std::string>{"Easy-1-2", "Rotate-2-2"}));
    const std::string text = formatNamesReport(report);
    EXPECT_EQ(text.rfind("Easy-1-2: unnamed\nRotate-2-2: unnamed\n", 0), 0u) << text;
    // A row holds the category, one count for each of the six modes, and the total. "Swan" adds 1
    // to the first and the last mode column, which makes 2.
    EXPECT_NE(text.find("| birds | 1 | 0 | 0 | 0 | 0 | 1 | 2 |\n"), std::string::npos) << text;
    EXPECT_NE(text.find("| animals | 1 | 0 | 0 | 0 | 0 | 0 | 1 |\n"), std::string::npos) << text;
    const std::string last = "3 named, 2 unnamed, 2 distinct names\n";
    // Guards the subtraction below, which is unsigned and would wrap to a huge position if the
    // text were shorter than the expected line.
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
    EXPECT_EQ(text.find('\n', text.size() - last.size()), text.size() - 1) << "the last line";
}

// A missing folder yields an empty result and one error per mode, so the caller learns of the gaps
// without an exception.
TEST(NamesReportTest, AFolderWithoutBundlesIsReportedPerMode) {
    std::vector<std::string> errors;
    EXPECT_TRUE(readShippedLevels("/nonexistent-assets", &errors).empty());
    EXPECT_EQ(errors.size(), contentModes().size());
}

}  // namespace
}  // namespace levelgen
