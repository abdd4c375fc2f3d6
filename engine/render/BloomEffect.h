#pragma once
// The glow post-effect: an additive blurred copy of the glowing renderers, scaled by
// `intensity`, drawn when enabled. Renderers glow when their material asks to, or when their
// object is on one of `glowLayers` (a bit per object layer).
#include "engine/core/Component.h"

namespace eng {

class BloomEffect : public Component {
public:
    float intensity = 0;
    bool active = false;
    int glowLayers = 0;
};

}  // namespace eng
