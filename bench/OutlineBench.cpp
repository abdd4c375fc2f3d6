// The solved-outline walk: one full walk over a 12-corner outline, stepped headless frame by
// frame until the figure lights up. Reported as frames per second of the frame loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "outline/OutlineTemplates.h"
#include "outline/OutlineWalkerMng.h"
#include "puzzle/OutlineRecords.h"

namespace {

// Builds a closed ring of radius 3 with corners 30 degrees apart, counter-clockwise: corner 0 is
// at (3, 0) and corner 3 at about (0, 3). IDs equal the indices.
Map TwelveCorners() {
    Map m;
    constexpr int kCorners = 12;
    for (int i = 0; i < kCorners; ++i) {
        float a = 2 * eng::kPi * static_cast<float>(i) / kCorners;
        m.verts.push_back(Vert::At({3 * std::cos(a), 3 * std::sin(a)}));
        m.verts.back().ID = i;
    }
    // Runs after all the corners exist, since segment i needs corner i + 1. The modulo closes the
    // ring: segment 11 joins corner 11 to corner 0.
    for (int i = 0; i < kCorners; ++i) {
        Segment s;
        s.ID = i;
        s.SetStartVert(m.verts[i]);
        s.SetEndVert(m.verts[(i + 1) % kCorners]);
        m.Segs.push_back(s);
    }
    return m;
}

void BM_OutlineWalkTwelveCorners(benchmark::State& state) {
    // Each meeting logs a line; keep them off the report.
    const char* logSetting = std::getenv("TANGRAM_LOG");
    // With the variable set to "quiet", the echo stays off after the benchmark too.
    bool quietLog = logSetting && std::string(logSetting) == "quiet";
    eng::Log::setEcho(false);
    eng::HeadlessLoop loop;
    OutlineTemplates::Register(loop.engine());
    const Map outline = TwelveCorners();
    int64_t frames = 0;
    for (auto _ : state) {
        // Each walk gets its own copy of the outline and the same random seed, so the iterations
        // start alike. The copy stays in scope until the walker has been destroyed and one more
        // frame has run.
        std::vector<Map> maps = {outline};
        eng::Random::seed(3);
        eng::GameObject* o = loop.engine().instantiate(OutlineTemplates::kWalkerMng);
        o->transform().localPosition.z = 86;
        auto* mng = o->getComponent<OutlineWalkerMng>();
        mng->SetMaps(maps);
        while (!mng->IsGameOver()) {
            loop.frame();
            ++frames;
        }
        // The frame after the destruction is counted as well, so a walk that took 200 frames to
        // finish reports 201.
        loop.engine().destroy(*o);
        loop.frame();
        ++frames;
        benchmark::DoNotOptimize(maps.data());
    }
    // The rate flag makes the library divide the total by the elapsed time, while the next counter
    // is a plain average over the walks.
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames/walk"] = static_cast<double>(frames) / state.iterations();
    if (!quietLog) eng::Log::setEcho(true);
}
BENCHMARK(BM_OutlineWalkTwelveCorners)->Unit(benchmark::kMillisecond);

}  // namespace
