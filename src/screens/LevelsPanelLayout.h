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

// The picture in a cell (its centre from the cell's centre, and its side); a passed puzzle with
// a name shows a smaller picture above the name.
constexpr float kThumbX = 4, kThumbY = -6, kThumbSide = 100;
constexpr float kNamedThumbY = 10, kNamedThumbSide = 84;
// The name under the picture: its bottom edge above the cell's, its width and height.
constexpr float kNameY = 5, kNameWidth = 124, kNameHeight = 26;
constexpr int kNameFont = 20, kNameMinFont = 14;

}  // namespace LevelsPanelLayout
