// Frame cost of the off-screen SDL backend at the reference canvas size, and text rasterising.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlSurfaceBackend.h"
#include "engine/platform/sdl/SdlTextRasterizer.h"

namespace {

using namespace eng;

constexpr int kWidth = 750, kHeight = 1334;
// The triangles go out in 2000 / 100 = 20 draw calls, and the labels add one call each, 20 more.
constexpr int kTriangles = 2000, kBatch = 100, kTextQuads = 20;

struct Scene {
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;
    std::vector<TextureId> labels;
    std::vector<Vec2> labelSizes;
};

Scene buildScene(RenderBackend& r, TextRasterizer& text) {
    Scene s;
    std::mt19937 rng(7);
    // Origins stop 60 short of the right and bottom edges because each corner is offset by up to
    // 60 more, which keeps every triangle on the canvas.
    std::uniform_real_distribution<float> x(0, kWidth - 60), y(0, kHeight - 60), d(0, 60);
    std::uniform_int_distribution<int> c(0, 255);
    for (int i = 0; i < kTriangles; ++i) {
        float ox = x(rng), oy = y(rng);
        // Alpha runs from 128 (c = 0) to 128 + 127 = 255, so nearly all triangles are translucent
        // and the blending has real work to do.
        Color32 col{uint8_t(c(rng)), uint8_t(c(rng)), uint8_t(c(rng)), uint8_t(128 + c(rng) / 2)};
        for (int k = 0; k < 3; ++k) {
            // Corners are not shared: each triangle adds three vertices and three indices, 6000 of
            // each in the end.
            s.indices.push_back(static_cast<int>(s.vertices.size()));
            s.vertices.push_back({{ox + d(rng), oy + d(rng)}, col, {}});
        }
    }
    const char* words[] = {"Level 1 - 001", "七巧板", "Classic", "关卡 12/100", "Next"};
    // The five texts repeat four times, and each label still gets a texture of its own, so no two
    // label draws share one.
    for (int i = 0; i < kTextQuads; ++i) {
        std::string w = words[i % 5];
        s.labels.push_back(r.createTexture(text.rasterize(w, 36, Color::white())));
        s.labelSizes.push_back(text.measure(w, 36));
    }
    return s;
}

void drawFrame(RenderBackend& r, const Scene& s) {
    r.beginFrame(Color(0.96f, 0.9f, 0.8f));
    // Steps through the indices 300 at a time, from 0 to 5700. Indices count from the start of the
    // whole vertex array, so every batch passes all the vertices. The triangle count must stay a
    // multiple of the batch size, or the last batch would read past the indices.
    for (int first = 0; first < kTriangles * 3; first += kBatch * 3)
        r.drawTriangles(s.vertices.data(), static_cast<int>(s.vertices.size()), &s.indices[first],
                        kBatch * 3, 0, BlendMode::Alpha);
    int quad[6] = {0, 1, 2, 0, 2, 3};
    for (size_t i = 0; i < s.labels.size(); ++i) {
        // Rows are 60 apart, so the last of the 20 labels starts at 60 * 19 + 20 = 1160, still
        // above the bottom edge at 1334.
        float x0 = 40, y0 = 60.0f * static_cast<float>(i) + 20;
        Vec2 sz = s.labelSizes[i];
        Color32 brown{83, 61, 48, 255};
        Vertex2D v[4] = {{{x0, y0}, brown, {0, 0}},
                         {{x0 + sz.x, y0}, brown, {1, 0}},
                         {{x0 + sz.x, y0 + sz.y}, brown, {1, 1}},
                         {{x0, y0 + sz.y}, brown, {0, 1}}};
        r.drawTriangles(v, 4, quad, 6, s.labels[i], BlendMode::Alpha);
    }
    r.endFrame();
}

void BM_SurfaceFrame2000TrianglesAnd20Labels(benchmark::State& state) {
    auto r = SdlSurfaceBackend::create(kWidth, kHeight);
    SdlTextRasterizer text;
    // Without a backend or a font there is nothing to measure, so the benchmark reports an error
    // and returns before its loop.
    if (!r || !text.ready()) {
        state.SkipWithError("no off-screen backend or font");
        return;
    }
    Scene scene = buildScene(*r, text);
    for (auto _ : state) drawFrame(*r, scene);
}
BENCHMARK(BM_SurfaceFrame2000TrianglesAnd20Labels)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_RasterizeLabel(benchmark::State& state) {
    SdlTextRasterizer text;
    if (!text.ready()) {
        state.SkipWithError("no font");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.rasterize("Level 1 - 001", 36, Color::white()));
        benchmark::DoNotOptimize(text.rasterize("七巧板 关卡", 36, Color::white()));
    }
}
BENCHMARK(BM_RasterizeLabel)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
