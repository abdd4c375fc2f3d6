#pragma once
// The game-screen values the level files are laid out for. They mirror the play
// controller's fields of the same meaning; content made for one tray stays valid in any
// tray at least as large (in world units) shown with the same shapeSize.
#include "engine/core/Math.h"

namespace levelgen {

struct LayoutParams {
    // World size of the silhouette's larger side (GamePlay.shapeSize). With the tray below,
    // 8 units is about 560 canvas pixels at 70 pixels per unit.
    float shapeSize = 8.0f;
    // World size of the tray (GamePlay.tangramPanelSize): the controller's default, 700 × 336
    // canvas pixels at 70 pixels per unit, inside the 700 × 400 strip under the silhouette.
    eng::Vec2 traySize{10.0f, 4.8f};
    // Largest size of a piece waiting in the tray; a level scale of 1 or more gives 0.7.
    float maxTrayScale = 0.7f;
    // Clear space between pieces, and between pieces and the tray's edge, in world units.
    float trayGap = 0.15f;
    // Level units per leg of the small triangle. The game fits every level by its larger
    // side, so this only sets how the numbers read: 100 keeps them like editor pixels and
    // leaves the compact writer's four decimals far below any visible size.
    double levelUnitsPerLeg = 100.0;
    // Area tolerances, as a share of the small triangle's area: a placement off by a sliver
    // of a hundredth of a leg along a full edge is rejected, float noise is far below it.
    double toleranceShare = 0.01;
};

}  // namespace levelgen
