#pragma once
// Places the active children in a grid of equal cells, row by row from the top-left, in
// sibling order (a level list's four thumbnails to a row). Optionally sets its own height to
// the rows it holds, so a scroll view's content grows with its cells. Children are anchored
// to the top-left corner and sized to the cell; their own anchors and sizes are overwritten.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng::ui {

class GridLayoutGroup : public Component {
public:
    enum class Alignment { Left, Center, Right };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Padding padding;
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int columns = 0;  // 0: as many as fit the width
    Alignment alignment = Alignment::Left;
    bool fitHeight = false;

    // Lays the children out now (the renderer and scroll views call it before they look).
    // Nothing is done when neither the grid, its rectangle nor its children changed since the
    // last time.
    void apply();
    int columnCount() const;
    int activeChildCount() const;

    void lateUpdate() override { apply(); }

private:
    struct Placed {
        const Transform* child = nullptr;
        std::weak_ptr<Component> rect;
        Vec2 pivot;
        Vec3 position;  // the local position it was given
    };
    bool unchanged(Vec2 ownSize, Vec2 ownPivot) const;
    void remember(Vec2 ownSize, Vec2 ownPivot);

    // What the last layout was made of and gave.
    struct Layout {
        Padding padding;
        Vec2 cellSize, spacing, size, pivot;
        int columns = -1;
        Alignment alignment = Alignment::Left;
        bool fitHeight = false;
        std::vector<Placed> placed;
    };
    Layout last_;
    bool laidOut_ = false;
};

}  // namespace eng::ui
