#pragma once
// An orthographic camera looking down +z at the plane of play. `orthographicSize` is half
// the visible height in world units; the width follows the screen's aspect. Screen points
// are pixels from the bottom-left corner with y upward.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.96f, 0.93f, 0.86f, 1};
    bool clearColor = true;
    int cullingMask = ~0;  // bit per object layer
    float depth = 0;       // cameras draw in ascending depth

    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    float pixelsPerUnit() const;
    bool seesLayer(int layer) const { return (cullingMask >> layer) & 1; }

    // The camera on the object tagged "MainCamera".
    static Camera* main();
};

}  // namespace eng
