/*
 * Draws the UI of the root canvases through a RenderBackend, merging neighbouring graphics into as
 * few draw calls as it can. UiRenderer::render visits the nodes of each canvas, lets each enabled
 * graphic fill a mesh, places its vertices in target pixels and drops it if it lies outside the
 * target or its clip. What remains is appended to one pending batch, which flush draws when the
 * texture or clip changes and once more at the end. Batch, scratch buffers and counters live in
 * one process-wide state, so buffers are reused between frames and the counters stay readable
 * afterwards.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instances.h"
#include "engine/core/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTraversal.h"

namespace eng {

namespace {

// Triangles waiting to be drawn with one texture (0 for plain colour) under one clip rectangle; a
// change of either needs a flush first.
struct Batch {
    TextureId texture = 0;
    std::optional<RectI> clip;
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;
};

struct RendererState {
    Batch batch;
    ui::UiMesh mesh;
    std::vector<Vertex2D> placed;
    UiRenderer::Stats stats;
};

RendererState& state() { return ProcessInstance<RendererState>::get(); }

// Screen pixels (y upward) to target pixels (y downward).
struct TargetMap {
    // With an 800x600 screen on a 1600x1200 target, sx and sy are 2 and height is 1200, so screen
    // point (100, 50) lands at (200, 1100).
    float sx = 1, sy = 1, height = 0;
    Vec2 apply(Vec2 p) const { return {p.x * sx, height - p.y * sy}; }
};

// No value means unclipped, while an empty rectangle means nothing can show. The y flip makes the
// clip's top edge the smaller y: at scale 1 and height 600, a clip at (10, 20) of 100x50 becomes x
// 10, y 530, 100x50.
std::optional<RectI> clipOf(const ui::UiNode& node, const TargetMap& map) {
    if (!node.clipped) return std::nullopt;
    Vec2 a = map.apply({node.clip.x, node.clip.y + node.clip.height});
    Vec2 b = map.apply({node.clip.x + node.clip.width, node.clip.y});
    // Edges are rounded, not sizes, so two clips that share an edge meet at the same pixel with no
    // gap or overlap.
    int x0 = static_cast<int>(std::floor(a.x + 0.5f)),
        y0 = static_cast<int>(std::floor(a.y + 0.5f));
    int x1 = static_cast<int>(std::floor(b.x + 0.5f)),
        y1 = static_cast<int>(std::floor(b.y + 0.5f));
    return RectI{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// SDL 2.26's software renderer crashes drawing a textured triangle that is large on the
// screen and spans many texels (a full-screen background); smaller triangles draw the same.
constexpr float kMaxTexturedSpan = 256;

Vertex2D midpoint(const Vertex2D& a, const Vertex2D& b) {
    // The sum is computed as int, so 255 and 255 give 511 / 2 = 255 without wrapping.
    auto mix = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y + 1) / 2); };
    return {(a.pos + b.pos) / 2,
            {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
             mix(a.color.a, b.color.a)},
            (a.uv + b.uv) / 2};
}

// Appends triangle (a, b, c) to the batch, split at its edges' midpoints while it is large.
void addTriangle(Batch& batch, const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, int depth) {
    float w = std::max({a.pos.x, b.pos.x, c.pos.x}) - std::min({a.pos.x, b.pos.x, c.pos.x});
    float h = std::max({a.pos.y, b.pos.y, c.pos.y}) - std::min({a.pos.y, b.pos.y, c.pos.y});
    // Each level halves width and height: a span of 1000 goes to 500, then 250, giving 16
    // triangles. The depth limit ends the recursion for huge or non-finite positions.
    if ((w > kMaxTexturedSpan || h > kMaxTexturedSpan) && depth < 8) {
        Vertex2D ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
        addTriangle(batch, a, ab, ca, depth + 1);
        addTriangle(batch, ab, b, bc, depth + 1);
        addTriangle(batch, ca, bc, c, depth + 1);
        addTriangle(batch, ab, bc, ca, depth + 1);
        return;
    }
    int base = static_cast<int>(batch.vertices.size());
    batch.vertices.push_back(a);
    batch.vertices.push_back(b);
    batch.vertices.push_back(c);
    batch.indices.push_back(base);
    batch.indices.push_back(base + 1);
    batch.indices.push_back(base + 2);
}

// Leaves texture and clip as they were; the caller sets them for the next batch. Triangles are
// counted after splitting.
void flush(RenderBackend& backend, Batch& batch, UiRenderer::Stats& stats) {
    if (batch.indices.empty()) return;
    backend.drawTriangles(batch.vertices.data(), static_cast<int>(batch.vertices.size()),
                          batch.indices.data(), static_cast<int>(batch.indices.size()),
                          batch.texture, BlendMode::Alpha);
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(batch.indices.size() / 3);
    batch.vertices.clear();
    batch.indices.clear();
}

}  // namespace

UiRenderer::Stats UiRenderer::lastStats() { return state().stats; }

void UiRenderer::render(RenderBackend& backend) {
    RendererState& st = state();
    // Reset before the early return, so a frame without canvases reports zeros.
    st.stats = {};
    auto canvases = ui::Canvas::rootCanvases();
    if (canvases.empty()) return;
    TargetMap map;
    map.sx = static_cast<float>(backend.width()) / static_cast<float>(Screen::width());
    map.sy = static_cast<float>(backend.height()) / static_cast<float>(Screen::height());
    map.height = static_cast<float>(backend.height());
    const float targetW = static_cast<float>(backend.width());
    const float targetH = static_cast<float>(backend.height());
    SpriteLibrary& sprites = SpriteLibrary::instance();
    Batch& batch = st.batch;
    batch.vertices.clear();
    batch.indices.clear();
    batch.texture = 0;
    batch.clip.reset();
    std::optional<RectI> appliedClip;
    backend.setClipRect(std::nullopt);

    for (ui::Canvas* canvas : canvases) {
        ++st.stats.canvases;
        ui::UiTraversal::visitCanvas(*canvas, [&](const ui::UiNode& node) {
            if (node.alpha <= 0) return false;
            std::optional<RectI> clip = clipOf(node, map);
            if (clip && clip->empty()) return false;
            for (auto& c : node.object->components()) {
                auto* g = dynamic_cast<ui::Graphic*>(c.get());
                if (!g || g->isDestroyed() || !g->enabled()) continue;
                ui::UiMesh& mesh = st.mesh;
                mesh.clear();
                g->populateMesh(mesh, node.pixelsPerUnit * map.sx);
                if (mesh.indices.empty()) continue;
                // Place the vertices and find their box for culling.
                size_t first = batch.vertices.size();
                float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
                Vec2 snap;
                if (mesh.pixelSnap && node.toScreen.axisAligned()) {
                    // One offset, taken from the first vertex, moves the whole mesh, so its shape
                    // is kept: a first vertex at (10.3, 20.6) shifts everything by (-0.3, 0.4).
                    Vec2 p = map.apply(node.toScreen.apply(mesh.vertices[0].position));
                    snap = Vec2{std::round(p.x), std::round(p.y)} - p;
                }
                std::vector<Vertex2D>& placed = st.placed;
                placed.clear();
                for (const ui::UiVertex& v : mesh.vertices) {
                    Vec2 p = map.apply(node.toScreen.apply(v.position)) + snap;
                    x0 = std::min(x0, p.x);
                    y0 = std::min(y0, p.y);
                    x1 = std::max(x1, p.x);
                    y1 = std::max(y1, p.y);
                    Color col = v.color;
                    col.a *= node.alpha;
                    placed.push_back({p, Color32::from(col), v.uv});
                }
                bool outside = x1 < 0 || y1 < 0 || x0 > targetW || y0 > targetH;
                if (clip)
                    outside = outside || x1 < static_cast<float>(clip->x) ||
                              y1 < static_cast<float>(clip->y) ||
                              x0 > static_cast<float>(clip->x + clip->w) ||
                              y0 > static_cast<float>(clip->y + clip->h);
                // Culling precedes the texture lookup, so a graphic out of view never requests its
                // texture. Only this graphic is skipped; the node's other components still get
                // their turn.
                if (outside) {
                    ++st.stats.culled;
                    continue;
                }
                TextureId texture = mesh.texture ? sprites.texture(backend, mesh.texture) : 0;
                // Without this, a graphic whose texture is unavailable would be drawn as a plain
                // coloured shape.
                if (mesh.texture && texture == 0) continue;
                // Only consecutive graphics can share a batch, which preserves the drawing order
                // of overlapping ones.
                if (texture != batch.texture || clip != batch.clip) {
                    flush(backend, batch, st.stats);
                    batch.texture = texture;
                    batch.clip = clip;
                    // The flush emptied the vertex list, so this mesh's indices now count from 0.
                    first = 0;
                }
                // Must follow the flush above: the backend's clip applies to the pending triangles
                // until they are drawn.
                if (clip != appliedClip) {
                    backend.setClipRect(clip);
                    appliedClip = clip;
                }
                bool large = texture && (x1 - x0 > kMaxTexturedSpan || y1 - y0 > kMaxTexturedSpan);
                if (large) {
                    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
                        addTriangle(batch, placed[static_cast<size_t>(mesh.indices[i])],
                                    placed[static_cast<size_t>(mesh.indices[i + 1])],
                                    placed[static_cast<size_t>(mesh.indices[i + 2])], 0);
                } else {
                    // Mesh indices count from the mesh's own first vertex, so they are shifted by
                    // the vertices already in the batch.
                    int base = static_cast<int>(first);
                    batch.vertices.insert(batch.vertices.end(), placed.begin(), placed.end());
                    for (int i : mesh.indices) batch.indices.push_back(base + i);
                }
                ++st.stats.graphics;
            }
            return true;
        });
    }
    // The last batch has no successor to trigger its flush. It must be drawn before the clip is
    // lifted and before the library releases textures.
    flush(backend, batch, st.stats);
    if (appliedClip) backend.setClipRect(std::nullopt);
    sprites.releaseUnused(backend);
}

}  // namespace eng
