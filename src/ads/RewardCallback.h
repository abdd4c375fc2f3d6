#pragma once
// Hooks a scene can override to react to the start and the end of the reward effect.
#include "engine/core/Component.h"

namespace VornikLib {

class RewardCallback : public eng::Component {
public:
    virtual void RewardBegin() {}
    virtual void RewardEnd() {}
};

}  // namespace VornikLib
