/*
 * Checks the loader that brings level bundles, black thumbnails and area tolerances from the
 * streaming folder into the running game. WriteContent has to run before a Sim is created, because
 * the start mode begins loading at launch. Loading then goes on across worker threads and frames,
 * so tests call finish() before they read the table. Pixel colours identify the sprites: red gives
 * the index and green the mode.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "content/ImgLoador.h"
#include "content/ThumbnailCreator.h"
#include "engine/core/Log.h"
#include "engine/io/ContentBundle.h"
#include "engine/io/Folders.h"
#include "engine/io/PrefStore.h"
#include "engine/io/Resources.h"
#include "engine/render/PngCodec.h"
#include "screens/UIManager.h"
#include "storage/PlayerFabsDefine.h"
#include "support/Sim.h"
#include "support/TempDir.h"

using testing_support::Sim;
using testing_support::TempDir;

namespace {

// A streaming-assets folder with small bundles: each thumbnail's red channel is its index
// within the mode (modulo 256), and the mode number is in the green channel.
void WriteContent(const std::string& dir, std::initializer_list<ModeType> modes) {
    for (ModeType mode : modes) {
        std::string name = ModeTypeName(mode);
        std::string low = name;
        // The bundle files are named in lower case, while the entries inside them and the area
        // file keep the mode's own spelling.
        for (auto& c : low) c = static_cast<char>(std::tolower(c));
        eng::ContentBundleWriter levels;
        for (int p = 1; p <= 5; ++p)
            levels.addText(name + "-Level-" + std::to_string(p) + ".json", "{\"Items\":[]}");
        ASSERT_TRUE(levels.write(dir + "/ABs/" + low));
        eng::ContentBundleWriter thumbs;
        // Two atlases of 250 sprites make the 500 entries that fill a five by hundred table. The
        // second continues the numbering, so its first sprite is t250.
        for (int atlas = 0; atlas < 2; ++atlas) {
            std::vector<std::pair<std::string, eng::Image>> sprites;
            for (int i = 0; i < 250; ++i) {
                int index = atlas * 250 + i;
                sprites.emplace_back(
                    "t" + std::to_string(index),
                    eng::Image(8, 8, {uint8_t(index % 256), uint8_t(mode), 0, 255}));
            }
            thumbs.addAtlas(name + std::to_string(atlas), sprites, 256, 0);
        }
        ASSERT_TRUE(thumbs.write(dir + "/ABs/" + low + "blackthumbnail"));
        std::string area =
            "{\"Item\":{\"shadowArea\":[{\"arr\":[150]}],\"tArea\":[{\"arr\":[20]}]}}";
        ASSERT_TRUE(eng::writeFileAtomic(dir + "/" + name + "-Area.json", area));
    }
}

// Reads the middle of the sprite's rectangle on its atlas page, away from neighbours at the edges.
// The reference must not be null.
eng::Color32 CentreOf(const ImgLoador::SpriteRef& s) {
    return s->page->getPixel(s->rect.x + s->rect.w / 2, s->rect.y + s->rect.h / 2);
}

class ImgLoadorTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Folders::setStreamingAssetsPath(content.path()); }
    void TearDown() override { eng::Folders::setStreamingAssetsPath(""); }
    ImgLoador& loader() { return *ImgLoador::Instance(); }
    // Bundles load on worker threads: give them real time between frames.
    bool finish(Sim& sim) {
        return sim.runUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return loader().LoadingRoutines() == 0;
            },
            5000);
    }
    TempDir content{"streaming"};
};

// Only the start mode is loaded at launch: Hard's files are present, but its bundle must stay
// unloaded until asked for.
TEST_F(ImgLoadorTest, FirstLaunchLoadsEasyFillsTheTableAndShowsTheStartScreen) {
    WriteContent(content.path(), {ModeType::Easy, ModeType::Hard});
    Sim sim;
    ASSERT_NE(ImgLoador::Instance(), nullptr);
    EXPECT_EQ(sim.ui().GetTopPanel()->GetUIPanelType(), UIPanelType::GameStart);
    ASSERT_TRUE(finish(sim));
    EXPECT_TRUE(loader().HasLevelBundle(ModeType::Easy));
    EXPECT_FALSE(loader().HasLevelBundle(ModeType::Hard));
    // Stops here if the sprite is missing, since CentreOf would dereference a null reference.
    ASSERT_TRUE(loader().GetThumbnailFormAtlas(0, 0));
    EXPECT_EQ(CentreOf(loader().GetThumbnailFormAtlas(0, 0)), (eng::Color32{0, 0, 0, 255}));
    // Row 4, column 99 is sprite 4 * 100 + 99 = 499, whose red value is 499 - 256 = 243. Row 5 is
    // past the end and gives null.
    EXPECT_EQ(CentreOf(loader().GetThumbnailFormAtlas(4, 99)).r, 499 % 256);
    EXPECT_EQ(loader().GetThumbnailFormAtlas(5, 0), nullptr);
    // The file's 150 is read as 0.015, that is, in units of one ten-thousandth.
    EXPECT_NEAR(*AreaError::Entry(loader().areaError.shadowArea, 1, 1), 0.015f, 1e-6);
    EXPECT_EQ(loader().LoadJsonFromABs(ModeType::Easy, "Easy-Level-2.json"), "{\"Items\":[]}");

    loader().LoadModeThumbnail(ModeType::Hard);
    ASSERT_TRUE(finish(sim));
    // Slot 0 has red 0 in both modes, so only green can show that Hard's sprites replaced Easy's.
    EXPECT_EQ(CentreOf(loader().GetThumbnailFormAtlas(0, 0)).g, int(ModeType::Hard));
}

TEST_F(ImgLoadorTest, TheTableFillsAtMostTwentyAFrame) {
    WriteContent(content.path(), {ModeType::Easy});
    Sim sim;
    ASSERT_TRUE(finish(sim));
    // Emptied by hand so that the refill can be counted from zero.
    for (auto& pack : loader().blackSprites) pack.fill(nullptr);
    loader().LoadModeThumbnail(ModeType::Easy);  // bundles loaded: straight to the fill
    auto filled = [&] {
        int n = 0;
        for (auto& pack : loader().blackSprites)
            for (auto& sprite : pack) n += sprite != nullptr;
        return n;
    };
    // Stops at the first frame that has filled anything, so the count is exactly one frame's
    // share: 20, then 40 after one more frame, and 500 at the end.
    ASSERT_TRUE(sim.runUntil(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return filled() > 0;
        },
        5000));
    EXPECT_EQ(filled(), 20);
    sim.frame();
    EXPECT_EQ(filled(), 40);
    ASSERT_TRUE(finish(sim));
    EXPECT_EQ(filled(), 500);
}

TEST_F(ImgLoadorTest, ReloadingALoadedModeLoadsNoBundle) {
    WriteContent(content.path(), {ModeType::Easy});
    Sim sim;
    ASSERT_TRUE(finish(sim));
    // Capturing starts after the first load, so any bundle message found belongs to the reload.
    eng::LogCapture log;
    loader().LoadModeThumbnail(ModeType::Easy);
    ASSERT_TRUE(finish(sim));
    EXPECT_FALSE(log.contains("Load two AB Cast"));
    EXPECT_TRUE(log.contains("Set 500 Black Thumbnail"));
}

TEST_F(ImgLoadorTest, RotateUnlockedButUnsolvedIsLoadedFirst) {
    WriteContent(content.path(), {ModeType::Easy, ModeType::Rotate, ModeType::Master});
    Sim sim;
    ASSERT_TRUE(finish(sim));
    PlayerFabsDefine::SetLastClassicMode("Master");
    EXPECT_EQ(ImgLoador::StartModeChoice(), ModeType::Master);
    // The last argument marks the level as unsolved with 0 and solved with 1. An unsolved Rotate
    // level outranks the saved Master mode, and solving it gives Master its place back.
    PlayerFabsDefine::SetLvKey("Rotate", 1, 1, 0);
    EXPECT_EQ(ImgLoador::StartModeChoice(), ModeType::Rotate);
    // The choice takes effect at launch, so a restart is needed before the loaded bundles can
    // confirm it.
    sim.restart();
    ASSERT_TRUE(finish(sim));
    EXPECT_TRUE(loader().HasLevelBundle(ModeType::Rotate));
    EXPECT_FALSE(loader().HasLevelBundle(ModeType::Master));
    PlayerFabsDefine::SetLvKey("Rotate", 1, 1, 1);
    EXPECT_EQ(ImgLoador::StartModeChoice(), ModeType::Master);
}

TEST_F(ImgLoadorTest, MissingBundlesAreLoggedAndTheGameStaysUp) {
    // No content is written, so the folder is empty. The capture must exist before the Sim, which
    // starts loading at once.
    eng::LogCapture log;
    Sim sim;
    ASSERT_TRUE(finish(sim));
    EXPECT_TRUE(log.contains("easyblackthumbnail"));
    EXPECT_EQ(loader().GetThumbnailFormAtlas(0, 0), nullptr);
    EXPECT_EQ(loader().LoadJsonFromABs(ModeType::Easy, "Easy-Level-1.json"), "");
    sim.frames(10);
    EXPECT_EQ(sim.ui().GetTopPanel()->GetUIPanelType(), UIPanelType::GameStart);
}

TEST_F(ImgLoadorTest, ColourThumbnailsComeFromThePersistentFolder) {
    WriteContent(content.path(), {ModeType::Easy});
    Sim sim;
    // Null until a picture has been made for this level; the same call succeeds after the
    // thumbnail is created below.
    EXPECT_EQ(loader().AddSprite(ModeType::Easy, 1, 3), nullptr);
    ShapeDate square;
    square.points = {ShapePoint(0, 0), ShapePoint(1, 0), ShapePoint(1, 1), ShapePoint(0, 1)};
    square.triangles = {Triangle{{0, 1, 2}}, Triangle{{0, 2, 3}}};
    loader().CreateColorThumbnaill({square}, {{0, 1, 0, 1}}, ModeType::Easy, 1, 3);
    auto sprite = loader().AddSprite(ModeType::Easy, 1, 3);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->width(), 128);
    EXPECT_EQ(CentreOf(sprite), (eng::Color32{0, 255, 0, 255}));
}

}  // namespace
