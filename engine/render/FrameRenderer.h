#pragma once
// One frame of the running engine into a backend's screen, shared by the window and the
// headless path: the main camera's view of the world, the glow of the object tagged "PPV"
// when its BloomEffect is on, the immediate pass over the scene, then the overlay (the UI).
// The caller ends (presents) the frame.
#include <functional>
#include <map>
#include <string>

#include "engine/render/BloomPass.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/WorldRenderer.h"

namespace eng {

class FrameRenderer {
public:
    // Drawn after the world, the glow and the immediate pass.
    using Overlay = std::function<void(RenderBackend&)>;

    explicit FrameRenderer(RenderBackend& backend, BloomPass::Settings bloom = {});
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    void render();

    void setOverlay(Overlay overlay) { overlay_ = std::move(overlay); }
    // The backend texture of a sprite by name ("star", "BG/bg" or "Sprites/BG/bg"), loaded
    // from the data folder's sprite index on first use; 0 (logged once) when it is missing.
    TextureId spriteTexture(const std::string& name);

    RenderBackend& backend() { return backend_; }
    WorldRenderer& world() { return world_; }
    BloomPass& bloom() { return bloom_; }
    // Whether the last frame added glow.
    bool glowed() const { return glowed_; }

private:
    std::string spriteFile(const std::string& name);

    RenderBackend& backend_;
    WorldRenderer world_;
    BloomPass bloom_;
    Overlay overlay_;
    std::map<std::string, TextureId> textures_;
    bool indexRead_ = false;
    std::map<std::string, std::string> aliases_, files_;
    bool glowed_ = false;
};

}  // namespace eng
