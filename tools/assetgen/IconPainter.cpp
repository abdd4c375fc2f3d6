/*
 * Draws each icon from shapes at fixed pixel coordinates, driven by a table that pairs a name with
 * a size, an ink and a drawing function. paintAll() walks the table and calls paint(), which finds
 * the entry again by name and draws on a fresh image. Entries that allow it are painted a second
 * time in white for tinting. Within a drawing the order counts: an erase cuts through whatever was
 * filled before it, and later fills cover earlier ones.
 */
#include "IconPainter.h"

#include <cmath>
#include <functional>

#include "Rasterizer.h"

namespace assetgen {

namespace {

using Draw = std::function<void(Image&, const Ink&)>;

// The drawing functions do not scale to size, so changing it alone would crop the icon or leave it
// in a corner.
struct Recipe {
    const char* name;
    int size;
    Ink ink;
    // False for the hand, whose inside is filled with a fixed white: in white ink its outline
    // would vanish.
    bool whiteVariant;
    Draw draw;
};

constexpr Ink kControl{palette::kBrown, palette::kBrown};
constexpr Ink kEmphasis{palette::kOrange, palette::kOrange};
constexpr Ink kBulb{palette::kOrange, palette::kBrown};

float deg(float d) { return d * kPi / 180.0f; }

// The beam's ends at x 51.5 and 108.5 meet the outer edges of the 9 wide stems centred on 56 and
// 104, so moving a stem means moving the beam too.
void musicNote(Path& p) {
    p.ellipse({42, 92}, 17, 12.5f, deg(-22));
    p.ellipse({90, 82}, 17, 12.5f, deg(-22));
    p.capsule({56, 88}, {56, 34}, 9);
    p.capsule({104, 78}, {104, 24}, 9);
    p.roundPolygon({{51.5f, 30}, {108.5f, 18}, {108.5f, 38}, {51.5f, 50}}, 3);
}

void drawMusicOn(Image& img, const Ink& ink) {
    Path p;
    musicNote(p);
    img.fill(p, ink.main);
}

void drawMusicOff(Image& img, const Ink& ink) {
    drawMusicOn(img, ink);
    // Clears a band wider than the slash drawn next, leaving a gap of (26 - 11) / 2 = 7.5 pixels
    // on each side of it. Without the gap, slash and note would merge, as they share one ink.
    img.erase(Path().capsule({20, 20}, {108, 108}, 26));
    img.fill(Path().capsule({22, 22}, {106, 106}, 11), ink.main);
}

// The corners average to x = (40 + 110 + 40) / 3 = 63.3, so the triangle looks centred on 64
// although its box sits to the right.
void drawPlay(Image& img, const Ink& ink) {
    img.fill(Path().roundPolygon({{40, 20}, {110, 64}, {40, 108}}, 12), ink.main);
}

void drawNext(Image& img, const Ink& ink) {
    Path p;
    p.roundPolygon({{26, 26}, {84, 64}, {26, 102}}, 10);
    p.roundRect(86, 28, 17, 72, 8);
    img.fill(p, ink.main);
}

// The second triangle is the first moved 44 to the right.
void drawSkip(Image& img, const Ink& ink) {
    Path p;
    p.roundPolygon({{16, 30}, {64, 64}, {16, 98}}, 9);
    p.roundPolygon({{60, 30}, {108, 64}, {60, 98}}, 9);
    img.fill(p, ink.main);
}

void drawPause(Image& img, const Ink& ink) {
    Path p;
    p.roundRect(34, 26, 22, 76, 9);
    p.roundRect(72, 26, 22, 76, 9);
    img.fill(p, ink.main);
}

void drawBack(Image& img, const Ink& ink) {
    Path p;
    // The shaft stops at x 30, within the thick stroke of the head, whose point is at 28.
    p.stroke({{102, 64}, {30, 64}}, 17);
    p.stroke({{60, 32}, {28, 64}, {60, 96}}, 17);
    img.fill(p, ink.main);
}

void drawArrowLeft(Image& img, const Ink& ink) {
    img.fill(Path().stroke({{80, 24}, {42, 64}, {80, 104}}, 20), ink.main);
}

// Mirrors drawArrowLeft about x 64: 128 - 80 = 48 and 128 - 42 = 86. A change to one has to be
// mirrored in the other to keep the pair matched.
void drawArrowRight(Image& img, const Ink& ink) {
    img.fill(Path().stroke({{48, 24}, {86, 64}, {48, 104}}, 20), ink.main);
}

void drawClose(Image& img, const Ink& ink) {
    Path p;
    p.capsule({34, 34}, {94, 94}, 18);
    p.capsule({94, 34}, {34, 94}, 18);
    img.fill(p, ink.main);
}

void drawCheck(Image& img, const Ink& ink) {
    img.fill(Path().stroke({{26, 66}, {52, 92}, {102, 38}}, 19), ink.main);
}

// The ring runs clockwise from just above the right side, through the bottom and the left, to just
// before the top, leaving 93 degrees open for the arrowhead.
void drawRestart(Image& img, const Ink& ink) {
    Vec2 c{64, 68};
    float r = 36, a0 = deg(-5), a1 = deg(262);
    Path p;
    p.stroke(Path::arc(c, r, a0, a1), 15);
    Vec2 end = c + polar(r, a1);
    // The derivative of the circle at a1, so it points the way the arc is travelling. At 262
    // degrees it is about (0.99, -0.14), to the right and slightly up, and the arrowhead follows
    // if the angle changes.
    Vec2 tangent = Vec2{-std::sin(a1), std::cos(a1)};
    Vec2 normal = tangent.perp();
    // The tip lies 26 ahead of the arc's end and the base 4 behind it, so the head overlaps the
    // ring without a seam.
    p.roundPolygon(
        {end + tangent * 26, end + normal * 23 - tangent * 4, end - normal * 23 - tangent * 4}, 4);
    img.fill(p, ink.main);
}

void drawHome(Image& img, const Ink& ink) {
    Path p;
    p.roundPolygon({{64, 14}, {118, 62}, {10, 62}}, 8);
    p.roundRect(28, 50, 72, 62, 9);
    p.roundRect(84, 22, 14, 30, 3);
    img.fill(p, ink.main);
    // The door runs down to y 116, past the foot of the wall at 112, so no strip of wall is left
    // below it.
    img.erase(Path().roundRect(53, 76, 22, 40, 6));
}

void drawMore(Image& img, const Ink& ink) {
    Path p;
    p.roundRect(22, 22, 36, 36, 11);
    p.roundRect(70, 22, 36, 36, 11);
    p.roundRect(22, 70, 36, 36, 11);
    p.roundRect(70, 70, 36, 36, 11);
    img.fill(p, ink.main);
}

void drawSettings(Image& img, const Ink& ink) {
    Vec2 c{64, 64};
    Path p;
    p.circle(c, 38);
    const int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / teeth;
        Vec2 dir = polar(1, a), side = dir.perp();
        // A tooth starts 30 from the centre, inside the disc of radius 38, so no gap shows at its
        // root. It narrows from 26 to 18 wide and ends at 52, which keeps the wheel within the 128
        // pixel image.
        p.roundPolygon({c + dir * 30 + side * 13, c + dir * 52 + side * 9, c + dir * 52 - side * 9,
                        c + dir * 30 - side * 13},
                       4);
    }
    img.fill(p, ink.main);
    // Cut last, after disc and teeth are filled.
    img.erase(Path().circle(c, 15));
}

void drawShare(Image& img, const Ink& ink) {
    Vec2 a{36, 64}, b{90, 30}, d{90, 98};
    Path p;
    p.capsule(a, b, 9);
    p.capsule(a, d, 9);
    p.circle(a, 16);
    p.circle(b, 16);
    p.circle(d, 16);
    img.fill(p, ink.main);
}

// Shared by the filled and the outlined star, so both keep the same proportions.
std::vector<Vec2> starPoints(Vec2 c, float outer) {
    return Path::regularStar(c, outer, outer * 0.47f, 5, -kPi * 0.5f);
}

void drawStar(Image& img, const Ink& ink) {
    img.fill(Path().roundPolygon(starPoints({64, 68}, 56), 6), ink.main);
}

void drawRate(Image& img, const Ink& ink) {
    // The radius is smaller than drawStar's 56 because the stroke adds half its width outside the
    // line: 50 + 5.5 = 55.5.
    img.fill(Path().stroke(starPoints({64, 68}, 50), 11, true), ink.main);
}

void drawLock(Image& img, const Ink& ink) {
    Path shackle;
    std::vector<Vec2> line{{42, 66}};
    // Half a circle from the left over the top to the right. Its ends at x 64 - 22 = 42 and 64 +
    // 22 = 86 match the legs, which therefore stand upright; they reach y 66, behind the body that
    // starts at 58.
    auto top = Path::arc({64, 46}, 22, kPi, 2 * kPi);
    line.insert(line.end(), top.begin(), top.end());
    line.push_back({86, 66});
    shackle.stroke(line, 13);
    img.fill(shackle, ink.main);
    img.fill(Path().roundRect(24, 58, 80, 58, 15), ink.main);
    Path keyhole;
    keyhole.circle({64, 81}, 9);
    keyhole.capsule({64, 84}, {64, 100}, 9);
    img.erase(keyhole);
}

void drawHint(Image& img, const Ink& ink) {
    Vec2 c{64, 58};
    Path bulb;
    bulb.circle(c, 28);
    bulb.roundPolygon({{47, 74}, {81, 74}, {77, 92}, {51, 92}}, 4);
    img.fill(bulb, ink.main);
    // A highlight cut into the glass.
    img.erase(Path().stroke(Path::arc(c, 18, deg(200), deg(250)), 6));
    Path base;
    base.capsule({51, 99}, {77, 99}, 9);
    base.capsule({56, 111}, {72, 111}, 9);
    img.fill(base, ink.accent);
    Path rays;
    for (float a : {-180.0f, -140.0f, -90.0f, -40.0f, 0.0f}) {
        // With rounded ends of radius 4 a ray begins 33 from the centre, 5 clear of the glass of
        // radius 28.
        rays.capsule(c + polar(37, deg(a)), c + polar(47, deg(a)), 8);
    }
    img.fill(rays, ink.main);
}

void drawVideo(Image& img, const Ink& ink) {
    Path body;
    body.roundRect(12, 34, 78, 60, 14);
    // Starts at x 84, inside the body that ends at 90, so the two parts join.
    body.roundPolygon({{84, 58}, {116, 38}, {116, 90}, {84, 70}}, 5);
    img.fill(body, ink.main);
    img.erase(Path().roundPolygon({{40, 48}, {66, 64}, {40, 80}}, 4));
}

// The pointing hand of the tutorial: white with a dark outline so it reads over any piece.
void drawHand(Image& img, const Ink& ink) {
    // Every part of the hand goes into back grown by this much on each side, and the white front
    // drawn over it leaves the rim visible: the index finger is 28 wide in front and 40 behind.
    const float outline = 6;
    // Added to the parts to lift the whole drawing by 4 pixels; a new part without it would sit
    // too low.
    const Vec2 o{0, -4};
    struct Part {
        Vec2 a, b;
        float width;
    };
    const Part fingers[] = {
        {{64, 32}, {64, 100}, 28},     // index, pointing up
        {{89, 90}, {89, 106}, 26},     // folded middle
        {{112, 95}, {112, 109}, 24},   // folded ring
        {{132, 101}, {132, 111}, 20},  // folded little
        {{72, 124}, {42, 102}, 26},    // thumb
    };
    Path back, front;
    for (const Part& f : fingers) {
        back.capsule(f.a + o, f.b + o, f.width + 2 * outline);
        front.capsule(f.a + o, f.b + o, f.width);
    }
    back.roundRect(50 - outline, 94 - outline + o.y, 92 + 2 * outline, 50 + 2 * outline,
                   24 + outline);
    front.roundRect(50, 94 + o.y, 92, 50, 24);
    back.roundRect(66 - outline, 138 + o.y, 64 + 2 * outline, 18 + outline, 6);
    // The shadow is a blurred, offset copy of the whole outline, so back has to be complete here,
    // and it is filled first so that it lies beneath the hand.
    Mask soft = Rasterizer::coverage(back, img.width(), img.height()).blurred(3).shifted(3, 3);
    img.fill(soft, Color::rgb(0x000000, 0.2f));
    img.fill(back, ink.main);
    img.fill(front, palette::kWhite);
    // Creases between the fingers.
    Path creases;
    creases.capsule(Vec2{78.5f, 84} + o, Vec2{78.5f, 104} + o, 4);
    creases.capsule(Vec2{100.5f, 86} + o, Vec2{100.5f, 106} + o, 4);
    creases.capsule(Vec2{122.5f, 94} + o, Vec2{122.5f, 110} + o, 4);
    img.fill(creases, ink.main);
    // The sleeve cuff in the emphasis colour.
    img.fill(Path().roundRect(66, 140 + o.y, 64, 14, 4), ink.accent);
}

// Built on the first call and kept. The order here is the order of names() and paintAll(). Names
// must be unique, because paint() stops at the first match.
const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> all = {
        {"music_on", 128, kControl, true, drawMusicOn},
        {"music_off", 128, kControl, true, drawMusicOff},
        {"next", 128, kControl, true, drawNext},
        {"skip", 128, kControl, true, drawSkip},
        {"pause", 128, kControl, true, drawPause},
        {"back", 128, kControl, true, drawBack},
        {"hint", 128, kBulb, true, drawHint},
        {"restart", 128, kControl, true, drawRestart},
        {"lock", 128, kControl, true, drawLock},
        {"hand", 160, {palette::kBrown, palette::kOrange}, false, drawHand},
        {"star", 128, kEmphasis, true, drawStar},
        {"arrow_left", 128, kControl, true, drawArrowLeft},
        {"arrow_right", 128, kControl, true, drawArrowRight},
        {"settings", 128, kControl, true, drawSettings},
        {"more", 128, kControl, true, drawMore},
        {"home", 128, kControl, true, drawHome},
        {"share", 128, kControl, true, drawShare},
        {"rate", 128, kEmphasis, true, drawRate},
        {"close", 128, kControl, true, drawClose},
        {"play", 128, kControl, true, drawPlay},
        {"check", 128, kEmphasis, true, drawCheck},
        {"video", 128, kEmphasis, true, drawVideo},
    };
    return all;
}

}  // namespace

// Lists the table's own names; the _white variants made by paintAll() are not among them.
std::vector<std::string> IconPainter::names() {
    std::vector<std::string> out;
    for (const Recipe& r : recipes()) out.push_back(r.name);
    return out;
}

// Uses the ink passed in, not the one in the table, which is how one recipe yields both the
// coloured and the white icon.
Image IconPainter::paint(const std::string& name, const Ink& ink) {
    for (const Recipe& r : recipes()) {
        if (name == r.name) {
            Image img(r.size, r.size);
            r.draw(img, ink);
            return img;
        }
    }
    // An unknown name gives a default-constructed image and no error.
    return {};
}

std::vector<Sprite> IconPainter::paintAll() {
    std::vector<Sprite> out;
    for (const Recipe& r : recipes()) {
        Sprite s;
        s.name = r.name;
        s.image = paint(r.name, r.ink);
        // The pivot is a fraction of the image and marks the fingertip: (64, 16) lies 2 pixels
        // below the white tip at y 32 - 4 - 14 = 14. It has to move with the finger in drawHand.
        if (std::string(r.name) == "hand") s.pivot = Vec2{64.0f / 160.0f, 16.0f / 160.0f};
        out.push_back(std::move(s));
        if (r.whiteVariant) {
            Sprite w;
            w.name = std::string(r.name) + "_white";
            // Both inks are white, so a two-coloured icon such as the hint becomes a single tone
            // that takes one tint.
            w.image = paint(r.name, {palette::kWhite, palette::kWhite});
            w.tintable = true;
            out.push_back(std::move(w));
        }
    }
    return out;
}

}  // namespace assetgen
