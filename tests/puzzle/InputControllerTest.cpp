// The input dispatcher: one finger, the mouse standing in when no finger is down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/input/Input.h"
#include "engine/platform/headless/HeadlessLoop.h"
#include "puzzle/InputController.h"
#include "puzzle/InputHandler.h"

using eng::Vec2;

namespace {

// Both recorders append to one shared list, so a test can check the order of calls across handlers
// as well as their content. An entry reads "a down 10,20"; the coordinates are cut to int, so
// whole-number positions keep the text exact.
class Recorder : public eng::Component, public InputHandler {
public:
    explicit Recorder(std::vector<std::string>& log, std::string name)
        : log_(log), name_(std::move(name)) {}
    void HandleTouchDown(Vec2 p) override { add("down", p); }
    void HandleTouchMove(Vec2 p) override { add("move", p); }
    void HandleTouchUp(Vec2 p) override { add("up", p); }

private:
    void add(const char* what, Vec2 p) {
        log_.push_back(name_ + " " + what + " " + std::to_string(int(p.x)) + "," +
                       std::to_string(int(p.y)));
    }
    std::vector<std::string>& log_;
    std::string name_;
};

class InputControllerTest : public ::testing::Test {
protected:
    InputControllerTest() {
        // Done again in the destructor, so state held by the shared instances does not pass from
        // one test to the next.
        eng::Instances::resetAll();
        eng::GameObject& o = loop.engine().createObject("screen");
        o.addComponent<Recorder>(log, "a");
        o.addComponent<InputController>();
        o.addComponent<Recorder>(log, "b");  // after the dispatcher: still collected
        frame();
    }
    ~InputControllerTest() override { eng::Instances::resetAll(); }
    // The loop runs first, while the input a test has just injected is still new, and beginFrame
    // then opens the next input frame. With the order swapped, a press could be out of date before
    // the dispatcher sees it.
    void frame() {
        loop.frame();
        eng::Input::instance().beginFrame();
    }
    eng::HeadlessLoop loop;
    std::vector<std::string> log;
};

}  // namespace

// Four frames and two handlers give eight entries. In the second frame finger 0 is held still,
// which is reported as a move to the unchanged 10,20, while finger 1 at 50,50 leaves no trace. The
// frame of the release reports only the up, with no move before it.
TEST_F(InputControllerTest, OneFingerOneCallPerFrameToEveryHandler) {
    eng::Input& in = eng::Input::instance();
    in.touchDown(0, {10, 20});
    frame();
    in.touchDown(1, {50, 50});  // a second finger is ignored
    frame();
    in.touchMove(0, {12, 22});
    frame();
    in.touchUp(0, {12, 22});
    frame();
    const std::vector<std::string> want{"a down 10,20", "b down 10,20", "a move 10,20",
                                        "b move 10,20", "a move 12,22", "b move 12,22",
                                        "a up 12,22",   "b up 12,22"};
    EXPECT_EQ(log, want);
}

// The mouse gives the same down, move, up sequence as a finger. The fourth frame has no button
// held and adds nothing, so three frames for two handlers make six entries.
TEST_F(InputControllerTest, TheMouseStandsInWithNoFingerDown) {
    eng::Input& in = eng::Input::instance();
    in.mouseDown(0, {1, 2});
    frame();
    in.mouseMove({3, 4});
    frame();
    in.mouseUp(0, {3, 4});
    frame();
    frame();  // nothing after the release
    const std::vector<std::string> want{"a down 1,2", "b down 1,2", "a move 3,4",
                                        "b move 3,4", "a up 3,4",   "b up 3,4"};
    EXPECT_EQ(log, want);
}

// The recorders stay enabled, so the empty log shows that touches reach them only through the
// dispatcher.
TEST_F(InputControllerTest, ADisabledDispatcherPassesNothing) {
    loop.engine().findObjectOfType<InputController>()->setEnabled(false);
    eng::Input::instance().touchDown(0, {10, 20});
    frame();
    EXPECT_TRUE(log.empty());
}
