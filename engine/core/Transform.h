#pragma once
// Position, rotation about the view axis and scale of a scene object, with its place in
// the hierarchy. Parents and children are maintained by the engine; world values are
// derived on demand (hierarchies are shallow).
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vec3 localPosition;
    float localRotation = 0;  // degrees, counter-clockwise about the view axis
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const;
    void setRotation(float worldDegrees);
    Vec3 lossyScale() const;
    void translate(Vec3 delta) { localPosition += delta; }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return parent_; }
    void setParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const { return children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    // Finds a descendant by name or by a relative path such as "FreeBG/Close_Btn".
    Transform* find(const std::string& path) const;
    Transform* root();
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();
    bool isChildOf(const Transform& other) const;
    std::string path() const;
    // True when the full path is `path` or ends with "/" + `path` ("FreeBG/Close_Btn"
    // matches "Canvas/Pop/FreeBG/Close_Btn").
    bool pathEndsWith(const std::string& path) const;

private:
    friend class Engine;
    void detachChild(Transform* child);
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace eng
