#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instances.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiTraversal.h"

namespace eng {

namespace {

// A box in target pixels.
struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

struct Batch {
    TextureId texture = 0;
    std::optional<RectI> clip;
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;
    std::vector<Box> boxes;  // of the graphics in it, for moving later graphics past it
};

// How far back a graphic may look for a batch with its picture, and how many boxes it checks
// on the way: enough for a grid of cells with a mark on each, cheap for any screen.
constexpr int kBatchLookBack = 8;
constexpr int kBoxChecks = 512;

struct RendererState {
    std::vector<Batch> batches;  // reused frame to frame
    size_t used = 0;
    ui::UiMesh mesh;
    std::vector<Vertex2D> placed;
    UiRenderer::Stats stats;
};

RendererState& state() { return ProcessInstance<RendererState>::get(); }

// Screen pixels (y upward) to target pixels (y downward).
struct TargetMap {
    float sx = 1, sy = 1, height = 0;
    Vec2 apply(Vec2 p) const { return {p.x * sx, height - p.y * sy}; }
};

std::optional<RectI> clipOf(const ui::UiNode& node, const TargetMap& map) {
    if (!node.clipped) return std::nullopt;
    Vec2 a = map.apply({node.clip.x, node.clip.y + node.clip.height});
    Vec2 b = map.apply({node.clip.x + node.clip.width, node.clip.y});
    int x0 = static_cast<int>(std::floor(a.x + 0.5f)),
        y0 = static_cast<int>(std::floor(a.y + 0.5f));
    int x1 = static_cast<int>(std::floor(b.x + 0.5f)),
        y1 = static_cast<int>(std::floor(b.y + 0.5f));
    return RectI{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// SDL 2.26's software renderer crashes drawing a textured triangle that is large on the
// screen and spans many texels (a full-screen background); pieces up to this size draw the
// same picture. Rectangles are cut into rectangles, which SDL copies fast.
constexpr float kMaxTexturedSpan = 256;

Vertex2D lerp(const Vertex2D& a, const Vertex2D& b, float t) {
    auto mix = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(static_cast<float>(x) + (y - x) * t));
    };
    return {Vec2::lerp(a.pos, b.pos, t),
            {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
             mix(a.color.a, b.color.a)},
            Vec2::lerp(a.uv, b.uv, t)};
}

void pushTriangle(Batch& batch, const Vertex2D& a, const Vertex2D& b, const Vertex2D& c) {
    int base = static_cast<int>(batch.vertices.size());
    batch.vertices.push_back(a);
    batch.vertices.push_back(b);
    batch.vertices.push_back(c);
    batch.indices.push_back(base);
    batch.indices.push_back(base + 1);
    batch.indices.push_back(base + 2);
}

// Splits at the edges' midpoints while the triangle is large.
void addTriangle(Batch& batch, const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, int depth) {
    float w = std::max({a.pos.x, b.pos.x, c.pos.x}) - std::min({a.pos.x, b.pos.x, c.pos.x});
    float h = std::max({a.pos.y, b.pos.y, c.pos.y}) - std::min({a.pos.y, b.pos.y, c.pos.y});
    if ((w <= kMaxTexturedSpan && h <= kMaxTexturedSpan) || depth >= 8) {
        pushTriangle(batch, a, b, c);
        return;
    }
    Vertex2D ab = lerp(a, b, 0.5f), bc = lerp(b, c, 0.5f), ca = lerp(c, a, 0.5f);
    addTriangle(batch, a, ab, ca, depth + 1);
    addTriangle(batch, ab, b, bc, depth + 1);
    addTriangle(batch, ca, bc, c, depth + 1);
    addTriangle(batch, ab, bc, ca, depth + 1);
}

// A parallelogram a, b, c, d (c opposite a) cut into a grid of small ones.
void addTiledQuad(Batch& batch, const Vertex2D& a, const Vertex2D& b, const Vertex2D& c,
                  const Vertex2D& d) {
    auto pieces = [](Vec2 edge) {
        return std::max(1, static_cast<int>(std::ceil(edge.magnitude() / kMaxTexturedSpan)));
    };
    int nu = pieces(d.pos - a.pos), nv = pieces(b.pos - a.pos);
    // Upright tiles meet on whole pixels: SDL copies rectangles at whole pixels, so a seam
    // between fractional edges would show the background through.
    bool upright = std::fabs((d.pos - a.pos).y) < 1e-3f && std::fabs((b.pos - a.pos).x) < 1e-3f;
    auto at = [&](int i, int j) {
        float s = static_cast<float>(i) / static_cast<float>(nu);
        float t = static_cast<float>(j) / static_cast<float>(nv);
        Vertex2D v = lerp(lerp(a, d, s), lerp(b, c, s), t);
        if (upright) v.pos = {std::round(v.pos.x), std::round(v.pos.y)};
        return v;
    };
    for (int j = 0; j < nv; ++j) {
        for (int i = 0; i < nu; ++i) {
            // Around the tile, as UiMesh::addQuad orders its corners.
            int base = static_cast<int>(batch.vertices.size());
            batch.vertices.push_back(at(i, j));
            batch.vertices.push_back(at(i, j + 1));
            batch.vertices.push_back(at(i + 1, j + 1));
            batch.vertices.push_back(at(i + 1, j));
            for (int k : {0, 1, 3, 1, 2, 3}) batch.indices.push_back(base + k);
        }
    }
}

bool isParallelogram(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, const Vertex2D& d) {
    Vec2 p = b.pos + d.pos - a.pos, uv = b.uv + d.uv - a.uv;
    return (p - c.pos).sqrMagnitude() < 1e-4f && (uv - c.uv).sqrMagnitude() < 1e-8f;
}

// Appends a large textured mesh in pieces SDL draws safely.
void addLarge(Batch& batch, const std::vector<Vertex2D>& v, const std::vector<int>& idx) {
    size_t i = 0;
    while (i + 2 < idx.size()) {
        auto at = [&](size_t k) -> const Vertex2D& { return v[static_cast<size_t>(idx[k])]; };
        // Quads come as (a, b, d) (b, c, d).
        if (i + 5 < idx.size() && idx[i + 3] == idx[i + 1] && idx[i + 5] == idx[i + 2] &&
            isParallelogram(at(i), at(i + 1), at(i + 4), at(i + 2))) {
            addTiledQuad(batch, at(i), at(i + 1), at(i + 4), at(i + 2));
            i += 6;
        } else {
            addTriangle(batch, at(i), at(i + 1), at(i + 2), 0);
            i += 3;
        }
    }
}

void draw(RenderBackend& backend, const Batch& batch, UiRenderer::Stats& stats) {
    if (batch.indices.empty()) return;
    backend.drawTriangles(batch.vertices.data(), static_cast<int>(batch.vertices.size()),
                          batch.indices.data(), static_cast<int>(batch.indices.size()),
                          batch.texture, BlendMode::Alpha);
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(batch.indices.size() / 3);
}

// The batch a graphic joins: a recent one with its picture and clip that no graphic drawn
// since overlaps, so drawing it earlier changes nothing; else a new one at the end.
Batch& batchFor(RendererState& st, TextureId texture, const std::optional<RectI>& clip,
                const Box& box) {
    int checks = 0;
    for (size_t k = st.used, steps = 0; k-- > 0 && steps < kBatchLookBack; ++steps) {
        Batch& b = st.batches[k];
        if (b.texture == texture && b.clip == clip) return b;
        bool blocked = false;
        for (const Box& other : b.boxes) {
            if (++checks > kBoxChecks || other.overlaps(box)) {
                blocked = true;
                break;
            }
        }
        if (blocked) break;
    }
    if (st.used == st.batches.size()) st.batches.emplace_back();
    Batch& b = st.batches[st.used++];
    b.texture = texture;
    b.clip = clip;
    b.vertices.clear();
    b.indices.clear();
    b.boxes.clear();
    return b;
}

// One render's fixed inputs.
struct Pass {
    RenderBackend& backend;
    RendererState& st;
    SpriteLibrary& sprites;
    TargetMap map;
    Box target;
};

TargetMap targetMapFor(const RenderBackend& backend) {
    TargetMap map;
    map.sx = static_cast<float>(backend.width()) / static_cast<float>(Screen::width());
    map.sy = static_cast<float>(backend.height()) / static_cast<float>(Screen::height());
    map.height = static_cast<float>(backend.height());
    return map;
}

// Places the vertices on the target, with the node's alpha, and returns their box for culling
// and batching. Upright graphics sit on whole pixels: SDL copies rectangles at whole pixels,
// and neighbouring slices must meet without a gap. Text keeps its size and moves as a whole so
// its picture maps one to one.
Box placeVertices(const ui::UiNode& node, const ui::UiMesh& mesh, const TargetMap& map,
                  std::vector<Vertex2D>& placed) {
    bool upright = node.toScreen.axisAligned();
    bool roundEach = upright && !mesh.pixelSnap;
    Vec2 snap;
    if (mesh.pixelSnap && upright) {
        Vec2 p = map.apply(node.toScreen.apply(mesh.vertices[0].position));
        snap = Vec2{std::round(p.x), std::round(p.y)} - p;
    }
    placed.clear();
    Box box{1e30f, 1e30f, -1e30f, -1e30f};
    for (const ui::UiVertex& v : mesh.vertices) {
        Vec2 p = map.apply(node.toScreen.apply(v.position)) + snap;
        if (roundEach) p = {std::round(p.x), std::round(p.y)};
        box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x),
               std::max(box.y1, p.y)};
        Color col = v.color;
        col.a *= node.alpha;
        placed.push_back({p, Color32::from(col), v.uv});
    }
    return box;
}

Box visibleArea(const Box& target, const std::optional<RectI>& clip) {
    if (!clip) return target;
    return {static_cast<float>(clip->x), static_cast<float>(clip->y),
            static_cast<float>(clip->x + clip->w), static_cast<float>(clip->y + clip->h)};
}

// A picture drawn as one quad: screen pixels per picture pixel, so a large picture shown
// smaller can be kept at the size it shows. 1 for anything else.
float drawnScaleOf(const std::vector<Vertex2D>& placed, const ui::UiMesh& mesh, const Box& box) {
    if (!mesh.texture || placed.size() != 4) return 1;
    float u0 = placed[0].uv.x, u1 = u0, v0 = placed[0].uv.y, v1 = v0;
    for (const Vertex2D& v : placed) {
        u0 = std::min(u0, v.uv.x);
        u1 = std::max(u1, v.uv.x);
        v0 = std::min(v0, v.uv.y);
        v1 = std::max(v1, v.uv.y);
    }
    const float du = (u1 - u0) * static_cast<float>(mesh.texture->width());
    const float dv = (v1 - v0) * static_cast<float>(mesh.texture->height());
    if (du > 0 && dv > 0) return std::max((box.x1 - box.x0) / du, (box.y1 - box.y0) / dv);
    return 1;
}

void addToBatch(Batch& batch, const std::vector<Vertex2D>& placed, const std::vector<int>& indices,
                const Box& box, bool textured) {
    batch.boxes.push_back(box);
    if (textured && (box.x1 - box.x0 > kMaxTexturedSpan || box.y1 - box.y0 > kMaxTexturedSpan)) {
        addLarge(batch, placed, indices);
    } else {
        int base = static_cast<int>(batch.vertices.size());
        batch.vertices.insert(batch.vertices.end(), placed.begin(), placed.end());
        for (int i : indices) batch.indices.push_back(base + i);
    }
}

void addGraphic(Pass& pass, const ui::UiNode& node, const std::optional<RectI>& clip,
                ui::Graphic& g) {
    RendererState& st = pass.st;
    ui::UiMesh& mesh = st.mesh;
    mesh.clear();
    g.populateMesh(mesh, node.pixelsPerUnit * pass.map.sx);
    if (mesh.indices.empty()) return;
    Box box = placeVertices(node, mesh, pass.map, st.placed);
    if (!box.overlaps(visibleArea(pass.target, clip))) {
        ++st.stats.culled;
        return;
    }
    float drawnScale = drawnScaleOf(st.placed, mesh, box);
    TextureId texture =
        mesh.texture ? pass.sprites.texture(pass.backend, mesh.texture, drawnScale) : 0;
    if (mesh.texture && texture == 0) return;
    addToBatch(batchFor(st, texture, clip, box), st.placed, mesh.indices, box, texture != 0);
    ++st.stats.graphics;
}

// False to leave the node's children out: it is invisible or clipped away whole.
bool addNode(Pass& pass, const ui::UiNode& node) {
    if (node.alpha <= 0) return false;
    std::optional<RectI> clip = clipOf(node, pass.map);
    if (clip && clip->empty()) return false;
    for (auto& c : node.object->components()) {
        auto* g = dynamic_cast<ui::Graphic*>(c.get());
        if (!g || g->isDestroyed() || !g->enabled()) continue;
        addGraphic(pass, node, clip, *g);
    }
    return true;
}

void drawBatches(RenderBackend& backend, RendererState& st) {
    std::optional<RectI> applied;
    backend.setClipRect(std::nullopt);
    for (size_t k = 0; k < st.used; ++k) {
        const Batch& b = st.batches[k];
        if (b.clip != applied) {
            backend.setClipRect(b.clip);
            applied = b.clip;
        }
        draw(backend, b, st.stats);
    }
    if (applied) backend.setClipRect(std::nullopt);
}

}  // namespace

UiRenderer::Stats UiRenderer::lastStats() { return state().stats; }

void UiRenderer::render(RenderBackend& backend) {
    RendererState& st = state();
    st.stats = {};
    st.used = 0;
    auto canvases = ui::Canvas::rootCanvases();
    if (canvases.empty()) return;
    Pass pass{backend, st, SpriteLibrary::instance(), targetMapFor(backend),
              Box{0, 0, static_cast<float>(backend.width()), static_cast<float>(backend.height())}};
    for (ui::Canvas* canvas : canvases) {
        ++st.stats.canvases;
        ui::UiTraversal::visitCanvas(*canvas,
                                     [&](const ui::UiNode& node) { return addNode(pass, node); });
    }
    drawBatches(backend, st);
    pass.sprites.releaseUnused(backend);
}

}  // namespace eng
