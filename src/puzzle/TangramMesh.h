#pragma once
// A flat polygon mesh of the play area (a piece or a silhouette shape): its vertices in the
// object's local space, triangles wound clockwise with y up.
#include <vector>

#include "puzzle/AbstractMeshGenerator.h"

class TangramMesh : public AbstractMeshGenerator {
public:
    std::vector<eng::Vec2> shapeVerts;

    // Every vertex times zoom, plus the object's world position and offset. With a non-zero
    // simplify, corners turning by less than that many degrees are merged away (twice).
    std::vector<eng::Vec2> GetVertsAbsPos(int simplify, eng::Vec2 offset, float zoom) const;
    // shapeVerts = the world vertices with nearly straight corners (5 degrees) merged once.
    void GenShapeVerts();

    // Stores the list itself, not a copy.
    void SetVertices(VertexList list) override;
    // Swaps the last two indices of every triangle that is not clockwise (with y up).
    void SetTriangles(std::vector<int32_t> list) override;
    void SetUVs() override;

    void Move(eng::Vec2 offset);
    // Every vertex becomes v / zoomOrigin * zoom, z = 0; the mesh is not rebuilt.
    void Scale(float zoomOrigin, float zoom);
    // Shoelace area.
    static float CalculateArea(const std::vector<eng::Vec2>& points);
    // Even-odd containment of a world point in the vertices at the object's position.
    bool IsClickTangram(eng::Vec2 point) const;

    eng::Vec2 Position2D() const;
};
