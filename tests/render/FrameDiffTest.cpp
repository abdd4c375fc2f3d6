// Where two recorded frames differ: per triangle inside a command that kept its shape, per
// command elsewhere, the whole screen for a new clear colour or size, every command of a
// picture whose pixels changed, and a stretched picture taken whole by an area reaching into it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/FrameDiff.h"

namespace rendertest {
namespace {

using eng::BlendMode;
using eng::FrameChange;
using eng::FrameDiff;
using eng::RecordedFrame;
using eng::RectI;
using eng::Vertex2D;

constexpr int kSize = 200;
constexpr eng::TextureId kPicture = 7;

// All vertices share one colour, so two frames can differ only by position, texture, clear colour
// or the commands they hold.
Vertex2D at(float x, float y, float u = 0, float v = 0) {
    return {{x, y}, {200, 100, 50, 255}, {u, v}};
}

// Squares of the given corners and side, two triangles each, in one command.
void squares(RecordedFrame& f, const std::vector<eng::Vec2>& corners, float side,
             eng::TextureId texture = 0) {
    std::vector<Vertex2D> v;
    std::vector<int> idx;
    for (eng::Vec2 c : corners) {
        // Indices count from the vertices already in the batch: the first square uses 0, 1, 2 and
        // 0, 2, 3, the second 4, 5, 6 and 4, 6, 7.
        int b = static_cast<int>(v.size());
        // The texture coordinates span the whole picture whatever the side, so the side alone
        // decides whether a picture is stretched.
        v.push_back(at(c.x, c.y, 0, 0));
        v.push_back(at(c.x, c.y + side, 0, 1));
        v.push_back(at(c.x + side, c.y + side, 1, 1));
        v.push_back(at(c.x + side, c.y, 1, 0));
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(b + k);
    }
    f.addTriangles(v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()),
                   texture, BlendMode::Alpha, std::nullopt);
}

// Each frame starts with the same grey clear, so a comparison sees only what the draw function or
// the size changes.
RecordedFrame frame(const std::function<void(RecordedFrame&)>& draw, int size = kSize) {
    RecordedFrame f;
    f.reset(size, size);
    f.addClear(eng::Color(0.2f, 0.2f, 0.2f));
    draw(f);
    return f;
}

// One area has to hold the whole rectangle; a rectangle covered by two areas together does not
// count.
bool covers(const std::vector<RectI>& areas, const RectI& r) {
    for (const RectI& a : areas)
        if (RecordedFrame::contains(a, r)) return true;
    return false;
}

// Overlapping areas are counted once for each, as they would be drawn, so wasteful overlap also
// uses up a case's limit.
long long pixels(const std::vector<RectI>& areas) {
    long long n = 0;
    for (const RectI& a : areas) n += static_cast<long long>(a.w) * a.h;
    return n;
}

// Pictures of 20 x 20 pixels: a 20-pixel square copies one to one, a 40-pixel one stretches.
std::pair<int, int> pictureSize(eng::TextureId) { return {20, 20}; }

TEST(FrameDiff, FindsWhatChangedAndNothingMore) {
    struct Case {
        std::string what;
        std::function<void(RecordedFrame&)> before, after;
        bool whole;
        std::vector<RectI> mustCover;  // parts that must be drawn again
        long long atMost;              // drawn pixels at most
    };
    // The first square stays at (10, 10) and only the second is placed by the caller, all in one
    // command.
    auto two = [](eng::Vec2 second) {
        return [second](RecordedFrame& f) { squares(f, {{10, 10}, second}, 20); };
    };
    // The limits leave a small margin around the exact change. For the moved square, old and new
    // place together span 24 x 23 pixels, within 30 x 30. Redrawing the whole command would span
    // more than 100 x 100 and fail.
    const std::vector<Case> cases = {
        {"the same frame", two({100, 100}), two({100, 100}), false, {}, 0},
        {"one square of a batch moved",
         two({100, 100}),
         two({104, 103}),
         false,
         {{100, 100, 20, 20}, {104, 103, 20, 20}},
         30 * 30},
        {"a command added",
         two({100, 100}),
         [](RecordedFrame& f) {
             squares(f, {{10, 10}, {100, 100}}, 20);
             squares(f, {{150, 20}}, 10);
         },
         false,
         {{150, 20, 10, 10}},
         14 * 14},
        {"a command gone",
         [](RecordedFrame& f) {
             // The square's old place has to be drawn again although nothing in the new frame is
             // there, or its pixels would stay on the screen.
             squares(f, {{10, 10}}, 20);
             squares(f, {{150, 20}}, 10);
         },
         [](RecordedFrame& f) {
             squares(f, {{10, 10}}, 20);
         },
         false,
         {{150, 20, 10, 10}},
         14 * 14},
        {"a new clear colour",
         [](RecordedFrame& f) {
             squares(f, {{10, 10}}, 20);
         },
         [](RecordedFrame& f) {
             // This clear follows the grey one that frame() has already added, so the two frames
             // differ in their clears as well as in the number of commands.
             f.addClear(eng::Color(1, 0, 0));
             squares(f, {{10, 10}}, 20);
         },
         true,
         {},
         0},
        {"a stretched picture under a small change grows the area to all of it",
         [](RecordedFrame& f) {
             // The 20-pixel picture is drawn 40 pixels wide. The small square on it changes only 6
             // x 4 pixels, yet the area must grow to the picture's full 40 x 40.
             squares(f, {{50, 50}}, 40, kPicture);
             squares(f, {{60, 60}}, 4);
         },
         [](RecordedFrame& f) {
             squares(f, {{50, 50}}, 40, kPicture);
             squares(f, {{62, 60}}, 4);
         },
         false,
         {{50, 50, 40, 40}},
         44 * 44},
        {"a picture copied one to one is drawn again only where it changed",
         [](RecordedFrame& f) {
             // Here the side equals the picture's 20 pixels. The small square covers x from 60 to
             // 64 before and 62 to 66 after, so 6 x 4 pixels change, and 10 x 8 leaves 2 spare
             // pixels on each side.
             squares(f, {{50, 50}}, 20, kPicture);
             squares(f, {{60, 60}}, 4);
         },
         [](RecordedFrame& f) {
             squares(f, {{50, 50}}, 20, kPicture);
             squares(f, {{62, 60}}, 4);
         },
         false,
         {{60, 60, 6, 4}},
         10 * 8},
        {"most of the screen changed",
         [](RecordedFrame& f) {
             // Old and new place together span 185 x 185 of the 200 x 200 pixels, about 86
             // percent, which is enough to give up on areas and draw everything.
             squares(f, {{0, 0}}, 180);
         },
         [](RecordedFrame& f) {
             squares(f, {{5, 5}}, 180);
         },
         true,
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last frame comes first and the new one second.
        FrameChange change = FrameDiff::compare(frame(c.before), frame(c.after), pictureSize);
        EXPECT_EQ(change.whole, c.whole);
        for (const RectI& r : c.mustCover) EXPECT_TRUE(covers(change.areas, r));
        EXPECT_LE(pixels(change.areas), c.atMost);
        // A limit of 0 stands for two outcomes, nothing to draw and everything to draw. In both
        // the list of areas has to be empty, and only the whole flag tells them apart.
        if (c.atMost == 0) {
            EXPECT_TRUE(change.areas.empty());
        }
    }
}

TEST(FrameDiff, ANewSizeOrNoLastFrameIsDrawnWhole) {
    auto draw = [](RecordedFrame& f) { squares(f, {{10, 10}}, 20); };
    EXPECT_TRUE(FrameDiff::compare(frame(draw), frame(draw, 150), pictureSize).whole);
    // A frame that was reset but holds no commands, not even a clear, plays the part of a missing
    // last frame.
    RecordedFrame none;
    none.reset(kSize, kSize);
    EXPECT_TRUE(FrameDiff::compare(none, frame(draw), pictureSize).whole);
}

TEST(FrameDiff, APictureWithNewPixelsIsDrawnAgainWhereverItIs) {
    auto draw = [](RecordedFrame& f) {
        squares(f, {{10, 10}}, 20, kPicture);
        squares(f, {{100, 100}}, 20);
    };
    // Both frames are recorded alike, so the list of changed textures is the only reason to draw
    // anything. The untextured square at (100, 100) must stay out, which the 24 x 24 limit checks.
    FrameChange change = FrameDiff::compare(frame(draw), frame(draw), pictureSize, {kPicture});
    EXPECT_FALSE(change.whole);
    EXPECT_TRUE(covers(change.areas, {10, 10, 20, 20}));
    EXPECT_LE(pixels(change.areas), 24 * 24);
}

TEST(FrameDiff, ManyScatteredChangesAreJoinedIntoAFewAreas) {
    auto grid = [](float shift) {
        return [shift](RecordedFrame& f) {
            std::vector<eng::Vec2> corners;
            for (int i = 0; i < 5; ++i)
                for (int j = 0; j < 4; ++j)
                    corners.push_back({10.0f + 40 * i + shift, 10.0f + 45 * j});
            squares(f, corners, 4);
        };
    };
    // Twenty 4-pixel squares in one command each move 1 pixel to the right, so each changed place
    // is 5 x 4 pixels: the old square joined with the new one.
    FrameChange change = FrameDiff::compare(frame(grid(0)), frame(grid(1)), pictureSize);
    ASSERT_FALSE(change.whole);
    // Joining may make areas larger but must not lose a change: the loop below still looks for
    // each of the twenty places inside a single area.
    EXPECT_LE(change.areas.size(), FrameDiff::kMaxAreas);
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_TRUE(covers(change.areas, {10 + 40 * i, 10 + 45 * j, 5, 4}));
        }
    }
}

}  // namespace
}  // namespace rendertest
