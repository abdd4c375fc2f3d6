#pragma once
// Where the play area sits on the 750 × 1334 portrait canvas and how large a world unit is.
//
// The main camera is orthographic with 70 canvas pixels per world unit (half-height
// 1334 / 140 = 9.53 units; the screen is 10.71 units wide). Seventy pixels per unit keeps the
// level content's numbers readable (a silhouette of 8 units, a tray of 10 × 4.8 units) and
// makes one unit about one fingertip (a 9 mm finger covers about 60 canvas pixels).
//
// Vertical budget, in world units from the screen centre (y up): the title bar takes the top
// 110 px (down to y = 7.96), the hint/restart/skip buttons the bottom 150 px (up to
// y = -7.39). The silhouette's 8-unit square is centred 4.4 units below the title bar, the
// tray's 4.8-unit strip 1 unit below the silhouette, which leaves about 1.1 units (80 px) above
// the buttons for pieces that stick out of their tray cell.
#include "engine/core/Math.h"

namespace PlayAreaLayout {

constexpr float kPixelsPerUnit = 70.0f;
constexpr float kCanvasHeight = 1334.0f;
constexpr float kCameraOrthographicSize = kCanvasHeight / (2 * kPixelsPerUnit);

// GamePlay.shapeSize: the level's larger side spans 8 units, 560 of the 750 canvas pixels.
constexpr float kShapeSize = 8.0f;
// GamePlay.tangramPanelSize: 700 × 336 canvas pixels, the width of the screen less margins.
constexpr eng::Vec2 kTangramPanelSize{10.0f, 4.8f};
// GamePlay.alignCheckRange: a corner dropped within one unit (70 px, a little more than a
// fingertip) of a silhouette or neighbour corner snaps, so a drop anywhere under the finger
// pad lands. Every candidate still has to pass the fit test, so a wide range cannot snap a
// piece where it does not belong; it only widens the search.
constexpr float kAlignCheckRange = 1.0f;

// Depth (larger is farther): pieces wait in the tray 2 in front of the tray anchor (so at 1 and
// a little behind, one tenth apart), and a lifted piece floats at 0, in front of them. The snap
// ghost is drawn 18 behind its piece and the solved pieces move to 85 (and stay there after a
// retry, which puts their ghost at 103), so the silhouette stands behind all of them, at 105.
//
// "LvPos", the silhouette anchor. Its x must be 0: the outline graph is moved into the world
// by y only.
constexpr eng::Vec3 kLvPos{0.0f, 3.55f, 105.0f};
// The tray anchor (the object tagged "TangramPanel"): the centre of the pieces' start layout.
constexpr eng::Vec3 kTrayAnchor{0.0f, -3.85f, 3.0f};

}  // namespace PlayAreaLayout
