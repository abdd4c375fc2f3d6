#pragma once
// The base of the play area's mesh components: the geometry lives in the component's own lists
// and the engine mesh is rebuilt from them (CreateMesh) whenever it changes.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshComponents.h"

class AbstractMeshGenerator : public eng::Component {
public:
    // Shared on purpose: a piece's start-state record holds the very list the piece turns.
    using VertexList = std::shared_ptr<std::vector<eng::Vec3>>;

    eng::MaterialRef material;
    VertexList vertices = std::make_shared<std::vector<eng::Vec3>>();
    std::vector<int32_t> triangles;
    std::vector<eng::Vec3> normals;
    std::vector<eng::Vec4> tangents;
    std::vector<eng::Vec2> uvs;
    std::vector<eng::Color32> vertexColours;
    int32_t numVertices = 0;
    int32_t numTriangles = 0;
    eng::Handle<eng::MeshFilter> meshFilter;
    eng::Handle<eng::MeshRenderer> meshRenderer;
    eng::Handle<eng::MeshCollider> meshCollider;
    std::shared_ptr<eng::Mesh> mesh;
    float xTiling = 1;
    float yTiling = 1;
    float xScroll = 1;
    float yScroll = 1;
    float angle = 0;  // turn of the texture mapping, degrees

    // Fetches the mesh parts, gives the renderer the material, then InitMesh.
    void awake() override;

    virtual void SetMeshNums() {}
    // False (and one logged error naming every list of the wrong size) when a list disagrees
    // with the expected counts.
    virtual bool ValidateMesh();
    // Six new empty lists.
    virtual void InitMesh();
    // A new engine mesh from the lists, given to the filter and, as the collision mesh, to the
    // collider. Normals are recalculated once, when the list is empty.
    virtual void CreateMesh();
    virtual void SetVertices(VertexList list);
    virtual void SetTriangles(std::vector<int32_t> list);
    virtual void SetNormals() {}
    virtual void SetTangents() {}
    virtual void SetUVs() {}
    virtual void SetVertexColours() {}

protected:
    void FetchMeshParts();
    // The renderer gets its own copy, so colouring one object leaves the others alone.
    void AssignMaterial();
};
