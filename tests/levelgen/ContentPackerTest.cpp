/*
 * Takes a mode through generating, writing and packing in a temporary folder, then reopens the
 * bundles to check names, order and pixels. Packing reads the files that writing left on disk, so
 * writing must come first. The failure case packs from a folder that was never written.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/ContentBundle.h"
#include "levelgen/ContentPacker.h"
#include "levelgen/ContentWriter.h"
#include "levelgen/Generator.h"
#include "support/TempDir.h"

namespace {

TEST(ContentPackerTest, ModeBundlesHoldEveryFileAndFiveHundredThumbnailsInPackOrder) {
    testing_support::TempDir dir("packer");
    auto puzzles = levelgen::generateMode(ModeType::Hard, levelgen::kDefaultSeed);
    ASSERT_TRUE(levelgen::ContentWriter::writeMode(dir.file("levels"), ModeType::Hard, puzzles));
    levelgen::PackOptions options;
    options.thumbnailSize = 32;
    ASSERT_TRUE(levelgen::ContentPacker::packMode(dir.file("levels"), dir.file("sa"),
                                                  ModeType::Hard, options));

    auto levels = eng::ContentBundle::open(dir.file("sa") + "/ABs/hard");
    ASSERT_TRUE(levels);
    // Two texts for each of the mode's five packs: the level file and its outline file.
    EXPECT_EQ(levels->textNames().size(), 10u);
    EXPECT_TRUE(levels->hasText("Hard-Level-3.json"));
    EXPECT_TRUE(levels->hasText("OutLineData-Hard-Level-5.json"));

    auto thumbs = eng::ContentBundle::open(dir.file("sa") + "/ABs/hardblackthumbnail");
    ASSERT_TRUE(thumbs);
    auto first = thumbs->loadAtlas("Hard0");
    auto second = thumbs->loadAtlas("Hard1");
    ASSERT_EQ(first.size(), 250u);
    ASSERT_EQ(second.size(), 250u);
    // Numbering runs on across packs, 100 puzzles to a pack and 250 to an atlas. Index 249 of the
    // first atlas is puzzle 250, so pack 3, puzzle 50; the same index in the second is puzzle 500,
    // the end of pack 5.
    EXPECT_EQ(first[0].name, "Level1/lv1");
    EXPECT_EQ(first[249].name, "Level3/lv50");
    EXPECT_EQ(second[249].name, "Level5/lv100");
    // A black figure on a transparent background.
    const auto& s = first[0];
    EXPECT_EQ(s.rect.w, 32);
    EXPECT_EQ(s.page->getPixel(s.rect.x, s.rect.y).a, 0);
    int opaque = 0;
    for (int y = 0; y < s.rect.h; ++y)
        for (int x = 0; x < s.rect.w; ++x) {
            eng::Color32 p = s.page->getPixel(s.rect.x + x, s.rect.y + y);
            if (p.a == 255 && p.r == 0) ++opaque;
        }
    // More than 128 of the 1024 pixels must be black, so an almost blank thumbnail fails too.
    EXPECT_GT(opaque, 32 * 32 / 8);
    EXPECT_TRUE(std::filesystem::exists(dir.file("sa") + "/Hard-Area.json"));
}

TEST(ContentPackerTest, AMissingLevelFileFailsWithTheFileNamed) {
    testing_support::TempDir dir("packer");
    // The capture has to exist before packing starts, or the message is missed.
    eng::LogCapture log;
    EXPECT_FALSE(
        levelgen::ContentPacker::packMode(dir.file("none"), dir.file("sa"), ModeType::Easy));
    EXPECT_TRUE(log.contains("Easy-Level-1.json"));
}

}  // namespace
