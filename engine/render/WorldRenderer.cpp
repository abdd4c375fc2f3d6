#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshComponents.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {

namespace {

// An object's local-to-world mapping, composed once per renderer instead of walking the
// parents for every vertex.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + b y + tx, y' = c x + d y + ty
    float sz = 1, tz = 0;                              // z' = sz z + tz

    Vec3 apply(Vec3 p) const {
        return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty, sz * p.z + tz};
    }
    Affine then(const Affine& outer) const {
        Affine r;
        r.a = outer.a * a + outer.b * c;
        r.b = outer.a * b + outer.b * d;
        r.c = outer.c * a + outer.d * c;
        r.d = outer.c * b + outer.d * d;
        r.tx = outer.a * tx + outer.b * ty + outer.tx;
        r.ty = outer.c * tx + outer.d * ty + outer.ty;
        r.sz = outer.sz * sz;
        r.tz = outer.sz * tz + outer.tz;
        return r;
    }
};

Affine affineOf(const Transform& t) {
    float r = t.localRotation * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    Affine local;
    local.a = cs * t.localScale.x;
    local.b = -sn * t.localScale.y;
    local.c = sn * t.localScale.x;
    local.d = cs * t.localScale.y;
    local.tx = t.localPosition.x;
    local.ty = t.localPosition.y;
    local.sz = t.localScale.z;
    local.tz = t.localPosition.z;
    return t.parent() ? local.then(affineOf(*t.parent())) : local;
}

Color multiply(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }

Color materialColor(const Renderer& r) { return r.material ? r.material->color : Color::white(); }
BlendMode materialBlend(const Renderer& r) {
    return r.material ? r.material->blend : BlendMode::Alpha;
}

Vec2 perp(Vec2 v) { return {-v.y, v.x}; }

// Strokes a polyline given in target pixels into triangles. Joins share an inner vertex; the
// outer side of a corner is a miter (a bevel when the miter would be longer than
// kMiterLimit half-widths) or, with corner vertices, a round arc. Open ends get round caps
// with cap vertices, else they are cut square at the end points.
class LineStroker {
public:
    static constexpr float kMiterLimit = 4;

    LineStroker(std::vector<Vertex2D>& v, std::vector<int>& i) : v_(v), i_(i) {}

    // With closed, the last point repeats the first (with the end's width and colour).
    void stroke(std::vector<Vec2> pts, std::vector<float> halfWidths, std::vector<Color32> colors,
                bool closed, int cornerVertices, int capVertices) {
        removeRepeats(pts, halfWidths, colors);
        if (pts.size() < 2) return;
        // Fewer than three distinct corners: drawn there and back as an open line.
        if (closed && pts.size() < 4) closed = false;
        size_t n = pts.size();
        size_t m = closed ? n - 1 : n;
        int prevLeft = -1, prevRight = -1;
        for (size_t k = 0; k < n; ++k) {
            bool hasPrev = k > 0 || closed, hasNext = k + 1 < n || closed;
            Vec2 p = pts[k];
            Vec2 prev = k > 0 ? pts[k - 1] : pts[m - 1];
            Vec2 next = k + 1 < n ? pts[k + 1] : pts[1];
            float hw = halfWidths[k];
            Color32 col = colors[k];
            int endLeft, endRight, startLeft, startRight;
            if (!hasPrev || !hasNext) {
                Vec2 dir = hasNext ? (next - p).normalized() : (p - prev).normalized();
                Vec2 nrm = perp(dir);
                startLeft = endLeft = push(p + nrm * hw, col);
                startRight = endRight = push(p - nrm * hw, col);
                if (capVertices > 0)
                    cap(p, nrm * hw, hasNext ? -1.0f : 1.0f, dir, capVertices, col, startLeft,
                        startRight);
            } else {
                // A closed line's first point only starts a segment; its corner is filled
                // when the line comes back to it.
                join(p, (p - prev).normalized(), (next - p).normalized(), hw,
                     std::min(Vec2::distance(p, prev), Vec2::distance(p, next)), col,
                     cornerVertices, endLeft, endRight, startLeft, startRight, !(closed && k == 0));
            }
            if (prevLeft >= 0) quad(prevLeft, prevRight, endRight, endLeft);
            prevLeft = startLeft;
            prevRight = startRight;
        }
    }

private:
    static void removeRepeats(std::vector<Vec2>& pts, std::vector<float>& w,
                              std::vector<Color32>& c) {
        size_t out = 0;
        for (size_t k = 0; k < pts.size(); ++k) {
            if (out > 0 && (pts[k] - pts[out - 1]).sqrMagnitude() < 1e-6f) continue;
            pts[out] = pts[k];
            w[out] = w[k];
            c[out] = c[k];
            ++out;
        }
        pts.resize(out);
        w.resize(out);
        c.resize(out);
    }

    int push(Vec2 p, Color32 c) {
        v_.push_back({p, c, {}});
        return static_cast<int>(v_.size()) - 1;
    }
    void tri(int a, int b, int c) {
        i_.push_back(a);
        i_.push_back(b);
        i_.push_back(c);
    }
    void quad(int a, int b, int c, int d) {
        tri(a, b, c);
        tri(a, c, d);
    }

    // Half a disc behind (side -1) or beyond (side 1) an end point, between its two corners.
    void cap(Vec2 p, Vec2 offset, float side, Vec2 dir, int steps, Color32 col, int left,
             int right) {
        int centre = push(p, col);
        int last = left;
        for (int s = 1; s <= steps; ++s) {
            float a = kPi * static_cast<float>(s) / static_cast<float>(steps + 1);
            Vec2 rim = p + offset * std::cos(a) + dir * (side * offset.magnitude() * std::sin(a));
            int cur = push(rim, col);
            tri(centre, last, cur);
            last = cur;
        }
        tri(centre, last, right);
    }

    // The corner at p between an incoming and an outgoing direction. Writes the pair ending
    // the incoming segment and the pair starting the outgoing one (left = the side of
    // perp(direction)). With fill false only the starting pair is made.
    void join(Vec2 p, Vec2 dIn, Vec2 dOut, float hw, float shortest, Color32 col, int corners,
              int& endLeft, int& endRight, int& startLeft, int& startRight, bool fill = true) {
        Vec2 nIn = perp(dIn), nOut = perp(dOut);
        float turn = Vec2::cross(dIn, dOut);
        if (std::fabs(turn) < 1e-4f && Vec2::dot(dIn, dOut) > 0) {
            Vec2 nrm = (nIn + nOut).normalized() * hw;
            startLeft = endLeft = push(p + nrm, col);
            startRight = endRight = push(p - nrm, col);
            return;
        }
        // The outer side of the turn: away from the direction the line bends to.
        float s = turn > 0 ? -1.0f : 1.0f;
        Vec2 sum = nIn + nOut;
        Vec2 m = sum.sqrMagnitude() > 1e-8f ? sum.normalized() : dIn;
        float cosHalf = std::max(Vec2::dot(m, nIn), 0.0f);
        float innerLen = cosHalf > 1e-4f ? hw / cosHalf : hw;
        innerLen = std::min(innerLen, std::sqrt(hw * hw + shortest * shortest));
        if (cosHalf <= 1e-4f) innerLen = 0;  // a hairpin turns about its point
        int inner = push(p - m * (s * innerLen), col);
        Vec2 oIn = p + nIn * (s * hw), oOut = p + nOut * (s * hw);
        int first = push(oIn, col);
        int last = first;
        if (fill) {
            if (corners > 0) {
                // The arc is a fan around the corner point, joined to the inner vertex by two
                // triangles: short, well-shaped triangles rasterise without gaps.
                float total = std::acos(std::clamp(Vec2::dot(nIn, nOut), -1.0f, 1.0f));
                // The shorter way round from nIn to nOut; a hairpin goes round its tip.
                float dirSign = std::fabs(turn) < 1e-6f ? -s : (turn > 0 ? 1.0f : -1.0f);
                int centre = push(p, col);
                tri(inner, first, centre);
                for (int k = 1; k <= corners; ++k) {
                    float a = total * static_cast<float>(k) / static_cast<float>(corners + 1);
                    int cur = push(p + rotateDegrees(nIn * (s * hw), dirSign * a * kRad2Deg), col);
                    tri(centre, last, cur);
                    last = cur;
                }
                int end = push(oOut, col);
                tri(centre, last, end);
                tri(inner, centre, end);
                last = end;
            } else if (cosHalf > 1e-4f && 1.0f / cosHalf <= kMiterLimit) {
                int tip = push(p + m * (s * hw / cosHalf), col);
                tri(inner, last, tip);
                last = tip;
            }
            if (corners <= 0) {
                int end = push(oOut, col);
                tri(inner, last, end);
                last = end;
            }
        } else {
            last = push(oOut, col);
        }
        if (s > 0) {
            endLeft = first;
            endRight = inner;
            startLeft = last;
            startRight = inner;
        } else {
            endLeft = inner;
            endRight = first;
            startLeft = inner;
            startRight = last;
        }
    }

    std::vector<Vertex2D>& v_;
    std::vector<int>& i_;
};

// The two triangles of a quad whose corners go round, split along the diagonal from its
// top-left corner on the target: SDL 2.26's software renderer copies an upright textured
// rectangle split that way, and crashes on one split along the other diagonal.
void pushQuadIndices(const Vertex2D* corners, int base, std::vector<int>& indices) {
    int topLeft = 0;
    for (int k = 1; k < 4; ++k)
        if (corners[k].pos.x + corners[k].pos.y < corners[topLeft].pos.x + corners[topLeft].pos.y)
            topLeft = k;
    int a = topLeft % 2;  // the diagonal through the top-left corner: 0-2 or 1-3
    for (int k : {a, a + 1, a + 2, a, a + 2, (a + 3) % 4}) indices.push_back(base + k);
}

// World z range centre of a set of points, for depth sorting.
float depthOf(const std::vector<Vec3>& pts) {
    if (pts.empty()) return 0;
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    for (const Vec3& p : pts) {
        lo = std::min(lo, p.z);
        hi = std::max(hi, p.z);
    }
    return (lo + hi) / 2;
}

}  // namespace

WorldView WorldView::of(const Camera& camera, int width, int height) {
    WorldView v;
    v.center = camera.transform().position().xy();
    v.width = std::max(width, 1);
    v.height = std::max(height, 1);
    v.pixelsPerUnit = camera.orthographicSize > 0
                          ? static_cast<float>(v.height) / (2 * camera.orthographicSize)
                          : 1;
    return v;
}

const std::vector<WorldRenderer::DrawItem>& WorldRenderer::collect(const Camera& camera) {
    items_.clear();
    int order = 0;
    auto visit = [&](auto& self, GameObject& o) -> void {
        if (!o.activeSelf() || o.isDestroyed()) return;
        if (camera.seesLayer(o.layer)) {
            for (const auto& c : o.components()) {
                auto* r = dynamic_cast<Renderer*>(c.get());
                if (!r || r->isDestroyed() || !r->enabled() || !r->visible) continue;
                DrawItem item;
                item.renderer = r;
                item.sortingLayer = r->sortingLayer;
                item.sortingOrder = r->sortingOrder;
                if (auto* line = dynamic_cast<LineRenderer*>(r))
                    item.depth = depthOf(line->worldPositions());
                else
                    item.depth = o.transform().position().z;
                item.order = order++;
                item.glow = (r->material && r->material->glow) || ((glowLayers_ >> o.layer) & 1);
                items_.push_back(item);
            }
        }
        for (Transform* child : o.transform().children()) self(self, child->gameObject());
    };
    for (GameObject* root : Engine::get().rootObjects()) visit(visit, *root);
    std::sort(items_.begin(), items_.end(), [](const DrawItem& x, const DrawItem& y) {
        if (x.sortingLayer != y.sortingLayer) return x.sortingLayer < y.sortingLayer;
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
        if (x.depth != y.depth) return x.depth > y.depth;
        return x.order < y.order;
    });
    return items_;
}

WorldRenderer::SpriteTexture WorldRenderer::textureFor(const std::string& sprite) {
    if (sprite.empty() || !resolver_) return {};
    return resolver_(sprite);
}

void WorldRenderer::begin(RenderBackend& backend, TextureId texture, BlendMode blend) {
    if (!indices_.empty() && (texture != batchTexture_ || blend != batchBlend_)) flush(backend);
    batchTexture_ = texture;
    batchBlend_ = blend;
}

void WorldRenderer::flush(RenderBackend& backend) {
    if (!indices_.empty()) {
        backend.drawTriangles(vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                              static_cast<int>(indices_.size()), batchTexture_, batchBlend_);
        lastVertices_ += static_cast<int>(vertices_.size());
        ++lastBatches_;
    }
    vertices_.clear();
    indices_.clear();
}

void WorldRenderer::addSpriteQuad(const Vertex2D (&c)[4], std::vector<Vertex2D>& outVertices,
                                  std::vector<int>& outIndices) {
    // SDL 2.26's software renderer fails on textured triangles that are large on the screen
    // unless they form an upright rectangle, so a large turned picture goes in small tiles.
    constexpr float kMaxTurnedSpan = 256;
    bool upright =
        std::fabs(c[0].pos.x - c[1].pos.x) < 1e-3f && std::fabs(c[1].pos.y - c[2].pos.y) < 1e-3f;
    if (upright) {
        // The renderer copies upright pictures at whole pixels; a size a hair off a whole
        // number of pixels would make it stretch the picture instead, which costs far more.
        Vertex2D r[4] = {c[0], c[1], c[2], c[3]};
        for (Vertex2D& v : r) v.pos = {std::round(v.pos.x), std::round(v.pos.y)};
        int base = static_cast<int>(outVertices.size());
        outVertices.insert(outVertices.end(), r, r + 4);
        pushQuadIndices(&outVertices[base], base, outIndices);
        return;
    }
    auto pieces = [&](Vec2 edge) {
        return std::max(1, static_cast<int>(std::ceil(edge.magnitude() / kMaxTurnedSpan)));
    };
    int nu = pieces(c[3].pos - c[0].pos), nv = pieces(c[1].pos - c[0].pos);
    auto at = [&](int i, int j) {
        float s = static_cast<float>(i) / static_cast<float>(nu);
        float t = static_cast<float>(j) / static_cast<float>(nv);
        Vertex2D v = c[0];
        v.pos = c[0].pos + (c[3].pos - c[0].pos) * s + (c[1].pos - c[0].pos) * t;
        v.uv = c[0].uv + (c[3].uv - c[0].uv) * s + (c[1].uv - c[0].uv) * t;
        return v;
    };
    for (int j = 0; j < nv; ++j) {
        for (int i = 0; i < nu; ++i) {
            int base = static_cast<int>(outVertices.size());
            outVertices.push_back(at(i, j));
            outVertices.push_back(at(i, j + 1));
            outVertices.push_back(at(i + 1, j + 1));
            outVertices.push_back(at(i + 1, j));
            pushQuadIndices(&outVertices[base], base, outIndices);
        }
    }
}

void WorldRenderer::spriteQuad(const SpriteRenderer& sprite, const WorldView& view, Vec2 a, Vec2 b,
                               Vertex2D (&corner)[4]) {
    Affine m = affineOf(sprite.transform());
    Color32 col = Color32::from(multiply(materialColor(sprite), sprite.color));
    float hx = sprite.size.x / 2, hy = sprite.size.y / 2;
    const Vec3 local[4] = {{-hx, hy, 0}, {-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}};
    const Vec2 uvs[4] = {{a.x, a.y}, {a.x, b.y}, {b.x, b.y}, {b.x, a.y}};
    for (int k = 0; k < 4; ++k) corner[k] = {view.toPixels(m.apply(local[k])), col, uvs[k]};
}

bool WorldRenderer::spriteCorners(const SpriteRenderer& sprite, const WorldView& view,
                                  Vertex2D (&corner)[4], SpriteTexture& texture) {
    const std::string& name =
        sprite.sprite.empty() && sprite.material ? sprite.material->texture : sprite.sprite;
    texture = textureFor(name);
    if (!texture.id) return false;
    spriteQuad(sprite, view, texture.uv0, texture.uv1, corner);
    return true;
}

bool WorldRenderer::coversView(const Vertex2D (&c)[4], const WorldView& view) {
    float x0 = c[0].pos.x, y0 = c[0].pos.y, x1 = c[0].pos.x, y1 = c[0].pos.y;
    for (const Vertex2D& v : c) {
        x0 = std::min(x0, v.pos.x);
        y0 = std::min(y0, v.pos.y);
        x1 = std::max(x1, v.pos.x);
        y1 = std::max(y1, v.pos.y);
    }
    bool upright =
        std::fabs(c[0].pos.x - c[1].pos.x) < 1e-3f && std::fabs(c[1].pos.y - c[2].pos.y) < 1e-3f;
    // Drawn at whole pixels, as addSpriteQuad does.
    return upright && std::round(x0) <= 0 && std::round(y0) <= 0 && std::round(x1) >= view.width &&
           std::round(y1) >= view.height;
}

void WorldRenderer::drawSpriteQuad(RenderBackend& backend, const Vertex2D (&corners)[4],
                                   TextureId texture, BlendMode blend) {
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;
    addSpriteQuad(corners, vertices, indices);
    backend.drawTriangles(vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                          static_cast<int>(indices.size()), texture, blend);
}

bool WorldRenderer::firstCoversView(const WorldView& view) {
    if (items_.empty()) return false;
    auto* sprite = dynamic_cast<SpriteRenderer*>(items_.front().renderer);
    if (!sprite || materialBlend(*sprite) != BlendMode::Alpha) return false;
    Vertex2D c[4];
    SpriteTexture texture;
    if (!spriteCorners(*sprite, view, c, texture) || !texture.opaque || c[0].color.a != 255)
        return false;
    return coversView(c, view);
}

namespace {

// A line on the target, ready for the stroker: its points with their half widths and colours.
struct LineStroke {
    std::vector<Vec2> pts;
    std::vector<float> halfWidths;
    std::vector<Color32> colors;
    bool closed = false;
};

// Widths and colours run from the start's to the end's along the line's length.
LineStroke strokeOf(const LineRenderer& line, const std::vector<Vec3>& world, const WorldView& view,
                    Color tint) {
    // Local-space lines are scaled with their object, widths included.
    float widthScale = view.pixelsPerUnit;
    if (!line.useWorldSpace) {
        Vec3 s = line.transform().lossyScale();
        widthScale *= (std::fabs(s.x) + std::fabs(s.y)) / 2;
    }
    std::vector<float> along(world.size(), 0);
    for (size_t k = 1; k < world.size(); ++k)
        along[k] = along[k - 1] + Vec2::distance(world[k].xy(), world[k - 1].xy());
    float total = along.back();
    if (line.loop && world.size() >= 3)
        total += Vec2::distance(world.back().xy(), world.front().xy());
    LineStroke stroke;
    for (size_t k = 0; k < world.size(); ++k) {
        float t = total > 0 ? along[k] / total : 0;
        stroke.pts.push_back(view.toPixels(world[k]));
        float w = line.startWidth + (line.endWidth - line.startWidth) * t;
        stroke.halfWidths.push_back(std::max(w, 0.0f) * widthScale / 2);
        stroke.colors.push_back(
            Color32::from(multiply(tint, Color::lerp(line.startColor, line.endColor, t))));
    }
    stroke.closed = line.loop && world.size() >= 3;
    if (stroke.closed) {
        // The closing segment ends in the end's width and colour.
        stroke.pts.push_back(stroke.pts.front());
        stroke.halfWidths.push_back(std::max(line.endWidth, 0.0f) * widthScale / 2);
        stroke.colors.push_back(Color32::from(multiply(tint, line.endColor)));
    }
    return stroke;
}

// Thinner than minLineWidth pixels, a line widens and fades by as much, so it keeps its light
// and does not flicker as the renderer rounds it to whole pixels.
void widenThinParts(LineStroke& stroke, float minLineWidth) {
    for (size_t k = 0; k < stroke.halfWidths.size(); ++k) {
        float least = minLineWidth / 2;
        if (stroke.halfWidths[k] >= least) continue;
        float keep = stroke.halfWidths[k] / least;
        stroke.colors[k].a = static_cast<uint8_t>(std::lround(stroke.colors[k].a * keep));
        stroke.halfWidths[k] = least;
    }
}

}  // namespace

void WorldRenderer::draw(RenderBackend& backend, const WorldView& view, bool glowOnly,
                         float minLineWidth, size_t skip) {
    lastVertices_ = 0;
    lastBatches_ = 0;
    vertices_.clear();
    indices_.clear();
    for (size_t n = skip; n < items_.size(); ++n) {
        const DrawItem& item = items_[n];
        if (glowOnly && !item.glow) continue;
        Renderer& r = *item.renderer;
        if (auto* line = dynamic_cast<LineRenderer*>(&r))
            addLine(backend, *line, view, minLineWidth);
        else if (auto* sprite = dynamic_cast<SpriteRenderer*>(&r))
            addSprite(backend, *sprite, view);
        else if (dynamic_cast<MeshRenderer*>(&r))
            addMesh(backend, r, view);
    }
    flush(backend);
}

void WorldRenderer::addLine(RenderBackend& backend, const LineRenderer& line, const WorldView& view,
                            float minLineWidth) {
    std::vector<Vec3> world = line.worldPositions();
    if (world.size() < 2) return;
    LineStroke stroke = strokeOf(line, world, view, materialColor(line));
    widenThinParts(stroke, minLineWidth);
    // Lines are drawn in their colours; a texture along a line is not supported.
    begin(backend, 0, materialBlend(line));
    LineStroker(vertices_, indices_)
        .stroke(std::move(stroke.pts), std::move(stroke.halfWidths), std::move(stroke.colors),
                stroke.closed, line.numCornerVertices, line.numCapVertices);
}

void WorldRenderer::addSprite(RenderBackend& backend, const SpriteRenderer& sprite,
                              const WorldView& view) {
    Vertex2D corner[4];
    SpriteTexture texture;
    if (!spriteCorners(sprite, view, corner, texture)) return;  // no picture
    begin(backend, texture.id, materialBlend(sprite));
    addSpriteQuad(corner, vertices_, indices_);
}

void WorldRenderer::addMesh(RenderBackend& backend, Renderer& r, const WorldView& view) {
    auto* filter = r.gameObject().getComponent<MeshFilter>();
    if (!filter || !filter->mesh) return;
    const Mesh& mesh = *filter->mesh;
    int count = static_cast<int>(mesh.vertices.size());
    if (count < 3 || mesh.triangles.size() < 3) return;
    Color tint = materialColor(r);
    Affine m = affineOf(r.transform());
    SpriteTexture texture = textureFor(r.material ? r.material->texture : "");
    begin(backend, texture.id, materialBlend(r));
    int base = static_cast<int>(vertices_.size());
    bool colored = mesh.colors.size() == mesh.vertices.size();
    bool mapped = texture.id && mesh.uv.size() == mesh.vertices.size();
    Vec2 uvSize = texture.uv1 - texture.uv0;
    Color32 plain = Color32::from(tint);
    for (int k = 0; k < count; ++k) {
        Color32 col = colored ? Color32::from(multiply(tint, mesh.colors[k].toColor())) : plain;
        // Mesh texture coordinates start at the bottom-left, the backend's at the top.
        Vec2 uv = mapped ? Vec2{texture.uv0.x + mesh.uv[k].x * uvSize.x,
                                texture.uv0.y + (1 - mesh.uv[k].y) * uvSize.y}
                         : Vec2{};
        vertices_.push_back({view.toPixels(m.apply(mesh.vertices[k])), col, uv});
    }
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        indices_.push_back(base + a);
        indices_.push_back(base + b);
        indices_.push_back(base + c);
    }
}

void WorldRenderer::render(RenderBackend& backend, const Camera& camera) {
    collect(camera);
    draw(backend, WorldView::of(camera, backend.width(), backend.height()), false, 0);
}

void WorldRenderer::drawImmediate(RenderBackend& backend, int screenWidth, int screenHeight,
                                  Vec2 offset) {
    const std::vector<ImmediateQuad>& quads = ImmediateDraw::quads();
    if (quads.empty()) return;
    float sx = static_cast<float>(backend.width()) / std::max(screenWidth, 1);
    float sy = static_cast<float>(backend.height()) / std::max(screenHeight, 1);
    float h = static_cast<float>(backend.height());
    std::vector<Vertex2D> v;
    std::vector<int> idx;
    v.reserve(quads.size() * 4);
    idx.reserve(quads.size() * 6);
    for (const ImmediateQuad& q : quads) {
        int base = static_cast<int>(v.size());
        Color32 col = Color32::from(q.color);
        for (const Vec2& c : q.corners)
            v.push_back({{c.x * sx + offset.x, h - c.y * sy + offset.y}, col, {}});
        pushQuadIndices(&v[base], base, idx);
    }
    backend.drawTriangles(v.data(), static_cast<int>(v.size()), idx.data(),
                          static_cast<int>(idx.size()), 0, BlendMode::Alpha);
}

}  // namespace eng
