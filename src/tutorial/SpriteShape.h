#pragma once
// A spline-shape object that takes a polyline and becomes its shape: the silhouette's corner
// lines are made from it. The template's spline starts with two placeholder points, which
// SetVerts drops once the real points are in.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class SplineShape;

class SpriteShape : public eng::Component {
public:
    static inline const std::string kTemplate = "Prefabs/SpriteShape";

    // The spline on the same object (nullptr when the template has none).
    SplineShape* spline() const;
    void SetVerts(const std::vector<eng::Vec2>& points);
};
