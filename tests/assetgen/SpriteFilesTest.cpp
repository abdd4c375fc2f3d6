// The generated pictures: every sprite the game asks for is listed with its true size,
// decodes, is not blank, keeps a transparent margin, and tints and stretches cleanly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "GeneratedAssets.h"
#include "LogoPainter.h"

namespace assetgen::testing {
namespace {

// Both the index test and the fixture read the index through here, and both check the result with
// is_object() before they look inside it.
nlohmann::json loadIndex() {
    auto bytes = readFile(GeneratedAssets::get(GeneratedAssets::Kind::Sprites).folder / "Sprites" /
                          "index.json");
    // The last argument turns exceptions off, so malformed JSON gives a discarded value for which
    // is_object() is false. The caller then fails or returns early instead of the parse throwing.
    return nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
}

struct Expected {
    const char* name;
    int width, height;
};

// The name is the key in the index and also the stem of the file name. The check runs one way: a
// name missing from the index fails, while an extra sprite in the index is left to the
// ListedSprites tests.
const Expected kExpected[] = {
    {"music_on", 128, 128},    {"music_off", 128, 128},   {"next", 128, 128},
    {"skip", 128, 128},        {"pause", 128, 128},       {"back", 128, 128},
    {"hint", 128, 128},        {"restart", 128, 128},     {"lock", 128, 128},
    {"hand", 160, 160},        {"star", 128, 128},        {"arrow_left", 128, 128},
    {"arrow_right", 128, 128}, {"settings", 128, 128},    {"more", 128, 128},
    {"home", 128, 128},        {"share", 128, 128},       {"rate", 128, 128},
    {"close", 128, 128},       {"play", 128, 128},        {"check", 128, 128},
    {"video", 128, 128},       {"next_white", 128, 128},  {"close_white", 128, 128},
    {"button_bg", 96, 96},     {"panel_bg", 128, 128},    {"circle", 128, 128},
    {"shine", 256, 256},       {"ribbon", 640, 160},      {"logo_en", 600, 220},
    {"logo_zh", 600, 220},     {"background", 750, 1334},
};

TEST(SpriteIndex, ListsEverySpriteTheGameLoads) {
    ASSERT_TRUE(GeneratedAssets::get(GeneratedAssets::Kind::Sprites).ok);
    nlohmann::json index = loadIndex();
    ASSERT_TRUE(index.is_object() && index.contains("sprites"));
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.name);
        // This must come before the indexing below: index is not const, so operator[] on a missing
        // name would insert a null entry and the failures would then be about null fields.
        ASSERT_TRUE(index["sprites"].contains(e.name));
        const auto& entry = index["sprites"][e.name];
        EXPECT_EQ(entry["file"], std::string(e.name) + ".png");
        EXPECT_EQ(entry["width"], e.width);
        EXPECT_EQ(entry["height"], e.height);
    }
    // Aliases for the screens' resource paths lead to sprites that exist.
    ASSERT_TRUE(index.contains("aliases"));
    EXPECT_EQ(index["aliases"]["icon/guo"], "skip");
    for (const auto& [alias, target] : index["aliases"].items()) {
        EXPECT_TRUE(index["sprites"].contains(target.get<std::string>())) << alias;
    }
}

// Checks every listed sprite against its file; one pass decodes each picture once.
class ListedSprites : public ::testing::Test {
protected:
    // An entry whose picture could not be decoded stays in the list with an empty image, so tests
    // that read pixels have to allow for empty px.
    struct Entry {
        std::string name;
        nlohmann::json meta;
        Rgba image;
    };
    // Runs once before the first test of the suite. The vector is allocated before the index is
    // examined, so entries_ can be dereferenced in SetUp even when nothing could be listed.
    static void SetUpTestSuite() {
        entries_ = new std::vector<Entry>();
        const nlohmann::json index = loadIndex();
        // The index is const here, and operator[] on a const object requires the key to exist, so
        // contains() has to come first.
        if (!index.is_object() || !index.contains("sprites")) return;
        for (const auto& [name, meta] : index["sprites"].items()) {
            Entry e{name, meta, {}};
            std::string error;
            auto file = GeneratedAssets::get(GeneratedAssets::Kind::Sprites).folder / "Sprites" /
                        meta["file"].get<std::string>();
            // The picture is reset rather than the entry skipped, so DecodeToTheirListedSize still
            // compares it with the listed size.
            if (!decodePng(file, e.image, error)) e.image = {};
            entries_->push_back(std::move(e));
        }
    }
    // Without this check an empty list would let loops over it pass without testing anything. A
    // fatal failure in SetUp keeps the test body from running.
    void SetUp() override { ASSERT_FALSE(entries_->empty()) << "no sprites listed"; }
    static void TearDownTestSuite() {
        delete entries_;
        entries_ = nullptr;
    }
    static std::vector<Entry>* entries_;
};
std::vector<ListedSprites::Entry>* ListedSprites::entries_ = nullptr;

TEST_F(ListedSprites, DecodeToTheirListedSize) {
    for (const Entry& e : *entries_) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.image.width, e.meta["width"].get<int>());
        EXPECT_EQ(e.image.height, e.meta["height"].get<int>());
    }
}

TEST_F(ListedSprites, AreVisibleWithTransparentCorners) {
    for (const Entry& e : *entries_) {
        // The background has to be opaque right into its corners, so it is left out here. Skipping
        // an empty picture avoids dividing by a zero pixel count and reading corners that don't
        // exist.
        if (e.name == "background" || e.image.px.empty()) continue;
        SCOPED_TRACE(e.name);
        const Rgba& img = e.image;
        double alphaSum = 0;
        // Pixels are four bytes with alpha last, hence the start at 3. The sum divided by the
        // pixel count is the mean opacity: a 128 by 128 sprite has 16384 pixels and needs more
        // than about 983 opaque ones, or the same amount spread over soft edges.
        for (size_t i = 3; i < img.px.size(); i += 4) alphaSum += img.px[i] / 255.0;
        EXPECT_GT(alphaSum / (img.width * img.height), 0.06) << "nearly empty";
        for (auto [x, y] : {std::pair{0, 0},
                            {img.width - 1, 0},
                            {0, img.height - 1},
                            {img.width - 1, img.height - 1}}) {
            EXPECT_EQ(img.at(x, y)[3], 0) << "corner " << x << "," << y;
        }
    }
}

TEST_F(ListedSprites, TintableArtHasNoHue) {
    for (const Entry& e : *entries_) {
        bool white = e.name.ends_with("_white");
        // A sprite named _white gets past this filter even when its flag is false, so that the
        // expectation below can report the missing flag.
        if (!e.meta["tintable"].get<bool>() && !white) continue;
        SCOPED_TRACE(e.name);
        EXPECT_TRUE(e.meta["tintable"].get<bool>());
        int coloured = 0, notWhite = 0;
        for (size_t i = 0; i < e.image.px.size(); i += 4) {
            const uint8_t* p = &e.image.px[i];
            // A fully transparent pixel shows no colour, so whatever RGB it stores doesn't count.
            if (p[3] == 0) continue;
            if (p[0] != p[1] || p[1] != p[2]) ++coloured;
            // Testing red alone is enough because unequal channels are already counted above. A
            // grey of 250 passes as white and 249 does not.
            if (p[0] < 250) ++notWhite;
        }
        EXPECT_EQ(coloured, 0);
        if (white) {
            EXPECT_EQ(notWhite, 0);
        }
    }
}

// The stretched middle of a nine-slice picture must be uniform along the stretch, or the
// button's edges would smear when it is resized.
TEST_F(ListedSprites, NineSliceMiddlesStretchCleanly) {
    int bordered = 0;
    for (const Entry& e : *entries_) {
        if (!e.meta.contains("border")) continue;
        ++bordered;
        SCOPED_TRACE(e.name);
        const auto& b = e.meta["border"];
        int l = b["left"], t = b["top"], r = b["right"], btm = b["bottom"];
        const Rgba& img = e.image;
        // The strict comparison leaves at least one column to stretch: borders of 64 and 64 in a
        // picture 128 wide would leave none and fail.
        ASSERT_LT(l + r, img.width);
        ASSERT_LT(t + btm, img.height);
        int columnMismatch = 0, rowMismatch = 0;
        // Every row is compared, including those in the top and bottom borders, since those strips
        // also stretch sideways. Each middle pixel must equal the one in column l in all four
        // bytes, alpha included.
        for (int y = 0; y < img.height; ++y) {
            for (int x = l; x < img.width - r; ++x) {
                if (std::memcmp(img.at(x, y), img.at(l, y), 4) != 0) ++columnMismatch;
            }
        }
        // With no top or bottom border the picture stretches only sideways, so its rows may
        // differ, as with vertical shading. Running this check anyway would count that shading as
        // mismatches.
        if (t + btm > 0) {
            for (int y = t; y < img.height - btm; ++y) {
                for (int x = 0; x < img.width; ++x) {
                    if (std::memcmp(img.at(x, y), img.at(x, t), 4) != 0) ++rowMismatch;
                }
            }
        }
        EXPECT_EQ(columnMismatch, 0);
        EXPECT_EQ(rowMismatch, 0);
    }
    // If the border entries vanished from the index, the loop would skip every sprite and the test
    // would pass, so a minimum number of bordered sprites is required.
    EXPECT_GE(bordered, 3);
}

TEST_F(ListedSprites, HandPivotSitsOnTheFingertip) {
    for (const Entry& e : *entries_) {
        if (e.name != "hand") continue;
        ASSERT_TRUE(e.meta.contains("pivot"));
        // The pivot is a fraction of the picture size, with y counted from the top row. On a 160
        // pixel side 0.5 becomes pixel 80, while 1.0 becomes 160, which is outside the picture and
        // stopped by the range check.
        int x = static_cast<int>(e.meta["pivot"]["x"].get<double>() * e.image.width);
        int y = static_cast<int>(e.meta["pivot"]["y"].get<double>() * e.image.height);
        ASSERT_TRUE(x >= 0 && y >= 0 && x < e.image.width && y < e.image.height);
        EXPECT_EQ(e.image.at(x, y)[3], 255);
        // Just above the tip the picture is empty: the pivot is the top of the finger.
        EXPECT_EQ(e.image.at(x, std::max(0, y - 14))[3], 0);
        return;
    }
    FAIL() << "no hand sprite";
}

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted, giving 0
// for black and 1 for white. Alpha is not used.
double luminance(const uint8_t* p) {
    auto lin = [](uint8_t v) {
        double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]);
}

// Dark-brown controls and text must read on every part of the background.
TEST_F(ListedSprites, BackgroundIsOpaqueAndKeepsBrownReadable) {
    for (const Entry& e : *entries_) {
        if (e.name != "background") continue;
        const uint8_t brown[] = {0x53, 0x3D, 0x30};
        // The brown comes to about 0.054, so a ratio of 7 asks for a luminance of about 0.68 from
        // the darkest background pixel. The starting value of 100 lies above the largest possible
        // ratio, 21.
        double brownLum = luminance(brown), worst = 100;
        int seeThrough = 0;
        for (size_t i = 0; i < e.image.px.size(); i += 4) {
            if (e.image.px[i + 3] != 255) ++seeThrough;
            // The background is taken as the lighter colour. A pixel darker than the brown gives a
            // ratio below 1 and so fails as well.
            worst = std::min(worst, (luminance(&e.image.px[i]) + 0.05) / (brownLum + 0.05));
        }
        EXPECT_EQ(seeThrough, 0);
        EXPECT_GE(worst, 7.0) << "contrast ratio against dark brown";
        return;
    }
    FAIL() << "no background sprite";
}

TEST(SpriteFiles, LogosWithoutTheFontStillComeOutAndSayWhy) {
    std::string warning;
    // The path names no font, so this takes the fallback route: both logos must still come back at
    // full size, and the warning must contain the path that failed.
    auto logos = LogoPainter::paintAll("/nonexistent/font.ttc", &warning);
    ASSERT_EQ(logos.size(), 2u);
    EXPECT_NE(warning.find("/nonexistent/font.ttc"), std::string::npos) << warning;
    for (const auto& logo : logos) {
        EXPECT_EQ(logo.image.width(), LogoPainter::kWidth);
        EXPECT_EQ(logo.image.height(), LogoPainter::kHeight);
    }
}

}  // namespace
}  // namespace assetgen::testing
