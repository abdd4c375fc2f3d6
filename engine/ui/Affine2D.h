#pragma once
// A 2D affine map (rotation, scale, shear and translation): how the interface takes points
// from an object's own rectangle to screen pixels.
#include <optional>

#include "engine/core/Math.h"

namespace eng::ui {

struct Affine2D {
    // x' = a x + c y + tx, y' = b x + d y + ty
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies the linear part only (directions and sizes).
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // this after o: (this * o)(p) = this(o(p)).
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float determinant() const { return a * d - b * c; }
    std::optional<Affine2D> inverse() const {
        float det = determinant();
        if (std::fabs(det) < 1e-12f) return std::nullopt;
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return Affine2D{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Neither rotated nor sheared (axis-aligned rectangles stay axis-aligned).
    bool axisAligned() const { return std::fabs(b) < 1e-6f && std::fabs(c) < 1e-6f; }

    // Translate, then rotate (degrees, counter-clockwise), then scale: a transform's local map.
    static Affine2D trs(Vec2 t, float degrees, Vec2 s) {
        float r = degrees * kDeg2Rad;
        float cs = degrees == 0 ? 1.0f : std::cos(r), sn = degrees == 0 ? 0.0f : std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    static Affine2D scaleAbout(Vec2 centre, float s) {
        return {s, 0, 0, s, centre.x * (1 - s), centre.y * (1 - s)};
    }
};

}  // namespace eng::ui
