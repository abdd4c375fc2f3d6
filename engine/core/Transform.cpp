/*
 * Derives world values by walking up the parent chain on each call, and edits the hierarchy. A
 * point is scaled, rotated and then moved at each level; the inverse undoes those steps in the
 * opposite order, starting at the root. The world setters convert into the parent's space and
 * store local fields only, so a child follows later moves of its parent. Relinking has to keep
 * parent_ and the parent's children_ in step, and the order of that list is the sibling order.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace eng {

Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 p = Vec3::scale(local, localScale);
    // Scale comes before rotation: (1, 0) at scale 2, rotation 90 and position (5, 0) becomes (2,
    // 0), then (0, 2), then (5, 2).
    Vec2 r = rotateDegrees(p.xy(), localRotation);
    Vec3 inParent{r.x + localPosition.x, r.y + localPosition.y, p.z + localPosition.z};
    return parent_ ? parent_->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    Vec3 d = inParent - localPosition;
    Vec2 r = rotateDegrees(d.xy(), -localRotation);
    // A zero scale cannot be undone, so that axis gives 0 instead of infinity or NaN.
    auto safeDiv = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
    return {safeDiv(r.x, localScale.x), safeDiv(r.y, localScale.y), safeDiv(d.z, localScale.z)};
}

Vec3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition) : localPosition;
}

void Transform::setPosition(Vec3 world) {
    localPosition = parent_ ? parent_->inverseTransformPoint(world) : world;
}

// Angles are summed without wrapping: 350 under a parent at 20 gives 370.
float Transform::rotation() const { return localRotation + (parent_ ? parent_->rotation() : 0.0f); }

void Transform::setRotation(float worldDegrees) {
    localRotation = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
}

Vec3 Transform::lossyScale() const {
    return parent_ ? Vec3::scale(parent_->lossyScale(), localScale) : localScale;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) return;  // would make a cycle
    // These must be read before relinking, because they are derived through the old parent.
    Vec3 worldPos = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool wasActive = owner_->activeInHierarchy();
    if (parent_) parent_->detachChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
        // World scale 2 under a parent of scale 4 gives 0.5; a parent scale of 0 gives 0.
        localScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                      safeDiv(worldScale.z, ps.z)};
    }
    bool nowActive = owner_->activeInHierarchy();
    // Moving under an inactive parent (or out of one) changes what receives updates.
    if (wasActive != nowActive && Engine::exists())
        Engine::get().objectActivationChanged(*owner_, wasActive);
}

void Transform::detachChild(Transform* child) { std::erase(children_, child); }

Transform* Transform::find(const std::string& path) const {
    if (path.empty()) return nullptr;
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    // Only direct children are tried for the first part of the path. Siblings may share a name, so
    // when the rest is not found under one, the next is tried.
    for (auto* c : children_) {
        if (c->owner_->name != first || c->owner_->isDestroyed()) continue;
        if (slash == std::string::npos) return c;
        if (Transform* t = c->find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    std::erase(s, this);
    // The bound is the size after removal: among 3 siblings, index 3 becomes 2, the last place.
    // setAsLastSibling relies on this.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::setAsLastSibling() {
    if (parent_) setSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void Transform::setAsFirstSibling() { setSiblingIndex(0); }

// A transform counts as a child of itself.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

std::string Transform::path() const {
    return parent_ ? parent_->path() + "/" + owner_->name : owner_->name;
}

bool Transform::pathEndsWith(const std::string& tail) const {
    if (tail.empty()) return false;
    const std::string full = path();
    if (full == tail) return true;
    // The slash check keeps matches to whole names: "Btn" does not match "Pop/Close_Btn".
    return full.size() > tail.size() && full[full.size() - tail.size() - 1] == '/' &&
           full.compare(full.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace eng
