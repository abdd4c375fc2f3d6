/*
 * Draws a polyline as a closed line in the object's own space, using the object's line renderer
 * and adding one if absent.
 */
#include "puzzle/SpriteShapeStandIn.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "puzzle/Tools.h"

void SpriteShapeStandIn::SetVerts(const std::vector<eng::Vec2>& points) {
    auto* line = gameObject().getComponent<eng::LineRenderer>();
    if (!line) line = &gameObject().addComponent<eng::LineRenderer>();
    line->useWorldSpace = false;
    line->loop = true;
    line->setPositions(Tools::V2ListToV3Arr(points));
}
