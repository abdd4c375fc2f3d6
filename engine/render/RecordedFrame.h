#pragma once
// One frame's drawing on the screen kept as a list of commands: compared with the next frame's
// to find what changed, and drawn again, wholly or only inside some rectangles. Commands keep
// the order, pictures, blending and clips they were drawn with, so drawing them again gives
// the same pixels.
#include <optional>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace eng {

struct DrawCommand {
    bool clear = false;  // fills the whole target with `color`, whatever the clip
    Color32 color;
    TextureId texture = 0;
    BlendMode blend = BlendMode::Alpha;
    std::optional<RectI> clip;
    int firstVertex = 0, vertexCount = 0;
    int firstIndex = 0, indexCount = 0;  // indices count from the command's first vertex
    RectI area;  // the pixels it can touch: its vertices' box within its clip and the target
};

class RecordedFrame {
public:
    void reset(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return commands_.empty(); }

    void addClear(Color color);
    void addTriangles(const Vertex2D* vertices, int vertexCount, const int* indices, int indexCount,
                      TextureId texture, BlendMode blend, const std::optional<RectI>& clip);

    const std::vector<DrawCommand>& commands() const { return commands_; }
    const Vertex2D* vertices(const DrawCommand& c) const {
        return vertices_.data() + c.firstVertex;
    }
    const int* indices(const DrawCommand& c) const { return indices_.data() + c.firstIndex; }
    // The same command with the same vertices: it draws the same pixels.
    bool sameCommand(const DrawCommand& mine, const RecordedFrame& other,
                     const DrawCommand& theirs) const;

    // Every command again, as first drawn.
    void replay(RenderBackend& backend) const;
    // Only what falls inside the areas: each area is drawn again from the bottom up, clipped
    // to it.
    void replay(RenderBackend& backend, const std::vector<RectI>& areas) const;

    void swap(RecordedFrame& other) noexcept;

    // Helpers on pixel rectangles.
    static RectI intersect(const RectI& a, const RectI& b);
    static RectI unite(const RectI& a, const RectI& b);
    static bool overlaps(const RectI& a, const RectI& b) { return !intersect(a, b).empty(); }
    static bool contains(const RectI& outer, const RectI& inner);
    // The pixels a set of points can reach once rasterised: their box, a pixel wider all round.
    static RectI pixelBox(float x0, float y0, float x1, float y1);

private:
    int width_ = 0, height_ = 0;
    std::vector<DrawCommand> commands_;
    std::vector<Vertex2D> vertices_;
    std::vector<int> indices_;
};

}  // namespace eng
