/*
 * Checks that the verifier can play a puzzle to its end, that it gives a reason when it cannot,
 * and that it finds puzzles sharing a silhouette. Single puzzles are passed in as JSON text from
 * the fixtures, while the whole-mode run reads a folder. Results come back as strings or counts,
 * where an empty string stands for success.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/io/Resources.h"
#include "levelgen/ContentVerifier.h"
#include "support/TempDir.h"

namespace {

// Looks under the working directory when the variable is unset. A file that cannot be read gives
// an empty string, which is why the solving test first asserts that the level text is not empty.
std::string Fixture(const std::string& name) {
    const char* root = std::getenv("TANGRAM_SOURCE_DIR");
    std::string dir = std::string(root ? root : ".") + "/tests/puzzle/fixtures/";
    return eng::readFile(dir + name).value_or("");
}

TEST(ContentVerifierTest, SolvesAFixtureThroughTouchesInBothModes) {
    std::string level = Fixture("SevenSquare-Level.json"),
                outline = Fixture("SevenSquare-Outline.json"), area = Fixture("Fixture-Area.json");
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(levelgen::ContentVerifier::verifyOne(level, outline, area, ModeType::Easy, 1, 1), "");
    EXPECT_EQ(levelgen::ContentVerifier::verifyOne(level, outline, area, ModeType::Rotate, 1, 2),
              "");
}

TEST(ContentVerifierTest, BrokenOrMissingPuzzlesFailWithAReason) {
    std::string level = Fixture("SevenSquare-Level.json"), area = Fixture("Fixture-Area.json");
    EXPECT_NE(
        levelgen::ContentVerifier::verifyOne(level, "{\"Items\":[]}", area, ModeType::Easy, 1, 1),
        "");
    EXPECT_NE(levelgen::ContentVerifier::verifyOne("not json", "", area, ModeType::Easy, 1, 1), "");
    testing_support::TempDir empty("verify");
    levelgen::VerifyOptions o;
    o.modes = {ModeType::Hard};
    o.limit = 1;
    o.workers = 1;
    auto r = levelgen::ContentVerifier::verify(empty.path(), o);
    EXPECT_EQ(r.passed, 0);
    // One failure for each of the mode's five packs, since the folder is empty.
    EXPECT_EQ(r.failed, 5);
    ASSERT_FALSE(r.failures.empty());
    EXPECT_NE(r.failures[0].find("Hard"), std::string::npos);
}

TEST(ContentVerifierTest, SilhouettesEqualUpToTranslationAreReported) {
    std::string outline = Fixture("SevenSquare-Outline.json");
    std::string notch = Fixture("Notch-Outline.json");
    // The fixture's two puzzles share one silhouette (a classic and a rotate play of it).
    auto within = levelgen::ContentVerifier::duplicateSilhouettes({{"A-1", outline}});
    EXPECT_EQ(within, std::vector<std::string>{"A-1-1 = A-1-2"});
    auto apart =
        levelgen::ContentVerifier::duplicateSilhouettes({{"C-1", notch}, {"A-1", outline}});
    // The two A-1 puzzles may still be reported as equal to each other, so only a line naming both
    // sources is wrong.
    for (auto& d : apart)  // a notched figure is never the plain square
        EXPECT_FALSE(d.find("C-1") != std::string::npos && d.find("A-1") != std::string::npos) << d;
    // The same corners joined in another order are another figure.
    const char* zigzag =
        R"({"Items":[{"shadows":{"points":[{"x":0,"y":0},{"x":2,"y":0},{"x":2,"y":2},{"x":1,"y":1},{"x":0,"y":2}]}},)"
        R"({"shadows":{"points":[{"x":0,"y":0},{"x":2,"y":0},{"x":2,"y":2},{"x":0,"y":2},{"x":1,"y":1}]}},)"
        R"({"shadows":{"center":{"x":5,"y":7},"points":[{"x":0,"y":2},{"x":1,"y":1},{"x":2,"y":2},{"x":2,"y":0},{"x":0,"y":0}]}}]})";
    // Puzzle 3 is puzzle 1 walked backwards with its centre moved to (5,7): neither direction nor
    // position makes a new figure. Puzzle 2 swaps the last two corners, which moves the notch from
    // the top edge to the left one, so it must stay out of the list.
    EXPECT_EQ(levelgen::ContentVerifier::duplicateSilhouettes({{"Z-1", zigzag}}),
              std::vector<std::string>{"Z-1-1 = Z-1-3"});
}

}  // namespace
