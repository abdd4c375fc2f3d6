#pragma once
// What the scene renderer draws through: lists of coloured, optionally textured triangles
// into the screen or an off-screen target. Coordinates are target pixels, x to the right and
// y downward from the top-left corner; texture coordinates run 0..1 from the top-left.
#include <atomic>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace eng {

struct Vertex2D {
    Vec2 pos;
    Color32 color;  // multiplies the texture's colour, or is the colour when untextured
    Vec2 uv;
};

enum class BlendMode {
    Alpha,     // out = src * srcA + dst * (1 - srcA)
    Additive,  // out = src * srcA + dst, saturating; destination alpha is kept
};

using TextureId = uint32_t;  // 0 = no texture (solid colour) or, for targets, the screen

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Size of the current target in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;

    // Starts a frame on the screen: target 0, no clip, cleared to `clear`.
    virtual void beginFrame(Color clear) = 0;
    // Clears the whole current target, ignoring the clip rectangle.
    virtual void clear(Color color) = 0;
    // indices are triples into vertices. An unknown texture id draws nothing (logged once).
    virtual void drawTriangles(const Vertex2D* vertices, int vertexCount, const int* indices,
                               int indexCount, TextureId texture, BlendMode blend) = 0;
    // Limits drawing to a rectangle of the current target (scroll views). Changing the target
    // removes the clip.
    virtual void setClipRect(std::optional<RectI> clip) = 0;

    // Textures are sampled with linear filtering where the renderer offers it; SDL's software
    // renderer filters only axis-aligned quads and samples rotated triangles nearest, so soft
    // edges that must look alike everywhere are better made with vertex alpha. 0 on failure.
    virtual TextureId createTexture(const Image& image) = 0;
    // Replaces the pixels; a different size is allowed and keeps the id.
    virtual void updateTexture(TextureId texture, const Image& image) = 0;
    virtual void destroyTexture(TextureId texture) = 0;
    // A texture that can also be drawn into, initially transparent. 0 on failure.
    virtual TextureId createRenderTarget(int width, int height) = 0;
    virtual void setRenderTarget(TextureId target) = 0;  // 0 = the screen
    virtual TextureId renderTarget() const = 0;

    // RGBA8 pixels of the current target; empty on failure (logged). The screen is opaque
    // (alpha 255); render targets keep their alpha.
    virtual Image readPixels() = 0;
    // Presents the frame (window) or finishes all drawing (off-screen).
    virtual void endFrame() = 0;
    // Whether the screen keeps what was drawn on it until drawn over (a surface in memory),
    // so a frame may redraw and present only the parts that changed.
    virtual bool keepsScreen() const { return false; }
    // Presents only these parts of the screen (target pixels); where the screen cannot show
    // parts, the whole frame.
    virtual void present(const std::vector<RectI>& areas) {
        (void)areas;
        endFrame();
    }
    // A texture's size in pixels; {0, 0} when unknown.
    virtual std::pair<int, int> textureSize(TextureId texture) const {
        (void)texture;
        return {0, 0};
    }

    // Tells backends apart for caches of their textures, even when a freed backend's address
    // is taken by a new one.
    uint64_t serial() const { return serial_; }

private:
    static uint64_t nextSerial() {
        static std::atomic<uint64_t> next{0};
        return ++next;
    }
    uint64_t serial_ = nextSerial();
};

}  // namespace eng
