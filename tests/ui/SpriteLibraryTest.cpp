// Sprites by name from the generated data folder and from run time, and their textures.
#include <gtest/gtest.h>

#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "engine/platform/sdl/SdlSurfaceBackend.h"
#include "engine/render/PngCodec.h"
#include "engine/ui/SpriteLibrary.h"
#include "support/TempDir.h"

namespace uitest {
namespace {

using eng::SpriteBorder;
using eng::SpriteLibrary;

// Checks how the sprite library turns names into sprites, reports missing ones, lets sprites added
// at run time stand in front of those from files, and makes, shares, resizes and frees textures.
// The tests all go through the one shared instance, so eng::Instances::resetAll() runs before and
// after each, and the order in which they run does not matter. The texture tests draw nothing:
// they ask for textures on a 16 x 16 surface backend and compare ids, sizes and counts.
class Sprites : public ::testing::Test {
protected:
    void SetUp() override { eng::Instances::resetAll(); }
    void TearDown() override { eng::Instances::resetAll(); }
    SpriteLibrary& library() { return SpriteLibrary::instance(); }
};

TEST_F(Sprites, GeneratedSpritesByNamePathAndAlias) {
    struct Case {
        const char* asked;
        const char* name;  // the sprite that answers
        // Rows that give {} expect the default border to come back.
        SpriteBorder border;
    } cases[] = {
        {"button_bg", "button_bg", {32, 32, 32, 32}},
        {"Sprites/button_bg", "button_bg", {32, 32, 32, 32}},
        {"panel_bg.png", "panel_bg", {48, 48, 48, 48}},
        {"ribbon", "ribbon", {120, 0, 120, 0}},
        {"Sprites/icon/guo", "skip", {}},
        {"Sprites/icon/next", "next", {}},
        {"Sprites/BG/bg", "background", {}},
    };
    // An ASSERT ends the whole test at the first row that fails, so no null sprite or page is
    // followed; the trace names the row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        auto s = library().find(c.asked);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->name, c.name);
        EXPECT_EQ(s->border, c.border);
        ASSERT_TRUE(s->page);
        EXPECT_GT(s->width(), 0);
        // The sprite is as wide as its page, so it is a whole picture and not a part cut from an
        // atlas.
        EXPECT_EQ(s->width(), s->page->width());
    }
    EXPECT_TRUE(library().find("button_bg")->tintable);
    EXPECT_EQ(library().find("Sprites/icon/guo"), library().find("skip"));  // read once
}

TEST_F(Sprites, MissingSpritesAreReportedOnce) {
    eng::LogCapture log;
    EXPECT_FALSE(library().has("no_such_sprite"));
    // has() only asks. It must answer without logging, or the count further down would not belong
    // to find() alone.
    EXPECT_EQ(log.count("no_such_sprite"), 0);
    EXPECT_EQ(library().find("Sprites/no_such_sprite"), nullptr);
    EXPECT_EQ(library().find("no_such_sprite"), nullptr);
    // The name with its folder and the bare name count as the same missing sprite, so two failed
    // lookups leave one message.
    EXPECT_EQ(log.count("Sprite not found"), 1);
    EXPECT_EQ(library().find(""), nullptr);
}

TEST_F(Sprites, RunTimeSpritesWinAndGoAgain) {
    auto file = library().find("lock");
    ASSERT_TRUE(file);
    uint64_t generation = library().generation();
    // Added under the folder path but found and removed by the bare name, so both must come down
    // to the same key. The width of 4 and the border of 1 tell it from the file's sprite.
    library().addSprite("Sprites/lock", eng::Image(4, 4, {1, 2, 3, 255}), {1, 1, 1, 1});
    EXPECT_GT(library().generation(), generation);
    auto added = library().find("lock");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->width(), 4);
    EXPECT_EQ(added->border, (SpriteBorder{1, 1, 1, 1}));
    EXPECT_TRUE(library().removeSprite("lock"));
    // The same pointer as before the addition: the file's sprite was hidden for a time and is not
    // loaded anew.
    EXPECT_EQ(library().find("lock"), file);
    // A name first missed is found once added.
    EXPECT_EQ(library().find("Thumbnail/Easy-1-1"), nullptr);
    library().addSprite("Thumbnail/Easy-1-1", eng::Image(8, 8));
    EXPECT_TRUE(library().find("Thumbnail/Easy-1-1"));
}

TEST_F(Sprites, AtlasSpritesShareTheirPage) {
    auto page = std::make_shared<eng::Image>(100, 50);
    library().addSprite("a", page, {0, 0, 50, 50});
    library().addSprite("b", page, {50, 0, 60, 50});  // reaches past the page: cut to it
    auto a = library().find("a"), b = library().find("b");
    // 50 + 60 = 110 passes the 100-pixel page, so the width becomes 100 - 50 = 50.
    EXPECT_EQ(b->rect, (eng::RectI{50, 0, 50, 50}));
    // a ends and b starts at pixel 50 of 100, so they meet at u = 0.5.
    EXPECT_NEAR(a->uvBottomRight().x, 0.5f, 1e-6f);
    EXPECT_NEAR(b->uvTopLeft().x, 0.5f, 1e-6f);
    // pixels() gives the sprite's own part, 50 wide, not the page's 100.
    EXPECT_EQ(b->pixels().width(), 50);
    auto backend = eng::SdlSurfaceBackend::create(16, 16);
    ASSERT_TRUE(backend);
    auto ta = library().texture(*backend, "a");
    EXPECT_NE(ta, 0u);
    // Textures are kept by page and not by sprite name, so b gets the one made for a and the count
    // stays at one.
    EXPECT_EQ(library().texture(*backend, "b"), ta);
    EXPECT_EQ(library().textureCount(*backend), 1);
}

TEST_F(Sprites, TexturesAreKeptPerBackendAndFreedWithTheirPicture) {
    auto one = eng::SdlSurfaceBackend::create(16, 16);
    auto two = eng::SdlSurfaceBackend::create(16, 16);
    ASSERT_TRUE(one && two);
    auto picture = std::make_shared<const eng::Image>(8, 8, eng::Color32{255, 0, 0, 255});
    auto t1 = library().texture(*one, picture);
    auto t2 = library().texture(*two, picture);
    // The two ids are not compared with each other: each means something only to its own backend,
    // and equal numbers would be no error.
    EXPECT_NE(t1, 0u);
    EXPECT_NE(t2, 0u);
    EXPECT_EQ(library().texture(*one, picture), t1);
    picture.reset();
    // Works on one backend at a time. With the picture gone its texture on `one` is freed, while
    // the one on `two` stays until forgetBackend() drops it.
    library().releaseUnused(*one);
    EXPECT_EQ(library().textureCount(*one), 0);
    EXPECT_EQ(library().textureCount(*two), 1);
    library().forgetBackend(*two);
    EXPECT_EQ(library().textureCount(*two), 0);
    // A backend made where a freed one was gets a cache of its own.
    one.reset();
    auto three = eng::SdlSurfaceBackend::create(16, 16);
    EXPECT_EQ(library().textureCount(*three), 0);
}

// A large picture always shown smaller is kept at the size it shows; a small one, or one shown
// at its size, keeps its own. The file's pixels are given back once its texture is made.
TEST_F(Sprites, LargePicturesShownSmallerAreKeptAtTheSizeTheyShow) {
    auto backend = eng::SdlSurfaceBackend::create(16, 16);
    ASSERT_TRUE(backend);
    auto background = library().find("Sprites/BG/bg");
    ASSERT_TRUE(background);
    const eng::Image& page = *background->page;
    // Finding the sprite leaves its page deferred; the texture made next is the first thing here
    // that needs the pixels.
    EXPECT_TRUE(page.deferred());
    const auto full = library().texture(*backend, background->page);
    EXPECT_EQ(backend->textureSize(full), std::make_pair(page.width(), page.height()));
    EXPECT_FALSE(page.decoded()) << "the texture holds the pixels";
    // The page holds no decoded pixels at this point, yet a second texture of another size can
    // still be made from it.
    const auto shown = library().texture(*backend, background->page, 0.6f);
    EXPECT_NE(shown, full);
    // No fewer pixels than shown, at most a sixteenth of the picture more.
    auto scaleOf = [&](eng::TextureId t) {
        return static_cast<float>(backend->textureSize(t).first) / static_cast<float>(page.width());
    };
    EXPECT_GE(scaleOf(shown), 0.6f);
    // 0.6 + 1/16 is 0.6625; the further 0.01 leaves room for rounding to whole pixels.
    EXPECT_LE(scaleOf(shown), 0.6f + 1.0f / 16 + 0.01f);
    EXPECT_EQ(library().texture(*backend, background->page, 0.6f), shown);
    // Shrinking further (an animation) keeps it; growing past it makes a larger one instead.
    EXPECT_EQ(library().texture(*backend, background->page, 0.5f), shown);
    // The texture at hand has a scale of 0.6725 at most, so showing it at 0.8 would mean
    // stretching it.
    const auto larger = library().texture(*backend, background->page, 0.8f);
    EXPECT_NE(larger, shown);
    EXPECT_GE(scaleOf(larger), 0.8f);
    // Three sizes were made and two remain: the 0.8 texture took the place of the 0.6 one.
    EXPECT_EQ(library().textureCount(*backend), 2) << "the full-size one and the shown one";
    auto icon = std::make_shared<const eng::Image>(64, 64, eng::Color32{1, 2, 3, 255});
    // Half scale would be 32 x 32, but a picture this small keeps its 64 x 64.
    EXPECT_EQ(backend->textureSize(library().texture(*backend, icon, 0.5f)),
              std::make_pair(64, 64));
}

// Textures not drawn for a while are freed and made again when next drawn.
TEST_F(Sprites, TexturesIdleForAWhileAreFreed) {
    eng::HeadlessLoop loop;
    auto backend = eng::SdlSurfaceBackend::create(16, 16);
    ASSERT_TRUE(backend);
    auto shown = std::make_shared<const eng::Image>(8, 8, eng::Color32{255, 0, 0, 255});
    auto hidden = std::make_shared<const eng::Image>(8, 8, eng::Color32{0, 255, 0, 255});
    library().texture(*backend, shown);
    const auto old = library().texture(*backend, hidden);
    // Runs a tenth of a second past kIdleSeconds. Asking for `shown` in each frame counts as use
    // and keeps it; `hidden` is not asked for, and as its picture is still held here, only the
    // idle time can free it.
    for (int frame = 0; frame * loop.stepSeconds() <= SpriteLibrary::kIdleSeconds + 0.1; ++frame) {
        loop.frame();
        library().texture(*backend, shown);
        library().releaseUnused(*backend);
    }
    EXPECT_EQ(library().textureCount(*backend), 1);
    // Only a usable id is required, not one that differs from `old`.
    EXPECT_NE(library().texture(*backend, hidden), 0u);
    EXPECT_EQ(library().textureCount(*backend), 2);
    (void)old;
}

TEST_F(Sprites, DamagedFilesAreLoggedAndSkipped) {
    testing_support::TempDir dir("tangram-sprites");
    ASSERT_TRUE(eng::writeFileAtomic(dir.file("index.json"), "{ not json"));
    ASSERT_TRUE(eng::writeFileAtomic(dir.file("broken.png"), "not a png"));
    ASSERT_TRUE(eng::PngCodec::save(eng::Image(3, 2, {0, 0, 255, 255}), dir.file("loose.png")));
    library().setFolder(dir.path());
    // The capture starts after setFolder(), so its message about the index can be seen only if the
    // index is read at the first lookup and not when the folder is set.
    eng::LogCapture log;
    EXPECT_EQ(library().find("broken"), nullptr);
    EXPECT_TRUE(log.contains("index.json"));
    EXPECT_TRUE(log.contains("broken.png"));
    // With the index unreadable, the file is still found by its own name; one bad file must not
    // hide the rest of the folder.
    auto loose = library().find("loose");
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->width(), 3);
}

}  // namespace
}  // namespace uitest
