/*
 * Turns a triangle mesh into outline lines: edges that belong to a single triangle are picked out,
 * chained end to end into curves, and each curve becomes a child object with its own line
 * renderer. The analysis steps are static and hold no state, while adding and deleting keep the
 * list of line handles current. Lines are built at start and do not follow later mesh changes
 * unless AddLine is called again.
 */
#include "outline/MeshVertexLineRenderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshComponents.h"
#include "outline/OutlineLayers.h"

namespace {

const std::string kLinePrefix = "MeshVertexLine";

}  // namespace

void MeshVertexLineRenderer::start() {
    AddLine();
    // AddSingleLine puts lines at the parent's origin, so this 0.1 shift in z applies just to
    // those made at start.
    for (auto& h : lines)
        if (eng::GameObject* line = h.get()) line->transform().translate({0, 0, 0.1f});
}

void MeshVertexLineRenderer::AddLine() {
    auto* filter = gameObject().getComponent<eng::MeshFilter>();
    if (!filter || !filter->mesh) {
        eng::Log::warning("MeshVertexLineRenderer: " + gameObject().name + " has no mesh");
        return;
    }
    AddLine(*filter->mesh, gameObject());
}

void MeshVertexLineRenderer::AddLine(const eng::Mesh& mesh, eng::GameObject& parent) {
    // Clears earlier lines first, so a repeated call replaces them instead of stacking a second
    // set.
    DeleteLine(parent);
    auto curves = TrianglesAndVerticesEdge(mesh.vertices, mesh.triangles);
    for (size_t i = 0; i < curves.size(); ++i)
        AddSingleLine(static_cast<int>(i), std::move(curves[i]), parent);
}

void MeshVertexLineRenderer::DeleteLine() { DeleteLine(gameObject()); }

void MeshVertexLineRenderer::DeleteLine(eng::GameObject& parent) {
    // A copy of the list, so destroying children cannot upset the iteration.
    std::vector<eng::Transform*> children = parent.transform().children();
    for (eng::Transform* child : children) {
        eng::GameObject& o = child->gameObject();
        if (!o.isDestroyed() && o.name.find(kLinePrefix) != std::string::npos)
            eng::Engine::get().destroy(o);
    }
    // Drops handles that no longer resolve as well as objects marked for destruction, which still
    // resolve until the frame ends. This covers lines under every parent.
    std::erase_if(
        lines, [](const eng::Handle<eng::GameObject>& h) { return !h || h.get()->isDestroyed(); });
}

std::vector<MeshVertexLineRenderer::Edge> MeshVertexLineRenderer::TrianglesEdgeAnalysis(
    const std::vector<int>& triangles) {
    std::vector<Edge> edges;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        for (size_t k = 0; k < 3; ++k)
            edges.push_back({triangles[i + k], triangles[i + (k + 1) % 3]});
    std::vector<bool> shared(edges.size(), false);
    for (size_t a = 0; a < edges.size(); ++a)
        for (size_t b = a + 1; b < edges.size(); ++b) {
            // Neighbours with the same winding run their common edge in opposite directions, so
            // both are compared. Triangles 0,1,2 and 0,2,3 share (2,0) and (0,2), leaving (0,1),
            // (1,2), (2,3) and (3,0).
            bool same = edges[a] == edges[b] ||
                        (edges[a].first == edges[b].second && edges[a].second == edges[b].first);
            // Marking instead of removing means an edge used by three triangles is dropped for all
            // three.
            if (same) shared[a] = shared[b] = true;
        }
    std::vector<Edge> boundary;
    for (size_t k = 0; k < edges.size(); ++k)
        if (!shared[k]) boundary.push_back(edges[k]);
    if (boundary.empty()) eng::Log::warning("Calculate wrong, there is not any valid line");
    return boundary;
}

std::vector<MeshVertexLineRenderer::Curve> MeshVertexLineRenderer::SpliteLines(
    std::vector<Edge> edges, const std::vector<eng::Vec3>& vertices) {
    std::vector<Curve> curves;
    while (!edges.empty()) {
        // a stays the curve's first vertex while b moves along as its free end. The four edges of
        // that square give the chain 0,1,2,3, and (3,0) closes it.
        auto [a, b] = edges.front();
        edges.erase(edges.begin());
        std::vector<int> chain{a, b};
        for (;;) {
            auto it = std::find_if(edges.begin(), edges.end(), [b = b](const Edge& e) {
                return e.first == b || e.second == b;
            });
            if (it == edges.end()) {
                eng::Log::info("Complete curve, but not closed");
                break;
            }
            // The edge may have matched by either end, so the walk goes on from the opposite one.
            b = it->first == b ? it->second : it->first;
            edges.erase(it);
            if (b == a) {
                eng::Log::info("Complete Closed curve");
                break;
            }
            chain.push_back(b);
        }
        Curve curve;
        for (int index : chain) {
            if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
                eng::Log::error("MeshVertexLineRenderer: vertex index " + std::to_string(index) +
                                " is outside the mesh's " + std::to_string(vertices.size()) +
                                " vertices");
                // One bad index discards this whole curve; the other curves are kept.
                curve.clear();
                break;
            }
            curve.push_back(vertices[index]);
        }
        if (!curve.empty()) curves.push_back(std::move(curve));
    }
    return curves;
}

std::vector<MeshVertexLineRenderer::Curve> MeshVertexLineRenderer::TrianglesAndVerticesEdge(
    const std::vector<eng::Vec3>& vertices, const std::vector<int>& triangles) {
    return SpliteLines(TrianglesEdgeAnalysis(triangles), vertices);
}

void MeshVertexLineRenderer::AddSingleLine(int i, Curve points, eng::GameObject& parent) {
    eng::GameObject& line =
        eng::Engine::get().createObject(kLinePrefix + "_" + std::to_string(i), &parent.transform());
    lines.push_back(line.handle());
    eng::Log::info(line.name + parent.name);
    // The points are in the mesh's own coordinates, so the line must sit exactly on its parent.
    line.transform().localPosition = {};
    line.transform().localRotation = 0;
    line.layer = OutlineLayers::kMeshLineLayer;
    auto& lr = line.addComponent<eng::LineRenderer>();
    lr.useWorldSpace = false;
    // Supplies the closing segment that the curves leave out; an open curve has its two ends
    // joined as well.
    lr.loop = true;
    lr.setWidth(with);
    if (material) lr.material = material;
    lr.numCornerVertices = numCornerVertices;
    lr.sortingLayer = OutlineLayers::kFrameSortingLayer;
    lr.sortingOrder = 0;
    lr.setPositions(std::move(points));
}
