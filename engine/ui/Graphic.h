#pragma once
// Base of everything the interface draws (images, texts). A graphic fills a mesh in its
// rectangle's space; the renderer places it on the screen. Raycast targets catch pointers.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMesh.h"

namespace eng::ui {

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform& rectTransform() const { return RectTransform::of(gameObject()); }

    // A colour laid over `color` by a selectable's pressed and disabled looks.
    void setTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }
    // color times tint.
    Color drawColor() const {
        return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
    }

    // Fills mesh (cleared by the caller). pixelsPerUnit: screen pixels per canvas unit.
    virtual void populateMesh(UiMesh& mesh, float pixelsPerUnit) = 0;
    // Whether a point of the rectangle's space catches the pointer.
    virtual bool hitLocal(Vec2 local) const { return rectTransform().rect().contains(local); }

    void awake() override { RectTransform::of(gameObject()); }

private:
    Color tint_ = Color::white();
};

}  // namespace eng::ui
