/*
 * Converts between puzzle data and engine objects: piece meshes become integer polygons for
 * Clipper, and point lists become closed line objects. The CopyFields overloads are the second
 * half of CopyComponent, which first adds the new component and then picks the overload by its
 * type.
 */
#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshComponents.h"
#include "puzzle/PuzzleLayers.h"
#include "puzzle/TangramMesh.h"
#include "puzzle/Tools.h"

// Null entries are skipped, so a polygon's index can differ from its mesh's: {a, null, b} gives
// two polygons, with b at index 1.
ClipperLib::Paths Tools::TangramMeshToPolygons(const std::vector<const TangramMesh*>& tangrams,
                                               float scale) {
    ClipperLib::Paths paths;
    paths.reserve(tangrams.size());
    for (const TangramMesh* t : tangrams)
        if (t) paths.push_back(V2lToPolygon(t->GetVertsAbsPos(0, {}, 1), scale));
    return paths;
}

eng::GameObject& Tools::CreateLineRender(const std::vector<eng::Vec2>& points,
                                         eng::MaterialRef material, int CornerVertices, int layer) {
    eng::GameObject& o = eng::Engine::get().createObject("LineRender");
    o.transform().localPosition = {};
    o.transform().localRotation = 0;
    auto& line = o.addComponent<eng::LineRenderer>();
    // Local points let the outline follow its object when that moves, and loop joins the last
    // point to the first, so callers need not repeat it.
    line.useWorldSpace = false;
    line.loop = true;
    line.setWidth(0.1f);
    line.material = material ? std::move(material) : std::make_shared<eng::Material>();
    line.numCapVertices = 0;
    line.numCornerVertices = CornerVertices;
    line.sortingLayer = PuzzleLayers::kFrameSortingLayer;
    line.sortingOrder = 0;
    o.layer = layer;
    if (!points.empty()) line.setPositions(V2ListToV3Arr(points));
    return o;
}

void Tools::CopyFields(const eng::MeshFilter& from, eng::MeshFilter& to) { to.mesh = from.mesh; }

void Tools::CopyFields(const eng::MeshRenderer& from, eng::MeshRenderer& to) {
    to.material = from.material;
    to.sortingLayer = from.sortingLayer;
    to.sortingOrder = from.sortingOrder;
    to.visible = from.visible;
}

void Tools::CopyFields(const eng::MeshCollider& from, eng::MeshCollider& to) {
    to.sharedMesh = from.sharedMesh;
}

// A field left out here keeps its default in the copy, so a new public field of the component
// needs its own line.
void Tools::CopyFields(const eng::LineRenderer& from, eng::LineRenderer& to) {
    to.material = from.material;
    to.sortingLayer = from.sortingLayer;
    to.sortingOrder = from.sortingOrder;
    to.visible = from.visible;
    to.positions = from.positions;
    to.startWidth = from.startWidth;
    to.endWidth = from.endWidth;
    to.startColor = from.startColor;
    to.endColor = from.endColor;
    to.loop = from.loop;
    to.numCornerVertices = from.numCornerVertices;
    to.numCapVertices = from.numCapVertices;
    to.useWorldSpace = from.useWorldSpace;
}
