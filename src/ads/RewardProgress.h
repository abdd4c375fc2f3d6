#pragma once
// One flying reward object: it moves to its target over half to three quarters of a second and
// then destroys itself.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace VornikLib {

class RewardProgress : public eng::Component {
public:
    static constexpr float MIN_FLIGHT = 0.5f;
    static constexpr float MAX_FLIGHT = 0.75f;

    void onEnable() override;
    void start() override;

    eng::Vec3 targetPosition;
};

}  // namespace VornikLib
