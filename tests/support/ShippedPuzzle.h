#pragma once
// Puts a shipped puzzle in the application root, as the level list does before the game screen
// opens: the pack's levels and outlines from the content bundles, the mode's area tolerances,
// and the mode, pack and number chosen.
#include "app/GameFacade.h"

namespace testing_support {

// False when the shipped content has no such puzzle.
bool SelectShippedPuzzle(GameFacade& root, ModeType mode, int pack, int puzzle);

}  // namespace testing_support
