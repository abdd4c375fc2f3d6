#pragma once
// The root of an interface tree, drawn over the world in screen space. Its rectangle covers
// the screen: the screen size divided by the scale its CanvasScaler gives (a canvas without a
// scaler is one pixel per unit). Root canvases draw in ascending sortingOrder, equal orders in
// the order they were made; inside a canvas, children draw after their parent and later
// siblings over earlier ones. A screen-space canvas belongs at the root of the scene.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng::ui {

class Canvas : public Component {
public:
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas's size in canvas units.
    Vec2 size() const;
    // Not below another canvas.
    bool isRootCanvas() const;
    // Puts the rectangle over the screen at the current screen size (done before every use).
    void refresh();
    unsigned long long creationOrder() const { return order_; }

    // Active and enabled root canvases in drawing order (the topmost last).
    static std::vector<Canvas*> rootCanvases();

    void awake() override;
    void onDestroy() override;

private:
    unsigned long long order_ = 0;
    // The scale of the last screen size and scaler settings: every rectangle's size asks.
    struct Scale {
        std::weak_ptr<Component> scaler;
        bool found = false;
        Vec2 screen, reference;
        float match = 0, constant = 0, value = 1;
        int mode = -1;
    };
    mutable Scale scale_;
};

}  // namespace eng::ui
