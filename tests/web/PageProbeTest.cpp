// The page probe the browser test steers by, on the headless game: the control it points at
// takes the tap, and the drags it plans, played as touches, solve the guided first puzzle.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "PageProbe.h"
#include "screens/UIPanelType.h"
#include "support/Sim.h"

namespace {

using nlohmann::json;

class PageProbeTest : public ::testing::Test {
protected:
    json Ask(const std::string& query) { return json::parse(PageProbe::Answer(query)); }

    bool Wait(const std::function<bool()>& done, int maxFrames = 1800) {
        return sim.waitUntil(done, maxFrames);
    }

    static eng::Vec2 At(const json& p) { return {p[0].get<float>(), p[1].get<float>()}; }

    // As the browser test does it: a finger down on the piece, held until the piece is lifted,
    // a straight drag to where the probe aims, a rest until the snap shows, a lift.
    void Drag(int piece) {
        const std::string p = std::to_string(piece);
        const eng::Vec2 from = At(Ask("piece " + p)["at"]);
        sim.touchDown(from);
        Wait([&] { return Ask("piece " + p)["state"] == 2; }, 60);  // Activated
        const json aim =
            Ask("aim " + p + " " + std::to_string(from.x) + " " + std::to_string(from.y));
        ASSERT_TRUE(aim["ok"].get<bool>());
        const eng::Vec2 to = At(aim["to"]);
        for (int k = 1; k <= 12; ++k) {
            sim.touchMove(from + (to - from) * (k / 12.0f));
            sim.frame();
        }
        sim.frames(10);
        Wait([&] { return Ask("state")["preview"].get<bool>(); }, 120);
        sim.touchUp(to);
        sim.frames(2);
    }

    testing_support::Sim sim;
};

TEST_F(PageProbeTest, ControlsAndDragsItGivesSolveTheGuidedFirstPuzzle) {
    ASSERT_TRUE(
        Wait([&] { return Ask("state")["top"] == static_cast<int>(UIPanelType::GameStart); }));
    ASSERT_TRUE(Wait([&] { return Ask("ui classic_Btn")["reachable"].get<bool>(); }, 600));
    json classic = Ask("ui classic_Btn");
    sim.tapScreen({classic["x"].get<float>(), classic["y"].get<float>()});
    ASSERT_TRUE(Wait([&] { return Ask("state").value("playable", false); })) << Ask("state").dump();
    EXPECT_EQ(Ask("state")["label"], "Level 1 - 001");

    const int pieces = Ask("state")["pieces"].get<int>();
    for (int guard = 0; guard < 4 * pieces && !Ask("state")["victory"].get<bool>(); ++guard) {
        ASSERT_TRUE(Wait([&] { return Ask("state")["guideIndex"].get<int>() >= 0; }, 240));
        const json s = Ask("state");
        const int i = s["guideIndex"].get<int>();
        if (s["guideType"] == 1) {
            sim.tapScreen(At(Ask("piece " + std::to_string(i))["at"]));
            sim.frames(30);
            continue;
        }
        Drag(i);
        EXPECT_TRUE(Ask("piece " + std::to_string(i))["placed"].get<bool>()) << "piece " << i;
    }
    EXPECT_TRUE(Ask("state")["victory"].get<bool>());
    EXPECT_TRUE(
        Wait([&] { return Ask("state")["top"] == static_cast<int>(UIPanelType::GameOver); }));
}

TEST_F(PageProbeTest, UnknownQueriesAndMissingThingsAnswerPlainly) {
    const struct {
        const char* query;
        const char* key;
        json expected;
    } cases[] = {
        {"", "error", "unknown query"},
        {"fly away", "error", "unknown query"},
        {"aim 1", "error", "unknown query"},
        {"aim x 1 2", "error", "unknown query"},
        {"aim 1 2 y", "error", "unknown query"},
        {"piece 99999", "error", "unknown query"},
        {"aim 3 10 10", "ok", false},  // no puzzle laid out yet
        {"piece 0", "ok", false},
        {"ui No/Such/Control", "found", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Ask(c.query)[c.key], c.expected) << c.query;
}

}  // namespace
