/*
 * Checks the life of objects and components: the order of their hooks, deferred and immediate
 * destruction, activation, templates, lookups, messages, transforms and single instances. Recorder
 * components write "id:hook" lines through a global pointer into the fixture's list, and the
 * lifecycle tests step a headless loop and compare that list as a whole, so a missing, extra or
 * misplaced hook fails them. Creating, activating and immediate destruction act within the call,
 * while start, update and ordinary destruction need a frame. Tests therefore clear the list and
 * run frames at chosen points to tell the two apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SingleInstance.h"
#include "engine/platform/headless/HeadlessLoop.h"

using namespace eng;

namespace {

// Points at the running fixture's list, and is null outside a test, when recorders log nothing.
std::vector<std::string>* gEvents = nullptr;

struct Recorder : Component {
    std::string id;
    // The id prefixes each logged line, so tests with several recorders can tell them apart; a
    // single one may keep the default "r".
    explicit Recorder(std::string i = "r") : id(std::move(i)) {}
    void log(const std::string& e) {
        if (gEvents) gEvents->push_back(id + ":" + e);
    }
    void awake() override { log("awake"); }
    void onEnable() override { log("enable"); }
    void start() override { log("start"); }
    void update() override { log("update"); }
    void onDisable() override { log("disable"); }
    void onDestroy() override { log("destroy"); }
};

// Looks for a Recorder beside it at the moment it awakes, which shows whether awake ran before or
// after the rest of the object was put together.
struct Partner : Component {
    bool sawSibling = false;
    void awake() override { sawSibling = gameObject().getComponent<Recorder>() != nullptr; }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { gEvents = &events; }
    // Runs before the fixture's members are destroyed, so a hook heard while the loop is torn down
    // finds null and writes nothing.
    void TearDown() override { gEvents = nullptr; }
    std::vector<std::string> events;
    HeadlessLoop loop;
    Engine& engine = loop.engine();
};

// Awake and enable happen inside addComponent, before any frame. Start waits for the first frame
// and comes ahead of that frame's update; the second frame adds just an update. After destroy the
// object lasts until the frame ends, yet the list holds disable and destroy alone, so it gets no
// further update.
TEST_F(EngineTest, LifecycleRunsInOrderAndDestroyIsDeferred) {
    GameObject& o = engine.createObject("A");
    o.addComponent<Recorder>();
    EXPECT_EQ(events, (std::vector<std::string>{"r:awake", "r:enable"}));
    loop.frame();
    loop.frame();
    EXPECT_EQ(events,
              (std::vector<std::string>{"r:awake", "r:enable", "r:start", "r:update", "r:update"}));
    events.clear();
    Handle<GameObject> h = o.handle();
    engine.destroy(o);
    EXPECT_TRUE(h);  // still there until the frame ends
    loop.frame();
    EXPECT_FALSE(h);
    EXPECT_EQ(h.get(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"r:disable", "r:destroy"}));
}

// The recorder sits on the child, so its hooks show that the parent's state reaches down. Coming
// back gives enable and update with no second awake or start, as those belong to the first
// activation.
TEST_F(EngineTest, DeactivationDisablesChildrenAndReactivationEnables) {
    GameObject& parent = engine.createObject("P");
    GameObject& child = engine.createObject("C", &parent.transform());
    child.addComponent<Recorder>("c");
    loop.frame();
    events.clear();
    parent.setActive(false);
    loop.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"c:disable"}));
    events.clear();
    parent.setActive(true);
    loop.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"c:enable", "c:update"}));
}

// Adding a component to an inactive object runs none of its hooks, not even awake. Activation then
// brings the whole sequence, complete after one frame.
TEST_F(EngineTest, ComponentOnInactiveObjectAwakesWhenFirstActivated) {
    GameObject& o = engine.createObject("A");
    o.setActive(false);
    o.addComponent<Recorder>();
    loop.frame();
    EXPECT_TRUE(events.empty());
    o.setActive(true);
    loop.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"r:awake", "r:enable", "r:start", "r:update"}));
}

TEST_F(EngineTest, DisabledComponentStartsOnlyWhenEnabled) {
    GameObject& o = engine.createObject("A");
    auto& r = o.addComponent<Recorder>();
    // Too late to hold back awake and enable, which ran inside addComponent, hence the disable in
    // the expected list. Start is still owed and is paid on the first frame after enabling.
    r.setEnabled(false);
    loop.frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"r:awake", "r:enable", "r:disable"}));
    events.clear();
    r.setEnabled(true);
    loop.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"r:enable", "r:start", "r:update"}));
}

TEST_F(EngineTest, DestroyingParentDestroysChildrenAndEmptiesTheirHandles) {
    GameObject& parent = engine.createObject("P");
    GameObject& child = engine.createObject("C", &parent.transform());
    auto& rec = child.addComponent<Recorder>("c");
    // Handles are taken before the destroy because they can be asked about an object that is gone,
    // which the plain references can't.
    Handle<Recorder> hc = rec.handle<Recorder>();
    Handle<GameObject> hchild = child.handle();
    engine.destroy(parent);
    loop.frame();
    EXPECT_FALSE(hchild);
    EXPECT_FALSE(hc);
    EXPECT_EQ(engine.objectCount(), 0u);
}

// The immediate destroy comes second but must finish first, without carrying out the one already
// queued. At the frame's end the queued tree is disabled as a whole, parent then child, before
// either of them hears destroy.
TEST_F(EngineTest, ImmediateDestroyLeavesObjectsDestroyedForTheFrameEndUntilThen) {
    GameObject& later = engine.createObject("Later");
    later.addComponent<Recorder>("later");
    engine.createObject("LaterChild", &later.transform()).addComponent<Recorder>("child");
    GameObject& now = engine.createObject("Now");
    now.addComponent<Recorder>("now");
    Handle<GameObject> hLater = later.handle();
    events.clear();
    engine.destroy(later);
    engine.destroyImmediate(now);
    EXPECT_EQ(events, (std::vector<std::string>{"now:disable", "now:destroy"}));
    EXPECT_TRUE(hLater);
    loop.frame();
    EXPECT_FALSE(hLater);
    EXPECT_EQ(events,
              (std::vector<std::string>{"now:disable", "now:destroy", "later:disable",
                                        "child:disable", "later:destroy", "child:destroy"}));
    EXPECT_EQ(engine.objectCount(), 0u);
}

// The handle and getComponent must both lose the component, while the name still finds the very
// same object.
TEST_F(EngineTest, DestroyingOneComponentKeepsTheObject) {
    GameObject& o = engine.createObject("A");
    auto& r = o.addComponent<Recorder>();
    Handle<Recorder> hr = r.handle<Recorder>();
    loop.frame();
    engine.destroy(r);
    loop.frame();
    EXPECT_FALSE(hr);
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
    EXPECT_EQ(engine.find("A"), &o);
}

TEST_F(EngineTest, TemplateAwakesAfterWholeTreeIsBuilt) {
    engine.registerTemplate("UI/Panel", [](GameObject& root) {
        // Partner goes on before Recorder on purpose: if awake ran as each component was added, it
        // would find no sibling and sawSibling would stay false.
        root.addComponent<Partner>();
        root.addComponent<Recorder>();
        auto& child = Engine::get().createObject("Close_Btn", &root.transform());
        child.tag = "Btn";
    });
    GameObject* a = engine.instantiate("UI/Panel");
    GameObject* b = engine.instantiate("UI/Panel");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // The object takes the last part of the template path as its name, "Panel" from "UI/Panel".
    EXPECT_EQ(a->name, "Panel");
    EXPECT_TRUE(a->getComponent<Partner>()->sawSibling);
    EXPECT_NE(a->transform().find("Close_Btn"), nullptr);
    // An unknown template gives null and a log line with the path, so callers must check the
    // result.
    LogCapture log;
    EXPECT_EQ(engine.instantiate("UI/Missing"), nullptr);
    EXPECT_TRUE(log.contains("UI/Missing"));
}

// Two objects carry the tag "Mode" and one is inactive, so a count of 1 proves the skip. A path
// must match in full, so "5Lv/Nope" finds nothing although its root exists. Turning off the root
// hides the child too, though the child's own flag was not touched.
TEST_F(EngineTest, LookupsByNamePathAndTagSkipInactive) {
    GameObject& root = engine.createObject("5Lv");
    GameObject& easy = engine.createObject("Easy", &root.transform());
    easy.tag = "Mode";
    GameObject& hidden = engine.createObject("Hidden");
    hidden.tag = "Mode";
    hidden.setActive(false);
    EXPECT_EQ(engine.find("5Lv/Easy"), &easy);
    EXPECT_EQ(engine.find("Easy"), &easy);
    EXPECT_EQ(engine.find("Hidden"), nullptr);
    EXPECT_EQ(engine.find("5Lv/Nope"), nullptr);
    EXPECT_EQ(engine.findWithTag("Mode"), &easy);
    EXPECT_EQ(engine.findObjectsWithTag("Mode").size(), 1u);
    root.setActive(false);
    EXPECT_EQ(engine.find("5Lv/Easy"), nullptr);
}

// A name with no registered method is passed over without harm. The message of 7 goes to an
// inactive object and is dropped, so the value stays at 2.5.
TEST_F(EngineTest, MessagesByNameReachRegisteredMethodsOnly) {
    GameObject& o = engine.createObject("Piece");
    auto& r = o.addComponent<Recorder>();
    float got = 0;
    r.registerMethod("Frozen", [&](const MessageArg& a) { got = messageValue<float>(a); });
    o.sendMessage("Frozen", 2.5f);
    o.sendMessage("NoSuchMethod");
    EXPECT_FLOAT_EQ(got, 2.5f);
    o.setActive(false);
    o.sendMessage("Frozen", 7.0f);
    EXPECT_FLOAT_EQ(got, 2.5f);
}

// The child's offset (1, 0, 0) is scaled by 2 to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and
// moved by the parent to (10, 2, 0). Another order of these steps would give another point.
TEST_F(EngineTest, TransformsComposeThroughParents) {
    GameObject& p = engine.createObject("P");
    p.transform().localPosition = {10, 0, 0};
    p.transform().localRotation = 90;
    p.transform().localScale = {2, 2, 1};
    GameObject& c = engine.createObject("C", &p.transform());
    c.transform().localPosition = {1, 0, 0};
    Vec3 w = c.transform().position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    c.transform().setPosition({0, 0, 0});
    EXPECT_NEAR(c.transform().position().x, 0, 1e-5);
    // With true the world placement is kept, so the parent's scale of 2 moves into the child's own
    // local scale.
    c.transform().setParent(nullptr, true);
    EXPECT_NEAR(c.transform().localPosition.x, 0, 1e-5);
    EXPECT_NEAR(c.transform().localScale.x, 2, 1e-5);
}

// A starts at index 0 and B at 1; moving A to the end shifts B down to 0.
TEST_F(EngineTest, SiblingOrderCanBeChanged) {
    GameObject& p = engine.createObject("P");
    GameObject& a = engine.createObject("A", &p.transform());
    GameObject& b = engine.createObject("B", &p.transform());
    a.transform().setAsLastSibling();
    EXPECT_EQ(p.transform().child(0), &b.transform());
    EXPECT_EQ(a.transform().siblingIndex(), 1);
}

struct Unique : Component {
    void awake() override { SingleInstance<Unique>::claim(*this); }
};

// The first object has to outlive the second load and remain the claimed instance, while the copy
// that the scene builds anew is removed.
TEST_F(EngineTest, SingleInstanceNewcomerDestroysItsOwnObject) {
    engine.registerScene(
        {"boot", 0, [] { Engine::get().createObject("M").addComponent<Unique>(); }});
    engine.loadSceneNow("boot");
    GameObject* first = engine.find("M");
    ASSERT_NE(first, nullptr);
    // Unlike loadSceneNow, whose object can be found on the very next line, this is a request; the
    // two frames give the load and the newcomer's removal time to happen.
    engine.loadScene("boot");  // the scene builds a second monitor
    loop.frame();
    loop.frame();
    EXPECT_EQ(engine.findObjectsOfType<Unique>().size(), 1u);
    EXPECT_EQ(SingleInstance<Unique>::instance(), first->getComponent<Unique>());
}

}  // namespace
