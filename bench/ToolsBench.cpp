// Geometry toolkit speed: the Clipper run the fit test makes per snap candidate and the common
// area of two convex shapes it works out instead, and the corner simplification run on every
// piece outline.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "puzzle/ConvexSeparation.h"
#include "puzzle/Tools.h"

namespace {

// A regular polygon of n corners, radius r, about c, as world points.
std::vector<eng::Vec2> regular(int n, float r, eng::Vec2 c, float phase) {
    std::vector<eng::Vec2> pts;
    for (int i = 0; i < n; ++i) {
        float a = phase + 2 * eng::kPi * i / n;
        pts.push_back(c + eng::Vec2{r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

// A 3 x 2 rectangle outline sampled every half unit: 30 points, most on straight edges, with a
// slight wobble so the angle test does real work.
std::vector<eng::Vec2> outline30() {
    std::vector<eng::Vec2> pts;
    auto edge = [&](eng::Vec2 from, eng::Vec2 to, int steps) {
        for (int k = 0; k < steps; ++k) {
            eng::Vec2 p = eng::Vec2::lerp(from, to, float(k) / steps);
            p.y += (k % 2) * 1e-4f;
            pts.push_back(p);
        }
    };
    edge({0, 0}, {3, 0}, 9);
    edge({3, 0}, {3, 2}, 6);
    edge({3, 2}, {0, 2}, 9);
    edge({0, 2}, {0, 0}, 6);
    return pts;
}

void BM_ClipIntersection7(benchmark::State& state) {
    const float scale = Tools::kClipperScale;
    ClipperLib::Paths a{Tools::V2lToPolygon(regular(7, 1.0f, {0, 0}, 0.1f), scale)};
    ClipperLib::Paths b{Tools::V2lToPolygon(regular(7, 1.0f, {0.6f, 0.3f}, 0.4f), scale)};
    ClipperLib::Paths out;
    for (auto _ : state) {
        Tools::ClipIntersection(a, b, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ClipIntersection7);

// The same two shapes, and a square and a triangle (the pieces' corner counts), overlapping.
void BM_ConvexCommonArea(benchmark::State& state) {
    const float scale = Tools::kClipperScale;
    const int corners = static_cast<int>(state.range(0));
    const ClipperLib::Path a = Tools::V2lToPolygon(regular(corners, 1.0f, {0, 0}, 0.1f), scale);
    const ClipperLib::Path b =
        Tools::V2lToPolygon(regular(corners == 7 ? 7 : 3, 1.0f, {0.6f, 0.3f}, 0.4f), scale);
    for (auto _ : state) benchmark::DoNotOptimize(ConvexSeparation::CommonArea(a, b));
}
BENCHMARK(BM_ConvexCommonArea)->Arg(4)->Arg(7);

// One snap candidate as the fit test sees it: move, convert, intersect, measure.
void BM_SnapCandidateArea7(benchmark::State& state) {
    const float scale = Tools::kClipperScale;
    auto piece = regular(7, 1.0f, {0, 0}, 0.1f);
    ClipperLib::Paths target{Tools::V2lToPolygon(regular(7, 1.0f, {0.6f, 0.3f}, 0.4f), scale)};
    ClipperLib::Paths out;
    for (auto _ : state) {
        auto moved = Tools::PolygonMove(piece, {0.01f, 0.02f});
        auto subject = Tools::V2llToPolygons({moved}, scale);
        Tools::ClipIntersection(subject, target, out);
        benchmark::DoNotOptimize(Tools::PolygonsArea(out, scale));
    }
}
BENCHMARK(BM_SnapCandidateArea7);

void BM_MergeLine30(benchmark::State& state) {
    const auto source = outline30();
    for (auto _ : state) {
        auto verts = source;
        Tools::MergeLine(30, verts, nullptr);
        benchmark::DoNotOptimize(verts.data());
    }
}
BENCHMARK(BM_MergeLine30);

}  // namespace
