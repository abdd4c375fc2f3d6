/*
 * Loops a drag by tween, or holds the hand still for a tap. SetAnim starts the first run; when
 * update finds the tween finished it schedules MoveGoOn, which puts the hand back at the start and
 * begins the next run. The hasMove flag selects the mode, and SetAnim and ClickTangram both kill
 * the tween and cancel the pending call before switching.
 */
#include "tutorial/HandAction.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tutorial/HandTapAnimation.h"

void HandAction::awake() {
    registerMethod("MoveGoOn", [this] { MoveGoOn(); });
}

HandTapAnimation* HandAction::Animator() const {
    return gameObject().getComponent<HandTapAnimation>();
}

void HandAction::SetTangram(eng::GameObject* object) {
    eng::GameObject* old = tangram_.get();
    // Setting the same object again must stop here, or it would be destroyed and then kept.
    if (old == object) return;
    if (old) eng::Engine::get().destroy(*old);
    tangram_ = object ? object->handle() : eng::Handle<eng::GameObject>();
    if (object) object->layer = kPreviewLayer;
}

void HandAction::Place(eng::Vec2 p) { transform().localPosition = {p.x, p.y, 0}; }

void HandAction::StartMove(float delay) {
    // Constant speed: a drag of 3 units at moveSpeed 1.5 takes 2 seconds.
    const float duration = eng::Vec2::distance(startPos, endPos) / moveSpeed;
    moveTween = eng::Tweens::moveLocal(transform(), {endPos.x, endPos.y, 0}, duration)
                    .setEase(eng::Ease::Linear)
                    .setDelay(delay);
    hasMove = true;
}

void HandAction::SetAnim(eng::Vec2 start, eng::Vec2 end) {
    moveTween.kill(false);
    cancelInvoke("MoveGoOn");
    Place(start);
    startPos = start;
    endPos = end;
    StartMove(0);
    if (auto* a = Animator()) a->SetBool(HandTapAnimation::kPlay, false);
}

void HandAction::MoveGoOn() {
    if (!hasMove) return;
    Place(startPos);
    StartMove(kEndPause);
}

void HandAction::ClickTangram() {
    moveTween.kill(false);
    cancelInvoke("MoveGoOn");
    hasMove = false;
    if (auto* a = Animator()) a->SetBool(HandTapAnimation::kPlay, true);
}

void HandAction::Pause() {
    moveTween.pause();
    if (auto* a = Animator()) a->speed = 0;
    // Without this flag update would take the halted tween for a finished run and schedule a
    // restart.
    pause = true;
}

void HandAction::Resume() {
    moveTween.play();
    if (auto* a = Animator()) a->speed = 1;
    pause = false;
}

void HandAction::update() {
    if (!hasMove) {
        // ClickTangram sets no position itself, so the hand rests wherever startPos points,
        // reapplied on each update.
        Place(startPos);
        return;
    }
    // At the end of a run: one restart, a pause later.
    if (!moveTween.isPlaying() && !pause && !isInvoking("MoveGoOn")) invoke("MoveGoOn", kEndPause);
}

void HandAction::onDestroy() {
    moveTween.kill(false);
    if (eng::GameObject* t = tangram_.get()) eng::Engine::get().destroy(*t);
}
