#include "screens/PanelBuilders.h"
#include "screens/PlaceholderBuild.h"

void BuildGameOverPanel(eng::GameObject& root) { BuildPlaceholderPanel(root, UIPanelType::GameOver); }
void BuildMovieFreePanel(eng::GameObject& root) {
    BuildPlaceholderPanel(root, UIPanelType::MovieFree);
}
void BuildHintConfirmPanel(eng::GameObject& root) {
    BuildPlaceholderPanel(root, UIPanelType::HintConfirm);
}
void BuildSkipOfferPanel(eng::GameObject& root) {
    BuildPlaceholderPanel(root, UIPanelType::SkipOffer);
}
void BuildSkipConfirmPanel(eng::GameObject& root) {
    BuildPlaceholderPanel(root, UIPanelType::SkipConfirm);
}
void BuildPausePanel(eng::GameObject& root) { BuildPlaceholderPanel(root, UIPanelType::Pause); }
void BuildSettingPanel(eng::GameObject& root) { BuildPlaceholderPanel(root, UIPanelType::Setting); }
void BuildDeblockPanel(eng::GameObject& root) { BuildPlaceholderPanel(root, UIPanelType::Jiesuo); }
void BuildCommetPanel(eng::GameObject& root) { BuildPlaceholderPanel(root, UIPanelType::Comment); }
