#pragma once
// The mesh parts of a scene object: filter (which mesh), renderer (how it is drawn) and
// collider (what is hit-tested).
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};

// Draw order: sorting layer, then sorting order, then depth (larger z first, farther
// away), then creation order.
class Renderer : public Component {
public:
    // Each renderer owns its material unless one is shared on purpose.
    MaterialRef material = std::make_shared<Material>();
    int sortingLayer = 0;
    int sortingOrder = 0;
    bool visible = true;
};

class MeshRenderer : public Renderer {};

class MeshCollider : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
    // World point inside the collider's mesh (in the plane of the view).
    bool overlapPoint(Vec2 world) const;
};

}  // namespace eng
