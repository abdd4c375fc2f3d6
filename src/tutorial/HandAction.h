#pragma once
// The guide's animated hand (a world object in front of the pieces). It either repeats a drag
// from a piece to its target, with a pause at each end, or stays on a piece playing its tap
// animation (HandTapAnimation on the same object).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"

namespace eng {
class GameObject;
}
class HandTapAnimation;

class HandAction : public eng::Component {
public:
    // The pause at each end of a drag, in seconds.
    static constexpr float kEndPause = 0.4f;
    // The render layer of the object the hand points at.
    static constexpr int kPreviewLayer = 5;

    float moveSpeed = 1;  // world units per second
    eng::Vec2 startPos;
    eng::Vec2 endPos;
    eng::TweenHandle moveTween;
    bool pause = false;

    void awake() override;
    void update() override;
    void onDestroy() override;

    // The object the hand points at; the hand owns it. A new one replaces (destroys) the old.
    eng::GameObject* tangram() const { return tangram_.get(); }
    void SetTangram(eng::GameObject* object);

    void SetAnim(eng::Vec2 start, eng::Vec2 end);
    void ClickTangram();
    void Pause();
    void Resume();

    // Whether a drag is set (it may be between two runs).
    bool HasMove() const { return hasMove; }

private:
    void MoveGoOn();
    void StartMove(float delay);
    void Place(eng::Vec2 p);
    HandTapAnimation* Animator() const;

    eng::Handle<eng::GameObject> tangram_;
    bool hasMove = false;
};
