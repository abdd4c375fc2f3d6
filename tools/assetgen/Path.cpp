/*
 * Builds shapes as lists of closed polygons, with curves cut into short straight segments. Every
 * builder ends in add, which gives all outer contours the same direction, while addHole gives the
 * opposite one; that direction is all that marks a hole. Builders append to the path and return
 * it, so calls can be chained and several shapes gathered in one path.
 */
#include "Path.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Shoelace sum over the edges, including the one from the last point back to the first. Reversing
// the points flips the sign, which add and addHole rely on.
float signedArea(const Contour& contour) {
    float area = 0;
    for (size_t i = 0, n = contour.size(); i < n; ++i) {
        area += cross(contour[i], contour[(i + 1) % n]);
    }
    return area * 0.5f;
}

// A full circle of radius 12 is 75.4 long and gets 63 segments. The lower limit of 4 keeps tiny
// arcs from collapsing, and 720 caps the cost of huge ones.
int segmentsFor(float radius, float sweep) {
    // About one segment per pixel of arc keeps curves smooth at icon sizes.
    int n = static_cast<int>(std::ceil(std::fabs(sweep) * radius / 1.2f));
    return std::clamp(n, 4, 720);
}

Path& Path::add(Contour contour) {
    // Fewer than three points enclose no area and are dropped silently.
    if (contour.size() < 3) return *this;
    if (signedArea(contour) < 0) std::reverse(contour.begin(), contour.end());
    contours_.push_back(std::move(contour));
    return *this;
}

Path& Path::addHole(Contour contour) {
    if (contour.size() < 3) return *this;
    if (signedArea(contour) > 0) std::reverse(contour.begin(), contour.end());
    contours_.push_back(std::move(contour));
    return *this;
}

// Contours are copied with their direction unchanged, so the other path's holes remain holes.
Path& Path::add(const Path& other) {
    contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
    return *this;
}

// Both end points are included, giving n + 1 points, so joined arcs meet the straight sides
// exactly. With a1 below a0 the arc runs backwards.
std::vector<Vec2> Path::arc(Vec2 centre, float radius, float a0, float a1) {
    int n = segmentsFor(radius, a1 - a0);
    std::vector<Vec2> points;
    points.reserve(n + 1);
    for (int i = 0; i <= n; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
        points.push_back(centre + polar(radius, a));
    }
    return points;
}

std::vector<Vec2> Path::regularStar(Vec2 centre, float outer, float inner, int tips,
                                    float rotation) {
    std::vector<Vec2> points;
    for (int i = 0; i < tips * 2; ++i) {
        // Outer and inner points alternate at half the tip spacing: 5 tips give 10 points, 36
        // degrees apart, with the first tip at rotation.
        float a = rotation + kPi * static_cast<float>(i) / static_cast<float>(tips);
        points.push_back(centre + polar(i % 2 == 0 ? outer : inner, a));
    }
    return points;
}

Path& Path::circle(Vec2 centre, float radius) { return ellipse(centre, radius, radius); }

Path& Path::ellipse(Vec2 centre, float rx, float ry, float rotation) {
    int n = segmentsFor(std::max(rx, ry), 2 * kPi);
    Contour c;
    c.reserve(n);
    // Stops before a full turn, because the contour closes itself and the first point would be
    // repeated.
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        c.push_back(centre + Vec2{rx * std::cos(a), ry * std::sin(a)}.rotated(rotation));
    }
    return add(std::move(c));
}

Path& Path::rect(float x, float y, float w, float h) {
    return add({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Path& Path::roundRect(float x, float y, float w, float h, float radius) {
    // Limited to half the shorter side so that corners cannot overlap: a 40 by 20 box asked for 15
    // gets 10.
    radius = std::min({radius, w * 0.5f, h * 0.5f});
    if (radius <= 0) return rect(x, y, w, h);
    Contour c;
    auto corner = [&](Vec2 centre, float a0) {
        auto pts = arc(centre, radius, a0, a0 + kPi * 0.5f);
        c.insert(c.end(), pts.begin(), pts.end());
    };
    // Each arc starts at the angle where the one before ended, so the edges between them come out
    // straight.
    corner({x + w - radius, y + radius}, -kPi * 0.5f);
    corner({x + w - radius, y + h - radius}, 0.0f);
    corner({x + radius, y + h - radius}, kPi * 0.5f);
    corner({x + radius, y + radius}, kPi);
    return add(std::move(c));
}

Path& Path::roundPolygon(const std::vector<Vec2>& points, float radius) {
    size_t n = points.size();
    if (n < 3 || radius <= 0) return add(points);
    Contour c;
    for (size_t i = 0; i < n; ++i) {
        Vec2 p = points[i];
        Vec2 prev = points[(i + n - 1) % n];
        Vec2 next = points[(i + 1) % n];
        Vec2 u = (prev - p).normalized();
        Vec2 v = (next - p).normalized();
        float cosAngle = std::clamp(dot(u, v), -1.0f, 1.0f);
        float half = std::acos(cosAngle) * 0.5f;
        // A nearly straight or folded-back corner stays sharp: the bisector loses its direction in
        // the first case, and the tangent of the half angle nears zero in the second.
        if (half < 1e-3f || half > kPi * 0.5f - 1e-3f) {
            c.push_back(p);
            continue;
        }
        // Rounding may use at most half of the shorter adjacent edge, so neighbouring corners
        // never overlap. A right angle with radius 8 and a shorter edge of 10 is cut back to
        // tangent 5, and r shrinks to 5 with it.
        float maxTangent = 0.5f * std::min((prev - p).length(), (next - p).length());
        float tangent = std::min(radius / std::tan(half), maxTangent);
        float r = tangent * std::tan(half);
        Vec2 bisector = (u + v).normalized();
        Vec2 centre = p + bisector * (r / std::sin(half));
        Vec2 start = p + u * tangent;
        Vec2 end = p + v * tangent;
        float a0 = std::atan2(start.y - centre.y, start.x - centre.x);
        float a1 = std::atan2(end.y - centre.y, end.x - centre.x);
        // The angles wrap at half a turn, so the difference is brought within it to take the short
        // way round: from 170 to -170 degrees is 20, not -340. The sign then suits both outward
        // and inward corners.
        float sweep = a1 - a0;
        while (sweep > kPi) sweep -= 2 * kPi;
        while (sweep < -kPi) sweep += 2 * kPi;
        auto pts = arc(centre, r, a0, a0 + sweep);
        c.insert(c.end(), pts.begin(), pts.end());
    }
    return add(std::move(c));
}

Path& Path::capsule(Vec2 a, Vec2 b, float width) {
    float r = width * 0.5f;
    Vec2 d = b - a;
    // Two coinciding points give no direction, so a dot is drawn instead.
    if (d.length() < 1e-4f) return circle(a, r);
    float angle = std::atan2(d.y, d.x);
    Contour c = arc(b, r, angle - kPi * 0.5f, angle + kPi * 0.5f);
    auto back = arc(a, r, angle + kPi * 0.5f, angle + kPi * 1.5f);
    c.insert(c.end(), back.begin(), back.end());
    return add(std::move(c));
}

Path& Path::stroke(const std::vector<Vec2>& points, float width, bool closed) {
    size_t n = points.size();
    if (n == 1) return circle(points[0], width * 0.5f);
    size_t segments = closed ? n : n - 1;
    // Each segment is its own capsule, so the round ends overlap at the joints and no join has to
    // be computed. Four points give three capsules, or four when closed.
    for (size_t i = 0; i < segments; ++i) capsule(points[i], points[(i + 1) % n], width);
    return *this;
}

// Scales about the origin first, then rotates, then moves.
Path Path::transformed(Vec2 scale, float rotation, Vec2 offset) const {
    Path out;
    for (const auto& c : contours_) {
        Contour t;
        t.reserve(c.size());
        for (Vec2 p : c) t.push_back(Vec2{p.x * scale.x, p.y * scale.y}.rotated(rotation) + offset);
        // A mirror flips orientation; keep holes as holes and shapes as shapes.
        if ((scale.x < 0) != (scale.y < 0)) std::reverse(t.begin(), t.end());
        // Stored directly, since add would turn every hole into a solid shape.
        out.contours_.push_back(std::move(t));
    }
    return out;
}

}  // namespace assetgen
