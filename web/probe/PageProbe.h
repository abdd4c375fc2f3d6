#pragma once
// Read-only answers about the running game for the browser test, which drives the page with
// real touches and needs to know where to put them: where a control is, which screen is on
// top, which piece the guide asks for, and the point a finger holding a piece must reach to
// bring it onto its place on the silhouette. Points are screen pixels from the bottom-left, y up,
// as eng::Input gives them. Answers are JSON objects; nothing here changes the game.
#include <string>

class PageProbe {
public:
    // "state"         the scene, the top screen and the stack, sound muted or not, the game
    //                 screen's label and play state, how far its curtain has opened
    // "ui PATH"       the control at the path (or its end): {"found", "reachable", "x", "y"}
    // "piece INDEX"   {"ok", "state", "rotate", "placed", "at": [x, y]} for the piece in level
    //                 order; "at" is a point that picks it
    // "aim INDEX X Y" {"ok", "to": [x, y]}: where the finger, now at X Y holding the lifted
    //                 piece, must go to bring the piece onto its place
    // "tip"           {"text", "shown"}: the floating tip's last text and whether it shows
    // Anything else gives {"error": "..."}.
    static std::string Answer(const std::string& query);
};
