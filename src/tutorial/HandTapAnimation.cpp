/*
 * Advances a phase through a fixed loop and turns it into the picture's scale.
 */
#include "tutorial/HandTapAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void HandTapAnimation::SetBool(const std::string& name, bool value) {
    if (name != kPlay) return;
    // Only a change restarts the loop, so repeating the same value does not cut a press short.
    if (play != value) phase = 0;
    play = value;
}

bool HandTapAnimation::GetBool(const std::string& name) const { return name == kPlay && play; }

// At t = 0.4 of the 0.8 s loop, depth is 1 - (0.4 - 0.267) / 0.267 = 0.5, giving a scale of 1 -
// 0.2 × 0.5 = 0.9.
float HandTapAnimation::PressScaleAt(float t) {
    // Down quickly in the first third, back up in the second, then a rest before the next tap.
    const float third = kPeriod / 3;
    float depth = 0;
    if (t < third)
        depth = t / third;
    else if (t < 2 * third)
        depth = 1 - (t - third) / third;
    return 1 - (1 - kPressScale) * depth;
}

void HandTapAnimation::update() {
    eng::GameObject* p = picture.get();
    if (!p) return;
    float s = 1;
    if (play) {
        // The wrap keeps the overshoot (0.7 + 0.3 gives 0.2), and a speed of 0 freezes the picture
        // mid-press.
        phase = std::fmod(phase + eng::Time::deltaTime() * speed, kPeriod);
        s = PressScaleAt(phase);
    }
    p->transform().localScale = {s, s, 1};
}
