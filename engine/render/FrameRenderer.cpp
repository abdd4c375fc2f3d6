/*
 * Draws a frame in layers, back to front: the world, its glow, the immediate shapes, then the
 * interface. The world renderer is given the glow layers and then collects from the camera; what
 * it collected decides whether the screen needs clearing first, and serves both the world drawing
 * and the bloom pass. Without an enabled main camera the world and glow are skipped, but the later
 * layers still run.
 */
#include "engine/render/FrameRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/UiRenderer.h"

namespace eng {

FrameRenderer::FrameRenderer(RenderBackend& backend, BloomPass::Settings bloom)
    : backend_(backend), bloom_(bloom) {
    world_.setTextureResolver([this](const std::string& name) {
        WorldRenderer::SpriteTexture t;
        SpriteLibrary& library = SpriteLibrary::instance();
        auto sprite = library.find(name);
        if (!sprite) return t;
        t.id = library.texture(backend_, sprite->page);
        t.uv0 = sprite->uvTopLeft();
        t.uv1 = sprite->uvBottomRight();
        t.opaque = opaque(sprite);
        return t;
    });
}

FrameRenderer::~FrameRenderer() {
    bloom_.release(backend_);
    SpriteLibrary::instance().forgetBackend(backend_);
}

bool FrameRenderer::opaque(const std::shared_ptr<const Sprite>& sprite) {
    auto it = opaque_.find(sprite.get());
    // The map is keyed by address, and a new sprite can land where a freed one was; the weak
    // pointer tells them apart, so a stale answer is measured again.
    if (it != opaque_.end() && it->second.sprite.lock() == sprite) return it->second.opaque;
    bool all = sprite->page != nullptr;
    const RectI& r = sprite->rect;
    for (int y = r.y; all && y < r.y + r.h; ++y)
        for (int x = r.x; all && x < r.x + r.w; ++x) all = sprite->page->getPixel(x, y).a == 255;
    opaque_[sprite.get()] = {sprite, all};
    return all;
}

void FrameRenderer::render() {
    glowed_ = false;
    Camera* camera = Engine::exists() ? Camera::main() : nullptr;
    if (camera && !camera->isActiveAndEnabled()) camera = nullptr;
    Color clear = camera && camera->clearColor ? camera->backgroundColor : Color::black();
    Vec2 shake = shake_ ? shake_() : Vec2{};
    backend_.setRenderTarget(0);
    WorldView view;
    BloomEffect* glow = nullptr;
    if (camera) {
        view = WorldView::of(*camera, backend_.width(), backend_.height());
        // The view moves against the shake so the picture moves with it. At 100 pixels per unit a
        // shake of (8, 4) shifts the centre by (-0.08, +0.04), which puts the world 8 pixels right
        // and 4 down.
        view.center = view.center - Vec2{shake.x, -shake.y} / view.pixelsPerUnit;
        GameObject* ppv = Engine::get().findWithTag("PPV");
        glow = ppv ? ppv->getComponent<BloomEffect>() : nullptr;
        world_.setGlowLayers(glow ? glow->glowLayers : 0);
        world_.collect(*camera);
    }
    // Under a picture that covers the screen, clearing first would only cost time.
    if (camera && world_.firstCoversView(view))
        backend_.setClipRect(std::nullopt);
    else
        backend_.beginFrame(clear);
    if (camera) {
        world_.draw(backend_, view, false);
        if (glow && glow->active && glow->isActiveAndEnabled() && glow->intensity > 0)
            glowed_ = bloom_.apply(backend_, world_, view, glow->intensity);
    }
    if (Engine::exists()) Engine::get().immediateDrawPass();
    WorldRenderer::drawImmediate(backend_, Screen::width(), Screen::height(), shake);
    // Emptied here so the next frame starts without these shapes.
    ImmediateDraw::clear();
    if (Engine::exists()) UiRenderer::render(backend_);
}

}  // namespace eng
