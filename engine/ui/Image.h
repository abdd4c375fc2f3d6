#pragma once
// A picture in a rectangle: a sprite by name (see SpriteLibrary) or, with no name, a plain
// rectangle of its colour (dimmers, masks). Simple stretches the sprite over the rectangle;
// sliced keeps the sprite's nine-slice border at its size and stretches the middle; filled
// shows a part of it given by fillAmount, from an edge (horizontal, vertical) or around the
// centre (radial). preserveAspect fits the sprite's shape inside the rectangle, keeping the
// pivot in place. A name that finds no sprite draws nothing (logged once).
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteLibrary.h"

namespace eng::ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values per method.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { FromBottom = 0, FromRight = 1, FromTop = 2, FromLeft = 3 };

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;  // sliced: draw the middle
    bool preserveAspect = false;
    // Sliced: border pixels per canvas unit (2 halves the border on screen).
    float pixelsPerUnitMultiplier = 1;

    // The sprite the name currently finds (nullptr for none).
    std::shared_ptr<const Sprite> resolvedSprite();
    // Sizes the rectangle to the sprite's pixels.
    void setNativeSize();

    void populateMesh(UiMesh& mesh, float pixelsPerUnit) override;

private:
    void simple(UiMesh& mesh, const Rect& r, Vec2 uv0, Vec2 uv1, Color c);
    void sliced(UiMesh& mesh, const Rect& r, const Sprite& s, Color c);
    void filled(UiMesh& mesh, Rect r, Vec2 uv0, Vec2 uv1, Color c);
    void radial(UiMesh& mesh, const Rect& r, Vec2 uv0, Vec2 uv1, Color c);

    std::string resolvedName_;
    uint64_t resolvedGeneration_ = ~0ull;
    std::shared_ptr<const Sprite> resolved_;
};

}  // namespace eng::ui
