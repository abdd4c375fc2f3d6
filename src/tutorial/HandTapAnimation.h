#pragma once
// The hand's tap animation, driven like an animation controller: while "Play" is set the hand's
// picture presses down and lifts again in a loop at `speed` times its normal pace; otherwise it
// rests at full size.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class GameObject;
}

class HandTapAnimation : public eng::Component {
public:
    static inline const std::string kPlay = "Play";
    // One press and lift, in seconds at speed 1.
    static constexpr float kPeriod = 0.8f;
    // How far the picture shrinks at the bottom of a press.
    static constexpr float kPressScale = 0.8f;

    eng::Handle<eng::GameObject> picture;  // the object that is pressed (the hand's sprite)
    float speed = 1;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void update() override;

    // The picture's scale at a point of the loop (0 .. kPeriod).
    static float PressScaleAt(float t);

private:
    bool play = false;
    float phase = 0;
};
