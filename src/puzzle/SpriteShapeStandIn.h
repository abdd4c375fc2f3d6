#pragma once
// Stand-in for the spline outline object (SpriteShape) until the tutorial visuals land: the
// polyline it is given is drawn as a closed line.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class SpriteShapeStandIn : public eng::Component {
public:
    static inline const std::string kTemplate = "Prefabs/SpriteShapeStandIn";

    void SetVerts(const std::vector<eng::Vec2>& points);
};
