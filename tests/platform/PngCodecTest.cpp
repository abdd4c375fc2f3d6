/*
 * Sends a small picture through the PNG encoder and back, in memory and through files in a
 * temporary folder, and compares every pixel. The failing cases check that the log names the
 * source and that a failed save leaves the disk as it was.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/render/PngCodec.h"

namespace eng {
namespace {

// Every channel varies with position, so swapped channels or rows show up. Column 4 is transparent
// yet coloured, (200,200,136,0) in the last row, which catches a codec that drops the colour of
// invisible pixels.
Image sample() {
    Image img(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            img.setPixel(x, y,
                         {uint8_t(x * 50), uint8_t(y * 100), uint8_t(x * y * 17),
                          uint8_t(x == 4 ? 0 : 60 + x * 40)});
    return img;
}

TEST(PngCodec, RoundTripKeepsEveryPixelAndAlpha) {
    Image img = sample();
    std::optional<Image> back = PngCodec::decode(PngCodec::encode(img));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, img);

    platformtest::TempDir dir;
    ASSERT_TRUE(PngCodec::save(img, dir.file("a.png")));
    std::optional<Image> loaded = PngCodec::load(dir.file("a.png"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, img);
    // A finished save leaves no temporary file beside the picture.
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.png.tmp")));
}

TEST(PngCodec, BadInputIsLoggedWithItsSource) {
    std::vector<uint8_t> good = PngCodec::encode(sample());
    // Half of the file keeps a valid start, so decoding fails later than it does for garbage.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<uint8_t> garbage = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {{"empty", {}}, {"garbage", garbage}, {"truncated", truncated}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(PngCodec::decode(c.bytes, std::string("thumb-") + c.name));
        EXPECT_TRUE(log.contains(std::string("thumb-") + c.name));
    }
}

TEST(PngCodec, FileErrorsNameTheFile) {
    platformtest::TempDir dir;
    LogCapture log;
    EXPECT_FALSE(PngCodec::load(dir.file("missing.png")));
    EXPECT_TRUE(log.contains(dir.file("missing.png")));

    std::string noFolder = dir.file("no/such/folder/out.png");
    EXPECT_FALSE(PngCodec::save(sample(), noFolder));
    EXPECT_TRUE(log.contains(noFolder));
    // An empty image cannot be saved, and no file is created for it.
    EXPECT_FALSE(PngCodec::save(Image(), dir.file("empty.png")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("empty.png")));
}

TEST(PngCodec, FailedSaveKeepsTheOldPicture) {
    platformtest::TempDir dir;
    std::string path = dir.file("keep.png");
    ASSERT_TRUE(PngCodec::save(sample(), path));
    LogCapture log;
    // The empty image makes this save fail while a good file already has that name.
    EXPECT_FALSE(PngCodec::save(Image(), path));
    std::optional<Image> still = PngCodec::load(path);
    ASSERT_TRUE(still);
    EXPECT_EQ(*still, sample());
}

}  // namespace
}  // namespace eng
