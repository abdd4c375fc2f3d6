#pragma once
// The level list's geometry, shared with the start screen, whose invisible "scrollRect"
// reports the list's visible height to the root before the list is created.
namespace LevelsPanelLayout {

// Canvas units above and below the list's visible area (title bar; breathing room and the
// banner's place at the bottom). On the 1334-unit reference canvas the area is 880 high.
constexpr float kTop = 290;
constexpr float kBottom = 164;
constexpr float kWidth = 640;

// Four thumbnails to a row; a row with its spacing is rollH (146) high.
constexpr int kColumns = 4;
constexpr float kCell = 132;
constexpr float kSpacingX = 24;
constexpr float kSpacingY = 14;
// Half the row spacing above the first row and below the last keeps every row 146 high.
constexpr float kPadY = kSpacingY / 2;

}  // namespace LevelsPanelLayout
