/*
 * Stores a frame's draw calls as commands that refer to ranges in two shared vertex and index
 * arrays, and plays them back into a RenderBackend. reset() must give the target size first,
 * because each command's area is cut to it; the add calls then append in draw order, which both
 * replays follow. sameCommand() compares commands of two frames by content rather than by position
 * in the arrays.
 */
#include "engine/render/RecordedFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {

bool sameBytes(const void* a, const void* b, size_t size) { return std::memcmp(a, b, size) == 0; }

}  // namespace

// Right and bottom edges are exclusive: {0, 0, 10, 10} and {8, 0, 10, 10} share {8, 0, 2, 10},
// while rectangles that merely touch give an empty one.
RectI RecordedFrame::intersect(const RectI& a, const RectI& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

RectI RecordedFrame::unite(const RectI& a, const RectI& b) {
    // An empty rectangle adds nothing; without these checks a default one would stretch the result
    // to the origin.
    if (a.empty()) return b;
    if (b.empty()) return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RecordedFrame::contains(const RectI& outer, const RectI& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

RectI RecordedFrame::pixelBox(float x0, float y0, float x1, float y1) {
    // Far outside any screen: kept finite so the sums below cannot overflow.
    auto clampf = [](float v) { return std::clamp(v, -1e7f, 1e7f); };
    // For x from 2.3 to 5.6 the floor 2 becomes 1 and the ceiling 6 becomes 7, so the box starts
    // at 1 and is 6 wide.
    int ix0 = static_cast<int>(std::floor(clampf(x0))) - 1;
    int iy0 = static_cast<int>(std::floor(clampf(y0))) - 1;
    int ix1 = static_cast<int>(std::ceil(clampf(x1))) + 1;
    int iy1 = static_cast<int>(std::ceil(clampf(y1))) + 1;
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

void RecordedFrame::reset(int width, int height) {
    width_ = width;
    height_ = height;
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

void RecordedFrame::addClear(Color color) {
    DrawCommand c;
    c.clear = true;
    c.color = Color32::from(color);
    c.color.a = 255;  // the screen is opaque
    c.area = {0, 0, width_, height_};
    commands_.push_back(c);
}

void RecordedFrame::addTriangles(const Vertex2D* vertices, int vertexCount, const int* indices,
                                 int indexCount, TextureId texture, BlendMode blend,
                                 const std::optional<RectI>& clip) {
    if (!vertices || vertexCount <= 0 || !indices || indexCount < 3) return;
    float x0 = vertices[0].pos.x, y0 = vertices[0].pos.y, x1 = x0, y1 = y0;
    for (int i = 1; i < vertexCount; ++i) {
        x0 = std::min(x0, vertices[i].pos.x);
        y0 = std::min(y0, vertices[i].pos.y);
        x1 = std::max(x1, vertices[i].pos.x);
        y1 = std::max(y1, vertices[i].pos.y);
    }
    DrawCommand c;
    c.texture = texture;
    c.blend = blend;
    c.clip = clip;
    // A command whose area comes out empty is still recorded; the replays skip it.
    c.area = intersect(pixelBox(x0, y0, x1, y1), {0, 0, width_, height_});
    if (clip) c.area = intersect(c.area, *clip);
    // Ranges are kept as offsets because growing the vectors may move their storage, and they are
    // taken before the inserts. With 4 vertices already stored this command starts at 4, while its
    // own indices still count from 0.
    c.firstVertex = static_cast<int>(vertices_.size());
    c.vertexCount = vertexCount;
    c.firstIndex = static_cast<int>(indices_.size());
    c.indexCount = indexCount;
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    indices_.insert(indices_.end(), indices, indices + indexCount);
    commands_.push_back(c);
}

bool RecordedFrame::sameCommand(const DrawCommand& a, const RecordedFrame& other,
                                const DrawCommand& b) const {
    if (a.clear != b.clear) return false;
    if (a.clear) return a.color == b.color;
    // The counts are compared before the bytes so that neither memcmp reads past a command's
    // range. Comparing bytes is strict: 0.0 and -0.0 count as different.
    return a.texture == b.texture && a.blend == b.blend && a.clip == b.clip &&
           a.vertexCount == b.vertexCount && a.indexCount == b.indexCount &&
           sameBytes(vertices(a), other.vertices(b), sizeof(Vertex2D) * a.vertexCount) &&
           sameBytes(indices(a), other.indices(b), sizeof(int) * a.indexCount);
}

void RecordedFrame::replay(RenderBackend& backend) const {
    // Brings the backend in line with the empty applied, so the loop sets a clip only when it
    // differs from the last one.
    backend.setClipRect(std::nullopt);
    std::optional<RectI> applied;
    for (const DrawCommand& c : commands_) {
        if (c.clear) {
            backend.clear(c.color.toColor());
            continue;
        }
        if (c.area.empty()) continue;
        if (c.clip != applied) {
            backend.setClipRect(c.clip);
            applied = c.clip;
        }
        backend.drawTriangles(vertices(c), c.vertexCount, indices(c), c.indexCount, c.texture,
                              c.blend);
    }
    if (applied) backend.setClipRect(std::nullopt);
}

// Areas are handled independently, so pixels shared by two areas are drawn once for each; a clear
// at the start of the list repaints them first, which keeps translucent triangles from building
// up.
void RecordedFrame::replay(RenderBackend& backend, const std::vector<RectI>& areas) const {
    for (const RectI& area : areas) {
        RectI a = intersect(area, {0, 0, width_, height_});
        if (a.empty()) continue;
        // Starts empty for each area, so the first draw in it always sets a clip and the previous
        // area's clip cannot linger.
        std::optional<RectI> applied;
        auto clipTo = [&](const RectI& r) {
            if (applied && *applied == r) return;
            backend.setClipRect(r);
            applied = r;
        };
        for (const DrawCommand& c : commands_) {
            if (c.clear) {
                // A clear ignores clips; a plain opaque rectangle fills the area alike.
                clipTo(a);
                const float x0 = static_cast<float>(a.x), y0 = static_cast<float>(a.y);
                const float x1 = static_cast<float>(a.x + a.w), y1 = static_cast<float>(a.y + a.h);
                const Vertex2D quad[4] = {{{x0, y0}, c.color, {}},
                                          {{x0, y1}, c.color, {}},
                                          {{x1, y1}, c.color, {}},
                                          {{x1, y0}, c.color, {}}};
                const int idx[6] = {0, 1, 2, 0, 2, 3};
                // addClear() forces alpha to 255, so blending with Alpha replaces what was there.
                backend.drawTriangles(quad, 4, idx, 6, 0, BlendMode::Alpha);
                continue;
            }
            if (!overlaps(c.area, a)) continue;
            // Both limits must hold: a clip of {0, 0, 50, 50} in the area {40, 40, 20, 20} leaves
            // {40, 40, 10, 10}.
            RectI clip = c.clip ? intersect(*c.clip, a) : a;
            if (clip.empty()) continue;
            clipTo(clip);
            backend.drawTriangles(vertices(c), c.vertexCount, indices(c), c.indexCount, c.texture,
                                  c.blend);
        }
    }
    backend.setClipRect(std::nullopt);
}

// Exchanges storage without copying elements; pointers from vertices() and indices() stay valid
// but now belong to the other frame.
void RecordedFrame::swap(RecordedFrame& other) noexcept {
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    commands_.swap(other.commands_);
    vertices_.swap(other.vertices_);
    indices_.swap(other.indices_);
}

}  // namespace eng
