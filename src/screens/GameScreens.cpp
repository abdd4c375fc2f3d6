#include "screens/PanelBuilders.h"
#include "screens/PlaceholderBuild.h"

void BuildGamePanel(eng::GameObject& root) { BuildPlaceholderPanel(root, UIPanelType::Game); }
