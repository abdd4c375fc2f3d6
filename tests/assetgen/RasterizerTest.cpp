// Coverage of known shapes: the area a shape covers must match its geometry, holes must cut,
// overlaps must not add up past full coverage, and edges must be anti-aliased.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Rasterizer.h"

namespace assetgen {
namespace {

// A fully covered pixel adds 1 and a partial one its fraction, so the sum is the area in pixels.
double coveredArea(const Mask& m) {
    double sum = 0;
    for (float c : m.cover) sum += c;
    return sum;
}

struct AreaCase {
    const char* name;
    std::function<Path()> shape;
    double area;
};

const double kPiD = 3.14159265358979;

// The expected areas come from plain geometry. The rounded square loses (4 - pi) * 10 * 10 at its
// corners, leaving about 1514. The two overlapping squares share 10 by 10 pixels, so their union
// is 400 + 400 - 100 = 700. Of the clipped square just the 10 by 10 part inside the mask counts.
const AreaCase kAreas[] = {
    {"pixel_aligned_square", [] { return Path().rect(10, 10, 20, 20); }, 400},
    {"half_pixel_square", [] { return Path().rect(10.5f, 10.5f, 20, 20); }, 400},
    {"circle",
     [] {
         return Path().circle({32, 32}, 20);
     },
     kPiD * 400},
    {"triangle",
     [] {
         return Path().polygon({{4, 4}, {60, 4}, {4, 40}});
     },
     56 * 36 / 2.0},
    {"rounded_square", [] { return Path().roundRect(8, 8, 40, 40, 10); }, 1600 - (4 - kPiD) * 100},
    {"capsule",
     [] {
         // The last argument is the full width: a 32 by 12 body plus two half discs of radius 6.
         return Path().capsule({16, 32}, {48, 32}, 12);
     },
     32 * 12 + kPiD * 36},
    {"ring",
     [] {
         return Path().circle({32, 32}, 24).addHole(Path().circle({32, 32}, 12).contours()[0]);
     },
     kPiD*(576 - 144)},
    {"overlapping_squares_union", [] { return Path().rect(10, 10, 20, 20).rect(20, 20, 20, 20); },
     700},
    {"clipped_at_the_edge", [] { return Path().rect(-10, -10, 20, 20); }, 100},
};

void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

class RasterizerArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(RasterizerArea, MatchesTheGeometry) {
    Mask m = Rasterizer::coverage(GetParam().shape(), 64, 64);
    // The tolerance is half a percent of the area, so 2 pixels for the 400-pixel square.
    EXPECT_NEAR(coveredArea(m), GetParam().area, GetParam().area * 0.005);
    for (float c : m.cover) ASSERT_LE(c, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RasterizerArea, ::testing::ValuesIn(kAreas),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RasterizerEdges, AreAntiAliasedAndHolesAreEmpty) {
    // The square spans x from 10.5 to 30.5, so columns 10 and 30 are each half covered, 20 is full
    // and 9 is outside.
    Mask half = Rasterizer::coverage(Path().rect(10.5f, 10, 20, 20), 64, 64);
    EXPECT_NEAR(half.at(10, 15), 0.5f, 1e-4);
    EXPECT_NEAR(half.at(30, 15), 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(half.at(20, 15), 1.0f);
    EXPECT_FLOAT_EQ(half.at(9, 15), 0.0f);

    Path ring = Path().circle({32, 32}, 24).addHole(Path().circle({32, 32}, 12).contours()[0]);
    Mask m = Rasterizer::coverage(ring, 64, 64);
    EXPECT_FLOAT_EQ(m.at(32, 32), 0.0f);
    // This pixel is about 18 from the centre, between the hole's radius of 12 and the rim at 24,
    // so it must be solid.
    EXPECT_FLOAT_EQ(m.at(32, 14), 1.0f);

    // A circle's rim has partial pixels, not a staircase of full and empty ones.
    Mask disc = Rasterizer::coverage(Path().circle({32, 32}, 20), 64, 64);
    int partial = 0;
    for (float c : disc.cover) partial += (c > 0.05f && c < 0.95f);
    // The rim is about 2 * pi * 20 = 126 pixels long, so 60 leaves room for pixels that are nearly
    // full or nearly empty.
    EXPECT_GT(partial, 60);
}

}  // namespace
}  // namespace assetgen
