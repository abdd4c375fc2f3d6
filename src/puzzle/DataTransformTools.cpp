/*
 * Makes the translucent snap ghost out of a piece and converts shapes between generated meshes,
 * play records and editor records. The ghost first receives the copied mesh parts and the piece's
 * state, then its own material, alpha and unit scale on top. The conversions between ShapeDate and
 * ShapeSaveV carry only part of the fields, so a round trip does not bring back a full record.
 */
#include "puzzle/DataTransformTools.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshComponents.h"
#include "puzzle/PuzzleLayers.h"
#include "puzzle/PuzzleMaterials.h"
#include "puzzle/Tangram.h"
#include "puzzle/Tools.h"

Tangram* DataTransformTools::CraeteTangramShadow(eng::GameObject& src, eng::GameObject& des) {
    auto* piece = src.getComponent<Tangram>();
    if (!piece) {
        eng::Log::error("CraeteTangramShadow: \"" + src.name + "\" carries no piece");
        return nullptr;
    }
    des.layer = PuzzleLayers::kSnapGhost;
    if (auto* f = src.getComponent<eng::MeshFilter>()) Tools::CopyComponent(*f, des);
    if (auto* r = src.getComponent<eng::MeshRenderer>()) Tools::CopyComponent(*r, des);
    if (auto* c = src.getComponent<eng::MeshCollider>()) Tools::CopyComponent(*c, des);
    Tangram& ghost = des.addComponent<Tangram>();
    ghost.CopyFrom(*piece);
    ghost.material = PuzzleMaterials::Load(PuzzleMaterials::kTangramShadow);
    ghost.SetColor(piece->color.withAlpha(kGhostAlpha));
    // Set after CopyFrom, so a piece resting at a tray scale of 0.7 still gives a full-size ghost.
    ghost.scale = 1;
    ghost.frozenScale = 1;
    des.transform().localScale = {1, 1, 1};
    return &ghost;
}

ShapeDate DataTransformTools::MeshDataToShapeData(const AbstractMeshGenerator& mesh) {
    ShapeDate d;
    for (const eng::Vec3& v : *mesh.vertices) d.points.emplace_back(v.x, -v.y, 0.0);
    // The bound drops an incomplete last triple: seven indices give two triangles.
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3)
        d.triangles.push_back({{mesh.triangles[t], mesh.triangles[t + 1], mesh.triangles[t + 2]}});
    return d;
}

// index, scal and color of the source are not carried over.
ShapeDate DataTransformTools::DataTransform(const ShapeSaveV& src) {
    ShapeDate d;
    d.center = src.pos;
    d.rotateAngle = src.rotateAngle;
    d.triangles = src.m_triangleVerts;
    for (const eng::Vec2& p : src.points) d.points.emplace_back(p.x, p.y, 0.0);
    return d;
}

ShapeSaveV DataTransformTools::DataTransform(const ShapeDate& src) {
    ShapeSaveV v;
    v.index = src.index;
    v.pos = src.center;
    v.rotateAngle = src.rotateAngle;
    v.m_triangleVerts = src.triangles;
    for (const ShapePoint& p : src.points) v.points.push_back(p.GetGoord());
    return v;
}
