#pragma once
// A trigger sphere. Each frame the engine finds overlapping pairs of active triggers and
// calls onTriggerEnter, onTriggerStay and onTriggerExit on the components of both objects.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class SphereTrigger : public Component {
public:
    float radius = 0.5f;
    Vec3 center;  // local offset

    Vec3 worldCenter() const;
    void onEnable() override;
    void onDisable() override;
    float worldRadius() const;
};

}  // namespace eng
