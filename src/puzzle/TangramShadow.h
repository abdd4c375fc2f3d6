#pragma once
// A silhouette shape: the whole figure ("tgShadow") or the target shape of one piece, which
// snapping, the fit test and the tutorial measure against.
#include "engine/core/Tween.h"
#include "puzzle/TangramMesh.h"

namespace eng {
class Transform;
}

class TangramShadow : public TangramMesh {
public:
    TangramShadow() = default;
    // The position argument is not used.
    TangramShadow(eng::Vec2 pos, VertexList list);

    bool reverseTriangle = false;
    bool isActive = false;
    float scale = 1;
    float zoom = 40;
    eng::Transform* rectTrans = nullptr;
    eng::TweenHandle tweener;

    void awake() override;
    void start() override;
    void update() override;

    // Turns every vertex by angle degrees (clockwise with y up) in single precision; the mesh
    // is not rebuilt.
    void Rotate(float angle);
    using TangramMesh::IsClickTangram;
    bool IsClickTangram(eng::Vec2 point, eng::Vec2 editorOffset) const;
    // Grows to full size, or shrinks to half, over 0.5 s.
    void Active();
    void Frozen();
};
