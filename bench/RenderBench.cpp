// Frame cost of a play-like scene drawn headless at the reference canvas size, and the time from
// a cold start of the game to its first drawn frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/BGCamera.h"
#include "engine/core/Instances.h"
#include "engine/core/Screen.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "engine/platform/headless/HeadlessRenderer.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshComponents.h"
#include "support/Sim.h"

namespace {

using namespace eng;

constexpr int kWidth = 750, kHeight = 1334;

// The classic square's seven pieces on a 4-unit square, corners in world units.
const std::vector<std::vector<Vec2>> kPieces = {
    {{0, 0}, {4, 0}, {2, 2}},         {{0, 0}, {2, 2}, {0, 4}}, {{4, 0}, {4, 2}, {3, 1}},
    {{2, 2}, {3, 3}, {1, 3}},         {{4, 2}, {4, 4}, {2, 4}}, {{3, 1}, {4, 2}, {3, 3}, {2, 2}},
    {{0, 4}, {1, 3}, {3, 3}, {2, 4}},
};
const Color kPalette[] = {{0.95f, 0.45f, 0.35f}, {0.98f, 0.7f, 0.3f}, {0.55f, 0.8f, 0.4f},
                          {0.3f, 0.7f, 0.85f},   {0.5f, 0.5f, 0.9f},  {0.85f, 0.45f, 0.75f},
                          {0.9f, 0.85f, 0.35f}};

std::shared_ptr<Mesh> fan(const std::vector<Vec2>& corners) {
    auto m = std::make_shared<Mesh>();
    for (Vec2 c : corners) m->vertices.push_back({c, 0});
    for (int i = 1; i + 1 < static_cast<int>(corners.size()); ++i)
        m->triangles.insert(m->triangles.end(), {0, i, i + 1});
    return m;
}

GameObject& meshObject(const std::string& name, std::shared_ptr<Mesh> mesh, Color color, Vec3 at,
                       int layer) {
    GameObject& o = Engine::get().createObject(name);
    o.layer = layer;
    o.transform().localPosition = at;
    o.addComponent<MeshFilter>().mesh = std::move(mesh);
    o.addComponent<MeshRenderer>().material = makeMaterial(color);
    return o;
}

void lineObject(const std::string& name, std::vector<Vec3> points, bool loop, Color color,
                float width, int layer, Transform* parent) {
    GameObject& o = Engine::get().createObject(name, parent);
    o.layer = layer;
    auto& l = o.addComponent<LineRenderer>();
    l.positions = std::move(points);
    l.loop = loop;
    l.useWorldSpace = parent == nullptr;
    l.setWidth(width);
    l.setColor(color);
    l.numCornerVertices = 2;
    l.sortingLayer = 1;
}

// Seven pieces in the tray with their outlines (23 segments), the silhouette, and four glowing
// walker trails (17 segments) on the outline, the glow on.
void buildPlayScene() {
    Engine& e = Engine::get();
    GameObject& cam = e.createObject("Main Camera");
    cam.tag = "MainCamera";
    cam.addComponent<Camera>().orthographicSize = kHeight / 140.0f;
    cam.addComponent<BGCamera>();
    GameObject& ppv = e.createObject("PPV");
    ppv.tag = "PPV";
    auto& bloom = ppv.addComponent<BloomEffect>();
    bloom.active = true;
    bloom.intensity = 1;
    bloom.glowLayers = 1 << 12;

    meshObject("Silhouette", fan({{-4, -4}, {4, -4}, {4, 4}, {-4, 4}}), {0.2f, 0.17f, 0.15f},
               {0, 3.55f, 105}, 0);
    for (size_t i = 0; i < kPieces.size(); ++i) {
        std::vector<Vec2> c;
        for (Vec2 p : kPieces[i]) c.push_back(p * 1.2f);
        GameObject& piece = meshObject("Piece" + std::to_string(i), fan(c), kPalette[i],
                                       {-4.5f + 1.4f * static_cast<float>(i), -5.5f, -2}, 9);
        piece.transform().localScale = {0.7f, 0.7f, 1};
        std::vector<Vec3> outline;
        for (Vec2 p : c) outline.push_back({p, 0.1f});
        lineObject("MeshVertexLine_0", outline, true, {0.33f, 0.24f, 0.19f}, 0.06f, 8,
                   &piece.transform());
    }
    const std::vector<std::vector<Vec3>> trails = {
        {{-4, 7.55f}, {-1, 7.55f}, {2, 7.55f}, {4, 7.55f}, {4, 5}},
        {{4, 5}, {4, 2}, {4, -0.45f}, {1, -0.45f}, {-1, -0.45f}},
        {{-1, -0.45f}, {-4, -0.45f}, {-4, 2}, {-4, 4}, {-4, 6}},
        {{-4, 6}, {-4, 7.55f}, {-3, 7.55f}}};
    for (size_t i = 0; i < trails.size(); ++i)
        lineObject("Trail" + std::to_string(i), trails[i], false, {1, 0.85f, 0.5f}, 0.12f, 12,
                   nullptr);
}

// Argument 1: the glow on, as while the outline walkers run; 0: off, as during play.
void BM_PlayFrame750x1334(benchmark::State& state) {
    Screen::set(kWidth, kHeight);
    auto loop = std::make_unique<HeadlessLoop>();
    auto renderer = HeadlessRenderer::create(kWidth, kHeight);
    if (!renderer) {
        state.SkipWithError("no off-screen backend");
        return;
    }
    buildPlayScene();
    Engine::get().findWithTag("PPV")->getComponent<BloomEffect>()->active = state.range(0) != 0;
    loop->frames(2);
    renderer->render();
    // The glow made anew every frame, as while the walkers move.
    for (auto _ : state) {
        renderer->frameRenderer().bloom().forgetLast();
        renderer->render();
    }
    state.counters["glow"] = renderer->frameRenderer().glowed() ? 1 : 0;
    renderer.reset();
    loop.reset();
}
BENCHMARK(BM_PlayFrame750x1334)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The game from nothing (every process-wide instance reset) through the boot scene to the main
// scene, then one frame drawn at the reference size.
void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        testing_support::Sim sim;
        auto renderer = HeadlessRenderer::create(kWidth, kHeight);
        if (!renderer) {
            state.SkipWithError("no off-screen backend");
            return;
        }
        renderer->render();
        benchmark::DoNotOptimize(renderer->frame());
        renderer.reset();
    }
    Instances::resetAll();
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
