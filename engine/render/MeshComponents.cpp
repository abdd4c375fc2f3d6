/*
 * Hit-tests a world point by moving it into the mesh's local space; without a mesh it misses.
 */
#include "engine/render/MeshComponents.h"

#include "engine/core/GameObject.h"

namespace eng {

bool MeshCollider::overlapPoint(Vec2 world) const {
    if (!sharedMesh) return false;
    Vec3 local = transform().inverseTransformPoint({world, 0});
    return sharedMesh->containsPoint(local.xy());
}

}  // namespace eng
