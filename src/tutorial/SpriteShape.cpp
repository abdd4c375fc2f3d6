/*
 * Feeds a polyline into the spline on the same object, then removes the spline's initial points
 * and redraws it.
 */
#include "tutorial/SpriteShape.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tutorial/SplineShape.h"

SplineShape* SpriteShape::spline() const { return gameObject().getComponent<SplineShape>(); }

void SpriteShape::SetVerts(const std::vector<eng::Vec2>& points) {
    SplineShape* s = spline();
    if (!s) {
        eng::Log::error("SpriteShape: \"" + gameObject().name + "\" has no spline; nothing drawn");
        return;
    }
    for (size_t i = 0; i < points.size(); ++i) s->InsertPointAt(static_cast<int>(i), points[i]);
    // The two points the template started with now sit at the end.
    s->RemovePointAt(s->GetPointCount() - 2);
    // The count is read afresh after the first removal: 4 new points plus 2 old make 6, so index 4
    // is removed, then index 4 of the remaining 5.
    s->RemovePointAt(s->GetPointCount() - 1);
    s->RebuildMesh();
}
