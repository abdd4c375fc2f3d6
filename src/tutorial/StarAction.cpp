/*
 * Runs a spin in update beside a shrink tween whose completion destroys the object, so the tween's
 * length sets the star's lifetime.
 */
#include "tutorial/StarAction.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"

namespace {
// At the default rotateSpeed of 50 the star turns about 50 degrees in this time.
constexpr float kShrinkSeconds = 1;
}

void StarAction::start() {
    eng::Tweens::scale(transform(), {0, 0, 0}, kShrinkSeconds).onComplete([this] {
        eng::Engine::get().destroy(gameObject());
    });
}

void StarAction::update() {
    transform().localRotation += static_cast<float>(rotateSpeed) * eng::Time::deltaTime();
}
