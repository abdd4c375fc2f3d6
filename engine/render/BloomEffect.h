#pragma once
// The glow post-effect: an additive blurred copy of the glowing renderers, scaled by
// `intensity`, drawn when enabled.
#include "engine/core/Component.h"

namespace eng {

class BloomEffect : public Component {
public:
    float intensity = 0;
    bool active = false;
};

}  // namespace eng
