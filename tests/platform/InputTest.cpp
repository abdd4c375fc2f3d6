/*
 * Feeds scripted touch and mouse events to Input frame by frame and compares what it reports after
 * each frame with a table. Every frame starts with beginFrame, then gets its events, then is
 * inspected, so the tables describe the state a game would see during that frame. A case runs on
 * its own Input and its frames build on each other, which lets an event of one frame show its
 * effect in the next. The last test uses the shared instance instead and resets it before and
 * after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace eng {
namespace {

// CancelAll takes no finger; the number given beside it in the table is unused.
enum class Op { Down, Move, Up, Cancel, CancelAll };
// A Cancel leaves x and y at zero, since touchCancel gets only the finger.
struct Action {
    Op op;
    int finger;
    float x = 0, y = 0;
};
// What one touch must look like once the frame's events are in. The delta is the movement since
// the previous frame, not since the last event.
struct Seen {
    int finger;
    TouchPhase phase;
    Vec2 position;
    Vec2 delta;
};
// An empty action list still counts as a frame: it is how the table shows a touch coming to rest
// or disappearing.
struct Frame {
    std::vector<Action> actions;
    std::vector<Seen> expected;  // touches in order after the frame's events
};
struct Case {
    const char* name;
    std::vector<Frame> frames;
};

// The switch has no default, so a compiler that warns about unhandled enum values can point out a
// new phase here; the final return covers values outside the enum.
const char* name(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "Began";
        case TouchPhase::Moved:
            return "Moved";
        case TouchPhase::Stationary:
            return "Stationary";
        case TouchPhase::Ended:
            return "Ended";
        case TouchPhase::Canceled:
            return "Canceled";
    }
    return "?";
}

// Lists the whole touch state for failure messages, for example
// "0:Began@(10.000000,10.000000)d(0.000000,0.000000) ", because one wrong touch often makes sense
// only beside the others.
std::string describe(const std::vector<Touch>& touches) {
    std::string s;
    for (const Touch& t : touches)
        s += std::to_string(t.fingerId) + ":" + name(t.phase) + "@(" +
             std::to_string(t.position.x) + "," + std::to_string(t.position.y) + ")d(" +
             std::to_string(t.deltaPosition.x) + "," + std::to_string(t.deltaPosition.y) + ") ";
    return s;
}

// One-letter phases keep each row of the table below on a line or two.
constexpr auto B = TouchPhase::Began;
constexpr auto M = TouchPhase::Moved;
constexpr auto S = TouchPhase::Stationary;
constexpr auto E = TouchPhase::Ended;
constexpr auto C = TouchPhase::Canceled;

// A finger shows at most one phase per frame, so events that would hide a phase wait for the next
// one. In the tap case, down (1,1), move (2,1) and up (2,3) arrive together: frame 1 reports Began
// at (2,1), frame 2 Ended at (2,3) with delta (0,2), and frame 3 nothing. A finger pressed again
// in the frame it lifted likewise reports Ended first and Began a frame later, already at its
// moved position.
TEST(Input, TouchPhasesOverFrames) {
    const Case cases[] = {
        {"press, rest, drag, rest, lift",
         {{{{Op::Down, 0, 10, 10}}, {{0, B, {10, 10}, {}}}},
          {{}, {{0, S, {10, 10}, {}}}},
          {{{Op::Move, 0, 15, 10}}, {{0, M, {15, 10}, {5, 0}}}},
          {{}, {{0, S, {15, 10}, {}}}},
          {{{Op::Up, 0, 15, 12}}, {{0, E, {15, 12}, {0, 2}}}},
          {{}, {}}}},
        {"moves within a frame add up",
         {{{{Op::Down, 0, 0, 0}}, {{0, B, {0, 0}, {}}}},
          {{{Op::Move, 0, 1, 0}, {Op::Move, 0, 3, 4}}, {{0, M, {3, 4}, {3, 4}}}}}},
        {"a move to the same point stays stationary",
         {{{{Op::Down, 0, 5, 5}}, {{0, B, {5, 5}, {}}}},
          {{{Op::Move, 0, 5, 5}}, {{0, S, {5, 5}, {}}}}}},
        {"a move in the frame it began keeps Began",
         {{{{Op::Down, 0, 0, 0}, {Op::Move, 0, 4, 0}}, {{0, B, {4, 0}, {}}}},
          {{}, {{0, S, {4, 0}, {}}}}}},
        {"a tap within one frame is seen down, then up",
         {{{{Op::Down, 0, 1, 1}, {Op::Move, 0, 2, 1}, {Op::Up, 0, 2, 3}}, {{0, B, {2, 1}, {}}}},
          {{}, {{0, E, {2, 3}, {0, 2}}}},
          {{}, {}}}},
        {"the same finger again in the frame it lifted starts next frame",
         {{{{Op::Down, 0, 0, 0}}, {{0, B, {0, 0}, {}}}},
          {{{Op::Up, 0, 0, 0}, {Op::Down, 0, 20, 20}, {Op::Move, 0, 21, 20}}, {{0, E, {0, 0}, {}}}},
          {{}, {{0, B, {21, 20}, {}}}},
          {{}, {{0, S, {21, 20}, {}}}}}},
        {"fingers keep their order and end separately",
         {{{{Op::Down, 0, 0, 0}, {Op::Down, 1, 50, 50}},
           {{0, B, {0, 0}, {}}, {1, B, {50, 50}, {}}}},
          {{{Op::Up, 1, 50, 50}}, {{0, S, {0, 0}, {}}, {1, E, {50, 50}, {}}}},
          {{{Op::Down, 2, 9, 9}}, {{0, S, {0, 0}, {}}, {2, B, {9, 9}, {}}}}}},
        {"cancel",
         {{{{Op::Down, 3, 0, 0}}, {{3, B, {0, 0}, {}}}},
          {{{Op::Cancel, 3}}, {{3, C, {0, 0}, {}}}},
          {{}, {}}}},
        {"cancel all, the new finger a frame later",
         {{{{Op::Down, 0, 0, 0}}, {{0, B, {0, 0}, {}}}},
          {{{Op::Down, 1, 7, 7}, {Op::CancelAll, 0}}, {{0, C, {0, 0}, {}}, {1, B, {7, 7}, {}}}},
          {{}, {{1, C, {7, 7}, {}}}},
          {{}, {}}}},
        {"unknown fingers are ignored",
         {{{{Op::Move, 4, 1, 1}, {Op::Up, 4, 1, 1}, {Op::Cancel, 4}}, {}}}},
        {"a second press of a held finger moves it",
         {{{{Op::Down, 0, 0, 0}}, {{0, B, {0, 0}, {}}}},
          {{{Op::Down, 0, 3, 0}}, {{0, M, {3, 0}, {3, 0}}}}}},
        {"a move after the lift is ignored",
         {{{{Op::Down, 0, 0, 0}}, {{0, B, {0, 0}, {}}}},
          {{{Op::Up, 0, 1, 0}, {Op::Move, 0, 9, 9}}, {{0, E, {1, 0}, {1, 0}}}},
          {{}, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Input for each case, so touches still held at the end of one do not reach the
        // next.
        Input in;
        int frameNo = 0;
        for (const Frame& f : c.frames) {
            SCOPED_TRACE("frame " + std::to_string(++frameNo));
            // Must come before the events: it closes the previous frame, dropping ended touches,
            // zeroing deltas and letting postponed phases through.
            in.beginFrame();
            for (const Action& a : f.actions) {
                Vec2 p{a.x, a.y};
                switch (a.op) {
                    case Op::Down:
                        in.touchDown(a.finger, p);
                        break;
                    case Op::Move:
                        in.touchMove(a.finger, p);
                        break;
                    case Op::Up:
                        in.touchUp(a.finger, p);
                        break;
                    case Op::Cancel:
                        in.touchCancel(a.finger);
                        break;
                    case Op::CancelAll:
                        in.cancelAll();
                        break;
                }
            }
            // Stops the test on a wrong count, so the loop below does not compare touches that are
            // not there.
            ASSERT_EQ(in.touchCount(), static_cast<int>(f.expected.size()))
                << describe(in.touches());
            for (size_t i = 0; i < f.expected.size(); ++i) {
                Touch t = in.getTouch(static_cast<int>(i));
                const Seen& e = f.expected[i];
                EXPECT_EQ(t.fingerId, e.finger) << describe(in.touches());
                EXPECT_EQ(t.phase, e.phase) << describe(in.touches());
                // The table's coordinates are small whole numbers, which float holds exactly, so
                // no tolerance is needed.
                EXPECT_TRUE(t.position.exactEqual(e.position)) << describe(in.touches());
                EXPECT_TRUE(t.deltaPosition.exactEqual(e.delta)) << describe(in.touches());
            }
        }
    }
}

enum class MouseOp { Down, Up, Move, Wheel, CancelAll };
// For Wheel, x and y are the scroll amounts and the button is unused.
struct MouseAction {
    MouseOp op;
    int button = 0;
    float x = 0, y = 0;
};
// State of the left button, pointer and wheel after a frame. Held and down are both true in the
// frame of the press; up is true only in the frame that reports the release.
struct MouseSeen {
    bool held, down, up;
    Vec2 position;
    Vec2 wheel;
};

// Press and release follow the same rule as touches: a click within one frame is down first and up
// in the next. Its later events wait too, so the pointer stays at the press point (1,1) in frame 1
// and reaches (3,3) in frame 2. A release without a press is dropped together with its position.
TEST(Input, MouseButtonsOverFrames) {
    struct MouseCase {
        const char* name;
        std::vector<std::pair<std::vector<MouseAction>, MouseSeen>> frames;
    } cases[] = {
        {"press, hold, release",
         {{{{MouseOp::Down, 0, 5, 5}}, {true, true, false, {5, 5}, {}}},
          {{{MouseOp::Move, 0, 8, 5}}, {true, false, false, {8, 5}, {}}},
          {{{MouseOp::Up, 0, 9, 5}}, {false, false, true, {9, 5}, {}}},
          {{}, {false, false, false, {9, 5}, {}}}}},
        {"a click within one frame is seen down, then up",
         {{{{MouseOp::Down, 0, 1, 1}, {MouseOp::Up, 0, 2, 2}, {MouseOp::Move, 0, 3, 3}},
           {true, true, false, {1, 1}, {}}},
          {{}, {false, false, true, {3, 3}, {}}},
          {{}, {false, false, false, {3, 3}, {}}}}},
        {"pressed again in the frame it went up",
         {{{{MouseOp::Down, 0, 0, 0}}, {true, true, false, {0, 0}, {}}},
          {{{MouseOp::Up, 0, 0, 0}, {MouseOp::Down, 0, 4, 4}}, {false, false, true, {0, 0}, {}}},
          {{}, {true, true, false, {4, 4}, {}}}}},
        {"a release with no press is ignored",
         {{{{MouseOp::Up, 0, 6, 6}}, {false, false, false, {}, {}}}}},
        {"the other buttons do not touch the left one",
         {{{{MouseOp::Down, 1, 2, 2}, {MouseOp::Down, 2, 2, 2}}, {false, false, false, {2, 2}, {}}},
          {{{MouseOp::Down, 7, 2, 2}}, {false, false, false, {2, 2}, {}}}}},
        {"wheel adds up within a frame and resets",
         {{{{MouseOp::Wheel, 0, 0, 1}, {MouseOp::Wheel, 0, 0.5f, 2}},
           {false, false, false, {}, {0.5f, 3}}},
          {{}, {false, false, false, {}, {}}}}},
        {"cancel all releases a held button",
         {{{{MouseOp::Down, 0, 3, 3}}, {true, true, false, {3, 3}, {}}},
          {{{MouseOp::CancelAll}}, {false, false, true, {3, 3}, {}}}}},
    };
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Input in;
        int frameNo = 0;
        for (const auto& [actions, e] : c.frames) {
            SCOPED_TRACE("frame " + std::to_string(++frameNo));
            in.beginFrame();
            for (const MouseAction& a : actions) {
                Vec2 p{a.x, a.y};
                switch (a.op) {
                    case MouseOp::Down:
                        in.mouseDown(a.button, p);
                        break;
                    case MouseOp::Up:
                        in.mouseUp(a.button, p);
                        break;
                    case MouseOp::Move:
                        in.mouseMove(p);
                        break;
                    case MouseOp::Wheel:
                        // Amounts are summed: (0,1) and (0.5,2) in one frame give (0.5,3).
                        in.mouseWheel(p);
                        break;
                    case MouseOp::CancelAll:
                        in.cancelAll();
                        break;
                }
            }
            // Only button 0 is checked, so the case with buttons 1, 2 and 7 proves that they leave
            // it alone while still moving the pointer.
            EXPECT_EQ(in.mouseButton(0), e.held);
            EXPECT_EQ(in.mouseButtonDown(0), e.down);
            EXPECT_EQ(in.mouseButtonUp(0), e.up);
            EXPECT_TRUE(in.mousePosition().exactEqual(e.position));
            EXPECT_TRUE(in.mouseScrollDelta().exactEqual(e.wheel));
        }
    }
}

// Lookups outside the valid range give a harmless answer instead of failing, so callers may ask
// without checking the count.
TEST(Input, OutOfRangeLookupsAndReset) {
    Input& in = Input::instance();
    // The instance is shared by the whole process, so it may hold state from earlier use.
    in.reset();
    in.touchDown(0, {1, 1});
    in.mouseDown(1, {1, 1});
    // One touch is down, so index 1 is just past the end. The placeholder touch has finger -1 and
    // phase Canceled.
    EXPECT_EQ(in.getTouch(1).fingerId, -1);
    EXPECT_EQ(in.getTouch(-1).phase, TouchPhase::Canceled);
    EXPECT_FALSE(in.mouseButton(3));
    EXPECT_FALSE(in.mouseButton(-1));
    EXPECT_TRUE(in.mouseButton(1));
    // Reset takes effect at once, without a beginFrame and without reporting the touch as ended.
    in.reset();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.mouseButton(1));
}

}  // namespace
}  // namespace eng
