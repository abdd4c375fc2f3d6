/*
 * Builds the mesh for a picture in its rectangle. populateMesh resolves the sprite, narrows the
 * rectangle when the aspect is kept, and hands over to the routine for the image's type; filled
 * passes a partial radial fill on to radial. Rectangle y runs upward while texture rows run
 * downward, so each routine pairs the bottom edge with uv1.y and the top edge with uv0.y.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng::ui {

namespace {

// Texture coordinate of a point of r, on a sprite between uv0 (top-left) and uv1.
Vec2 uvAt(const Rect& r, Vec2 p, Vec2 uv0, Vec2 uv1) {
    float fx = r.width > 0 ? (p.x - r.x) / r.width : 0;
    float fy = r.height > 0 ? (p.y - r.y) / r.height : 0;
    return {uv0.x + (uv1.x - uv0.x) * fx, uv1.y - (uv1.y - uv0.y) * fy};
}

}  // namespace

std::shared_ptr<const Sprite> Image::resolvedSprite() {
    auto& library = SpriteLibrary::instance();
    // The result is kept until the name or the library's generation changes. A failed look-up is
    // kept too, so a missing name is not searched for at every call.
    if (sprite != resolvedName_ || library.generation() != resolvedGeneration_) {
        resolvedName_ = sprite;
        resolvedGeneration_ = library.generation();
        resolved_ = sprite.empty() ? nullptr : library.find(sprite);
    }
    return resolved_;
}

void Image::setNativeSize() {
    if (auto s = resolvedSprite())
        rectTransform().setSizeDelta(
            {static_cast<float>(s->width()), static_cast<float>(s->height())});
}

void Image::populateMesh(UiMesh& mesh, float) {
    auto s = resolvedSprite();
    if (!sprite.empty() && !s) return;
    Rect r = rectTransform().rect();
    if (r.width <= 0 || r.height <= 0) return;
    Vec2 uv0{0, 0}, uv1{1, 1};
    if (s) {
        mesh.texture = s->page;
        uv0 = s->uvTopLeft();
        uv1 = s->uvBottomRight();
        if (preserveAspect && s->width() > 0 && s->height() > 0) {
            float aspect = static_cast<float>(s->width()) / static_cast<float>(s->height());
            Vec2 pivot = rectTransform().pivot();
            // Shrinks the side that is too long and shares the gap out by the pivot. A square
            // sprite in a 200 by 100 rectangle with pivot 0.5 gets width 100, and r.x goes from
            // -100 to -50, so the pivot stays at 0.
            if (r.width / r.height > aspect) {
                float w = r.height * aspect;
                r.x += (r.width - w) * pivot.x;
                r.width = w;
            } else {
                float h = r.width / aspect;
                r.y += (r.height - h) * pivot.y;
                r.height = h;
            }
        }
    }
    Color c = drawColor();
    switch (type) {
        case Type::Simple:
            simple(mesh, r, uv0, uv1, c);
            break;
        case Type::Sliced:
            if (s && s->border.any())
                sliced(mesh, r, *s, c);
            else
                simple(mesh, r, uv0, uv1, c);
            break;
        case Type::Filled:
            filled(mesh, r, uv0, uv1, c);
            break;
    }
}

void Image::simple(UiMesh& mesh, const Rect& r, Vec2 uv0, Vec2 uv1, Color c) {
    // Positions go in as lower-left and upper-right, texture coordinates as top-left and
    // bottom-right.
    mesh.addQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, uv0, uv1, c);
}

void Image::sliced(UiMesh& mesh, const Rect& r, const Sprite& s, Color c) {
    // A multiplier of zero or less counts as 1.
    float k = pixelsPerUnitMultiplier > 0 ? 1 / pixelsPerUnitMultiplier : 1;
    float left = static_cast<float>(s.border.left) * k,
          right = static_cast<float>(s.border.right) * k;
    float bottom = static_cast<float>(s.border.bottom) * k,
          top = static_cast<float>(s.border.top) * k;
    // A rectangle smaller than its borders shrinks them in proportion.
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 30 in a width of 40 become 20 each, which leaves no room for the
        // middle.
        float f = r.width / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float f = r.height / (bottom + top);
        bottom *= f;
        top *= f;
    }
    Vec2 uv0 = s.uvTopLeft(), uv1 = s.uvBottomRight();
    float pw = s.page ? static_cast<float>(s.page->width()) : 1;
    float ph = s.page ? static_cast<float>(s.page->height()) : 1;
    float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    // The texture is cut at the sprite's own border pixels, not the scaled ones, so a resized
    // border still shows the same part of the picture.
    float us[4] = {uv0.x, uv0.x + static_cast<float>(s.border.left) / pw,
                   uv1.x - static_cast<float>(s.border.right) / pw, uv1.x};
    // Picture rows run downward: the bottom edge of the rectangle is uv1.y.
    float vs[4] = {uv1.y, uv1.y - static_cast<float>(s.border.bottom) / ph,
                   uv0.y + static_cast<float>(s.border.top) / ph, uv0.y};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Strips without extent, from a missing border or a squeezed middle, add no quad.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            mesh.addQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1]},
                         {us[i + 1], vs[j]}, c);
        }
    }
}

void Image::filled(UiMesh& mesh, Rect r, Vec2 uv0, Vec2 uv1, Color c) {
    float amount = clamp01(fillAmount);
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Radial360) {
        if (amount >= 1)
            simple(mesh, r, uv0, uv1, c);
        else
            radial(mesh, r, uv0, uv1, c);
        return;
    }
    // The whole rectangle is kept for the texture coordinates, so the picture is cropped rather
    // than squeezed. A quarter filled from the right of a width of 100 covers x 75 to 100 and
    // shows the sprite's last quarter.
    Rect full = r;
    if (fillMethod == FillMethod::Horizontal) {
        float w = r.width * amount;
        if (fillOrigin == Right) r.x += r.width - w;
        r.width = w;
    } else {
        float h = r.height * amount;
        if (fillOrigin == Top) r.y += r.height - h;
        r.height = h;
    }
    Vec2 a = uvAt(full, {r.x, r.y + r.height}, uv0, uv1);
    Vec2 b = uvAt(full, {r.x + r.width, r.y}, uv0, uv1);
    mesh.addQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, a, b, c);
}

// Draws a fan of triangles from the centre to points on the rectangle's edge. The caller passes
// only amounts strictly between 0 and 1, so the sweep that is divided by below is not zero.
void Image::radial(UiMesh& mesh, const Rect& r, Vec2 uv0, Vec2 uv1, Color c) {
    Vec2 centre = r.center();
    float hw = r.width / 2, hh = r.height / 2;
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    float start = kStart[std::clamp(fillOrigin, 0, 3)] * kDeg2Rad;
    // Angles grow counterclockwise, so a clockwise fill has a negative sweep.
    float sweep = clamp01(fillAmount) * 2 * kPi * (fillClockwise ? -1.0f : 1.0f);
    // Follows a ray from the centre to whichever side it meets first. A ray almost parallel to a
    // pair of sides gets a huge distance for them, so the other pair decides.
    auto boundary = [&](float angle) {
        float cs = std::cos(angle), sn = std::sin(angle);
        float t = std::min(std::fabs(cs) > 1e-6f ? hw / std::fabs(cs) : 1e30f,
                           std::fabs(sn) > 1e-6f ? hh / std::fabs(sn) : 1e30f);
        return Vec2{centre.x + cs * t, centre.y + sn * t};
    };
    // Points along the edge from the start to the end of the sweep, with the corners passed.
    std::vector<float> angles{start};
    float corners[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw),
                        std::atan2(-hh, hw)};
    std::vector<float> passed;
    for (float corner : corners) {
        // atan2 gives angles within half a turn of zero, but a sweep may run past that, so each
        // corner is also tried some whole turns away.
        for (int turn = -2; turn <= 2; ++turn) {
            float a = corner + static_cast<float>(turn) * 2 * kPi;
            // The fraction of the sweep at which the corner is met, in either direction. In a
            // square, a clockwise quarter from the bottom runs from -90 to -180 degrees and meets
            // the corner at -135 at 0.5. Without that point the fan would cut the corner off.
            float rel = (a - start) / sweep;
            if (rel > 0 && rel < 1) passed.push_back(a);
        }
    }
    // Ordered by progress along the sweep, not by angle, since a clockwise sweep meets falling
    // angles.
    std::sort(passed.begin(), passed.end(),
              [&](float x, float y) { return (x - start) / sweep < (y - start) / sweep; });
    angles.insert(angles.end(), passed.begin(), passed.end());
    angles.push_back(start + sweep);
    int centreIndex = mesh.addVertex(centre, uvAt(r, centre, uv0, uv1), c);
    int prev = -1;
    for (float a : angles) {
        Vec2 p = boundary(a);
        int idx = mesh.addVertex(p, uvAt(r, p, uv0, uv1), c);
        if (prev >= 0) mesh.addTriangle(centreIndex, prev, idx);
        prev = idx;
    }
}

}  // namespace eng::ui
