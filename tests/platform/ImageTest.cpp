#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"

namespace eng {
namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kClear{0, 0, 0, 0};

TEST(Image, PixelsOutsideReadClearAndIgnoreWrites) {
    Image img(3, 2, {1, 2, 3, 4});
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {{0, 0, true},  {2, 1, true},  {-1, 0, false},
                 {3, 0, false}, {0, 2, false}, {0, -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        img.setPixel(c.x, c.y, kRed);
        EXPECT_EQ(img.getPixel(c.x, c.y), c.inside ? kRed : kClear);
    }
    EXPECT_EQ(img.getPixel(1, 0), (Color32{1, 2, 3, 4}));  // neighbours untouched
    EXPECT_EQ(img.byteSize(), 3u * 2 * 4);
}

TEST(Image, NonPositiveSizeIsEmpty) {
    EXPECT_TRUE(Image(0, 5).empty());
    EXPECT_TRUE(Image(-3, 5).empty());
    EXPECT_EQ(Image(-3, 5).byteSize(), 0u);
}

// Blits a 2x2 picture (marked by position) into a clear 4x3 image and lists the marked pixels.
TEST(Image, BlitClipsAtEveryEdge) {
    Image src(2, 2);
    src.setPixel(0, 0, {10, 0, 0, 255});
    src.setPixel(1, 0, {11, 0, 0, 255});
    src.setPixel(0, 1, {12, 0, 0, 255});
    src.setPixel(1, 1, {13, 0, 0, 255});
    struct Case {
        const char* name;
        int x, y;
        std::vector<std::tuple<int, int, int>> expected;  // x, y, red value
    } cases[] = {
        {"inside", 1, 1, {{1, 1, 10}, {2, 1, 11}, {1, 2, 12}, {2, 2, 13}}},
        {"left and top cut", -1, -1, {{0, 0, 13}}},
        {"right cut", 3, 0, {{3, 0, 10}, {3, 1, 12}}},
        {"bottom cut", 0, 2, {{0, 2, 10}, {1, 2, 11}}},
        {"fully outside", 4, 0, {}},
        {"far negative", -5, -5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Image dst(4, 3);
        dst.blit(src, c.x, c.y);
        std::vector<std::tuple<int, int, int>> marked;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                if (dst.getPixel(x, y).a) marked.emplace_back(x, y, dst.getPixel(x, y).r);
        EXPECT_EQ(marked, c.expected);
    }
}

TEST(Image, BlitReplacesInsteadOfBlending) {
    Image dst(1, 1, kRed);
    dst.blit(Image(1, 1, {0, 0, 255, 0}), 0, 0);
    EXPECT_EQ(dst.getPixel(0, 0), (Color32{0, 0, 255, 0}));
}

TEST(Image, CropAndSourceRectangle) {
    Image src(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) src.setPixel(x, y, {uint8_t(x), uint8_t(y), 0, 255});
    Image part = src.crop({1, 2, 2, 5});  // runs past the bottom: clipped to 2x2
    ASSERT_EQ(part.width(), 2);
    ASSERT_EQ(part.height(), 2);
    EXPECT_EQ(part.getPixel(0, 0), (Color32{1, 2, 0, 255}));
    EXPECT_EQ(part.getPixel(1, 1), (Color32{2, 3, 0, 255}));
    EXPECT_TRUE(src.crop({5, 5, 2, 2}).empty());

    Image dst(2, 2);
    dst.blit(src, RectI{-1, 3, 3, 3}, 0, 0);  // only source pixels (0..1, 3) exist
    EXPECT_EQ(dst.getPixel(1, 0), (Color32{0, 3, 0, 255}));
    EXPECT_EQ(dst.getPixel(0, 0), kClear);
    EXPECT_EQ(dst.getPixel(1, 1), kClear);
}

}  // namespace

// A picture made from compressed bytes: its size at once, its pixels when first read, given
// back and read again as they were; written to, it keeps its own.
TEST(Image, DeferredPicturesDecodeWhenReadAndGiveTheirPixelsBack) {
    eng::Image original(40, 30, {10, 20, 30, 255});
    original.setPixel(3, 4, {200, 100, 50, 128});
    const std::vector<uint8_t> png = eng::PngCodec::encode(original);
    auto deferred = eng::PngCodec::deferred(std::string(png.begin(), png.end()), "test picture");
    ASSERT_TRUE(deferred);
    EXPECT_TRUE(deferred->deferred());
    EXPECT_FALSE(deferred->decoded());
    EXPECT_EQ(deferred->width(), 40);
    EXPECT_EQ(deferred->height(), 30);
    EXPECT_EQ(deferred->getPixel(3, 4), (Color32{200, 100, 50, 128}));
    EXPECT_TRUE(deferred->decoded());
    deferred->releasePixels();
    EXPECT_FALSE(deferred->decoded());
    EXPECT_TRUE(*deferred == original);
    eng::Image copy = *deferred;
    copy.setPixel(0, 0, {1, 2, 3, 4});
    copy.releasePixels();  // its own now: nothing to decode again from
    EXPECT_EQ(copy.getPixel(0, 0), (Color32{1, 2, 3, 4}));
    EXPECT_EQ(deferred->getPixel(0, 0), (Color32{10, 20, 30, 255}));
    eng::LogCapture log;
    EXPECT_FALSE(eng::PngCodec::deferred("not a png", "junk"));
    EXPECT_TRUE(log.contains("junk"));
}

// Shrinking averages the area each new pixel covers, the same from pixels in memory as
// straight from the compressed bytes.
TEST(Image, ShrinkingAveragesWhatEachPixelCovers) {
    eng::Image stripes(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            stripes.setPixel(x, y, x % 2 ? Color32{0, 0, 0, 255} : Color32{240, 120, 60, 255});
    const eng::Image half = stripes.resized(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(half.getPixel(x, y), (Color32{120, 60, 30, 255}));
    // Two thirds across: the middle pixel covers a third of each neighbour's column too.
    eng::Image ramp(3, 1);
    for (int x = 0; x < 3; ++x) ramp.setPixel(x, 0, {static_cast<uint8_t>(x * 90), 0, 0, 255});
    const eng::Image two = ramp.resized(2, 1);
    EXPECT_EQ(two.getPixel(0, 0).r, 30);   // (0 + 90 / 2) * 2 / 3
    EXPECT_EQ(two.getPixel(1, 0).r, 150);  // (90 / 2 + 180) * 2 / 3
    eng::Image photo(97, 61);
    for (int y = 0; y < 61; ++y)
        for (int x = 0; x < 97; ++x)
            photo.setPixel(x, y,
                           {static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 4),
                            static_cast<uint8_t>((x * y) % 251), static_cast<uint8_t>(255 - x)});
    const std::vector<uint8_t> png = eng::PngCodec::encode(photo);
    auto deferred = eng::PngCodec::deferred(std::string(png.begin(), png.end()), "photo");
    ASSERT_TRUE(deferred);
    EXPECT_TRUE(deferred->resized(40, 25) == photo.resized(40, 25));
    EXPECT_FALSE(deferred->decoded()) << "shrunk a row at a time, never decoded whole";
}

}  // namespace eng
