#pragma once
// The screen stack. Screens are created once from the templates named in the screen table
// ("UIPanelType"), live for the rest of the process and are shown by pushing them; the
// bottom entry is the current full screen, pop-ups lie above it.
#include <map>
#include <string>
#include <vector>

#include "app/BaseManager.h"
#include "app/ModeType.h"
#include "engine/core/Handle.h"
#include "screens/BasePanel.h"
#include "screens/UIPanelType.h"

namespace eng {
class Transform;
class GameObject;
}  // namespace eng

struct UIPanelInfo {
    std::string panelTypeString;
    std::string path;
    UIPanelType panelType = UIPanelType::None;  // derived from panelTypeString
};

class UIManager : public BaseManager {
public:
    UIManager();

    static UIManager& Instance();
    static bool Exists();

    void PushPanel(UIPanelType panelType);
    void PopPanel();
    void PushPanelSync(UIPanelType panelType);
    void Update() override;
    BasePanel* GetPanel(UIPanelType panelType);
    BasePanel* TryGetPanel(UIPanelType panelType) const;
    void PreLoadUI(UIPanelType panelType);
    void AddPanel(BasePanel& panel);
    bool ExistPanel(UIPanelType type) const;
    BasePanel* GetTopPanel() const;
    void FrozenPanel(UIPanelType panelType);
    void ActivePanel(UIPanelType panelType);
    eng::Transform* CanvasTransform();
    void Test();

    // Forwarding to specific screens (by their method names; a screen that does not offer the
    // method ignores the call).
    void ReSetTangramPos();
    void ReSetGameScene();
    void SetOutlineDraw(OutlineDraw draw);
    void WalkerOevr();
    void AdjustShadowLine();
    void ResetLevelScrollRect();
    void SelectMode(ModeType mode);
    void SelectLevel(int level);
    void SelectLv(int lv);
    void NextClick();

    bool IsUsable() const { return usable_; }
    // The stack from bottom to top (for tests and diagnostics).
    std::vector<UIPanelType> StackTypes() const;
    // The top screen's type; None when the stack is empty.
    UIPanelType TopPanelType() const;
    const std::map<UIPanelType, std::string>& PanelPaths() const { return panelPathDict; }

private:
    void ParseUIPanelTypeJson();
    void forward(UIPanelType type, const std::string& method, const eng::MessageArg& arg = {});

    eng::Handle<eng::GameObject> canvasTransform;
    std::map<UIPanelType, std::string> panelPathDict;
    std::map<UIPanelType, eng::Handle<BasePanel>> panelDict;
    std::vector<eng::Handle<BasePanel>> panelStack;  // back() is the top
    UIPanelType panelTypeToPush = UIPanelType::None;
    bool usable_ = false;
};
