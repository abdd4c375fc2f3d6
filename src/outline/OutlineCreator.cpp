/*
 * Traces a mesh's boundary into closed loops of points and gives each loop a child line object.
 * The triangles are first reduced to directed boundary edges, which become a table from each
 * vertex to the next, and that table is walked until it returns to its start. The walk leans on
 * the vertex numbering: it begins at vertex 0 and seeks each further loop just above the highest
 * vertex reached.
 */
#include "outline/OutlineCreator.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshComponents.h"

namespace {

constexpr eng::Vec3 kBehind{0, 0, -0.1f};

// Boundary edges of a triangle list: an edge shared by two triangles is interior and drops
// out. Directed edges survive in the order they were first met.
std::vector<std::pair<int, int>> boundaryEdges(const std::vector<int>& index) {
    std::vector<std::pair<int, int>> edges;
    std::vector<bool> alive;
    // Maps an edge, whatever its direction, to its place in edges while it still awaits a partner.
    std::map<std::pair<int, int>, size_t> slot;
    for (size_t i = 0; i + 2 < index.size(); i += 3) {
        for (size_t j = 0; j < 3; ++j) {
            int a = index[i + j];
            int b = index[i + (j + 1) % 3];
            // Smaller index first, so (2,0) and (0,2) get the same key.
            auto key = std::make_pair(std::min(a, b), std::max(a, b));
            auto found = slot.find(key);
            if (found != slot.end()) {
                alive[found->second] = false;
                // Forgets the pair, so a third use of the same edge counts as new and survives.
                slot.erase(found);
            } else {
                slot[key] = edges.size();
                edges.push_back({a, b});
                alive.push_back(true);
            }
        }
    }
    std::vector<std::pair<int, int>> out;
    for (size_t k = 0; k < edges.size(); ++k)
        if (alive[k]) out.push_back(edges[k]);
    return out;
}

}  // namespace

std::vector<std::vector<eng::Vec3>> OutlineCreator::BoundaryLoops(const eng::Mesh& mesh,
                                                                  const std::string& what) {
    std::unordered_map<int, int> next;
    // Triangles 0,1,2 and 0,2,3 give 0 to 1, 1 to 2, 2 to 3 and 3 to 0.
    for (auto [a, b] : boundaryEdges(mesh.triangles)) next.emplace(a, b);  // first edge wins

    auto point = [&](int i) -> std::optional<eng::Vec3> {
        if (i < 0 || static_cast<size_t>(i) >= mesh.vertices.size()) return std::nullopt;
        return mesh.vertices[i] + kBehind;
    };
    std::vector<std::vector<eng::Vec3>> loops;
    int start = 0;
    int highest = 0;
    while (next.count(start)) {
        std::vector<eng::Vec3> loop;
        int c = start;
        // A closed loop visits each boundary vertex once; more steps means it never returns.
        for (size_t steps = 0;; ++steps) {
            auto p = point(c);
            auto n = next.find(c);
            if (!p || n == next.end() || steps >= next.size()) {
                eng::Log::error("OutlineCreator: the mesh boundary of " + what +
                                " does not close into loops at vertex " + std::to_string(c));
                // The unfinished loop is discarded, and those completed before it are still
                // returned.
                return loops;
            }
            loop.push_back(*p);
            c = n->second;
            highest = std::max(highest, c);
            if (c == start) break;
        }
        // Dereferencing is fine here because the walk's first step already found this point.
        loop.push_back(*point(start));
        loops.push_back(std::move(loop));
        // With an outer ring 0 to 3 and a hole 4 to 7, the second walk starts at 4; the third
        // would start at 8, which has no successor, so the search ends.
        start = highest + 1;
    }
    if (loops.empty() && !mesh.triangles.empty())
        eng::Log::error("OutlineCreator: the mesh boundary of " + what +
                        " does not pass through vertex 0");
    return loops;
}

void OutlineCreator::start() {
    auto* filter = gameObject().getComponent<eng::MeshFilter>();
    if (!filter || !filter->mesh) return;
    for (auto& loop : BoundaryLoops(*filter->mesh, gameObject().name)) {
        eng::GameObject& line = eng::Engine::get().createObject("Line", &transform());
        auto& lr = line.addComponent<eng::LineRenderer>();
        // Points are the mesh's own, so the lines follow the object wherever it stands.
        lr.useWorldSpace = false;
        lr.setWidth(lineWidth);
        if (material) lr.material = material;
        lr.setPositions(std::move(loop));
    }
}
