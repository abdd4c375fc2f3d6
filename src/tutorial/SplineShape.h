#pragma once
// A 2D spline shape: an ordered list of control points, closed by default, drawn as a stroked
// line through the LineRenderer on the same object once the shape is rebuilt. The template
// decides the stroke's width, colour and material.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class SplineShape : public eng::Component {
public:
    bool closed = true;

    int GetPointCount() const { return static_cast<int>(points.size()); }
    eng::Vec2 GetPosition(int index) const;
    // An index past the end appends; a negative one inserts at the front.
    void InsertPointAt(int index, eng::Vec2 point);
    // Out-of-range indices are ignored.
    void RemovePointAt(int index);
    void Clear() { points.clear(); }
    // Hands the points to the line (local space) so the next frame draws them.
    void RebuildMesh();

    const std::vector<eng::Vec2>& Points() const { return points; }

private:
    std::vector<eng::Vec2> points;
};
