/*
 * Shows a silhouette polygon and animates its size: the tweens change the scale field and update
 * copies it to the transform every frame. A vertex list given at construction survives awake, and
 * start builds the mesh from it.
 */
#include "puzzle/TangramShadow.h"

#include <cmath>

#include "engine/core/GameObject.h"

TangramShadow::TangramShadow(eng::Vec2 /*pos*/, VertexList list) {
    if (list) vertices = std::move(list);
}

void TangramShadow::awake() {
    VertexList given = vertices;
    TangramMesh::awake();
    if (given && !given->empty()) vertices = given;
}

void TangramShadow::start() {
    FetchMeshParts();
    AssignMaterial();
    rectTrans = &transform();
    transform().localScale = {scale, scale, 1};
    CreateMesh();
}

void TangramShadow::update() { transform().localScale = {scale, scale, 1}; }

// Turning (1,0) by 90 degrees gives (0,-1).
void TangramShadow::Rotate(float angle) {
    const float theta = angle * eng::kDeg2Rad;
    const float s = std::sin(theta), c = std::cos(theta);
    for (eng::Vec3& v : *vertices) v = {v.y * s + v.x * c, v.y * c - v.x * s, 0};
}

// Always false; the using declaration in the class keeps the one-argument test callable beside
// this overload.
bool TangramShadow::IsClickTangram(eng::Vec2, eng::Vec2) const { return false; }

void TangramShadow::Active() {
    tweener =
        eng::Tweens::floatTo([this] { return scale; }, [this](float v) { scale = v; }, 1, 0.5f)
            .setLink(gameObject());
}

void TangramShadow::Frozen() {
    tweener =
        eng::Tweens::floatTo([this] { return scale; }, [this](float v) { scale = v; }, 0.5f, 0.5f)
            .setLink(gameObject());
}
