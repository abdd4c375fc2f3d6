/*
 * Writes content bundles into a temporary directory and reads them back, so that the writer and
 * the reader are checked against each other. Each test fills a ContentBundleWriter, writes it to a
 * file and opens that file with ContentBundle, directly or through a future. Missing or damaged
 * content must give an empty result and a log entry, which LogCapture makes visible to the test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/ContentBundle.h"
#include "support/TempDir.h"

using eng::ContentBundle;
using eng::ContentBundleWriter;
using eng::Image;

namespace {

// The shade sits in the red channel, so a single pixel is enough to tell which sprite it came
// from.
Image Solid(int size, uint8_t shade) { return Image(size, size, {shade, 0, 0, 255}); }

TEST(ContentBundleTest, TextsAndAtlasesRoundTripInStoredOrder) {
    testing_support::TempDir dir("bundle");
    ContentBundleWriter w;
    w.addText("Easy-Level-1.json", "{\"Items\":[]}");
    w.addText("OutLineData-Easy-Level-1.json", "{\"Items\":[1]}");
    std::vector<std::pair<std::string, Image>> sprites;
    for (int i = 0; i < 30; ++i)
        sprites.emplace_back("lv" + std::to_string(i + 1), Solid(60, uint8_t(i)));
    // At most four sprites of 60 fit along a side of 256, so a page holds 16 and thirty sprites
    // need a second page. The names also reveal the order: sorted as text, "lv10" would come
    // before "lv2".
    w.addAtlas("Easy0", sprites, 256, 2);
    ASSERT_TRUE(w.write(dir.file("easy")));

    auto b = ContentBundle::open(dir.file("easy"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->loadText("Easy-Level-1.json").value_or(""), "{\"Items\":[]}");
    EXPECT_TRUE(b->hasText("OutLineData-Easy-Level-1.json"));
    EXPECT_EQ(b->atlasNames(), std::vector<std::string>{"Easy0"});
    auto atlas = b->loadAtlas("Easy0");
    ASSERT_EQ(atlas.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        const auto& s = atlas[static_cast<size_t>(i)];
        EXPECT_EQ(s.name, "lv" + std::to_string(i + 1));
        EXPECT_EQ(s.rect.w, 60);
        // The sprite's centre, well away from its neighbours; its red value must equal the index
        // it was made with.
        EXPECT_EQ(s.page->getPixel(s.rect.x + 30, s.rect.y + 30).r, i) << i;
    }
    EXPECT_GT(atlas.back().pageIndex, 0);  // 30 sprites of 60 px do not fit one 256 page
    auto async = b->loadAtlasAsync("Easy0");
    EXPECT_EQ(async.get().size(), 30u);
}

TEST(ContentBundleTest, MissingOrDamagedContentIsLoggedNeverFatal) {
    testing_support::TempDir dir("bundle");
    eng::LogCapture log;
    EXPECT_FALSE(ContentBundle::open(dir.file("absent")));
    EXPECT_TRUE(log.contains(dir.file("absent")));

    std::ofstream(dir.file("garbage")) << "this is not a zip archive at all";
    EXPECT_FALSE(ContentBundle::openAsync(dir.file("garbage")).get());
    EXPECT_TRUE(log.contains("garbage"));

    ContentBundleWriter w;
    w.addText("a.json", "{}");
    w.addText("atlas-less", "x");
    ASSERT_TRUE(w.write(dir.file("ok")));
    auto b = ContentBundle::open(dir.file("ok"));
    ASSERT_TRUE(b);
    // A missing entry fails on its own and leaves the bundle open for the calls that follow.
    EXPECT_FALSE(b->loadText("missing.json"));
    EXPECT_TRUE(log.contains("no text asset \"missing.json\""));
    EXPECT_TRUE(b->loadAtlas("Nope").empty());
}

TEST(ContentBundleTest, MalformedAtlasIndexesAreRefused) {
    testing_support::TempDir dir("bundle");
    ContentBundleWriter pageOnly;
    pageOnly.addAtlas("A", {{"one", Solid(8, 1)}}, 64, 0);
    ASSERT_TRUE(pageOnly.write(dir.file("good")));
    // In turn: text that does not parse, no sprite list, a sprite 99 wide on a page made with size
    // 64, page 3 where only page 0 is listed, and a page image that is not in the bundle.
    const char* badIndexes[] = {
        "not json",
        "{\"pages\": [\"page0.png\"]}",
        "{\"pages\": [\"page0.png\"], \"sprites\": [{\"page\": 0, \"x\": 0, \"y\": 0, \"w\": 99, "
        "\"h\": 8}]}",
        "{\"pages\": [\"page0.png\"], \"sprites\": [{\"page\": 3, \"x\": 0, \"y\": 0, \"w\": 8, "
        "\"h\": 8}]}",
        "{\"pages\": [\"missing.png\"], \"sprites\": []}",
    };
    // The control case: the same sprite with the index the writer made does load, so the refusals
    // below come from the replaced index.
    auto good = ContentBundle::open(dir.file("good"));
    ASSERT_TRUE(good);
    ASSERT_EQ(good->loadAtlas("A").size(), 1u);
    for (const char* index : badIndexes) {
        ContentBundleWriter w;
        w.addAtlas("A", {{"one", Solid(8, 1)}}, 64, 0);  // page0.png and a good index ...
        w.addRaw("atlas/A/index.json", index);           // ... replaced by the bad one
        ASSERT_TRUE(w.write(dir.file("bad")));
        auto b = ContentBundle::open(dir.file("bad"));
        // Opening succeeds even with a bad index; the refusal comes only when the atlas is loaded.
        ASSERT_TRUE(b);
        // A new capture for each index, so a message from an earlier round cannot satisfy the
        // check.
        eng::LogCapture log;
        EXPECT_TRUE(b->loadAtlas("A").empty()) << index;
        EXPECT_TRUE(log.contains("Content bundle")) << index;
    }
}

}  // namespace
