#pragma once
// Closed outlines filled with the non-zero rule. Every builder emits contours of positive
// orientation, so adding shapes to one path forms their union; addHole reverses a contour so
// it cuts through the shapes it lies in.
#include <vector>

#include "Geometry.h"

namespace assetgen {

using Contour = std::vector<Vec2>;

class Path {
public:
    Path() = default;

    const std::vector<Contour>& contours() const { return contours_; }
    bool empty() const { return contours_.empty(); }

    Path& add(Contour contour);
    Path& addHole(Contour contour);
    Path& add(const Path& other);

    Path& polygon(const std::vector<Vec2>& points) { return add(points); }
    Path& circle(Vec2 centre, float radius);
    Path& ellipse(Vec2 centre, float rx, float ry, float rotation = 0.0f);
    Path& rect(float x, float y, float w, float h);
    Path& roundRect(float x, float y, float w, float h, float radius);
    // A polygon whose corners are replaced by arcs of the given radius (shrunk where an edge
    // is too short to hold it).
    Path& roundPolygon(const std::vector<Vec2>& points, float radius);
    // A line of the given width with round caps and round joins.
    Path& stroke(const std::vector<Vec2>& points, float width, bool closed = false);
    Path& capsule(Vec2 a, Vec2 b, float width);

    Path transformed(Vec2 scale, float rotation, Vec2 offset) const;

    // Points along an arc from angle a0 to a1 (radians, y-down so positive turns clockwise
    // on screen); the segment count follows the radius.
    static std::vector<Vec2> arc(Vec2 centre, float radius, float a0, float a1);
    static std::vector<Vec2> regularStar(Vec2 centre, float outer, float inner, int tips,
                                         float rotation);

private:
    std::vector<Contour> contours_;
};

float signedArea(const Contour& contour);
int segmentsFor(float radius, float sweep);

}  // namespace assetgen
