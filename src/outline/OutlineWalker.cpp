/*
 * Moves a walker by a linear tween and grows its trail by a point at each arrival. The walker and
 * its manager take turns: SetDes starts a move, Arrive hands control to the manager's ArrivePoint,
 * and that may call SetDes again. Trigger contacts go through Meet, which stops this walker and
 * leaves the rest of the decision to WalkerCrash. Both paths read the over flag, and src must be
 * set before the first SetDes.
 */
#include "outline/OutlineWalker.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SphereTrigger.h"
#include "engine/render/LineRenderer.h"
#include "outline/OutlineLayers.h"
#include "outline/OutlineWalkerMng.h"

void OutlineWalker::awake() {
    OutlineWalkerMng* m = gameObject().getComponentInParent<OutlineWalkerMng>();
    if (m) mng = m->handle<OutlineWalkerMng>();
    // The trail belongs to the manager, so it stays when the walker is gone and goes with the
    // manager. Its points are world positions.
    eng::Transform* owner = m ? &m->transform() : &transform();
    eng::GameObject& line = eng::Engine::get().createObject("WalkerLine", owner);
    line.layer = OutlineLayers::kWalkerTrailLayer;
    auto& renderer = line.addComponent<eng::LineRenderer>();
    renderer.useWorldSpace = true;
    renderer.loop = false;
    renderer.numCornerVertices = 0;
    renderer.setWidth(widthMultiplier);
    renderer.sortingLayer = OutlineLayers::kFrameSortingLayer;
    if (material) renderer.material = material;
    lr = renderer.handle<eng::LineRenderer>();
}

void OutlineWalker::SetDes(const VertRef& d) {
    if (over) return;
    float z = transform().position().z;
    // Only the first move seeds the trail with its start; later starts are already there as the
    // previous arrival's point.
    if (vs.empty() && src) AddLineVert({src.coord.x, src.coord.y, z});
    des = d;
    float distance = eng::Vec2::distance(transform().position().xy(), d.coord);
    // Dividing by speed keeps the pace equal on short and long segments: 10 units at speed 5 take
    // 2 seconds.
    tweener = eng::Tweens::moveLocal(transform(), {d.coord.x, d.coord.y, 0}, distance / moveSpeed)
                  .setEase(eng::Ease::Linear)
                  .onComplete([this] { Arrive(); });
}

void OutlineWalker::Arrive() {
    AddLineVert({des.coord.x, des.coord.y, transform().position().z});
    if (OutlineWalkerMng* m = mng.get()) m->ArrivePoint(*this);
}

void OutlineWalker::Stop(eng::Vec2 starPos) {
    if (over) return;
    over = true;
    SetSphere(false);
    if (starPos.x == 0 && starPos.y == 0) return;
    if (star.empty()) return;
    if (eng::GameObject* s = eng::Engine::get().instantiate(star)) {
        s->transform().localPosition = {starPos.x, starPos.y, 0};
        s->transform().localRotation = 0;
    }
}

void OutlineWalker::Reactive() {
    eng::Log::info(gameObject().name + "激活");
    over = false;
    SetSphere(true);
}

void OutlineWalker::AddLineVert(eng::Vec3 point) {
    vs.push_back(point);
    if (eng::LineRenderer* line = lr.get()) line->setPositions(vs);
}

void OutlineWalker::SetSphere(bool on) {
    if (auto* sphere = gameObject().getComponent<eng::SphereTrigger>()) sphere->setEnabled(on);
}

bool OutlineWalker::SphereOn() const {
    auto* sphere = gameObject().getComponent<eng::SphereTrigger>();
    return sphere && sphere->enabled();
}

void OutlineWalker::Meet(eng::SphereTrigger& other) {
    if (over) return;
    eng::GameObject& o = other.gameObject();
    if (o.tag != kTag) return;
    OutlineWalker* b = o.getComponent<OutlineWalker>();
    if (!b || b == this || !des || !src) return;
    // Head-on is 1 to 2 against 2 to 1; converging is 1 to 2 against 3 to 2. Two walkers with the
    // same source and destination do not count as meeting.
    bool headOn = des == b->src && b->des == src;
    bool converging = des == b->des && !(b->src == src);
    if (!headOn && !converging) return;
    eng::Log::info(gameObject().name + " Crash " + o.name);
    eng::Vec2 mid = (transform().position().xy() + o.transform().position().xy()) * 0.5f;
    // Stopping first sets over, so a further contact returns early unless WalkerCrash has made
    // this walker active again.
    Stop(mid);
    if (OutlineWalkerMng* m = mng.get()) m->WalkerCrash(*this, *b);
}
