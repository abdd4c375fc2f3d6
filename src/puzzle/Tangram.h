#pragma once
// A puzzle piece: a flat polygon the player lifts from the tray, drags onto the silhouette and,
// in the rotate mode, turns in 45-degree steps. Its geometry is its own vertex list (local
// space, y up); every change rebuilds the engine mesh.
#include <array>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "puzzle/LevelRecords.h"
#include "puzzle/TangramMesh.h"
#include "puzzle/TangramState.h"

class Tangram : public TangramMesh {
public:
    // Sound of a turn, played through the application root.
    static inline const char* kRotateSound = "rotate";
    // Outline edges: soft lines 6 px wide with blurry 0.8.
    static constexpr float kOutlineWidth = 6.0f;
    static constexpr float kOutlineBlurry = 0.8f;

    Tangram() = default;
    // The position argument is not used.
    Tangram(eng::Vec2 pos, VertexList list);

    bool reverseTriangle = false;
    eng::Color color = eng::Color::white();
    eng::Color outlineColor = eng::Color::black();
    float scale = 1;
    float frozenScale = 0.4f;
    float zoom = 40;
    eng::Vec3 origin_Pos;
    eng::Vec3 pos;
    float moveSpeed = 2;
    float rotateAngle = 0;
    float clickOffSet = 1;
    float offsetTime = 0.2f;
    TangramState state = TangramState::Standby;
    std::array<eng::TweenHandle, 2> tweens;  // 0: scale, 1: move
    float rotateSpeed = 1;
    float angleCount = 0;
    bool rotate = false;
    std::vector<eng::Vec2> vertsAfterRotate;

    void awake() override;
    // Builds the mesh, takes the tray position and scale.
    void start() override;
    void update() override;

    void SetPos(eng::Vec2 p);
    void SetOriginPos(eng::Vec3 p) { origin_Pos = p; }
    // 0 outside the bounding box of the vertices at the current scale, 2 inside the polygon,
    // 1 inside the box only.
    int IsClickRect(eng::Vec2 point) const;
    // At the tray position (approximate 2D equality), whatever the state.
    bool IsStandby() const;

    // An animated turn by angle degrees (positive: clockwise on screen). Ignored while one runs.
    void Rotate(float angle);
    void RotateNoAnim(float angle);
    // The corners after a turn by angle, relative to the object; the piece is unchanged.
    std::vector<eng::Vec2> RotateVertsSim(float angle);
    // The same plus the object's world position.
    std::vector<eng::Vec2> RotateSim(float angle);

    void SetColor(eng::Color c);
    void SetOutLineColor(eng::Color c) { outlineColor = c; }
    void ReSet(const TangramData& data);
    // Deep copies of the other mesh's lists; builds the mesh.
    void CopyFrom(const TangramMesh& other);

    // Lift: grows to full size and floats above the point, centred over it, its lowest corner
    // clickOffSet above it. Finger moves made while it rises add to the rise, so the piece
    // ends where the finger is, not where it was.
    void Active(eng::Vec2 clickPos);
    // How far above the finger a lifted piece's origin floats: clickOffSet plus the depth of
    // its lowest corner below its origin at full size. Every shape and orientation thus keeps
    // the same gap between the fingertip and its underside.
    float LiftHeight() const;
    // The same for the orientation the piece has once a running turn ends (vertsAfterRotate).
    float LiftHeightAfterTurn() const;
    // Flies back to the tray at speed (0: moveSpeed) world units per second.
    void Frozen(float animSpeed);
    void FrozenNoAnim();
    void SetState(TangramState s) { state = s; }
    TangramState GetState() const { return state; }

    // The hint preview's endless fade in and out.
    void OnFlash();
    void OffFlash();
    void StartFlash() {}

    // Every edge as a screen-space line in outlineColor (call from the immediate pass).
    void DrawOutLine() const;

private:
    eng::Routine RotateRoutine(float angle);
    bool TurnComplete(float angle) const;
    void TurnVertices(float angle);
    void KillTweens();
    eng::Renderer* Renderer() const;

    eng::TweenHandle flash_;
};
