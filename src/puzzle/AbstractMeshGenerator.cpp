/*
 * Builds an engine mesh from lists that a subclass fills. awake finds the components and resets
 * the lists; afterwards the subclass supplies vertices and triangles, and CreateMesh copies the
 * lists into a new mesh. ValidateMesh only reports, so a caller must act on its result before
 * calling CreateMesh.
 */
#include "puzzle/AbstractMeshGenerator.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void AbstractMeshGenerator::awake() {
    FetchMeshParts();
    AssignMaterial();
    InitMesh();
}

void AbstractMeshGenerator::FetchMeshParts() {
    eng::GameObject& o = gameObject();
    auto* f = o.getComponent<eng::MeshFilter>();
    auto* r = o.getComponent<eng::MeshRenderer>();
    auto* c = o.getComponent<eng::MeshCollider>();
    // A missing component becomes an empty handle, which the later get() checks skip, so an object
    // may lack a collider.
    meshFilter = f ? f->handle<eng::MeshFilter>() : eng::Handle<eng::MeshFilter>();
    meshRenderer = r ? r->handle<eng::MeshRenderer>() : eng::Handle<eng::MeshRenderer>();
    meshCollider = c ? c->handle<eng::MeshCollider>() : eng::Handle<eng::MeshCollider>();
}

void AbstractMeshGenerator::AssignMaterial() {
    if (auto* r = meshRenderer.get())
        r->material = material ? material->clone() : std::make_shared<eng::Material>();
}

bool AbstractMeshGenerator::ValidateMesh() {
    std::string message;
    auto expect = [&](int32_t expected, size_t count, const char* what) {
        message += "Should be " + std::to_string(expected) + what + std::to_string(count) + ". ";
    };
    const size_t vertexCount = vertices ? vertices->size() : 0;
    if (vertexCount != static_cast<size_t>(numVertices))
        expect(numVertices, vertexCount, " vertices, but there are ");
    // numTriangles is compared with the index list, which has three entries per triangle: two
    // triangles mean 6.
    if (triangles.size() != static_cast<size_t>(numTriangles))
        expect(numTriangles, triangles.size(), " triangles, but there are ");
    auto optional = [&](size_t count, const char* what) {
        // An empty optional list passes; a filled one needs one entry per vertex.
        if (count > 0 && count != static_cast<size_t>(numVertices))
            expect(numVertices, count, what);
    };
    optional(normals.size(), " normals, but there are ");
    optional(tangents.size(), " tangents, but there are ");
    optional(uvs.size(), " uvs, but there are ");
    optional(vertexColours.size(), " vertexColours, but there are ");
    if (message.empty()) return true;
    eng::Log::error("Not drawing mesh. " + message);
    return false;
}

void AbstractMeshGenerator::InitMesh() {
    // A new list rather than a clear, because another holder may share the old one.
    vertices = std::make_shared<std::vector<eng::Vec3>>();
    triangles.clear();
    normals.clear();
    tangents.clear();
    uvs.clear();
    vertexColours.clear();
}

void AbstractMeshGenerator::CreateMesh() {
    mesh = std::make_shared<eng::Mesh>();
    // Runs before the copies below so that a subclass's uvs reach this mesh.
    SetUVs();
    mesh->vertices = *vertices;
    mesh->triangles.assign(triangles.begin(), triangles.end());
    if (normals.empty()) {
        mesh->recalculateNormals();
        // Kept in the list, so later calls reuse them until InitMesh empties it.
        normals.insert(normals.end(), mesh->normals.begin(), mesh->normals.end());
    }
    mesh->normals = normals;
    mesh->tangents = tangents;
    mesh->uv = uvs;
    mesh->colors = vertexColours;
    mesh->markChanged();
    if (auto* f = meshFilter.get()) f->mesh = mesh;
    if (auto* c = meshCollider.get()) c->sharedMesh = mesh;
}

void AbstractMeshGenerator::SetVertices(VertexList list) {
    // Null becomes an empty list, since CreateMesh dereferences vertices.
    vertices = list ? std::move(list) : std::make_shared<std::vector<eng::Vec3>>();
}

void AbstractMeshGenerator::SetTriangles(std::vector<int32_t> list) { triangles = std::move(list); }
