/*
 * Draws a sprite once into an offscreen target of the requested size, reads the pixels back and
 * keeps them as an ordinary texture, so later frames need only one unscaled quad. texture()
 * returns the kept picture while sprite, corners and size stay the same, and otherwise releases
 * and rebuilds it. draw() places the texture it is given at an offset.
 */
#include "engine/render/Backdrop.h"

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/WorldRenderer.h"

namespace eng {

bool Backdrop::matches(const std::shared_ptr<const Sprite>& sprite, const Vertex2D (&corners)[4],
                       int width, int height) const {
    // A sprite that has been freed locks to null and so cannot match a new one at the same
    // address. The corners are compared byte by byte, so even 0 against -0 causes a rebuild.
    return texture_ && sprite_.lock() == sprite && width_ == width && height_ == height &&
           std::memcmp(corners_, corners, sizeof(corners_)) == 0;
}

TextureId Backdrop::texture(RenderBackend& backend, const std::shared_ptr<const Sprite>& sprite,
                            const Vertex2D (&corners)[4], int width, int height) {
    if (!sprite || !sprite->page || width <= 0 || height <= 0) return 0;
    if (matches(sprite, corners, width, height)) return texture_;
    release(backend);
    const TextureId previous = backend.renderTarget();
    TextureId picture = backend.createTexture(*sprite->page);
    TextureId target = picture ? backend.createRenderTarget(width, height) : 0;
    Image copy;
    if (target) {
        backend.setRenderTarget(target);
        backend.setClipRect(std::nullopt);
        WorldRenderer::drawSpriteQuad(backend, corners, picture, BlendMode::Alpha);
        // The pixels must be read while the target is still bound, before the caller's target is
        // restored.
        copy = backend.readPixels();
        backend.setRenderTarget(previous);
    }
    if (target) backend.destroyTexture(target);
    if (picture) backend.destroyTexture(picture);
    // Empty after any failed step above; nothing is kept, so the next call tries again.
    if (copy.empty()) {
        Log::warning("render: the background picture could not be kept at the screen's size");
        return 0;
    }
    texture_ = backend.createTexture(copy);
    sprite_ = sprite;
    std::memcpy(corners_, corners, sizeof(corners_));
    width_ = width;
    height_ = height;
    return texture_;
}

void Backdrop::release(RenderBackend& backend) {
    // Size and corners may stay stale, since matches() fails while texture_ is 0.
    if (texture_) backend.destroyTexture(texture_);
    texture_ = 0;
    sprite_.reset();
}

void Backdrop::draw(RenderBackend& backend, TextureId texture, int width, int height, Vec2 offset) {
    // Whole-pixel corners keep texels and pixels one to one: an offset of 2.6 with width 100
    // covers 3 to 103.
    const float x0 = std::round(offset.x), y0 = std::round(offset.y);
    const float x1 = x0 + static_cast<float>(width), y1 = y0 + static_cast<float>(height);
    const Color32 white{255, 255, 255, 255};
    const Vertex2D quad[4] = {{{x0, y0}, white, {0, 0}},
                              {{x0, y1}, white, {0, 1}},
                              {{x1, y1}, white, {1, 1}},
                              {{x1, y0}, white, {1, 0}}};
    // Split through the top-left corner: the software renderer copies it as one rectangle.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    backend.drawTriangles(quad, 4, idx, 6, texture, BlendMode::Alpha);
}

}  // namespace eng
