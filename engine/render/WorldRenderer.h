#pragma once
// Draws what the main camera sees: every active mesh, line and sprite renderer on a layer the
// camera sees, in draw order (sorting layer, sorting order, then farther z first, then
// hierarchy order: roots in creation order, children in sibling order). Also draws the
// immediate pass's screen quads. Consecutive draws with the same texture and blend go to the
// backend as one batch.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace eng {

class Camera;
class LineRenderer;
class Renderer;
class SpriteRenderer;

// How world units land on a target: the camera's centre at the target's centre, y up in the
// world and down on the target.
struct WorldView {
    Vec2 center;
    float pixelsPerUnit = 1;
    int width = 1, height = 1;

    // The camera's view filling a target of the given size (its visible height fits the
    // target's height, as on the screen).
    static WorldView of(const Camera& camera, int width, int height);
    Vec2 toPixels(Vec3 world) const {
        return {(world.x - center.x) * pixelsPerUnit + width * 0.5f,
                height * 0.5f - (world.y - center.y) * pixelsPerUnit};
    }
};

class WorldRenderer {
public:
    // Where a sprite's pixels are: a backend texture (0 when there is none) and the corners of
    // the sprite on it (0..1 from the top-left; a sprite may be part of an atlas page).
    struct SpriteTexture {
        TextureId id = 0;
        Vec2 uv0{0, 0}, uv1{1, 1};
        bool opaque = false;  // every pixel of the sprite has alpha 255
    };
    using TextureResolver = std::function<SpriteTexture(const std::string& sprite)>;

    struct DrawItem {
        Renderer* renderer = nullptr;
        int sortingLayer = 0;
        int sortingOrder = 0;
        float depth = 0;  // world z; larger is farther and drawn first
        int order = 0;    // hierarchy position
        bool glow = false;
    };

    void setTextureResolver(TextureResolver resolver) { resolver_ = std::move(resolver); }
    // Renderers on these object layers draw into the glow pass whatever their material says.
    void setGlowLayers(int mask) { glowLayers_ = mask; }

    // The renderers the camera sees, in draw order.
    const std::vector<DrawItem>& collect(const Camera& camera);
    // Draws the collected renderers into the backend's current target; with glowOnly, only
    // those that glow. Lines thinner than minLineWidth pixels are drawn that wide and as
    // much fainter (small off-screen targets). The first `skip` collected renderers are left
    // out (drawn some other way).
    void draw(RenderBackend& backend, const WorldView& view, bool glowOnly, float minLineWidth = 0,
              size_t skip = 0);
    // collect + draw of everything, through the camera's view of the current target.
    void render(RenderBackend& backend, const Camera& camera);

    // The immediate pass's quads (screen pixels from the bottom-left) onto the current target,
    // stretched from the screen's size to the target's and moved by offset (target pixels).
    static void drawImmediate(RenderBackend& backend, int screenWidth, int screenHeight,
                              Vec2 offset = {});

    // Whether the first collected renderer is an opaque picture covering the whole view, so
    // the target need not be cleared under it (a screen background).
    bool firstCoversView(const WorldView& view);
    const std::vector<DrawItem>& items() const { return items_; }

    // A sprite's corners on the target, round from its top-left (top-left, bottom-left,
    // bottom-right, top-right), with the picture's corners uv0 (top-left) and uv1.
    static void spriteQuad(const SpriteRenderer& sprite, const WorldView& view, Vec2 uv0, Vec2 uv1,
                           Vertex2D (&corners)[4]);
    // Whether an upright quad, drawn at whole pixels as sprites are, covers the whole view.
    static bool coversView(const Vertex2D (&corners)[4], const WorldView& view);
    // Draws a sprite's quad as draw() does (upright ones at whole pixels, large turned ones in
    // tiles).
    static void drawSpriteQuad(RenderBackend& backend, const Vertex2D (&corners)[4],
                               TextureId texture, BlendMode blend);

    // Vertices and indices handed to the backend by the last draw (benchmarks and tests).
    int lastVertexCount() const { return lastVertices_; }
    int lastBatchCount() const { return lastBatches_; }

private:
    SpriteTexture textureFor(const std::string& sprite);
    void flush(RenderBackend& backend);
    void begin(RenderBackend& backend, TextureId texture, BlendMode blend);
    // A textured quad, corners round from the top-left: top-left, bottom-left, bottom-right,
    // top-right.
    static void addSpriteQuad(const Vertex2D (&corners)[4], std::vector<Vertex2D>& vertices,
                              std::vector<int>& indices);
    // A sprite's corners on the target, round from its top-left; false without a picture.
    bool spriteCorners(const SpriteRenderer& sprite, const WorldView& view, Vertex2D (&corners)[4],
                       SpriteTexture& texture);
    // draw()'s three kinds of renderer, each added to the batch.
    void addLine(RenderBackend& backend, const LineRenderer& line, const WorldView& view,
                 float minLineWidth);
    void addSprite(RenderBackend& backend, const SpriteRenderer& sprite, const WorldView& view);
    void addMesh(RenderBackend& backend, Renderer& r, const WorldView& view);

    TextureResolver resolver_;
    int glowLayers_ = 0;
    std::vector<DrawItem> items_;
    std::vector<Vertex2D> vertices_;
    std::vector<int> indices_;
    TextureId batchTexture_ = 0;
    BlendMode batchBlend_ = BlendMode::Alpha;
    int lastVertices_ = 0;
    int lastBatches_ = 0;
};

}  // namespace eng
