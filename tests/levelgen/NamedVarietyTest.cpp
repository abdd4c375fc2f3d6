// The shipped catalogue's figures chosen for variety: pictures of things before signs, and a
// subject seldom twice, when the catalogue holds more figures than a mode has places.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "levelgen/Generator.h"
#include "levelgen/NamedFigures.h"

namespace levelgen {
namespace {

bool isSignCategory(const std::string& c) {
    static const std::set<std::string> signs = {"letters", "digits", "chinese", "symbols",
                                                "shapes"};
    return signs.count(c) > 0;
}

TEST(NamedVarietyTest, PicturesBeforeSignsAndFewRepeatedSubjects) {
    const char* root = std::getenv("TANGRAM_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    const NamedFigures named =
        loadNamedFigures(std::filesystem::path(root) / "content" / "figures");
    ASSERT_GT(named.figures.size(), 1000u);
    GeneratorOptions options;
    options.packs = 1;
    options.puzzlesPerPack = 40;
    for (ModeType mode : {ModeType::Easy, ModeType::Master}) {
        SCOPED_TRACE(ModeTypeName(mode));
        const std::vector<Puzzle> puzzles = generateMode(mode, kDefaultSeed, options, &named);
        ASSERT_EQ(puzzles.size(), 40u);
        int signs = 0;
        std::map<std::string, int> subjects;
        for (const Puzzle& p : puzzles) {
            ASSERT_TRUE(p.label.named()) << p.number;
            signs += isSignCategory(p.label.category) ? 1 : 0;
            ++subjects[p.label.en.substr(0, p.label.en.find(','))];
        }
        EXPECT_LE(signs, 6) << "at most 15% signs while pictures are left";
        for (const auto& [subject, count] : subjects) EXPECT_LE(count, 2) << subject;
    }
}

}  // namespace
}  // namespace levelgen
