/*
 * Finds the screen rectangles in which two recorded frames differ. The equal commands at both ends
 * are cut off, and what is left is marked triangle by triangle when the commands pair up,
 * otherwise by whole command areas. Commands using a changed picture are marked too, and then
 * areas grow until they hold each stretched copy they touch whole. The marks gather in one Areas
 * set, and the answer falls back to the whole frame when the sizes differ, a clear is among
 * unpaired changes or too much would be covered.
 */
#include "engine/render/FrameDiff.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

// Compares bytes, not values, so 0.0f and -0.0f count as different; that can only mark more than
// needed.
bool sameVertex(const Vertex2D& a, const Vertex2D& b) {
    return std::memcmp(&a, &b, sizeof(Vertex2D)) == 0;
}

RectI triangleBox(const Vertex2D* v, const int* idx) {
    const Vec2 a = v[idx[0]].pos, b = v[idx[1]].pos, c = v[idx[2]].pos;
    return RecordedFrame::pixelBox(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}),
                                   std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y}));
}

long long areaOf(const RectI& r) { return r.empty() ? 0 : static_cast<long long>(r.w) * r.h; }

}  // namespace

// A small set of rectangles that keeps itself merged: a new one joins every one it overlaps.
class FrameDiff::Areas {
public:
    explicit Areas(RectI screen) : screen_(screen) {}

    // Keeps two rules: every rectangle lies within the screen, and no two in the list overlap.
    // Anything that enlarges a rectangle must therefore come back through here.
    void add(RectI r) {
        r = RecordedFrame::intersect(r, screen_);
        if (r.empty()) return;
        for (size_t i = 0; i < list_.size();) {
            if (RecordedFrame::overlaps(list_[i], r)) {
                r = RecordedFrame::unite(r, list_[i]);
                // Order in the list has no meaning, so the last entry can fill the gap.
                list_[i] = list_.back();
                list_.pop_back();
                i = 0;  // the grown rectangle may now overlap one passed over
            } else {
                ++i;
            }
        }
        list_.push_back(r);
        while (list_.size() > kMaxAreas) joinClosest();
    }

    // Grows every area that reaches into one of these rectangles to hold it whole; true when
    // something grew.
    bool take(const std::vector<RectI>& whole) {
        bool grew = false;
        for (const RectI& q : whole) {
            for (size_t i = 0; i < list_.size(); ++i) {
                if (RecordedFrame::overlaps(list_[i], q) && !RecordedFrame::contains(list_[i], q)) {
                    RectI r = RecordedFrame::unite(list_[i], RecordedFrame::intersect(q, screen_));
                    list_[i] = list_.back();
                    list_.pop_back();
                    add(r);
                    grew = true;
                    // One hit per rectangle is enough: add() has merged every other area touching
                    // it into the grown one. The list has also been reordered, so i no longer
                    // points at a known place.
                    break;
                }
            }
        }
        return grew;
    }

    // The areas never overlap, so the plain sum counts no pixel twice.
    long long coverage() const {
        long long sum = 0;
        for (const RectI& r : list_) sum += areaOf(r);
        return sum;
    }
    const std::vector<RectI>& list() const { return list_; }

private:
    // Joins the two areas whose union wastes the least.
    void joinClosest() {
        size_t bi = 0, bj = 1;
        // Below zero means no pair yet; a real waste can't be negative, as the two areas don't
        // overlap. Two 10x10 squares with a gap of 10 between them unite to 30x10, a waste of 100.
        long long best = -1;
        for (size_t i = 0; i < list_.size(); ++i)
            for (size_t j = i + 1; j < list_.size(); ++j) {
                long long waste = areaOf(RecordedFrame::unite(list_[i], list_[j])) -
                                  areaOf(list_[i]) - areaOf(list_[j]);
                if (best < 0 || waste < best) {
                    best = waste;
                    bi = i;
                    bj = j;
                }
            }
        RectI r = RecordedFrame::unite(list_[bi], list_[bj]);
        // bj is greater than bi, so erasing it first leaves bi valid.
        list_.erase(list_.begin() + static_cast<long>(bj));
        list_.erase(list_.begin() + static_cast<long>(bi));
        // The union may overlap a third area, so it goes through add(). Two areas leave and at
        // most one more enters, so the list gets shorter and the loop in add() ends.
        add(r);
    }

    RectI screen_;
    std::vector<RectI> list_;
};

// Looks for pairs of neighbouring triangles that form an upright rectangle and keeps those not
// drawn at one texel per pixel. When the texture's size is unknown, it reads as 0 and the
// rectangle counts as stretched.
std::vector<RectI> FrameDiff::stretchedCopies(const RecordedFrame& frame,
                                              const TextureSize& textureSize) {
    std::vector<RectI> out;
    for (const DrawCommand& c : frame.commands()) {
        if (c.clear || !c.texture || c.area.empty()) continue;
        const Vertex2D* v = frame.vertices(c);
        const int* idx = frame.indices(c);
        const auto [tw, th] = textureSize ? textureSize(c.texture) : std::pair<int, int>{0, 0};
        // A recognised pair skips 3 indices in the body and 3 here. A failed one moves on by a
        // single triangle, so its second triangle can still be the first of the next pair.
        for (int i = 0; i + 5 < c.indexCount; i += 3) {
            // Two triangles sharing two corners, whose four corners make an upright rectangle.
            const int* t = idx + i;
            int corners[4] = {t[0], t[1], t[2], -1};
            int shared = 0;
            for (int k = 3; k < 6; ++k) {
                bool known = t[k] == t[0] || t[k] == t[1] || t[k] == t[2];
                if (known)
                    ++shared;
                else
                    corners[3] = t[k];
            }
            // Indices 0 1 2, 0 2 3 share 0 and 2, which leaves 3 as the fourth corner.
            if (shared != 2 || corners[3] < 0) continue;
            bool inside = true;
            for (int k = 0; k < 4; ++k)
                inside = inside && corners[k] >= 0 && corners[k] < c.vertexCount;
            if (!inside) continue;
            // Collects the distinct x and y values of the corners. An upright rectangle has
            // exactly two of each; a third value means it is tilted, and a single one that it is
            // flat.
            float xs[2] = {v[corners[0]].pos.x, 0}, ys[2] = {v[corners[0]].pos.y, 0};
            int nx = 1, ny = 1;
            bool upright = true;
            for (int k = 1; k < 4 && upright; ++k) {
                const Vec2 p = v[corners[k]].pos;
                if (p.x != xs[0]) {
                    if (nx == 1)
                        xs[nx++] = p.x;
                    else if (p.x != xs[1])
                        upright = false;
                }
                if (p.y != ys[0]) {
                    if (ny == 1)
                        ys[ny++] = p.y;
                    else if (p.y != ys[1])
                        upright = false;
                }
            }
            if (!upright || nx != 2 || ny != 2) continue;
            float u0 = v[corners[0]].uv.x, u1 = u0, v0 = v[corners[0]].uv.y, v1 = v0;
            for (int k = 1; k < 4; ++k) {
                u0 = std::min(u0, v[corners[k]].uv.x);
                u1 = std::max(u1, v[corners[k]].uv.x);
                v0 = std::min(v0, v[corners[k]].uv.y);
                v1 = std::max(v1, v[corners[k]].uv.y);
            }
            const float w = std::fabs(xs[1] - xs[0]), h = std::fabs(ys[1] - ys[0]);
            // Texels covered against pixels covered: u from 0 to 0.5 on a texture 64 wide is 32
            // texels, one to one on a rectangle 32 pixels wide but stretched on one of 48.
            const bool oneToOne = tw > 0 && th > 0 && std::fabs((u1 - u0) * tw - w) < 0.01f &&
                                  std::fabs((v1 - v0) * th - h) < 0.01f;
            if (oneToOne) {
                i += 3;  // the pair is done
                continue;
            }
            RectI box = RecordedFrame::pixelBox(std::min(xs[0], xs[1]), std::min(ys[0], ys[1]),
                                                std::max(xs[0], xs[1]), std::max(ys[0], ys[1]));
            if (c.clip) box = RecordedFrame::intersect(box, *c.clip);
            if (!box.empty()) out.push_back(box);
            i += 3;
        }
    }
    return out;
}

namespace {

// The commands between the unchanged runs at both ends of two frames: they start at `head`,
// `before` has `na` of them and `after` has `nb`.
struct ChangedSpan {
    size_t head = 0, na = 0, nb = 0;
};

ChangedSpan changedSpan(const RecordedFrame& before, const RecordedFrame& after) {
    const auto& a = before.commands();
    const auto& b = after.commands();
    size_t head = 0;
    while (head < a.size() && head < b.size() && before.sameCommand(a[head], after, b[head]))
        ++head;
    // Bounded by what the head left over, so that no command is counted at both ends. With two
    // equal commands before and three after, head is 2 and tail 0, leaving none before and one
    // after.
    size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           before.sameCommand(a[a.size() - 1 - tail], after, b[b.size() - 1 - tail]))
        ++tail;
    return {head, a.size() - head - tail, b.size() - head - tail};
}

// Whether the changed commands pair up one to one with only their vertices or indices changed.
bool sameShape(const RecordedFrame& before, const RecordedFrame& after, const ChangedSpan& span) {
    // Two empty spans pass as well, and compare() then marks nothing for them.
    if (span.na != span.nb) return false;
    for (size_t k = 0; k < span.na; ++k) {
        const DrawCommand& x = before.commands()[span.head + k];
        const DrawCommand& y = after.commands()[span.head + k];
        if (x.clear || y.clear || x.texture != y.texture || x.blend != y.blend ||
            x.clip != y.clip || x.vertexCount != y.vertexCount || x.indexCount != y.indexCount)
            return false;
    }
    return true;
}

}  // namespace

FrameChange FrameDiff::compare(const RecordedFrame& before, const RecordedFrame& after,
                               const TextureSize& textureSize,
                               const std::set<TextureId>& changedPictures) {
    FrameChange change;
    // An empty earlier frame leaves nothing to compare with, and different sizes leave no common
    // screen.
    if (before.width() != after.width() || before.height() != after.height() || before.empty()) {
        change.whole = true;
        return change;
    }
    const RectI screen{0, 0, after.width(), after.height()};
    Areas areas(screen);
    const ChangedSpan span = changedSpan(before, after);
    // Both frames' places are marked either way: what was drawn at the old place has to go, as
    // well as the new appear.
    if (sameShape(before, after, span)) {
        std::vector<char> moved;
        for (size_t k = 0; k < span.na; ++k)
            addChangedTriangles(before, before.commands()[span.head + k], after,
                                after.commands()[span.head + k], areas, moved);
    } else if (!addCommandAreas(before.commands(), span.head, span.na, areas) ||
               !addCommandAreas(after.commands(), span.head, span.nb, areas)) {
        return {true, {}};
    }
    // A picture's content can change while its commands stay equal, which comparing commands can't
    // show.
    if (!changedPictures.empty())
        for (const DrawCommand& c : after.commands())
            if (!c.clear && changedPictures.count(c.texture)) areas.add(c.area);
    // No areas, with whole still false, means that nothing changed.
    if (areas.list().empty()) return change;
    if (!takeStretchedCopies(areas, after, textureSize)) return {true, {}};
    change.areas = areas.list();
    return change;
}

// Triangle by triangle: a changed corner or a changed index marks the triangle's old and new
// place.
void FrameDiff::addChangedTriangles(const RecordedFrame& before, const DrawCommand& x,
                                    const RecordedFrame& after, const DrawCommand& y, Areas& areas,
                                    std::vector<char>& moved) {
    // sameShape() has made sure that both commands have equal vertex and index counts, so one
    // counter serves both frames.
    const Vertex2D* vx = before.vertices(x);
    const Vertex2D* vy = after.vertices(y);
    const int* ix = before.indices(x);
    const int* iy = after.indices(y);
    moved.assign(static_cast<size_t>(x.vertexCount), 0);
    for (int i = 0; i < x.vertexCount; ++i) moved[i] = !sameVertex(vx[i], vy[i]);
    // Bad indices would read outside the vertices and moved, so such a triangle marks both
    // commands' whole areas instead.
    auto valid = [n = x.vertexCount](const int* t) {
        return t[0] >= 0 && t[0] < n && t[1] >= 0 && t[1] < n && t[2] >= 0 && t[2] < n;
    };
    for (int i = 0; i + 2 < x.indexCount; i += 3) {
        if (!valid(ix + i) || !valid(iy + i)) {
            areas.add(x.area);
            areas.add(y.area);
            continue;
        }
        bool changed = ix[i] != iy[i] || ix[i + 1] != iy[i + 1] || ix[i + 2] != iy[i + 2];
        // Reached only when both index triples are equal, so looking up the old indices covers the
        // new ones too.
        for (int k2 = 0; k2 < 3 && !changed; ++k2) changed = moved[ix[i + k2]] != 0;
        if (!changed) continue;
        RectI old = triangleBox(vx, ix + i), now = triangleBox(vy, iy + i);
        if (x.clip) old = RecordedFrame::intersect(old, *x.clip);
        if (y.clip) now = RecordedFrame::intersect(now, *y.clip);
        areas.add(old);
        areas.add(now);
    }
}

bool FrameDiff::addCommandAreas(const std::vector<DrawCommand>& commands, size_t from, size_t count,
                                Areas& areas) {
    for (size_t k = 0; k < count; ++k) {
        // Areas added before the clear stay in the set; compare() drops them by answering with the
        // whole frame.
        if (commands[from + k].clear) return false;
        areas.add(commands[from + k].area);
    }
    return true;
}

bool FrameDiff::takeStretchedCopies(Areas& areas, const RecordedFrame& after,
                                    const TextureSize& textureSize) {
    const std::vector<RectI> stretched = stretchedCopies(after, textureSize);
    const long long wholeArea = static_cast<long long>(after.width()) * after.height();
    // Growing an area over one copy can make it reach into another already passed, so passes
    // repeat until nothing grows. The round limit bounds the loop.
    for (int round = 0; areas.take(stretched); ++round) {
        if (round > 32 || areas.coverage() > wholeArea * kWholeShare) return false;
    }
    // Checked again here because the loop body doesn't run when nothing has to grow, yet the areas
    // may already cover too much.
    return areas.coverage() <= wholeArea * kWholeShare;
}

}  // namespace eng
