#pragma once
// The snap ghost of a piece and the conversions between meshes and shape records.
#include "puzzle/EditorRecords.h"
#include "puzzle/LevelRecords.h"

namespace eng {
class GameObject;
}
class AbstractMeshGenerator;
class Tangram;

class DataTransformTools {
public:
    // The ghost's colour alpha.
    static constexpr float kGhostAlpha = 0.45f;

    // Turns des into a translucent full-size copy of the piece on src (layer 10): copies of
    // its mesh parts, a piece component with its own copies of the vertex and triangle lists.
    // Returns the ghost's piece component; nullptr (logged) when src carries no piece.
    static Tangram* CraeteTangramShadow(eng::GameObject& src, eng::GameObject& des);
    // Points (x, -y) of the mesh vertices and its triangles, three indices at a time.
    static ShapeDate MeshDataToShapeData(const AbstractMeshGenerator& mesh);
    static ShapeDate DataTransform(const ShapeSaveV& src);
    static ShapeSaveV DataTransform(const ShapeDate& src);
};
