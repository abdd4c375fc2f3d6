/*
 * Lays the active children out as a grid and remembers both what the layout was computed from and
 * what it gave. Every late update runs apply, which first asks unchanged whether that record still
 * holds and stops there if it does. Otherwise it works out columns and rows, may set its own
 * height, places each child, and ends with remember. Because the record covers the children's
 * rectangles and local positions, a child moved by other code makes the next pass lay out the
 * whole grid again.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

int GridLayoutGroup::columnCount() const {
    if (columns > 0) return columns;
    auto* self = gameObject().getComponent<RectTransform>();
    float width = self ? self->size().x - padding.left - padding.right : 0;
    float pitch = cellSize.x + spacing.x;
    if (pitch <= 0) return 1;
    // n cells have only n - 1 gaps, so one spacing is added to the width before dividing. Width
    // 430 with cells of 100 and spacing 10 gives 440 / 110 = 4 columns.
    return std::max(1, static_cast<int>(std::floor((width + spacing.x) / pitch)));
}

int GridLayoutGroup::activeChildCount() const {
    int n = 0;
    for (Transform* c : transform().children())
        if (c->gameObject().activeSelf() && !c->gameObject().isDestroyed()) ++n;
    return n;
}

bool GridLayoutGroup::unchanged(Vec2 ownSize, Vec2 ownPivot) const {
    const Layout& l = last_;
    if (!laidOut_ || !l.size.exactEqual(ownSize) || !l.pivot.exactEqual(ownPivot) ||
        !l.cellSize.exactEqual(cellSize) || !l.spacing.exactEqual(spacing) ||
        l.columns != columns || l.alignment != alignment || l.fitHeight != fitHeight ||
        l.padding.left != padding.left || l.padding.right != padding.right ||
        l.padding.top != padding.top || l.padding.bottom != padding.bottom)
        return false;
    size_t i = 0;
    for (Transform* c : transform().children()) {
        GameObject& o = c->gameObject();
        if (!o.activeSelf() || o.isDestroyed()) continue;
        if (i >= l.placed.size() || l.placed[i].child != c) return false;
        const Placed& p = l.placed[i++];
        // The weak pointer tells whether the recorded rectangle still exists before it is read.
        auto kept = p.rect.lock();
        if (!kept || kept->isDestroyed()) return false;
        auto* r = static_cast<const RectTransform*>(kept.get());
        if (!r->anchorMin().exactEqual({0, 1}) || !r->anchorMax().exactEqual({0, 1}) ||
            !r->sizeDelta().exactEqual(cellSize) || !r->pivot().exactEqual(p.pivot))
            return false;
        const Vec3& now = c->localPosition;
        if (now.x != p.position.x || now.y != p.position.y || now.z != p.position.z) return false;
    }
    // Fewer active children than were recorded also means the layout is stale.
    return i == l.placed.size();
}

void GridLayoutGroup::remember(Vec2 ownSize, Vec2 ownPivot) {
    Layout& l = last_;
    l.padding = padding;
    l.cellSize = cellSize;
    l.spacing = spacing;
    l.size = ownSize;
    l.pivot = ownPivot;
    l.columns = columns;
    l.alignment = alignment;
    l.fitHeight = fitHeight;
    l.placed.clear();
    for (Transform* c : transform().children()) {
        GameObject& o = c->gameObject();
        if (!o.activeSelf() || o.isDestroyed()) continue;
        auto* r = o.getComponent<RectTransform>();
        if (!r) {
            laidOut_ = false;  // a child without a rectangle: checked afresh each time
            return;
        }
        // Settles any pending shift of the reference point, so the position recorded is the one
        // later reads will find.
        r->applyLayout();
        l.placed.push_back({c, r->weak_from_this(), r->pivot(), c->localPosition});
    }
    laidOut_ = true;
}

void GridLayoutGroup::apply() {
    auto* self = gameObject().getComponent<RectTransform>();
    if (!self) return;
    if (unchanged(self->size(), self->pivot())) return;
    int cols = columnCount();
    int count = activeChildCount();
    // Rounds up: 9 children in 4 columns give (9 + 3) / 4 = 3 rows, and no children give none.
    int rows = (count + cols - 1) / cols;
    if (fitHeight) {
        float h = padding.top + padding.bottom + static_cast<float>(rows) * cellSize.y +
                  static_cast<float>(std::max(0, rows - 1)) * spacing.y;
        self->setSizeWithCurrentAnchors(Axis::Vertical, h);
    }
    // A single row that is not full is aligned by the cells it holds: 2 children in 4 columns are
    // centred as a pair.
    int usedCols = std::min(cols, std::max(count, 1));
    float gridWidth =
        static_cast<float>(usedCols) * cellSize.x + static_cast<float>(usedCols - 1) * spacing.x;
    float room = self->size().x - padding.left - padding.right - gridWidth;
    float startX = padding.left;
    if (alignment == Alignment::Center) startX += room / 2;
    if (alignment == Alignment::Right) startX += room;
    int i = 0;
    for (Transform* c : transform().children()) {
        GameObject& o = c->gameObject();
        if (!o.activeSelf() || o.isDestroyed()) continue;
        auto* r = o.getComponent<RectTransform>();
        int col = i % cols, row = i / cols;
        ++i;
        // The index has already advanced, so a child without a rectangle leaves its cell empty.
        if (!r) continue;
        r->setAnchors({0, 1}, {0, 1});
        r->setSizeDelta(cellSize);
        Vec2 pivot = r->pivot();
        // The anchored position is that of the pivot, hence the pivot's share of the cell. Column
        // 1 with cells of 100, spacing 10, pivot 0.5 and startX 0 gives 110 + 50 = 160.
        float x =
            startX + static_cast<float>(col) * (cellSize.x + spacing.x) + cellSize.x * pivot.x;
        float y = padding.top + static_cast<float>(row) * (cellSize.y + spacing.y) +
                  cellSize.y * (1 - pivot.y);
        // y was measured downward from the top edge, while the rectangle's y runs upward.
        r->setAnchoredPosition({x, -y});
    }
    // The size is read again because fitHeight may have changed it; recording the earlier one
    // would make the next check fail.
    remember(self->size(), self->pivot());
}

}  // namespace eng::ui
