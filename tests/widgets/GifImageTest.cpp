#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/io/Folders.h"
#include "engine/io/HttpService.h"
#include "engine/io/Resources.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "support/TempDir.h"
#include "widgets/GifImage.h"
#include "widgets/GifPlayManager.h"
#include "widgets/GifWriter.h"

using VornikLib::GifImage;
using VornikLib::GifPlayManager;
using State = VornikLib::GifImage::State;

namespace {

const std::vector<eng::Color32> kPalette = {{0, 0, 0, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}};

class GifImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Instances::resetAll();
        eng::Folders::setStreamingAssetsPath(assets.path());
        // Two frames of 0.5 s, played twice.
        write("anim.gif", testing_support::WriteGif(2, 2, kPalette,
                                                    {testing_support::SolidFrame(2, 2, 1, 50),
                                                     testing_support::SolidFrame(2, 2, 2, 50)},
                                                    2));
        control = &loop.engine().createObject("RawImage").addComponent<eng::ui::Image>();
    }
    void TearDown() override {
        eng::Folders::reset();
        eng::Instances::resetAll();
    }
    void write(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(eng::writeFileAtomic(assets.file(name), bytes));
    }
    GifImage& player() {
        auto& gif = loop.engine().createObject("Gif").addComponent<GifImage>();
        gif.m_rawImage = control->handle<eng::ui::Image>();
        return gif;
    }
    eng::Color32 shown(const GifImage& g) const {
        return g.shownTexture() ? g.shownTexture()->getPixel(0, 0) : eng::Color32{0, 0, 0, 0};
    }

    testing_support::TempDir assets{"tangram-assets"};
    eng::HeadlessLoop loop;
    eng::ui::Image* control = nullptr;
    eng::LogCapture log;
};

TEST_F(GifImageTest, ALoopCountOfTwoPlaysTheFramesTwiceAndStopsOnTheLast) {
    GifImage& gif = player();
    gif.SetGifFromUrl("anim.gif");
    ASSERT_EQ(gif.nowState, State::Ready);
    EXPECT_EQ(gif.loopCount, 2);
    gif.Play();
    std::vector<int> sequence;
    for (int frame = 0; frame < 60 * 4 && gif.nowState == State::Playing; ++frame) {
        if (sequence.empty() || sequence.back() != gif.shownFrame())
            sequence.push_back(gif.shownFrame());
        loop.frame();
    }
    EXPECT_EQ(sequence, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(gif.nowState, State::Ready);
    EXPECT_EQ(shown(gif), (eng::Color32{0, 255, 0, 255}));
    // The control shows the last frame's sprite, which holds that frame's picture.
    EXPECT_EQ(control->sprite, gif.FrameName(1));
    auto sprite = eng::SpriteLibrary::instance().find(control->sprite);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->pixels().getPixel(0, 0), (eng::Color32{0, 255, 0, 255}));
    gif.Clear();
    EXPECT_EQ(control->sprite, "");
    EXPECT_FALSE(eng::SpriteLibrary::instance().has(gif.FrameName(1)));
    EXPECT_NEAR(loop.engine().time().time, 2.0, 0.05);
}

// A loop asleep at rest is asked to wake for the next picture.
TEST_F(GifImageTest, APlayingAnimationAsksForAFrameAtItsNextPicture) {
    GifImage& gif = player();
    gif.SetGifFromUrl("anim.gif");
    gif.Play();
    loop.frames(3);
    const double shownAt = loop.engine().time().time - 3 * loop.stepSeconds();
    const double gameLeft = shownAt + 0.5 - loop.engine().time().time;
    EXPECT_NEAR(loop.engine().frameDemand().dueAt, loop.clock().now() + gameLeft, 0.02);
    gif.Stop();
    loop.frame();
    EXPECT_FALSE(std::isfinite(loop.engine().frameDemand().dueAt));
}

TEST_F(GifImageTest, StateRulesAndTheirWarnings) {
    GifImage& gif = player();
    gif.Play();
    EXPECT_TRUE(log.contains("State is not READY."));
    gif.SetGifFromUrl("");
    EXPECT_TRUE(log.contains("--URL is nothing."));
    // A fetch in flight: nothing listens on this port, so it ends in an error a little later.
    gif.SetGifFromUrl("http://127.0.0.1:1/anim.gif");
    EXPECT_EQ(gif.nowState, State::Loading);
    log.clear();
    gif.Play();
    gif.SetGifFromUrl("anim.gif");
    EXPECT_TRUE(log.contains("State is not READY."));
    EXPECT_TRUE(log.contains("--Already loading."));
    for (int i = 0; i < 500 && gif.nowState == State::Loading; ++i) {
        eng::HttpService::waitReady(std::chrono::milliseconds(10));
        loop.frame();
    }
    EXPECT_EQ(gif.nowState, State::None);
    EXPECT_TRUE(log.contains("--File load error.\n"));

    gif.SetGifFromUrl("anim.gif");
    log.clear();
    for (auto op : {&GifImage::Stop, &GifImage::Pause, &GifImage::Resume}) (gif.*op)();
    EXPECT_EQ(log.count("State is not"), 3);
    gif.Play();
    gif.Pause();
    loop.seconds(3);
    EXPECT_EQ(gif.shownFrame(), 0);
    gif.Resume();
    EXPECT_EQ(gif.nowState, State::Playing);
    gif.Stop();
    EXPECT_EQ(gif.nowState, State::Ready);
    gif.Clear();
    EXPECT_EQ(gif.nowState, State::None);
    EXPECT_EQ(gif.shownTexture(), nullptr);

    GifImage& detached = loop.engine().createObject("NoControl").addComponent<GifImage>();
    detached.SetGifFromUrl("anim.gif");
    detached.Play();
    EXPECT_TRUE(log.contains("Raw Image or GIF Texture is nothing."));
}

TEST_F(GifImageTest, NamesAreLookedUpInsideTheStreamingAssetsFolderOnly) {
    std::filesystem::create_directories(assets.file("gifs"));
    write("gifs/inner.gif",
          testing_support::WriteGif(1, 1, kPalette, {testing_support::SolidFrame(1, 1, 1)}, 1));
    write("broken.gif", "GIF89a but nothing more");
    struct Case {
        const char* name;
        State state;
    };
    const Case cases[] = {
        {"gifs/inner.gif", State::Ready},  {"missing.gif", State::None},
        {"broken.gif", State::None},       {"../anim.gif", State::None},
        {"gifs/../../x.gif", State::None}, {"/etc/passwd", State::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GifImage& gif = player();
        gif.SetGifFromUrl(c.name);
        EXPECT_EQ(gif.nowState, c.state);
    }
    EXPECT_TRUE(log.contains("--Gif texture get error."));
    EXPECT_GE(log.count("Refused GIF name"), 3);
}

TEST_F(GifImageTest, TheManagerStepsThroughItsPlayersAndStopsAtTheEnds) {
    auto& manager = loop.engine().createObject("GifPlayManager").addComponent<GifPlayManager>();
    manager.rawImage = control->handle<eng::ui::Image>();
    manager.gifNameArr = {"anim.gif", "anim.gif", "anim.gif"};
    loop.frame();
    ASSERT_EQ(manager.gifList.size(), 3u);
    manager.Play();
    ASSERT_GE(manager.currGifIndex, 0);
    manager.currGifIndex = 2;
    manager.gifList[2]->Play();
    manager.NextGif();
    EXPECT_EQ(manager.currGifIndex, 2);
    manager.PreGif();
    EXPECT_EQ(manager.currGifIndex, 1);
    EXPECT_EQ(manager.gifList[2]->nowState, State::Ready);
    EXPECT_EQ(manager.gifList[1]->nowState, State::Playing);
    manager.PreGif();
    manager.PreGif();
    EXPECT_EQ(manager.currGifIndex, 0);
    manager.Stop();
    EXPECT_EQ(manager.gifList[0]->nowState, State::Ready);
    EXPECT_EQ(GifPlayManager::Instance(), &manager);
}

}  // namespace
