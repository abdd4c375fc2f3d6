#pragma once
// Translates SDL's events into the engine's Input state and application events.
// Touch positions arrive normalised to the window and become drawable pixels; mouse positions
// arrive in window points and are scaled the same way; both are flipped to y upward. Mouse
// events that SDL makes up from touches are dropped, so a finger never counts twice.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/input/AppEvent.h"
#include "engine/input/Input.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

class SdlInput {
public:
    explicit SdlInput(Input& input = Input::instance());

    // Sizes are then read from the window (its renderer's drawing size when it has one), now
    // and on every resize.
    void setWindow(SDL_Window* window);
    // Sizes without a window (tests): drawable pixels and window points.
    void setScreenSize(int pixelWidth, int pixelHeight, int windowWidth, int windowHeight);
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }

    // Handles every event waiting in SDL's queue; returns the application events among them.
    std::vector<AppEvent> pollEvents();
    void handle(const SDL_Event& event);
    // Application events handled since the last call.
    std::vector<AppEvent> takeEvents();

private:
    void handleWindowEvent(const SDL_Event& event);
    void readWindowSize();
    Vec2 fromNormalized(float x, float y) const;
    Vec2 fromWindowPoint(float x, float y) const;
    int fingerFor(int64_t sdlFinger, bool create);
    void pause();
    void resume();

    Input& input_;
    SDL_Window* window_ = nullptr;
    int pixelWidth_ = 1, pixelHeight_ = 1;
    int windowWidth_ = 1, windowHeight_ = 1;
    std::map<int64_t, int> fingers_;  // SDL finger id -> small id, the lowest free one
    bool paused_ = false;
    std::vector<AppEvent> events_;
};

}  // namespace eng
