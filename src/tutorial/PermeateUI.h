#pragma once
// An interface element that passes every press, release and click it takes on to the
// interface elements beneath it, so it can lie over controls without blocking them.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

class PermeateUI : public eng::Component,
                   public eng::ui::IPointerDownHandler,
                   public eng::ui::IPointerUpHandler,
                   public eng::ui::IPointerClickHandler {
public:
    void onPointerDown(eng::ui::PointerEventData& event) override;
    void onPointerUp(eng::ui::PointerEventData& event) override;
    void onPointerClick(eng::ui::PointerEventData& event) override;
};
