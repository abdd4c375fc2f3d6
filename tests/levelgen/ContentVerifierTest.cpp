#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/io/Resources.h"
#include "levelgen/ContentVerifier.h"
#include "support/TempDir.h"

namespace {

std::string Fixture(const std::string& name) {
    const char* root = std::getenv("TANGRAM_SOURCE_DIR");
    std::string dir = std::string(root ? root : ".") + "/tests/puzzle/fixtures/";
    return eng::readFile(dir + name).value_or("");
}

TEST(ContentVerifierTest, SolvesAFixtureThroughTouchesInBothModes) {
    std::string level = Fixture("SevenSquare-Level.json"), outline = Fixture("SevenSquare-Outline.json"),
                area = Fixture("Fixture-Area.json");
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(levelgen::ContentVerifier::verifyOne(level, outline, area, ModeType::Easy, 1, 1), "");
    EXPECT_EQ(levelgen::ContentVerifier::verifyOne(level, outline, area, ModeType::Rotate, 1, 2), "");
}

TEST(ContentVerifierTest, BrokenOrMissingPuzzlesFailWithAReason) {
    std::string level = Fixture("SevenSquare-Level.json"), area = Fixture("Fixture-Area.json");
    EXPECT_NE(levelgen::ContentVerifier::verifyOne(level, "{\"Items\":[]}", area, ModeType::Easy, 1, 1),
              "");
    EXPECT_NE(levelgen::ContentVerifier::verifyOne("not json", "", area, ModeType::Easy, 1, 1), "");
    testing_support::TempDir empty("verify");
    levelgen::VerifyOptions o;
    o.modes = {ModeType::Hard};
    o.limit = 1;
    o.workers = 1;
    auto r = levelgen::ContentVerifier::verify(empty.path(), o);
    EXPECT_EQ(r.passed, 0);
    EXPECT_EQ(r.failed, 5);
    ASSERT_FALSE(r.failures.empty());
    EXPECT_NE(r.failures[0].find("Hard"), std::string::npos);
}

}  // namespace
