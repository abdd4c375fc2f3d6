// The interface at the reference size: a level list (a scroll view of 100 thumbnail cells, four
// to a row, with lock marks) and 20 labels, laid out and drawn by the software renderer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "engine/platform/sdl/SdlSurfaceBackend.h"
#include "engine/platform/sdl/SdlTextRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiTraversal.h"

namespace {

using namespace eng;
using ui::RectTransform;

// Holds the whole interface for one benchmark run. The engine owns the objects; content only
// points at the scroll view's inner rectangle, so that a benchmark can scroll it, and must not be
// used once loop is gone.
struct UiScene {
    std::unique_ptr<HeadlessLoop> loop;
    std::unique_ptr<SdlSurfaceBackend> backend;
    RectTransform* content = nullptr;

    UiScene() {
        // Clears what an earlier benchmark left in the process-wide instances, so it has to come
        // before the screen size, the font and the sprites are set.
        Instances::resetAll();
        Screen::set(750, 1334);
        ui::Fonts::setRasterizer(std::make_shared<SdlTextRasterizer>());
        loop = std::make_unique<HeadlessLoop>();
        backend = SdlSurfaceBackend::create(750, 1334);
        // One atlas page of 100 thumbnails, as the content loader adds them.
        auto page = std::make_shared<Image>(1280, 1280, Color32{40, 40, 40, 255});
        // The page is a 10 by 10 grid of 128 pixel squares: thumbnail 57 is in column 7, row 5, at
        // (896, 640). The last one ends at 1280, exactly the page's edge.
        for (int i = 0; i < 100; ++i)
            SpriteLibrary::instance().addSprite("thumb/" + std::to_string(i), page,
                                                {(i % 10) * 128, (i / 10) * 128, 128, 128});
        GameObject& c = ui::createUiObject("Canvas");
        c.addComponent<ui::CanvasScaler>();
        c.addComponent<ui::Canvas>();
        // Creates an interface object under the parent and gives it one anchor point, a position
        // and a size. The returned reference is to a component the engine owns.
        auto place = [](const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos,
                        Vec2 size) -> RectTransform& {
            auto& r = *ui::createUiObject(name, parent).getComponent<RectTransform>();
            r.place(anchor, pos, size);
            return r;
        };
        auto& bg = place("BG", &c.transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
        bg.stretchToParent();
        bg.gameObject().addComponent<ui::Image>().sprite = "Sprites/BG/bg";
        auto& view = place("Scroll", &c.transform(), {0.5f, 0.5f}, {0, -80}, {640, 900});
        view.gameObject().addComponent<ui::Image>().color = Color(1, 1, 1, 0.3f);
        // The anchors span the view's top edge and the pivot is at the top centre, so the content
        // takes its width from the view and grows downwards as its height increases.
        content = &place("Content", &view.transform(), {0, 1}, {0, 0}, {0, 0});
        content->setAnchors({0, 1}, {1, 1});
        content->setPivot({0.5f, 1});
        auto& grid = content->gameObject().addComponent<ui::GridLayoutGroup>();
        // Four columns take 4 * 130 + 3 * 16 = 568 units, which fits the 640 wide view. The 100
        // cells make 25 rows, 25 * 130 + 24 * 16 = 3634 units high, against a view height of 900.
        grid.cellSize = {130, 130};
        grid.spacing = {16, 16};
        grid.columns = 4;
        grid.fitHeight = true;
        grid.alignment = ui::GridLayoutGroup::Alignment::Center;
        for (int i = 0; i < 100; ++i) {
            auto& cell =
                place("Lv" + std::to_string(i + 1), &content->transform(), {0, 1}, {0, 0}, {1, 1});
            auto& thumb = cell.gameObject().addComponent<ui::Image>();
            thumb.sprite = "thumb/" + std::to_string(i);
            // The first 12 cells, three full rows, have no lock. The other 88 carry a second
            // image, so the list alone holds 188 images.
            if (i >= 12) {
                auto& lock = place("suo", &cell.transform(), {0.5f, 0.5f}, {0, 0}, {60, 60});
                lock.gameObject().addComponent<ui::Image>().sprite = "lock_white";
            }
        }
        view.gameObject().addComponent<ui::ScrollRect>().content = content->handle<RectTransform>();
        const char* words[] = {"Level 1", "3/100", "Classic", "经典模式", "Next"};
        for (int i = 0; i < 20; ++i) {
            // Labels go four to a row, 160 apart, in five rows 40 apart; i / 4 is an integer
            // division that gives the row. Label 5 is in column 1, row 1, at (-80, -80).
            auto& r =
                place("Label" + std::to_string(i), &c.transform(), {0.5f, 1},
                      {static_cast<float>(i % 4) * 160 - 240, -40 - 40.0f * (i / 4)}, {150, 36});
            auto& t = r.gameObject().addComponent<ui::Text>();
            t.text = words[i % 5];
            t.fontSize = 28;
            t.alignment = ui::TextAnchor::MiddleCenter;
        }
        // The layout has to run once before the first draw, so that the grid has placed its cells.
        loop->frame();
        drawFrame();  // texts rasterised and textures made once
    }
    // The sprite library is told to forget the backend while the backend still exists. The backend
    // and the loop are then destroyed before the instances they work with are reset.
    ~UiScene() {
        if (backend) SpriteLibrary::instance().forgetBackend(*backend);
        backend.reset();
        loop.reset();
        Instances::resetAll();
    }
    // Draws the interface as it stands without stepping the engine, so a benchmark that changes
    // something must call loop->frame() first to have it laid out.
    void drawFrame() {
        backend->beginFrame(Color::black());
        UiRenderer::render(*backend);
        backend->endFrame();
    }
};

// A still list: layout and drawing only.
void BM_UiLevelListFrame(benchmark::State& state) {
    UiScene scene;
    for (auto _ : state) {
        scene.loop->frame();
        scene.drawFrame();
    }
    // These are the figures of the last frame drawn. The list does not move here, so that one
    // frame can stand for the others.
    auto stats = UiRenderer::lastStats();
    state.counters["graphics"] = stats.graphics;
    state.counters["drawCalls"] = stats.drawCalls;
}
BENCHMARK(BM_UiLevelListFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The list scrolling: every cell moves each frame.
void BM_UiLevelListScrolling(benchmark::State& state) {
    UiScene scene;
    float y = 0;
    for (auto _ : state) {
        // Moves 7 units a frame and starts again at 0 after passing 2500: the highest value is 7 *
        // 358 = 2506. That stays below the 3634 - 900 = 2734 units the list can scroll, so the
        // content never runs past its end.
        y = y > 2500 ? 0 : y + 7;
        scene.content->setAnchoredPosition({0, y});
        scene.loop->frame();
        scene.drawFrame();
    }
}
BENCHMARK(BM_UiLevelListScrolling)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Layout and mesh building without drawing: what the interface costs the frame itself.
void BM_UiLevelListLayoutOnly(benchmark::State& state) {
    UiScene scene;
    // The same step and wrap as in the scrolling benchmark, so that the two times can be set side
    // by side.
    float y = 0;
    for (auto _ : state) {
        y = y > 2500 ? 0 : y + 7;
        scene.content->setAnchoredPosition({0, y});
        scene.loop->frame();
        // Visits the interface nodes without a backend. Reading toScreen through DoNotOptimize
        // keeps the compiler from dropping the work.
        ui::UiTraversal::visit([](const ui::UiNode& n) {
            benchmark::DoNotOptimize(n.toScreen);
            return true;
        });
    }
}
BENCHMARK(BM_UiLevelListLayoutOnly)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
