#pragma once
// The game's scenes: the boot scene (build index 0) that leads to the main scene (build
// index 1), where the application root lives.
namespace eng {
class Engine;
}

void RegisterGameScenes(eng::Engine& engine);
// The screen templates at the paths the screen table names.
void RegisterPanelTemplates(eng::Engine& engine);
