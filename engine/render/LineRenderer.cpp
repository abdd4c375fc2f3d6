/*
 * Gives the line's points in world space: copied unchanged when useWorldSpace is set, otherwise
 * each passed through the object's transform.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"

namespace eng {

std::vector<Vec3> LineRenderer::worldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vec3> out;
    out.reserve(positions.size());
    for (auto& p : positions) out.push_back(transform().transformPoint(p));
    return out;
}

}  // namespace eng
