#pragma once
// One frame of the running engine into a backend's screen, shared by the window and the
// headless path: the main camera's view of the world, the glow of the object tagged "PPV"
// when its BloomEffect is on, the immediate pass over the scene, then the interface. Pictures
// come from the SpriteLibrary; a picture covering the whole screen is kept at the screen's
// size (Backdrop). The caller ends (presents) the frame.
//
// Kept frames (setKeepFrames): the frame is first recorded and compared with the last one, and
// only what changed is drawn: nothing at all when nothing moved, else the changed rectangles on
// a screen that keeps its pixels, or the whole frame on one that does not.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/frame/Backdrop.h"
#include "engine/render/BloomPass.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/WorldRenderer.h"

namespace eng {

struct Sprite;

class FrameRenderer {
public:
    // How far (target pixels, y downward) the world is drawn off its place now: a screen
    // shake. The interface stays where it is.
    using ShakeSource = std::function<Vec2()>;

    // What a frame put on the screen.
    struct Result {
        bool drawn = false;        // anything at all
        bool whole = false;        // the whole screen (present all of it)
        std::vector<RectI> areas;  // else only these parts changed
    };

    explicit FrameRenderer(RenderBackend& backend, BloomPass::Settings bloom = {});
    // Gives the backend's textures back.
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    Result render();
    // Presents what the last render drew: the whole frame, its changed parts, or nothing.
    void present(const Result& result);

    // Off by default: every render draws the whole frame.
    void setKeepFrames(bool keep);
    bool keepsFrames() const { return keep_; }
    // The screen lost what it showed (uncovered, resized, drawn over by others): the next
    // kept frame is drawn whole.
    void invalidate() { screenValid_ = false; }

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
    // The screen-sized copy of the first world sprite when it covers the view; 0 otherwise.
    TextureId backdrop(const WorldView& view);
    Result finish();

    RenderBackend& backend_;
    FrameRecorder recorder_;  // everything is drawn through it
    WorldRenderer world_;
    BloomPass bloom_;
    Backdrop backdrop_;
    ShakeSource shake_;
    std::map<const Sprite*, Opacity> opaque_;
    RecordedFrame previous_;
    bool keep_ = false;
    bool screenValid_ = false;
    bool glowed_ = false;
};

}  // namespace eng
