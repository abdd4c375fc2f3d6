/*
 * Edits a list of 2D points and copies it to a line renderer on request; edits stay off the line
 * until RebuildMesh runs.
 */
#include "tutorial/SplineShape.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"

eng::Vec2 SplineShape::GetPosition(int index) const {
    if (index < 0 || index >= GetPointCount()) return {};
    return points[index];
}

void SplineShape::InsertPointAt(int index, eng::Vec2 point) {
    // The upper bound is the count, not the last index, because inserting at end() is valid and
    // appends.
    index = std::clamp(index, 0, GetPointCount());
    points.insert(points.begin() + index, point);
}

void SplineShape::RemovePointAt(int index) {
    if (index < 0 || index >= GetPointCount()) return;
    points.erase(points.begin() + index);
}

void SplineShape::RebuildMesh() {
    auto* line = gameObject().getComponent<eng::LineRenderer>();
    // The renderer is added on the first rebuild if the object has none, and found again on later
    // ones.
    if (!line) line = &gameObject().addComponent<eng::LineRenderer>();
    line->useWorldSpace = false;
    line->loop = closed;
    std::vector<eng::Vec3> ps;
    ps.reserve(points.size());
    for (eng::Vec2 p : points) ps.emplace_back(p, 0.0f);
    line->setPositions(std::move(ps));
}
