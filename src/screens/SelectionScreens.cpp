#include "screens/PanelBuilders.h"
#include "screens/PlaceholderBuild.h"

void BuildStartPanel(eng::GameObject& root) { BuildPlaceholderPanel(root, UIPanelType::GameStart); }
void BuildModelSelectPanel(eng::GameObject& root) {
    BuildPlaceholderPanel(root, UIPanelType::ModeSelect);
}
void BuildRotateModePanel(eng::GameObject& root) {
    BuildPlaceholderPanel(root, UIPanelType::RotateMode);
}
void BuildLevelsPanel(eng::GameObject& root) { BuildPlaceholderPanel(root, UIPanelType::Levels); }
