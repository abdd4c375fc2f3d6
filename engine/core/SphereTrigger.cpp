/*
 * Registers the sphere with the engine while enabled and derives its world centre and radius from
 * the transform on each call.
 */
#include "engine/core/SphereTrigger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace eng {

Vec3 SphereTrigger::worldCenter() const { return transform().transformPoint(center); }

float SphereTrigger::worldRadius() const {
    Vec3 s = transform().lossyScale();
    // Z scale is ignored: radius 0.5 at scale (-2, 1) gives 1.
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

void SphereTrigger::onEnable() { Engine::get().addTrigger(*this); }

void SphereTrigger::onDisable() { Engine::get().removeTrigger(*this); }

}  // namespace eng
