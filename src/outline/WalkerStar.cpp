/*
 * Spin is scaled by frame time, so its rate does not depend on the frame rate: at rotateSpeed 50 a
 * star turns about 50 degrees before the finished shrink destroys it.
 */
#include "outline/WalkerStar.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"

namespace {
constexpr float kShrinkSeconds = 1;
}

void WalkerStar::start() {
    eng::Tweens::scale(transform(), {0, 0, 0}, kShrinkSeconds).onComplete([this] {
        eng::Engine::get().destroy(gameObject());
    });
}

void WalkerStar::update() {
    transform().localRotation += static_cast<float>(rotateSpeed) * eng::Time::deltaTime();
}
