#pragma once
// The picture that covers the whole screen (the world's background) scaled once to the screen's
// size (bilinear, on the processor) and kept as an opaque texture. Each frame then copies it
// pixel for pixel instead of stretching the large picture again, which is cheaper, and a part
// of it can be drawn again alone with the very same pixels. The large picture never goes on the
// backend, and its pixels are given back once the copy is made.
#include <memory>

#include "engine/render/RenderBackend.h"

namespace eng {

struct Sprite;

class Backdrop {
public:
    // The copy of the sprite drawn through these corners (target pixels round from the top-left,
    // as the world renderer places a sprite) on a target of this size, made anew when any of
    // them differs from the last; 0 when it cannot be made.
    TextureId texture(RenderBackend& backend, const std::shared_ptr<const Sprite>& sprite,
                      const Vertex2D (&corners)[4], int width, int height);
    // Frees the copy (the backend goes, or the picture left the screen).
    void release(RenderBackend& backend);
    // Draws the copy at the target's origin, moved by offset pixels.
    static void draw(RenderBackend& backend, TextureId texture, int width, int height,
                     Vec2 offset = {});

private:
    bool matches(const std::shared_ptr<const Sprite>& sprite, const Vertex2D (&corners)[4],
                 int width, int height) const;

    std::weak_ptr<const Sprite> sprite_;
    Vertex2D corners_[4] = {};
    int width_ = 0, height_ = 0;
    TextureId texture_ = 0;
};

}  // namespace eng
