// Immediate destruction from inside every pass of a frame: a component destroys itself, an
// object before or after it in the update order, its parent, or all of these, from start,
// update, late update, a routine, a tween callback, a trigger callback, a delayed call, the
// immediate draw and the pause and focus broadcasts. The pass must go on over the components
// that are left (each exactly once), the destroyed ones hear nothing after their destroy hook,
// and the destroying code may still use its own members after the call.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SphereTrigger.h"
#include "engine/core/Tween.h"
#include "engine/platform/headless/HeadlessLoop.h"

using namespace eng;

namespace {

enum class Pass {
    Start,
    Update,
    LateUpdate,
    Routine,
    TweenCallback,
    TriggerCallback,
    DelayedCall,
    ImmediateDraw,
    Pause,
    Focus
};
enum class Victim { Self, Earlier, Later, Parent, All };

const char* name(Pass p) {
    static const char* names[] = {
        "Start",           "Update",      "LateUpdate",    "Routine", "TweenCallback",
        "TriggerCallback", "DelayedCall", "ImmediateDraw", "Pause",   "Focus"};
    return names[static_cast<int>(p)];
}
const char* name(Victim v) {
    static const char* names[] = {"Self", "Earlier", "Later", "Parent", "All"};
    return names[static_cast<int>(v)];
}

std::vector<std::string> gEvents;
int gCanaryAfterStrike = 0;
std::string gStrikerAfterStrike;

// Logs every hook it hears, by object name.
struct Watcher : Component {
    void log(const char* hook) { gEvents.push_back(gameObject().name + ":" + hook); }
    void start() override { log("start"); }
    void update() override { log("update"); }
    void lateUpdate() override { log("late"); }
    void onImmediateDraw() override { log("draw"); }
    void onApplicationPause(bool) override { log("pause"); }
    void onApplicationFocus(bool) override { log("focus"); }
    void onDestroy() override { log("destroy"); }
};

// Destroys its victims at once from the chosen pass, then reads its own state.
struct Actor : Watcher {
    Pass pass = Pass::Update;
    std::vector<Handle<GameObject>> victims;
    bool armed = false;
    int canary = 12345;

    void strikeIf(Pass here) {
        if (!armed || here != pass) return;
        armed = false;
        for (auto& h : victims)
            if (GameObject* o = h.get()) Engine::get().destroyImmediate(*o);
        gCanaryAfterStrike = canary;
        gStrikerAfterStrike = gameObject().name;
    }
    Routine Loop() {
        for (;;) {
            strikeIf(Pass::Routine);
            co_await nextFrame();
        }
    }
    void awake() override {
        registerMethod("Strike", [this] { strikeIf(Pass::DelayedCall); });
    }
    void start() override {
        Watcher::start();
        startRoutine(Loop());
        strikeIf(Pass::Start);
    }
    void update() override {
        Watcher::update();
        strikeIf(Pass::Update);
    }
    void lateUpdate() override {
        Watcher::lateUpdate();
        strikeIf(Pass::LateUpdate);
    }
    void onImmediateDraw() override {
        Watcher::onImmediateDraw();
        strikeIf(Pass::ImmediateDraw);
    }
    void onApplicationPause(bool p) override {
        Watcher::onApplicationPause(p);
        strikeIf(Pass::Pause);
    }
    void onApplicationFocus(bool f) override {
        Watcher::onApplicationFocus(f);
        strikeIf(Pass::Focus);
    }
    void onTriggerEnter(SphereTrigger&) override { strikeIf(Pass::TriggerCallback); }
};

struct Case {
    Pass pass;
    Victim victim;
};

class DestroyDuringPass : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        gEvents.clear();
        gCanaryAfterStrike = 0;
        gStrikerAfterStrike.clear();
        // Update order: First, Earlier, Actor, Beside, Later, Last (the parent has no
        // component). A pass that loses its place when the list shrinks skips Beside.
        first.addComponent<Watcher>();
        earlier.addComponent<Watcher>();
        actorObject.addComponent<SphereTrigger>().radius = 1;
        actor = &actorObject.addComponent<Actor>();
        beside.addComponent<Watcher>();
        later.addComponent<Watcher>();
        last.addComponent<Watcher>();
        probe.addComponent<SphereTrigger>().radius = 1;
        probe.setActive(false);
        actor->pass = GetParam().pass;
        switch (GetParam().victim) {
            case Victim::Self:
                actor->victims = {actorObject.handle()};
                break;
            case Victim::Earlier:
                actor->victims = {earlier.handle()};
                break;
            case Victim::Later:
                actor->victims = {later.handle()};
                break;
            case Victim::Parent:
                actor->victims = {parent.handle()};
                break;
            case Victim::All:
                actor->victims = {earlier.handle(), parent.handle(), later.handle()};
                break;
        }
    }

    // Sets the strike off for the pass and runs that pass.
    void strike() {
        actor->armed = true;
        switch (GetParam().pass) {
            case Pass::TweenCallback:
                Tweens::floatTo([] { return 0.0f; }, [](float) {}, 1, 0).onComplete([a = actor] {
                    a->strikeIf(Pass::TweenCallback);
                });
                break;
            case Pass::TriggerCallback:
                probe.setActive(true);
                break;
            case Pass::DelayedCall:
                actor->invoke("Strike", 0);
                break;
            default:
                break;
        }
        gEvents.clear();
        switch (GetParam().pass) {
            case Pass::ImmediateDraw:
                engine.immediateDrawPass();
                break;
            case Pass::Pause:
                engine.setApplicationPaused(true);
                break;
            case Pass::Focus:
                engine.setApplicationFocus(false);
                break;
            default:
                loop.frame();
                break;
        }
    }

    int count(const std::string& event) const {
        return static_cast<int>(std::count(gEvents.begin(), gEvents.end(), event));
    }
    // The hook every component hears once in the pass that struck.
    std::vector<std::string> hooksOfThePass() const {
        switch (GetParam().pass) {
            case Pass::Start:
                return {"start", "update", "late"};
            case Pass::ImmediateDraw:
                return {"draw"};
            case Pass::Pause:
                return {"pause"};
            case Pass::Focus:
                return {"focus"};
            default:
                return {"update", "late"};
        }
    }

    HeadlessLoop loop;
    Engine& engine = loop.engine();
    GameObject& first = engine.createObject("First");
    GameObject& earlier = engine.createObject("Earlier");
    GameObject& parent = engine.createObject("Parent");
    GameObject& actorObject = engine.createObject("Actor", &parent.transform());
    GameObject& beside = engine.createObject("Beside");
    GameObject& later = engine.createObject("Later");
    GameObject& last = engine.createObject("Last");
    GameObject& probe = engine.createObject("Probe");
    Actor* actor = nullptr;
};

TEST_P(DestroyDuringPass, TheRestOfThePassRunsAndTheDestroyedHearNothingMore) {
    if (GetParam().pass != Pass::Start) loop.frame();
    // The objects that go, and those of them with a component that logs.
    size_t destroyedObjects = 0;
    std::vector<std::string> victimNames;
    for (auto& h : actor->victims) {
        ++destroyedObjects;
        if (h->name == "Parent") {
            ++destroyedObjects;
            victimNames.push_back("Actor");
        } else {
            victimNames.push_back(h->name);
        }
    }
    std::vector<Handle<GameObject>> victims = actor->victims;

    strike();
    EXPECT_EQ(gCanaryAfterStrike, 12345);
    EXPECT_EQ(gStrikerAfterStrike, "Actor");
    for (auto& h : victims) EXPECT_FALSE(h) << "a destroyed object still reads as alive";
    for (const char* survivor : {"First", "Beside", "Last"})
        for (const std::string& hook : hooksOfThePass())
            EXPECT_EQ(count(std::string(survivor) + ":" + hook), 1) << survivor << " " << hook;
    loop.frames(2);
    for (const std::string& v : victimNames) {
        const std::string destroyed = v + ":destroy";
        EXPECT_EQ(count(destroyed), 1) << v;
        auto at = std::find(gEvents.begin(), gEvents.end(), destroyed);
        if (at == gEvents.end()) continue;
        for (auto it = at + 1; it != gEvents.end(); ++it)
            EXPECT_NE(it->rfind(v + ":", 0), 0u) << v << " heard " << *it << " after its destroy";
    }
    for (const char* survivor : {"First", "Beside", "Last"})
        EXPECT_NE(engine.find(survivor), nullptr);
    // Every survivor object stays; everything destroyed is gone once the frame is over.
    EXPECT_EQ(engine.objectCount(), 8u - destroyedObjects);
}

std::vector<Case> allCases() {
    std::vector<Case> out;
    for (Pass p :
         {Pass::Start, Pass::Update, Pass::LateUpdate, Pass::Routine, Pass::TweenCallback,
          Pass::TriggerCallback, Pass::DelayedCall, Pass::ImmediateDraw, Pass::Pause, Pass::Focus})
        for (Victim v : {Victim::Self, Victim::Earlier, Victim::Later, Victim::Parent, Victim::All})
            out.push_back({p, v});
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryPass, DestroyDuringPass, ::testing::ValuesIn(allCases()),
                         [](const auto& info) {
                             return std::string(name(info.param.pass)) + "_" +
                                    name(info.param.victim);
                         });

}  // namespace
