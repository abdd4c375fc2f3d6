#pragma once
// The builders of the screen templates, one per screen type: each makes the screen's object
// tree under the template's root and adds its screen component. Grouped by who builds them:
//   GameScreens.cpp      the game screen (and its tutorial)
//   SelectionScreens.cpp the start, mode, rotate-mode and level-list screens
//   PopupScreens.cpp     level complete, hint/skip offers, pause, settings, unlock, comment
namespace eng {
class GameObject;
}

void BuildGamePanel(eng::GameObject& root);

void BuildStartPanel(eng::GameObject& root);
void BuildModelSelectPanel(eng::GameObject& root);
void BuildRotateModePanel(eng::GameObject& root);
void BuildLevelsPanel(eng::GameObject& root);

void BuildGameOverPanel(eng::GameObject& root);
void BuildMovieFreePanel(eng::GameObject& root);
void BuildHintConfirmPanel(eng::GameObject& root);
void BuildSkipOfferPanel(eng::GameObject& root);
void BuildSkipConfirmPanel(eng::GameObject& root);
void BuildPausePanel(eng::GameObject& root);
void BuildSettingPanel(eng::GameObject& root);
void BuildDeblockPanel(eng::GameObject& root);
void BuildCommetPanel(eng::GameObject& root);
