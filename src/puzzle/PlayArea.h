#pragma once
// Builds the play area on a screen object: the silhouette anchor "LvPos", the piece and
// target-shape templates, and the play controller with its input dispatcher, set to the
// layout of PlayAreaLayout. Used by the game screen, the desktop play mode, the content
// verifier and the tests.
namespace eng {
class Engine;
class GameObject;
}  // namespace eng
class GamePlay;
class InputController;

struct PlayArea {
    eng::GameObject* lvPos = nullptr;
    eng::GameObject* trayAnchor = nullptr;
    GamePlay* gamePlay = nullptr;
    InputController* input = nullptr;
};

// Registers the play area's templates once per engine; paths that already have a template
// keep it, so a scene may supply its own look.
void RegisterPuzzleTemplates(eng::Engine& engine);

// Puts the controller and the dispatcher on host. Reuses an existing tray anchor (the root's
// play area, else the object tagged "TangramPanel"), "LvPos" (under the anchor, else anywhere)
// and main camera, and makes them at the layout's places when they are missing; a new "LvPos"
// is a child of the anchor, so the two move together.
PlayArea BuildPlayArea(eng::GameObject& host);
