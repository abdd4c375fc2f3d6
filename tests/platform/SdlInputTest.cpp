/*
 * Pushes SDL events into the real event queue and checks what SdlInput makes of them: touches and
 * mouse state in Input, and window or application changes as returned AppEvents. Positions arrive
 * with y down, as fractions for fingers and window points for the mouse, and leave as drawable
 * pixels with y up. A test pushes its events first and then calls frame, which starts an input
 * frame and drains the queue into it.
 */
#include <gtest/gtest.h>

#include "SdlTestEnvironment.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlWindowBackend.h"

namespace eng {
namespace {

// A high-DPI screen: 450 x 800 window points, 900 x 1600 drawable pixels.
class SdlInputTranslation : public platformtest::SdlVideo {
protected:
    // The base class goes first. The screen size is given directly, so most tests need no window;
    // 900 over 450 makes one point two pixels.
    void SetUp() override {
        SdlVideo::SetUp();
        sdl.setScreenSize(900, 1600, 450, 800);
        input.beginFrame();
    }
    // SDL copies the event into its queue, so the local may go away. A return of 1 means queued; 0
    // would mean that a filter dropped it.
    static void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // x and y are fractions of the window from 0 to 1, measured from the top left, as SDL reports
    // them.
    static void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }
    // x and y are in window points, unlike the fractions used for fingers. The device tells a real
    // mouse from one that SDL makes out of touches.
    static void button(Uint32 type, Uint8 which, int x, int y, Uint32 device = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = device;
        e.button.button = which;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }
    static void window(Uint8 event, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.data1 = data1;
        e.window.data2 = data2;
        push(e);
    }
    // beginFrame has to precede the polling, or it would clear what the events have just set.
    std::vector<AppEvent> frame() {
        input.beginFrame();
        return sdl.pollEvents();
    }
    // Declared before sdl, which is built on it: members are constructed in this order and
    // destroyed in reverse, so input outlives its user.
    Input input;
    SdlInput sdl{input};
};

TEST_F(SdlInputTranslation, FingersBecomePixelTouchesWithYUp) {
    finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f);
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    Touch t = input.getTouch(0);
    EXPECT_EQ(t.fingerId, 0);  // SDL's large ids become small ones
    EXPECT_EQ(t.phase, TouchPhase::Began);
    // x is 0.25 * 900 = 225, and y is flipped: (1 - 0.75) * 1600 = 400.
    EXPECT_EQ(t.position, Vec2(225, 400));

    finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f);
    finger(SDL_FINGERDOWN, 777, 1.0f, 0.0f);
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.getTouch(0).position, Vec2(450, 800));
    EXPECT_EQ(input.getTouch(0).deltaPosition, Vec2(225, 400));
    EXPECT_EQ(input.getTouch(1).fingerId, 1);
    // SDL's top right corner, (1, 0), is the largest point with y up.
    EXPECT_EQ(input.getTouch(1).position, Vec2(900, 1600));

    finger(SDL_FINGERUP, 9001, 0.5f, 0.5f);
    frame();
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    // The lowest free id is used again.
    finger(SDL_FINGERDOWN, 4242, 0.1f, 0.1f);
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    // Touches are listed by arrival, not by id: finger 777 kept id 1 and is now first, while the
    // new finger takes the id 0 that the lift set free.
    EXPECT_EQ(input.getTouch(1).fingerId, 0);
    EXPECT_EQ(input.getTouch(1).phase, TouchPhase::Began);
}

TEST_F(SdlInputTranslation, MouseIsScaledToPixelsAndSynthesisedEventsDropped) {
    // SDL numbers the middle button 2 and the right one 3, while the engine has right as 1 and
    // middle as 2, so subtracting one is not enough.
    struct Case {
        const char* name;
        Uint8 sdlButton;
        Uint32 device;
        int engineButton;  // -1: nothing is pressed
    } cases[] = {
        {"left", SDL_BUTTON_LEFT, 0, 0},
        {"right", SDL_BUTTON_RIGHT, 0, 1},
        {"middle", SDL_BUTTON_MIDDLE, 0, 2},
        {"made from a touch", SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID, -1},
        {"extra button", SDL_BUTTON_X1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the pointer and buttons left by the previous case.
        input.reset();
        button(SDL_MOUSEBUTTONDOWN, c.sdlButton, 100, 200, c.device);
        frame();
        for (int b = 0; b < Input::kMouseButtons; ++b)
            EXPECT_EQ(input.mouseButtonDown(b), b == c.engineButton) << b;
        if (c.engineButton >= 0) {
            // 100 points are 200 pixels across; 200 points down are 400 pixels, so y is 1600 - 400
            // = 1200.
            EXPECT_EQ(input.mousePosition(), Vec2(200, 1200));
        }
        button(SDL_MOUSEBUTTONUP, c.sdlButton, 110, 200, c.device);
        frame();
        for (int b = 0; b < Input::kMouseButtons; ++b) {
            EXPECT_EQ(input.mouseButtonUp(b), b == c.engineButton) << b;
            EXPECT_FALSE(input.mouseButton(b));
        }
    }
}

// Events of one kind within a frame are combined: the last accepted motion sets the pointer, and
// wheel steps are summed.
TEST_F(SdlInputTranslation, MotionAndWheel) {
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 10;
    m.motion.y = 20;
    push(m);
    m.motion.which = SDL_TOUCH_MOUSEID;  // ignored
    m.motion.x = 300;
    push(m);
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = 1;
    w.wheel.preciseY = 1;
    push(w);
    w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    w.wheel.preciseY = 2;
    push(w);
    frame();
    EXPECT_EQ(input.mousePosition(), Vec2(20, 1560));
    // A flipped wheel counts negatively, so 1 - 2 = -1. The whole-number field is 1 in both events
    // and would give 0, so this also shows that the precise value is used.
    EXPECT_EQ(input.mouseScrollDelta(), Vec2(0, -1));
}

// SDL can report a mouse as a finger as well; accepting both would count one press twice.
TEST_F(SdlInputTranslation, TouchesMadeFromTheMouseAreDropped) {
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(SdlInputTranslation, WindowAndApplicationEvents) {
    using T = AppEventType;
    // The steps run on one SdlInput, so their order matters: being paused carries over from one
    // step to the next. "restore when not paused" expects nothing because the step before it has
    // already resumed.
    struct Step {
        const char* name;
        std::function<void()> send;
        std::vector<AppEvent> expected;
    } steps[] = {
        {"quit", [] { push(SDL_Event{SDL_QUIT}); }, {{T::Quit}}},
        {"resize",
         [] { window(SDL_WINDOWEVENT_SIZE_CHANGED, 500, 900); },
         {{T::Resized, 1000, 1800}}},
        {"focus",
         [] {
             window(SDL_WINDOWEVENT_FOCUS_LOST);
             window(SDL_WINDOWEVENT_FOCUS_GAINED);
         },
         {{T::FocusLost}, {T::FocusGained}}},
        {"minimise twice pauses once",
         [] {
             window(SDL_WINDOWEVENT_MINIMIZED);
             window(SDL_WINDOWEVENT_HIDDEN);
         },
         {{T::Paused}}},
        {"restore resumes once",
         [] {
             window(SDL_WINDOWEVENT_RESTORED);
             window(SDL_WINDOWEVENT_SHOWN);
         },
         {{T::Resumed}}},
        {"restore when not paused", [] { window(SDL_WINDOWEVENT_RESTORED); }, {}},
        {"background and foreground",
         [] {
             push(SDL_Event{SDL_APP_WILLENTERBACKGROUND});
             push(SDL_Event{SDL_APP_DIDENTERFOREGROUND});
         },
         {{T::Paused}, {T::Resumed}}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.send();
        EXPECT_EQ(frame(), s.expected);
    }
    // The new size is used for later touches.
    finger(SDL_FINGERDOWN, 5, 1.0f, 0.0f);
    frame();
    // The resize to 500 x 900 points kept the scale of two, so the top right corner is now (1000,
    // 1800).
    EXPECT_EQ(input.getTouch(0).position, Vec2(1000, 1800));
}

// The release may never be delivered once another window has the focus, so held fingers and
// buttons are let go right away: the touch as Canceled, the button as up.
TEST_F(SdlInputTranslation, LosingFocusCancelsWhatIsHeld) {
    finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
    frame();
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    frame();
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(input.mouseButtonUp(0));
    // A late lift of the cancelled finger is ignored.
    finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

// With a window set, sizes come from it and replace those given in SetUp.
TEST_F(SdlInputTranslation, SizesFollowTheWindow) {
    SDL_Window* w = SDL_CreateWindow("t", 0, 0, 300, 500, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(w) << SDL_GetError();
    sdl.setWindow(w);
    EXPECT_EQ(sdl.pixelWidth(), 300);
    EXPECT_EQ(sdl.pixelHeight(), 500);
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.0f);
    frame();
    // Half of 300 across, and the top edge at 500 with y up.
    EXPECT_EQ(input.getTouch(0).position, Vec2(150, 500));
    // Detached before the window is destroyed, so sdl does not keep a pointer to it.
    sdl.setWindow(nullptr);
    SDL_DestroyWindow(w);

    WindowOptions options;
    options.width = 200;
    options.height = 320;
    std::unique_ptr<SdlWindowBackend> drawn = SdlWindowBackend::create(options);
    ASSERT_TRUE(drawn);
    sdl.setWindow(drawn->window());
    // Compared with the backend's own size, not the requested one, since drawable pixels may
    // differ from window points.
    EXPECT_EQ(sdl.pixelWidth(), drawn->width());
    EXPECT_EQ(sdl.pixelHeight(), drawn->height());
    // The backend ends with this test body, while sdl, a fixture member, lives on until
    // afterwards.
    sdl.setWindow(nullptr);
}

}  // namespace
}  // namespace eng
