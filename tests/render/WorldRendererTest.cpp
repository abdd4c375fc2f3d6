/*
 * Draws small scenes of coloured squares and compares single pixels of the picture with the colour
 * that should be on top. The cases cover what decides the drawing order, what hides an object, how
 * colours and transforms combine, and whether the camera's mapping agrees with the renderer. A
 * test changes the scene and then calls draw, and a later change shows only in a new draw.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/SpriteRenderer.h"

namespace rendertest {
namespace {

// The defaults describe an ordinary visible object, so a case names only the fields it is about.
struct Keys {
    int sortingLayer = 0, sortingOrder = 0;
    float z = 0;
    int layer = 0;
    bool active = true, enabled = true, visible = true;
};

struct OrderCase {
    const char* what;
    Keys red, green;  // red is created first
    // One bit for each layer: ~0 shows all of them, and ~(1 << 9) hides layer 9 alone.
    int cullingMask = ~0;
    Color winner;
};

class DrawOrder : public RenderFixture, public ::testing::WithParamInterface<OrderCase> {};

// Both squares share centre and size, so they cover the sampled pixel together and the one drawn
// last shows.
TEST_P(DrawOrder, DecidesWhichColourWinsThePixel) {
    const OrderCase& c = GetParam();
    camera().cullingMask = c.cullingMask;
    auto place = [&](const char* name, const Keys& s, Color color) {
        GameObject& o = square(name, {0, 0, s.z}, 2, color);
        o.layer = s.layer;
        auto* r = o.getComponent<eng::MeshRenderer>();
        r->sortingLayer = s.sortingLayer;
        r->sortingOrder = s.sortingOrder;
        r->visible = s.visible;
        r->setEnabled(s.enabled);
        o.setActive(s.active);
    };
    // Red must be made first: with equal keys the later object wins, so swapping these two lines
    // would turn the first case round.
    place("Red", c.red, kRed);
    place("Green", c.green, kGreen);
    EXPECT_TRUE(near(at(draw(), 0.05f, 0.05f), c.winner)) << c.what;
}

// The cases rank the keys as sorting layer, sorting order, depth, then creation. Layer 1 with
// order 0 beats layer 0 with order 5, and order 1 at z 5 beats order 0 at z -5.
INSTANTIATE_TEST_SUITE_P(
    SortingAndCulling, DrawOrder,
    ::testing::Values(
        OrderCase{"equal keys: the later object", {}, {}, ~0, kGreen},
        OrderCase{"higher sorting order", {.sortingOrder = 1}, {}, ~0, kRed},
        OrderCase{"sorting layer beats sorting order",
                  {.sortingLayer = 1},
                  {.sortingOrder = 5},
                  ~0,
                  kRed},
        OrderCase{"sorting order beats depth", {.sortingOrder = 1, .z = 5}, {.z = -5}, ~0, kRed},
        OrderCase{"nearer (smaller z) is drawn later", {.z = -1}, {}, ~0, kRed},
        OrderCase{"farther (larger z) is drawn first", {}, {.z = 1}, ~0, kRed},
        OrderCase{"a layer the camera does not see", {}, {.layer = 9}, ~(1 << 9), kRed},
        OrderCase{"a culled layer loses despite its order",
                  {.sortingOrder = 3, .layer = 5},
                  {},
                  ~(1 << 5),
                  kGreen},
        OrderCase{
            "both culled: the background", {.layer = 12}, {.layer = 12}, ~(1 << 12), kBackground},
        OrderCase{"inactive object", {}, {.active = false}, ~0, kRed},
        OrderCase{"disabled renderer", {}, {.enabled = false}, ~0, kRed},
        OrderCase{"invisible renderer", {}, {.visible = false}, ~0, kRed}));

class WorldRendering : public RenderFixture {};

TEST_F(WorldRendering, SiblingOrderDecidesAmongEqualKeys) {
    GameObject& parent = engine().createObject("Parent");
    GameObject& red = square("Red", {}, 2, kRed, &parent.transform());
    square("Green", {}, 2, kGreen, &parent.transform());
    EXPECT_TRUE(near(at(draw(), 0, 0), kGreen));
    // Moves red behind green in the parent's list, so it is now drawn later and covers green.
    red.transform().setAsLastSibling();
    EXPECT_TRUE(near(at(draw(), 0, 0), kRed));
}

// The child itself stays active; only its parent is switched off.
TEST_F(WorldRendering, InactiveParentHidesItsChildren) {
    GameObject& parent = engine().createObject("Parent");
    square("Red", {}, 2, kRed, &parent.transform());
    parent.setActive(false);
    EXPECT_TRUE(near(at(draw(), 0, 0), kBackground));
}

TEST_F(WorldRendering, MaterialAlphaBlendsOverWhatIsBelow) {
    square("Red", {}, 2, kRed);
    square("Green", {}, 2, kGreen.withAlpha(0.5f));
    // Half of the green plus the remaining half of the red beneath gives 0.5 in both channels.
    EXPECT_TRUE(near(at(draw(), 0, 0), Color(0.5f, 0.5f, 0, 1)));
}

TEST_F(WorldRendering, VertexColoursMultiplyTheMaterialColour) {
    GameObject& o = square("Tinted", {}, 2, Color(1, 1, 1, 1));
    auto mesh = o.getComponent<eng::MeshFilter>()->mesh;
    // One colour for each of the square's four vertices. Green works out as 128 / 255 * 0.5, about
    // 0.251, which is why 0.25 is compared with a tolerance.
    mesh->colors.assign(4, Color32{255, 128, 0, 255});
    o.getComponent<eng::MeshRenderer>()->material->color = Color(1, 0.5f, 1, 1);
    EXPECT_TRUE(near(at(draw(), 0, 0), Color(1, 0.25f, 0, 1)));
}

TEST_F(WorldRendering, ParentScaleRotationAndPositionCompose) {
    GameObject& parent = engine().createObject("Parent");
    parent.transform().localPosition = {-2, 0, 0};
    parent.transform().localScale = {2, 2, 1};
    parent.transform().localRotation = 90;
    // Local (1, 0) scaled to (2, 0), turned to (0, 2), moved to world (-2, 2); 1 unit wide
    // locally, so 2 world units across.
    square("Child", {1, 0, 0}, 1, kRed, &parent.transform());
    eng::Image f = draw();
    EXPECT_TRUE(near(at(f, -2, 2), kRed));
    // Centred on (-2, 2) and 2 units wide, the square spans x from -3 to -1 and y from 1 to 3.
    // This point is just inside its corner, and x = -3.2 below is just outside.
    EXPECT_TRUE(near(at(f, -2.9f, 2.9f), kRed));
    EXPECT_TRUE(near(at(f, -3.2f, 2), kBackground));
    EXPECT_TRUE(near(at(f, 0, 0), kBackground));
}

TEST_F(WorldRendering, BadTriangleIndicesAreSkipped) {
    GameObject& o = square("Broken", {}, 2, kRed);
    // The square has vertices 0 to 3, so index 7 spoils the triangle 0, 1, 7. Only that triangle
    // is dropped, and 0, 2, 3 is still drawn.
    o.getComponent<eng::MeshFilter>()->mesh->triangles = {0, 1, 7, 0, 2, 3};
    eng::Image f = draw();
    EXPECT_TRUE(near(at(f, -0.5f, 0.5f), kRed));         // the valid triangle
    EXPECT_TRUE(near(at(f, 0.5f, -0.5f), kBackground));  // the broken one
}

struct MappingCase {
    Vec2 cameraAt;
    float orthographicSize;
    Vec2 world;
};

class CameraMapping : public RenderFixture, public ::testing::WithParamInterface<MappingCase> {};

// Where the renderer draws a world point is where touches on it arrive.
TEST_P(CameraMapping, DrawsWorldPointsWhereTheCameraMapsThem) {
    const MappingCase& c = GetParam();
    camera().transform().localPosition = {c.cameraAt, -10};
    camera().orthographicSize = c.orthographicSize;
    // orthographicSize is half the view's height: 5 shows 10 units, so the side is 0.5.
    float side = c.orthographicSize * 0.1f;  // a twentieth of the view's height: 5 pixels
    square("Dot", {c.world, 0}, side, kRed);
    eng::Image f = draw();
    Vec3 screen = camera().worldToScreenPoint({c.world, 0});
    // Screen y grows upward while image rows count from the top, hence the flip: in a picture 100
    // pixels high, y 50 falls in row 49.
    int px = static_cast<int>(screen.x), py = kSize - 1 - static_cast<int>(screen.y);
    EXPECT_TRUE(near(f.getPixel(px, py), kRed)) << px << "," << py;
    // The dot reaches about 3 pixels from its centre, so 7 pixels away must be background. Without
    // this, an oversized dot would pass too.
    EXPECT_TRUE(near(f.getPixel(px + 7, py), kBackground));
    EXPECT_TRUE(near(f.getPixel(px, py - 7), kBackground));
}

INSTANTIATE_TEST_SUITE_P(Views, CameraMapping,
                         ::testing::Values(MappingCase{{0, 0}, 5, {0, 0}},
                                           MappingCase{{0, 0}, 5, {3, 2}},
                                           MappingCase{{1, -2}, 5, {-1, -4}},
                                           MappingCase{{0, 0}, 10, {-6, 7}},
                                           MappingCase{{3, 3}, 2.5f, {4, 2}}));

}  // namespace
}  // namespace rendertest
