#pragma once
// The name of the figure a puzzle shows, in the player's language, as the level complete
// screen and the level list show it.
#include <string>

#include "puzzle/LevelRecords.h"

// The Chinese name for a Chinese player, the English one otherwise; the other one when only
// one is given; empty for an abstract figure.
std::string PuzzleName(const Level& level, bool chinese);

// Puzzle lv of the pack the game manager holds, in the player's language; empty when the
// puzzle has no name or the list does not reach it.
std::string CurrentPackPuzzleName(int lv);
