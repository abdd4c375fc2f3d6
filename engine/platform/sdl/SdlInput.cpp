/*
 * Turns SDL events into calls on the shared input state and into a queue of application events.
 * Each event passes through handle, which converts its position to drawable pixels with y upward,
 * using sizes kept current by the resize event. Input goes straight to the input object, while
 * quit, resize, focus, exposure and pause events wait in the queue until takeEvents hands them
 * over. The window or the screen size should be set before positions are handled, as the sizes
 * start at 1.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <set>

namespace eng {

namespace {
// SDL's left, middle and right buttons as the engine's 0 (left), 2 (middle) and 1 (right).
int toButton(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            // Extra buttons have no engine number; handle drops them on seeing -1.
            return -1;
    }
}
}  // namespace

SdlInput::SdlInput(Input& input) : input_(input) {}

void SdlInput::setWindow(SDL_Window* window) {
    window_ = window;
    readWindowSize();
}

void SdlInput::setScreenSize(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight) {
    // Sizes are kept at 1 or more because fromWindowPoint and the resize without a window divide
    // by the window's size.
    pixelWidth_ = std::max(pixelWidth, 1);
    pixelHeight_ = std::max(pixelHeight, 1);
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
}

void SdlInput::readWindowSize() {
    if (!window_) return;
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Touches must land in the coordinates the renderer draws in, which on some systems
    // differ from the window's pixel size.
    SDL_Renderer* renderer = SDL_GetRenderer(window_);
    if (!renderer || SDL_GetRendererOutputSize(renderer, &pw, &ph) != 0)
        SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    setScreenSize(pw, ph, ww, wh);
}

Vec2 SdlInput::fromNormalized(float x, float y) const {
    // On a 1080 by 1920 drawable, a touch at (0.5, 0.25) becomes (540, 1440).
    return {x * pixelWidth_, (1.0f - y) * pixelHeight_};
}

Vec2 SdlInput::fromWindowPoint(float x, float y) const {
    // The scale differs from 1 on a high-DPI screen. With a 540 by 960 window over 1080 by 1920
    // pixels it is 2, so a click at (100, 60) becomes (200, 1800).
    float sx = static_cast<float>(pixelWidth_) / windowWidth_;
    float sy = static_cast<float>(pixelHeight_) / windowHeight_;
    return {x * sx, pixelHeight_ - y * sy};
}

int SdlInput::fingerFor(int64_t sdlFinger, bool create) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) return it->second;
    // Only a press may create an id. Motion or release of a finger that is not in the map gives
    // -1, and handle ignores it.
    if (!create) return -1;
    std::set<int> used;
    for (auto& [sdl, id] : fingers_) used.insert(id);
    // Ids are reused from the bottom: with 0 and 1 held, lifting 0 means the next finger down gets
    // 0 while the other keeps 1.
    int id = 0;
    while (used.count(id)) ++id;
    fingers_[sdlFinger] = id;
    return id;
}

std::vector<AppEvent> SdlInput::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    return takeEvents();
}

std::vector<AppEvent> SdlInput::takeEvents() {
    std::vector<AppEvent> out;
    // The swap leaves the queue empty, so each event is delivered once.
    out.swap(events_);
    return out;
}

void SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Drops touches that SDL makes up from the mouse, the reverse of the check on mouse
            // events below.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            Vec2 p = fromNormalized(e.tfinger.x, e.tfinger.y);
            int id = fingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN) {
                input_.touchDown(id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                input_.touchMove(id, p);
            } else {
                input_.touchUp(id, p);
                // The id is freed after the release has been reported under it, so the next press
                // can take it.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int b = toButton(e.button.button);
            if (b < 0) break;
            Vec2 p =
                fromWindowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input_.mouseDown(b, p);
            else
                input_.mouseUp(b, p);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input_.mouseMove(
                fromWindowPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With a flipped wheel SDL reports both axes reversed; the factor turns them back.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input_.mouseWheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
            break;
        }
        case SDL_WINDOWEVENT:
            handleWindowEvent(e);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            pause();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            resume();
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            events_.push_back({AppEventType::Quit});
            break;
        default:
            break;
    }
}

void SdlInput::handleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Without a window the old ratio of pixels to points is kept: at 1080 pixels for 540
            // points, a new width of 600 points gives 1200 pixels.
            if (window_)
                readWindowSize();
            else
                setScreenSize(e.window.data1 * pixelWidth_ / windowWidth_,
                              e.window.data2 * pixelHeight_ / windowHeight_, e.window.data1,
                              e.window.data2);
            events_.push_back({AppEventType::Resized, pixelWidth_, pixelHeight_});
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The release of a finger or button held now may never arrive.
            input_.cancelAll();
            // With the map empty, later motion or release of a finger still down is ignored until
            // it is pressed again.
            fingers_.clear();
            events_.push_back({AppEventType::FocusLost});
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            events_.push_back({AppEventType::FocusGained});
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            events_.push_back({AppEventType::Exposed});
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            pause();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            resume();
            break;
        default:
            break;
    }
}

void SdlInput::pause() {
    // Minimising, hiding and entering the background can overlap; the flag reports them as one
    // pause.
    if (paused_) return;
    paused_ = true;
    events_.push_back({AppEventType::Paused});
}

void SdlInput::resume() {
    // A window being shown or maximised without a pause before it reports nothing.
    if (!paused_) return;
    paused_ = false;
    events_.push_back({AppEventType::Resumed});
}

}  // namespace eng
