#pragma once
// Draws the boundary curves of its object's triangle mesh as looping line objects named
// "MeshVertexLine_" + number, when the object starts. Unlike OutlineCreator it accepts open
// curves and any vertex numbering.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace eng {
class GameObject;
class Mesh;
}  // namespace eng

class MeshVertexLineRenderer : public eng::Component {
public:
    using Edge = std::pair<int, int>;
    using Curve = std::vector<eng::Vec3>;

    eng::MaterialRef material;
    float with = 0.1f;  // width multiplier of the lines
    int numCornerVertices = 0;

    void start() override;

    void AddLine();
    void AddLine(const eng::Mesh& mesh, eng::GameObject& parent);
    // Destroys (at the end of the frame) every direct child whose name holds "MeshVertexLine".
    void DeleteLine();
    void DeleteLine(eng::GameObject& parent);

    // The edges used by one triangle only, in triangle-corner order.
    static std::vector<Edge> TrianglesEdgeAnalysis(const std::vector<int>& triangles);
    // Chains the edges into curves of vertex positions; a closed curve does not repeat its
    // first point.
    static std::vector<Curve> SpliteLines(std::vector<Edge> edges,
                                          const std::vector<eng::Vec3>& vertices);
    static std::vector<Curve> TrianglesAndVerticesEdge(const std::vector<eng::Vec3>& vertices,
                                                       const std::vector<int>& triangles);

    const std::vector<eng::Handle<eng::GameObject>>& Lines() const { return lines; }

private:
    void AddSingleLine(int i, Curve points, eng::GameObject& parent);

    std::vector<eng::Handle<eng::GameObject>> lines;
};
