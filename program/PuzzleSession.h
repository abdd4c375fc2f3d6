#pragma once
// One puzzle on its own in the running main scene (`tangram --play MODE PACK PUZZLE`): its
// level and outline from the mode's content bundle, its area tolerances, laid out by the
// puzzle-play code on a host object of its own with the screens hidden.
#include <string>

#include "program/AppOptions.h"

namespace eng {
class Engine;
}
class GamePlay;

// The play controller, or nullptr with a reason when the mode, pack, puzzle or content is
// missing.
GamePlay* StartPuzzle(eng::Engine& engine, const AppOptions::Play& play, std::string& error);
