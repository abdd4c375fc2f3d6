#include <gtest/gtest.h>

#include "engine/render/Image.h"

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
}  // namespace eng
