#pragma once
// Read-only answers about the running game for the browser test, which drives the page with
// real touches and needs to know where to put them: where a control is, which screen is on
// top, which piece the guide asks for, and the straight drag that brings a piece onto its
// place on the silhouette. Points are screen pixels from the bottom-left, y up, as
// eng::Input gives them. Answers are JSON objects; nothing here changes the game.
#include <string>

class PageProbe {
public:
    // "state"         the top screen, the stack, the game screen's label and play state
    // "ui PATH"       the control at the path (or its end): {"found", "reachable", "x", "y"}
    // "drag INDEX"    {"ok", "from": [x, y], "to": [x, y]} for the piece in level order
    // "piece INDEX"   {"ok", "state", "rotate", "placed"}
    // Anything else gives {"error": "..."}.
    static std::string Answer(const std::string& query);
};
