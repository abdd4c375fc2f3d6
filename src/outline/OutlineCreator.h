#pragma once
// Draws the boundary of its object's triangle mesh as closed line objects, one per boundary
// loop, when the object starts. The mesh must number its boundary loop by loop, each loop's
// vertices consecutively and the first loop through vertex 0.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace eng {
class Mesh;
}

class OutlineCreator : public eng::Component {
public:
    float lineWidth = 0.1f;
    eng::MaterialRef material;

    void start() override;

    // The loops of the mesh's boundary, each closed by repeating its first point, every point
    // moved by (0, 0, -0.1). A boundary that does not close is logged (with `what`, the mesh's
    // owner) and its loops are cut where it fails.
    static std::vector<std::vector<eng::Vec3>> BoundaryLoops(const eng::Mesh& mesh,
                                                             const std::string& what);
};
