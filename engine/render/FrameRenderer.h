#pragma once
// One frame of the running engine into a backend's screen, shared by the window and the
// headless path: the main camera's view of the world, the glow of the object tagged "PPV"
// when its BloomEffect is on, the immediate pass over the scene, then the interface. Pictures
// come from the SpriteLibrary. The caller ends (presents) the frame.
#include <functional>

#include "engine/render/BloomPass.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/WorldRenderer.h"

namespace eng {

class FrameRenderer {
public:
    // How far (target pixels, y downward) the world is drawn off its place now: a screen
    // shake. The interface stays where it is.
    using ShakeSource = std::function<Vec2()>;

    explicit FrameRenderer(RenderBackend& backend, BloomPass::Settings bloom = {});
    // Gives the backend's textures back.
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    void render();

    void setShakeSource(ShakeSource source) { shake_ = std::move(source); }

    RenderBackend& backend() { return backend_; }
    WorldRenderer& world() { return world_; }
    BloomPass& bloom() { return bloom_; }
    // Whether the last frame added glow.
    bool glowed() const { return glowed_; }

private:
    RenderBackend& backend_;
    WorldRenderer world_;
    BloomPass bloom_;
    ShakeSource shake_;
    bool glowed_ = false;
};

}  // namespace eng
