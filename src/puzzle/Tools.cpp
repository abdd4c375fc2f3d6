/*
 * Collects the geometry, colour and JSON helpers of the puzzle. Polygon booleans work on integers:
 * float points are scaled and truncated into Clipper paths, clipped or offset, and divided by the
 * same scale on the way back. The angle helpers use degrees and the area helpers close the polygon
 * themselves, so the first point need not be repeated. Failures are logged and answered with an
 * empty solution or a white colour instead of an exception.
 */
#include "puzzle/Tools.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "puzzle/ColorPalettes.h"

namespace {

constexpr double kPiD = 3.14159265358979323846;

// Truncation toward zero to 32 bits, as a float-to-int cast does, without undefined behaviour
// for values outside the range.
ClipperLib::cInt truncate32(float product) {
    if (std::isnan(product)) return 0;
    // 2147483648 is exact as a float while the largest 32-bit integer is not, so the upper test
    // uses >=. The lower limit is itself exact and may pass to the cast.
    if (product >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (product < -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(product);
}

// Component equality where NaN matches NaN, as a list's element search compares.
bool sameValue(eng::Vec2 a, eng::Vec2 b) {
    auto same = [](float p, float q) { return p == q || (std::isnan(p) && std::isnan(q)); };
    return same(a.x, b.x) && same(a.y, b.y);
}

// Returns true with the result, or false with an empty solution. The solution is cleared before
// the inputs are read, so it must not be the same object as subjects or clips.
bool runBoolean(ClipperLib::ClipType type, const char* what, const ClipperLib::Paths& subjects,
                const ClipperLib::Paths& clips, ClipperLib::Paths& solution) {
    solution.clear();
    try {
        // One clipper per thread, cleared between runs: the snap search runs dozens a touch,
        // and a fresh one allocates its tables every time.
        thread_local ClipperLib::Clipper clipper;
        // The clipper outlives the call, so paths of the previous run, even one that ended in an
        // exception, would otherwise join this one.
        clipper.Clear();
        clipper.AddPaths(subjects, ClipperLib::ptSubject, true);
        clipper.AddPaths(clips, ClipperLib::ptClip, true);
        if (clipper.Execute(type, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero))
            return true;
        eng::Log::error(std::string("Clipper ") + what + " failed");
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Clipper ") + what + " failed: " + e.what());
    }
    solution.clear();
    return false;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::vector<eng::Vec2> absolutePoints(const std::vector<ShapeDate>& shapes) {
    std::vector<eng::Vec2> points;
    for (const auto& shape : shapes)
        for (const auto& p : shape.points) points.push_back(p.GetGoord() + shape.center);
    return points;
}

bool isJsonSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Removes white space and extra decimals outside string values.
std::string compactJson(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            out += c;
            // A character after a backslash is taken as it is, so an escaped quote does not end
            // the string and an escaped backslash does not escape the quote behind it.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
        } else if (isJsonSpace(c)) {
            continue;
        } else if (c == '.') {
            out += c;
            int kept = 0;
            while (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9') {
                if (kept++ < 4) out += text[i + 1];
                ++i;
            }
        } else {
            out += c;
        }
    }
    return out;
}

// Drops every "_color":"", pair that starts outside a string value.
std::string dropEmptyColors(std::string_view text) {
    static constexpr std::string_view kPair = "\"_color\":\"\",";
    std::string out;
    out.reserve(text.size());
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            // The match includes the comma, so the pair is removed only when another member
            // follows and the remaining JSON keeps valid separators. A last member without a comma
            // stays.
            if (text.substr(i, kPair.size()) == kPair) {
                // Stops on the comma; the loop's own increment then moves past it.
                i += kPair.size() - 1;
                continue;
            }
            inString = true;
        }
        out += c;
    }
    return out;
}

}  // namespace

std::vector<eng::Vec2> Tools::V3ListToV2List(const std::vector<eng::Vec3>& list) {
    std::vector<eng::Vec2> out;
    out.reserve(list.size());
    for (const auto& v : list) out.push_back(v.xy());
    return out;
}

std::vector<eng::Vec3> Tools::V2ListToV3Arr(const std::vector<eng::Vec2>& list) {
    std::vector<eng::Vec3> out;
    out.reserve(list.size());
    for (const auto& v : list) out.emplace_back(v.x, v.y, 0.0f);
    return out;
}

ClipperLib::Path Tools::V2lToPolygon(const std::vector<eng::Vec2>& points, float scale) {
    ClipperLib::Path path;
    V2lToPolygon(points, {}, scale, path);  // adding zero changes no product's truncation
    return path;
}

// The offset is added before scaling, and fractions are dropped toward zero: (1.25, -0.5) at scale
// 10 becomes (12, -5). The caller's path is refilled, so its storage can be reused between calls.
void Tools::V2lToPolygon(const std::vector<eng::Vec2>& points, eng::Vec2 offset, float scale,
                         ClipperLib::Path& path) {
    path.clear();
    path.reserve(points.size());
    for (const auto& p : points) {
        const eng::Vec2 moved = p + offset;
        float px = moved.x * scale;
        float py = moved.y * scale;
        path.emplace_back(truncate32(px), truncate32(py));
    }
}

ClipperLib::Paths Tools::V2llToPolygons(const std::vector<std::vector<eng::Vec2>>& v2ll,
                                        float scale) {
    ClipperLib::Paths paths;
    paths.reserve(v2ll.size());
    for (const auto& list : v2ll) paths.push_back(V2lToPolygon(list, scale));
    return paths;
}

// The scale must be the one used on the way in. What truncation removed does not come back.
std::vector<eng::Vec2> Tools::PolygonToV2L(const ClipperLib::Path& polygon, float scale) {
    std::vector<eng::Vec2> points;
    points.reserve(polygon.size());
    for (const auto& p : polygon)
        points.emplace_back(static_cast<float>(p.X) / scale, static_cast<float>(p.Y) / scale);
    return points;
}

std::vector<std::vector<eng::Vec2>> Tools::PolygonsToV2LL(const ClipperLib::Paths& polygons,
                                                          float scale) {
    std::vector<std::vector<eng::Vec2>> out;
    out.reserve(polygons.size());
    for (const auto& p : polygons) out.push_back(PolygonToV2L(p, scale));
    return out;
}

bool Tools::ClipIntersection(const ClipperLib::Paths& subjects, const ClipperLib::Paths& clips,
                             ClipperLib::Paths& solution) {
    return runBoolean(ClipperLib::ctIntersection, "intersection", subjects, clips, solution);
}

bool Tools::ClipDifference(const ClipperLib::Paths& subjects, const ClipperLib::Paths& clips,
                           ClipperLib::Paths& solution) {
    return runBoolean(ClipperLib::ctDifference, "difference", subjects, clips, solution);
}

// delta is in the scaled integer units of the paths, not in world units; a positive one grows the
// polygons and a negative one shrinks them. As with the booleans, solution must not be the input,
// and it is empty when false is returned.
bool Tools::OffsetPolygons(const ClipperLib::Paths& polygons, double delta,
                           ClipperLib::JoinType joinType, ClipperLib::Paths& solution) {
    solution.clear();
    try {
        ClipperLib::ClipperOffset offset(kMiterLimit, kArcTolerance);
        offset.AddPaths(polygons, joinType, ClipperLib::etClosedPolygon);
        offset.Execute(solution, delta);
        return true;
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Clipper offset failed: ") + e.what());
    }
    solution.clear();
    return false;
}

// The areas are summed with their signs and made positive only at the end, so holes, which Clipper
// winds opposite to outer contours, are subtracted: an outer area of 100 with a hole of 20 gives
// 80.
float Tools::PolygonsArea(const ClipperLib::Paths& polygons, float scale) {
    float sum = 0;
    for (const auto& p : polygons) sum += SignedPolygonArea(PolygonToV2L(p, scale));
    return std::fabs(sum);
}

double Tools::lineSpace(double x1, double y1, double x2, double y2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

double Tools::lineSpace(eng::Vec2 p1, eng::Vec2 p2) { return lineSpace(p1.x, p1.y, p2.x, p2.y); }

// Distance from (x0, y0) to the segment, not to the endless line. a is the segment's length, b and
// c are the distances to its ends.
double Tools::pointToLine(double x1, double y1, double x2, double y2, double x0, double y0) {
    double a = lineSpace(x1, y1, x2, y2);
    double b = lineSpace(x1, y1, x0, y0);
    double c = lineSpace(x2, y2, x0, y0);
    if (b <= 1e-6 || c <= 1e-6) return 0;
    // A segment without length is a point; this also keeps a out of the division below.
    if (a <= 1e-6) return b;
    // An angle of 90 degrees or more at an end means that end is nearest. For the segment
    // (0,0)-(4,0) and the point (-3,4), c squared is 65 and a squared plus b squared is 41, so the
    // result is b, 5.
    if (c * c >= a * a + b * b) return b;
    if (b * b >= a * a + c * c) return c;
    // Heron's formula gives the triangle's area, and twice the area over the base is the height.
    // For (0,0)-(4,0) and the point (2,3) the area is 6 and the distance 3.
    double s = (a + b + c) * 0.5;
    double area = std::sqrt(s * (s - a) * (s - b) * (s - c));
    return 2 * area / a;
}

// Direction from start to end in degrees, counter-clockwise from the x axis: (0,1) gives 90 and
// (0,-1) gives 270. Equal points divide 0 by 0 and return NaN, which MergeLine relies on to drop
// duplicates.
double Tools::GetAngle(eng::Vec2 startVert, eng::Vec2 endVert) {
    double dx = endVert.x - startVert.x;
    float dy = endVert.y - startVert.y;
    float dy2 = dy * dy;  // squared in float, as the original arithmetic did
    double angle = std::acos(dx / std::sqrt(dx * dx + dy2)) * 180.0 / kPiD;
    if (dy < 0) angle = -angle;
    if (dy == 0 && dx < 0) angle = 180;
    if (angle < 0) angle += 360;
    return angle;
}

// Positive angles turn clockwise with y up: (1,0) by 90 degrees becomes (0,-1). The work is done
// in double and rounded to float once at the end, which limits drift when a piece is turned in
// many small steps.
eng::Vec2 Tools::RotationMatrix(eng::Vec2 v, float angle) {
    double theta = static_cast<double>(angle) * kPiD / 180.0;
    double c = std::cos(theta), s = std::sin(theta);
    double x = v.x, y = v.y;
    return {static_cast<float>(x * c + y * s), static_cast<float>(y * c - x * s)};
}

// Angles run counter-clockwise here, as in GetAngle and opposite to RotationMatrix: radius 2 at 90
// degrees lies 2 above the centre.
eng::Vec2 Tools::GetPosOnArcByAngle(eng::Vec2 center, double radius, double angle) {
    double theta = angle * kPiD / 180.0;
    return {static_cast<float>(center.x + radius * std::cos(theta)),
            static_cast<float>(center.y + radius * std::sin(theta))};
}

// True for a clockwise triangle with y up; three points on one line give false.
bool Tools::CheckTriangleDir(eng::Vec2 p0, eng::Vec2 p1, eng::Vec2 p2) {
    return eng::Vec2::cross(p1 - p0, p2 - p0) < 0;
}

// Adds the signed trapezoid between each edge and the x axis. Clockwise outlines come out positive
// with y up, so (0,0), (0,1), (1,1), (1,0) gives 1 and the reverse order -1.
float Tools::SignedPolygonArea(const std::vector<eng::Vec2>& list) {
    float sum = 0;
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        eng::Vec2 a = list[i], b = list[(i + 1) % n];
        sum += (b.x - a.x) * (b.y + a.y) * 0.5f;
    }
    return sum;
}

float Tools::PolygonArea(const std::vector<eng::Vec2>& list) {
    return std::fabs(SignedPolygonArea(list));
}

// An empty list leaves the start values in place, giving a centre of 0 and a negative size, so
// callers can recognise it by the size.
CentredRect Tools::ShapeRect(const std::vector<eng::Vec2>& list) {
    float minX = 2147483648.0f, minY = 2147483648.0f;
    float maxX = -2147483648.0f, maxY = -2147483648.0f;
    for (const auto& p : list) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {{(minX + maxX) / 2, (minY + maxY) / 2}, {maxX - minX, maxY - minY}};
}

// Even-odd rule with a ray to the right: every edge crossed flips the result. Comparing the
// products d and e finds the side of the edge without a division.
bool Tools::CalculateVertInArea(eng::Vec2 point, const std::vector<eng::Vec2>& polygon) {
    bool inside = false;
    const size_t n = polygon.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        eng::Vec2 vi = polygon[i], vj = polygon[j];
        float d = (point.y - vi.y) * (vj.x - vi.x);
        float e = (point.x - vi.x) * (vj.y - vi.y);
        // Each edge includes its lower end and excludes its upper one, so a corner shared by two
        // edges is not counted twice and level edges are skipped. In a square from 0 to 2, points
        // on the left and bottom sides count as inside, those on the right and top as outside.
        if ((point.y < vj.y && point.y >= vi.y && d > e) ||
            (point.y >= vj.y && point.y < vi.y && d < e))
            inside = !inside;
    }
    return inside;
}

bool Tools::isVertInArea(eng::Vec2 point, const std::vector<eng::Vec2>& list) {
    return CalculateVertInArea(point, list);
}

bool Tools::isVertInArea(eng::Vec2 point, const std::vector<eng::Vec3>& list) {
    return CalculateVertInArea(point, V3ListToV2List(list));
}

std::vector<eng::Vec2> Tools::PolygonMove(const std::vector<eng::Vec2>& list, eng::Vec2 offset) {
    std::vector<eng::Vec2> out;
    out.reserve(list.size());
    for (const auto& p : list) out.push_back(p + offset);
    return out;
}

// Tests each point v against the kept point before it and the point after it, and removes v when
// the two directions are nearly opposite. For (0,0), (1,0), (2,0) the angles at the middle are 180
// and 0, the deviation is 0 and the point goes; a square corner deviates by 90 and stays. The last
// point serves as a neighbour but is not tested itself.
void Tools::MergeLine(float slope, std::vector<eng::Vec2>& desVerts,
                      const std::vector<eng::Vec2>* ignoreVerts) {
    static const std::vector<eng::Vec2> kNone;
    const auto& ignore = ignoreVerts ? *ignoreVerts : kNone;
    if (desVerts.empty()) return;
    size_t prev = desVerts.size() - 1;
    size_t i = 1;
    while (i < desVerts.size()) {
        eng::Vec2 v = desVerts[i - 1], a = desVerts[prev], b = desVerts[i];
        bool ignored =
            std::any_of(ignore.begin(), ignore.end(), [&](eng::Vec2 p) { return p.exactEqual(v); });
        // Equal neighbours give NaN angles, which never keep a point: duplicates go.
        if (ignored || std::fabs(std::fabs(GetAngle(v, a) - GetAngle(v, b)) - 180) >= slope) {
            prev = i - 1;
            ++i;
            continue;
        }
        // While the first point is tested, prev is the last index, which moves down by one with
        // the erase. i stays, as the next point slides into the tested place.
        if (prev == desVerts.size() - 1) prev = desVerts.size() - 2;
        auto first = std::find_if(desVerts.begin(), desVerts.end(),
                                  [&](eng::Vec2 p) { return sameValue(p, v); });
        desVerts.erase(first);
    }
}

// Lists the moves that bring a source corner onto a target corner within range, shortest first, so
// a caller can try the nearest snap before the others. Equal lengths keep the order of the
// corners, and equal offsets from different pairs all remain.
std::vector<eng::Vec2> Tools::ShapeAlign(const std::vector<eng::Vec2>& srcVerts,
                                         const std::vector<eng::Vec2>& desVerts,
                                         float cheackRange) {
    std::vector<eng::Vec2> offsets;
    for (const auto& s : srcVerts)
        for (const auto& d : desVerts)
            if (eng::Vec2::distance(s, d) <= cheackRange) offsets.push_back(d - s);
    std::stable_sort(offsets.begin(), offsets.end(),
                     [](eng::Vec2 p, eng::Vec2 q) { return p.magnitude() < q.magnitude(); });
    return offsets;
}

// Above 1 when the shapes exceed the container: 200 by 100 in a container of 50 gives 4.
float Tools::SelfAdaptionScal(const std::vector<ShapeDate>& shapes, float containerSize) {
    CentredRect r = ShapeRect(absolutePoints(shapes));
    return r.width() > r.height() ? r.width() / containerSize : r.height() / containerSize;
}

// Changes the shapes in place so that their longer side fills size.x less the margin. With a
// longer side of 40, size.x 100 and margin 20 they grow by 2, while the returned 2.5 leaves the
// margin out.
float Tools::AdaptionScal(std::vector<ShapeDate>& shapes, eng::Vec2 size, int margin) {
    CentredRect r = ShapeRect(absolutePoints(shapes));
    float a = r.width() > r.height() ? r.width() : r.height();
    // Centring on the origin has to precede the scaling, so that the figure grows around its own
    // middle before it is moved to that of the area.
    for (auto& shape : shapes) shape.center -= r.position;
    float d = (size.x - static_cast<float>(margin)) / a;
    eng::Vec2 middle{size.x / 2, size.y / 2};
    for (auto& shape : shapes) {
        shape.center = shape.center * d + middle;
        for (auto& p : shape.points) {
            p.x *= d;
            p.y *= d;
        }
    }
    return size.x / a;
}

eng::Color Tools::HexToColor(std::string_view hex) {
    // Alpha starts at 255, so six digits give an opaque colour.
    uint8_t bytes[4] = {0, 0, 0, 255};
    bool ok = hex.size() == 6 || hex.size() == 8;
    for (size_t k = 0; ok && k < hex.size() / 2; ++k) {
        int hi = hexDigit(hex[2 * k]), lo = hexDigit(hex[2 * k + 1]);
        ok = hi >= 0 && lo >= 0;
        bytes[k] = static_cast<uint8_t>(hi * 16 + lo);
    }
    if (!ok) {
        eng::Log::warning("HexToColor: \"" + std::string(hex) +
                          "\" is not a six or eight digit hexadecimal colour");
        return eng::Color::white();
    }
    return eng::Color32{bytes[0], bytes[1], bytes[2], bytes[3]}.toColor();
}

// Colour digits are upper case and alpha digits lower case: 255, 128, 0 with alpha 127 gives
// FF80007f. HexToColor reads both.
std::string Tools::ColorToHex(eng::Color32 color, bool alpha) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", color.r, color.g, color.b);
    std::string out = buf;
    if (alpha) {
        std::snprintf(buf, sizeof buf, "%02x", color.a);
        out += buf;
    }
    return out;
}

// Picks neighbouring colours from one random palette and reports the palette and the start through
// the two references. A count above the palette's length is cut to it, so the result can be
// shorter than asked.
std::vector<eng::Color> Tools::GradientColor(int count, int& colorPaletteIndex, int& startIndex) {
    const auto& palettes = ColorPalettes::gradientHex;
    colorPaletteIndex = eng::Random::range(0, static_cast<int>(palettes.size()));
    const auto& palette = palettes[colorPaletteIndex];
    const int length = static_cast<int>(palette.size());
    if (count > length) {
        eng::Log::warning("GradientColor: " + std::to_string(count) +
                          " colours asked, a palette has " + std::to_string(length));
        count = length;
    }
    // A negative count would turn into a huge size in reserve.
    count = std::max(count, 0);
    startIndex = eng::Random::range(0, length - count);
    eng::Log::info("startIndex:" + std::to_string(startIndex) +
                   "     endIndex:" + std::to_string(startIndex + count));
    std::vector<eng::Color> colors;
    colors.reserve(count);
    for (int k = 0; k < count; ++k) colors.push_back(HexToColor(palette[startIndex + k]));
    return colors;
}

// Draws without putting back, so no palette entry is used twice. The result is shorter than count
// when the palette runs out.
std::vector<eng::Color> Tools::GetColorSet(int count) {
    const auto& palettes = ColorPalettes::gradientHex;
    const auto& palette = palettes[eng::Random::range(0, static_cast<int>(palettes.size()))];
    std::vector<std::string_view> left(palette.begin(), palette.end());
    std::vector<eng::Color> colors;
    for (int k = 0; k < count && !left.empty(); ++k) {
        int pick = eng::Random::range(0, static_cast<int>(left.size()));
        colors.push_back(HexToColor(left[pick]));
        left.erase(left.begin() + pick);
    }
    return colors;
}

// White space has to go first, because the colour pair is matched as one exact run of characters.
std::string Tools::CompressedJsonProcess(std::string_view json) {
    return dropEmptyColors(compactJson(json));
}
