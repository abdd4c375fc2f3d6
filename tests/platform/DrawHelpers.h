/*
 * Builds one textured or plain quad per call and compares colours read back from a renderer,
 * printing both colours when they differ. drawQuad only submits geometry: the caller opens the
 * frame beforehand and reads the pixels afterwards.
 */
#pragma once
// Small drawing helpers shared by the render tests and checks on pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/RenderBackend.h"

namespace platformtest {

using eng::BlendMode;
using eng::Color32;
using eng::TextureId;
using eng::Vertex2D;

// Corners run from (x0, y0) along the x0-x1 side and around, and the texture coordinates follow
// them, so u0 = 1 with u1 = 0 mirrors the picture.
inline void drawQuad(eng::RenderBackend& r, float x0, float y0, float x1, float y1, Color32 c,
                     TextureId tex = 0, BlendMode blend = BlendMode::Alpha, float u0 = 0,
                     float v0 = 0, float u1 = 1, float v1 = 1) {
    Vertex2D v[4] = {{{x0, y0}, c, {u0, v0}},
                     {{x1, y0}, c, {u1, v0}},
                     {{x1, y1}, c, {u1, v1}},
                     {{x0, y1}, c, {u0, v1}}};
    // The two triangles share the diagonal from corner 0 to corner 2.
    int idx[6] = {0, 1, 2, 0, 2, 3};
    r.drawTriangles(v, 4, idx, 6, tex, blend);
}

inline std::string show(Color32 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

// Channels equal within tol (blending rounds differently per renderer).
inline ::testing::AssertionResult near(Color32 actual, Color32 expected, int tol = 2) {
    // Subtracting as int keeps the sign for abs: 3 against 5 gives 2.
    auto d = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)); };
    if (d(actual.r, expected.r) <= tol && d(actual.g, expected.g) <= tol &&
        d(actual.b, expected.b) <= tol && d(actual.a, expected.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << show(actual) << " is not " << show(expected);
}

}  // namespace platformtest
