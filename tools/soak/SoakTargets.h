#pragma once
// What a player could touch right now: the controls a press at their centre reaches (buttons,
// toggles, sliders and scroll views that take input, the desktop host's advert and dialog
// buttons among them), and on a playable puzzle its pieces and target shapes.
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class GamePlay;

namespace eng::ui {
class RectTransform;
}

struct SoakControl {
    std::string name;
    eng::Vec2 center;  // screen pixels
    eng::Vec2 size;    // of its rectangle on screen
    bool scrolls = false;
};

struct SoakPuzzle {
    GamePlay* play = nullptr;
    std::vector<eng::Vec2> pieces;   // screen points of the pieces
    std::vector<eng::Vec2> targets;  // screen points of the target shapes
};

class SoakTargets {
public:
    // One of the controls a press reaches now, each as likely; nothing when none of a dozen
    // tried at random can be reached (each reach test walks the whole interface).
    static std::optional<SoakControl> anyControl(std::mt19937_64& rng);
    // The puzzle of the game screen when it is on top and takes touches.
    static SoakPuzzle puzzle();
    static eng::Vec2 worldToScreen(eng::Vec2 world);
};
