#pragma once
// One frame of the running engine into a backend's screen, shared by the window and the
// headless path: the main camera's view of the world, the glow of the object tagged "PPV"
// when its BloomEffect is on, the immediate pass over the scene, then the interface. Pictures
// come from the SpriteLibrary. The caller ends (presents) the frame.
#include <functional>
#include <map>
#include <memory>

#include "engine/render/BloomPass.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/WorldRenderer.h"

namespace eng {

struct Sprite;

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
    struct Opacity {
        std::weak_ptr<const Sprite> sprite;
        bool opaque = false;
    };
    // Whether every pixel of the sprite is opaque; measured once per sprite.
    bool opaque(const std::shared_ptr<const Sprite>& sprite);

    RenderBackend& backend_;
    WorldRenderer world_;
    BloomPass bloom_;
    ShakeSource shake_;
    std::map<const Sprite*, Opacity> opaque_;
    bool glowed_ = false;
};

}  // namespace eng
