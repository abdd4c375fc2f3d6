/*
 * Flies one object to targetPosition on an eased tween. onEnable first flattens the local z to 0,
 * and start reads targetPosition once, so whoever spawns the object must set it before start runs.
 */
#include "ads/RewardProgress.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"

namespace VornikLib {

namespace {
std::string text(eng::Vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
    return buf;
}
}  // namespace

void RewardProgress::onEnable() {
    eng::Vec3 p = transform().localPosition;
    transform().localPosition = {p.x, p.y, 0};
}

void RewardProgress::start() {
    eng::Log::info("pos " + text(transform().position()) + ",target " + text(targetPosition));
    // The callback holds a handle, so an object already gone by then resolves to null and is
    // skipped.
    eng::Handle<eng::GameObject> self = gameObject().handle();
    eng::Tweens::move(transform(), targetPosition, eng::Random::range(MIN_FLIGHT, MAX_FLIGHT))
        .setEase(eng::Ease::InOutQuart)
        .setLink(gameObject())
        .onComplete([self] {
            if (eng::GameObject* o = self.get()) eng::Engine::get().destroy(*o);
        });
}

}  // namespace VornikLib
