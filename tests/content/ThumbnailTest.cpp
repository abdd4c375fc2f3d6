/*
 * Checks thumbnail drawing from shape to pixels to PNG file. Tools::AdaptionScal first fits the
 * shapes into the picture with a margin, GL2Texture then fills their triangles, and
 * ThumbnailCreator saves the coloured result under the persistent folder. The expected numbers
 * follow from a 128 pixel picture with 4 pixels left free in total, 2 on each side.
 */
#include <gtest/gtest.h>

#include "content/CreateThumbnail.h"
#include "content/GL2Texture.h"
#include "content/ThumbnailCreator.h"
#include "engine/core/Log.h"
#include "engine/io/Folders.h"
#include "engine/render/PngCodec.h"
#include "puzzle/Tools.h"
#include "support/TempDir.h"

namespace {

// The points are relative to s.center, which here is the rectangle's 0,0 corner and not its
// middle. The two triangles share the diagonal from point 0 to point 2.
ShapeDate Rect(float x, float y, float w, float h) {
    ShapeDate s;
    s.center = {x, y};
    s.points = {ShapePoint(0, 0), ShapePoint(w, 0), ShapePoint(w, h), ShapePoint(0, h)};
    s.triangles = {Triangle{{0, 1, 2}}, Triangle{{0, 2, 3}}};
    return s;
}

// Measures from the first to the last opaque pixel of one row or column, so gaps in between are
// counted too. A line without opaque pixels gives 0.
int OpaqueSpan(const eng::Image& img, bool horizontal, int at) {
    int first = -1, last = -1;
    int n = horizontal ? img.width() : img.height();
    for (int i = 0; i < n; ++i) {
        auto p = horizontal ? img.getPixel(i, at) : img.getPixel(at, i);
        if (p.a > 127) {
            if (first < 0) first = i;
            last = i;
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// 128 - 4 = 124 pixels, centred, cover 2 to 125; the pixels at 1 and 126 must stay transparent.
TEST(GL2TextureTest, FittedUnitSquareFillsTwoToOneTwentySix) {
    std::vector<ShapeDate> shapes{Rect(0, 0, 1, 1)};
    Tools::AdaptionScal(shapes, {128, 128}, 4);
    auto img = GL2Texture::instance().GenTexture(shapes, 128, 128, nullptr);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->getPixel(1, 64).a, 0);
    EXPECT_EQ(img->getPixel(2, 64).a, 255);
    EXPECT_EQ(img->getPixel(125, 64).a, 255);
    EXPECT_EQ(img->getPixel(126, 64).a, 0);
    EXPECT_EQ(img->getPixel(64, 2), (eng::Color32{0, 0, 0, 255}));
    EXPECT_EQ(img->getPixel(0, 0).a, 0);  // transparent background
}

// The width limits the scale: 124 wide makes 62 high, and (128 - 62) / 2 = 33 is the first filled
// row.
TEST(GL2TextureTest, WideFigureIsCentredAndSpans124) {
    std::vector<ShapeDate> shapes{Rect(0, 0, 2, 1)};
    Tools::AdaptionScal(shapes, {128, 128}, 4);
    auto img = GL2Texture::instance().GenTexture(shapes, 128, 128, nullptr);
    ASSERT_TRUE(img);
    EXPECT_EQ(OpaqueSpan(*img, true, 64), 124);
    EXPECT_EQ(OpaqueSpan(*img, false, 64), 62);
    EXPECT_EQ(img->getPixel(64, 33).a, 255);
    EXPECT_EQ(img->getPixel(64, 31).a, 0);
}

TEST(GL2TextureTest, MissingColoursAreBlackAndEmptyListsDrawNothing) {
    std::vector<ShapeDate> shapes{Rect(0, 0, 10, 10), Rect(10, 0, 10, 10)};
    std::vector<eng::Color> one{{1, 0, 0, 1}};
    // Two shapes but one colour: the second shape has to fall back to black instead of reading
    // past the list.
    auto img = GL2Texture::instance().GenTexture(shapes, 20, 10, &one);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->getPixel(5, 5), (eng::Color32{255, 0, 0, 255}));
    EXPECT_EQ(img->getPixel(15, 5), (eng::Color32{0, 0, 0, 255}));
    eng::LogCapture log;
    EXPECT_FALSE(GL2Texture::instance().GenTexture({}, 128, 128, nullptr));
    EXPECT_TRUE(log.contains("--mesh list cant be null"));
    // After a failed drawing there is no picture to export, so no file may be written.
    EXPECT_FALSE(GL2Texture::instance().Export2PNG("/tmp/never-written"));
}

TEST(GL2TextureTest, SharedEdgesInsideAShapeLeaveNoSeam) {
    std::vector<ShapeDate> shapes{Rect(3.3f, 2.7f, 50.4f, 40.1f)};
    auto img = GL2Texture::instance().GenTexture(shapes, 64, 64, nullptr);
    ASSERT_TRUE(img);
    for (int i = 5; i < 40; ++i) EXPECT_EQ(img->getPixel(i, 5 + i * 40 / 50).a, 255) << i;
    // Neighbouring pieces of one colour meet without a seam on a fractional edge.
    std::vector<ShapeDate> pieces{Rect(2, 2, 10.5f, 20), Rect(12.5f, 2, 10, 20)};
    auto two = GL2Texture::instance().GenTexture(pieces, 32, 32, nullptr);
    ASSERT_TRUE(two);
    // The pieces meet at 2 + 10.5 = 12.5, in the middle of pixel 12, which each covers only by
    // half.
    EXPECT_EQ(two->getPixel(12, 10).a, 255);
}

TEST(ThumbnailCreatorTest, FirstSolveWritesTheFileAndLaterSolvesKeepIt) {
    testing_support::TempDir dir("thumbs");
    eng::Folders::setPersistentDataPath(dir.path());
    std::vector<ShapeDate> shapes{Rect(0, 0, 1, 1)};
    Tools::AdaptionScal(shapes, {128, 128}, 4);
    ASSERT_TRUE(
        ThumbnailCreator::GenColorful(shapes, 128, 128, {{0, 0, 1, 1}}, ModeType::Easy, 1, 3));
    std::string path = dir.path() + "/Thumbnail/Easy/Level1/lv3.png";
    EXPECT_EQ(ThumbnailCreator::ColorThumbnailPath(ModeType::Easy, 1, 3), path);
    auto first = eng::PngCodec::load(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 128);
    EXPECT_EQ(first->getPixel(64, 64), (eng::Color32{0, 0, 255, 255}));
    // Asks for red this time. The call still succeeds, but the file must keep the blue of the
    // first solve.
    ASSERT_TRUE(
        ThumbnailCreator::GenColorful(shapes, 128, 128, {{1, 0, 0, 1}}, ModeType::Easy, 1, 3));
    EXPECT_EQ(eng::PngCodec::load(path)->getPixel(64, 64), (eng::Color32{0, 0, 255, 255}));
    eng::Folders::setPersistentDataPath("");
}

}  // namespace
