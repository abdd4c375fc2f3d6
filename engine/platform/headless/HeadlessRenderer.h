#pragma once
// Frames of the running engine drawn with no display: the shared frame renderer into an
// off-screen surface of a chosen size. Tests, tools and `tangram --screenshot` use it. Set
// eng::Screen to the same size first so the game lays itself out for that screen.
#include <memory>
#include <string>

#include "engine/frame/FrameRenderer.h"
#include "engine/render/Image.h"

namespace eng {

class RenderBackend;

class HeadlessRenderer {
public:
    // Null when the off-screen surface cannot be made (logged).
    static std::unique_ptr<HeadlessRenderer> create(int width, int height);
    ~HeadlessRenderer();
    HeadlessRenderer(const HeadlessRenderer&) = delete;
    HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

    // Draws one frame of the engine's current state.
    void render();
    // The last frame's pixels (a frame is drawn first when there is none yet).
    Image frame();
    // The last frame as a PNG; false when it cannot be written (logged).
    bool saveScreenshot(const std::string& path);

    int width() const;
    int height() const;
    RenderBackend& backend();
    FrameRenderer& frameRenderer() { return *frame_; }

private:
    HeadlessRenderer(std::unique_ptr<RenderBackend> backend);
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<FrameRenderer> frame_;
    bool drawn_ = false;
};

}  // namespace eng
