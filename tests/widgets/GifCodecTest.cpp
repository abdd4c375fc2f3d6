#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/GifCodec.h"
#include "widgets/GifWriter.h"

using testing_support::GifWriterFrame;
using testing_support::SolidFrame;
using testing_support::WriteGif;

namespace {

const std::vector<eng::Color32> kPalette = {
    {0, 0, 0, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
constexpr eng::Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kClear{0, 0, 0, 0};

// A 2×2 patch of colour index 2 at (1, 1) of a 4×4 picture, with a disposal method.
GifWriterFrame patch(int disposal) {
    GifWriterFrame f;
    f.left = f.top = 1;
    f.width = f.height = 2;
    f.indices = {2, 2, 2, 3};
    f.disposal = disposal;
    f.transparent = 3;
    return f;
}

TEST(GifCodecTest, FramesAreWholePicturesComposedWithTheirDisposal) {
    struct Case {
        int disposal;
        eng::Color32 afterPatch;  // the patch's spot in the frame after it
    };
    for (Case c : {Case{1, kGreen}, Case{2, kClear}, Case{3, kRed}}) {
        SCOPED_TRACE(c.disposal);
        GifWriterFrame last;
        last.left = last.top = 0;
        last.width = last.height = 1;
        last.indices = {3};
        std::string bytes =
            WriteGif(4, 4, kPalette, {SolidFrame(4, 4, 1), patch(c.disposal), last}, std::nullopt);
        auto anim = eng::GifCodec::decode(bytes);
        ASSERT_TRUE(anim);
        ASSERT_EQ(anim->frames.size(), 3u);
        const eng::Image& second = anim->frames[1].image;
        EXPECT_EQ(second.getPixel(1, 1), kGreen);
        EXPECT_EQ(second.getPixel(2, 2), kRed);  // transparent index shows what was there
        EXPECT_EQ(second.getPixel(0, 0), kRed);
        const eng::Image& third = anim->frames[2].image;
        EXPECT_EQ(third.getPixel(1, 1), c.afterPatch);
        EXPECT_EQ(third.getPixel(0, 0), kBlue);
        EXPECT_EQ(third.getPixel(3, 3), kRed);
    }
}

TEST(GifCodecTest, LoopCountDelaysAndInterlacedRows) {
    GifWriterFrame interlaced;
    interlaced.width = 1;
    interlaced.height = 10;
    for (int r = 0; r < 10; ++r) interlaced.indices.push_back(static_cast<uint8_t>(r % 4));
    interlaced.interlace = true;
    interlaced.delayCs = 0;
    auto anim =
        eng::GifCodec::decode(WriteGif(1, 10, kPalette, {interlaced, SolidFrame(1, 10, 1, 25)}, 2));
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->loopCount, 2);
    EXPECT_EQ(anim->width, 1);
    EXPECT_EQ(anim->height, 10);
    EXPECT_FLOAT_EQ(anim->frames[0].delay, 0.1f);
    EXPECT_FLOAT_EQ(anim->frames[1].delay, 0.25f);
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(anim->frames[0].image.getPixel(0, r), kPalette[static_cast<size_t>(r % 4)]) << r;

    auto forever = eng::GifCodec::decode(WriteGif(1, 1, kPalette, {SolidFrame(1, 1, 1)}, 0));
    ASSERT_TRUE(forever);
    EXPECT_EQ(forever->loopCount, 0);
    auto once =
        eng::GifCodec::decode(WriteGif(1, 1, kPalette, {SolidFrame(1, 1, 1)}, std::nullopt));
    ASSERT_TRUE(once);
    EXPECT_EQ(once->loopCount, 1);
}

TEST(GifCodecTest, DamagedOrOversizedFilesGiveNothingButATruncatedTailKeepsFrames) {
    eng::LogCapture log;
    std::string good = WriteGif(4, 4, kPalette, {SolidFrame(4, 4, 1), SolidFrame(4, 4, 2)}, 1);
    std::string huge = good;
    huge[6] = static_cast<char>(0x88);  // screen width 5000
    huge[7] = static_cast<char>(0x13);
    // A file that ends right after its first image descriptor, before the code size byte:
    // giflib fails there without an error text of its own.
    const unsigned char descriptorOnly[] = {
        'G',  'I',  'F', '8', '9', 'a', 1, 0, 1,    0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255,
        0x21, 0xf9, 4,   0,   0,   0,   0, 0, 0x2c, 0, 0,    0, 0, 1, 0, 1, 0,   0};
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"not a GIF", "PNG\r\n garbage"},
        {"header only", good.substr(0, 13)},
        {"screen too large", huge},
        {"cut after the image descriptor",
         std::string(reinterpret_cast<const char*>(descriptorOnly), sizeof descriptorOnly)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(eng::GifCodec::decode(c.bytes, c.what));
    }
    EXPECT_TRUE(log.contains("Could not decode screen too large"));
    EXPECT_TRUE(log.contains("Could not decode cut after the image descriptor"));
    // Losing the trailer and part of the last frame still shows the first.
    auto cut = eng::GifCodec::decode(good.substr(0, good.size() - 6));
    ASSERT_TRUE(cut);
    EXPECT_GE(cut->frames.size(), 1u);
}

}  // namespace
