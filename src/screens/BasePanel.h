#pragma once
// The base of every screen: a full-canvas panel with a canvas group, told by the screen
// stack when it is entered, paused, resumed and exited.
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "screens/UIPanelType.h"

class BasePanel : public eng::Component {
public:
    UIPanelType GetUIPanelType() const { return type; }

    virtual void OnEnter() {}
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnExit() {}

    // The panel's own canvas group, taken from its object (added if missing) on first use.
    eng::CanvasGroup& canvasGroup();

protected:
    explicit BasePanel(UIPanelType t) : type(t) {}
    // The shared screen convention: shown catches input, hidden does not.
    void ShowGroup();
    void HideGroup();
    void SetInteractable(bool interactable);

    UIPanelType type;

private:
    eng::Handle<eng::CanvasGroup> group_;
};
