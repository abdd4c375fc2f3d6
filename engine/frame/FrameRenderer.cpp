/*
 * Records a frame, compares it with the previous one and sends the backend only what differs.
 * render() draws the background copy, world, glow, immediate shapes and UI into recorder_ in that
 * order, and finish() then replays the whole recording, some areas or nothing. The caller hands
 * the returned Result to present(), which shows that same portion. previous_ is a usable reference
 * only while screenValid_ is true; when the recorder is not recording, drawing goes straight to
 * the screen and each frame counts as whole.
 */
#include "engine/frame/FrameRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDiff.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiRenderer.h"

namespace eng {

FrameRenderer::FrameRenderer(RenderBackend& backend, BloomPass::Settings bloom)
    : backend_(backend), recorder_(backend), bloom_(bloom) {
    // An unknown sprite name yields a default SpriteTexture. The lambda captures this, so it
    // relies on the renderer staying at the same address.
    world_.setTextureResolver([this](const std::string& name) {
        WorldRenderer::SpriteTexture t;
        SpriteLibrary& library = SpriteLibrary::instance();
        auto sprite = library.find(name);
        if (!sprite) return t;
        // Measured before the texture is made, which gives a decoded picture's pixels back.
        t.opaque = opaque(sprite);
        t.id = library.texture(recorder_, sprite->page);
        t.uv0 = sprite->uvTopLeft();
        t.uv1 = sprite->uvBottomRight();
        return t;
    });
}

FrameRenderer::~FrameRenderer() {
    bloom_.release(backend_);
    backdrop_.release(backend_);
    // The library was given recorder_ when the textures were made, so recorder_ is what it must
    // forget, not backend_.
    SpriteLibrary::instance().forgetBackend(recorder_);
}

void FrameRenderer::setKeepFrames(bool keep) {
    keep_ = keep;
    // Forces the next recorded frame to be replayed whole.
    screenValid_ = false;
}

bool FrameRenderer::opaque(const std::shared_ptr<const Sprite>& sprite) {
    auto it = opaque_.find(sprite.get());
    // The cache is keyed by address, which a new sprite can reuse after the old one is freed; the
    // weak pointer tells them apart.
    if (it != opaque_.end() && it->second.sprite.lock() == sprite) return it->second.opaque;
    bool all = sprite->page != nullptr;
    const RectI& r = sprite->rect;
    // Reads pixels until the first one whose alpha is not 255, once per cached sprite. A sprite
    // without a page is not opaque.
    for (int y = r.y; all && y < r.y + r.h; ++y)
        for (int x = r.x; all && x < r.x + r.w; ++x) all = sprite->page->getPixel(x, y).a == 255;
    opaque_[sprite.get()] = {sprite, all};
    return all;
}

TextureId FrameRenderer::backdrop(const WorldView& view) {
    const auto& items = world_.items();
    auto* first = items.empty() ? nullptr : dynamic_cast<SpriteRenderer*>(items.front().renderer);
    // Only the first collected item can be the backdrop, and only with alpha blending. A result of
    // 0 means it is drawn as an ordinary sprite.
    if (!first || (first->material && first->material->blend != BlendMode::Alpha)) return 0;
    const std::string& name =
        first->sprite.empty() && first->material ? first->material->texture : first->sprite;
    auto sprite = name.empty() ? nullptr : SpriteLibrary::instance().find(name);
    if (!sprite || !opaque(sprite)) return 0;
    Vertex2D corners[4];
    WorldRenderer::spriteQuad(*first, view, sprite->uvTopLeft(), sprite->uvBottomRight(), corners);
    // Full alpha and full cover are both required, since render() may skip clearing the screen
    // beneath the copy.
    if (corners[0].color.a != 255 || !WorldRenderer::coversView(corners, view)) return 0;
    return backdrop_.texture(recorder_, sprite, corners, view.width, view.height);
}

FrameRenderer::Result FrameRenderer::render() {
    glowed_ = false;
    Camera* camera = Engine::exists() ? Camera::main() : nullptr;
    // A disabled camera counts as none: no world is drawn, but immediate shapes and UI still are.
    if (camera && !camera->isActiveAndEnabled()) camera = nullptr;
    Color clear = camera && camera->clearColor ? camera->backgroundColor : Color::black();
    Vec2 shake = shake_ ? shake_() : Vec2{};
    WorldView view;
    BloomEffect* glow = nullptr;
    if (camera) {
        view = WorldView::of(*camera, backend_.width(), backend_.height());
        GameObject* ppv = Engine::get().findWithTag("PPV");
        glow = ppv ? ppv->getComponent<BloomEffect>() : nullptr;
        world_.setGlowLayers(glow ? glow->glowLayers : 0);
        world_.collect(*camera);
    }
    const bool glowing = glow && glow->active && glow->isActiveAndEnabled() && glow->intensity > 0;
    recorder_.begin(keep_);
    RenderBackend& out = recorder_;
    out.setRenderTarget(0);
    // The background is copied from its screen-sized copy; shaken, it moves with the world.
    TextureId cover = camera ? backdrop(view) : 0;
    // An unshaken cover overwrites every pixel, so no clear is needed and only the clip is reset.
    // A shake of (5, 0) would leave a strip 5 pixels wide at the left, so that case clears first.
    if (cover && shake == Vec2{}) {
        out.setClipRect(std::nullopt);
    } else {
        out.beginFrame(clear);
    }
    if (cover) Backdrop::draw(out, cover, view.width, view.height, shake);
    // Gives the copy back once no picture qualifies; without a camera it is kept.
    if (!cover && camera) backdrop_.release(recorder_);
    if (camera) {
        WorldView shaken = view;
        // Shake is in pixels with y down, the world has y up. At 100 pixels per unit, (10, 20)
        // moves the centre by (-0.1, 0.2), so the world shifts 10 right and 20 down, in step with
        // the backdrop.
        shaken.center = view.center - Vec2{shake.x, -shake.y} / view.pixelsPerUnit;
        // The last argument is 1 when the first item is already drawn as the backdrop.
        world_.draw(out, shaken, false, 0, cover ? 1 : 0);
        if (glowing) glowed_ = bloom_.apply(out, world_, shaken, glow->intensity);
    }
    if (Engine::exists()) Engine::get().immediateDrawPass();
    WorldRenderer::drawImmediate(out, Screen::width(), Screen::height(), shake);
    ImmediateDraw::clear();
    if (Engine::exists()) UiRenderer::render(out);
    return finish();
}

FrameRenderer::Result FrameRenderer::finish() {
    Result r;
    if (!recorder_.recording()) {
        // Drawn straight on the screen: nothing to compare the next frame with.
        screenValid_ = false;
        previous_.reset(0, 0);
        r.drawn = r.whole = true;
        return r;
    }
    RecordedFrame& now = recorder_.frame();
    FrameChange change;
    if (screenValid_) {
        // A command can be identical in both frames while the texture it samples has new pixels.
        // Updated textures and sampled render targets are therefore passed to the comparison as
        // changed.
        std::set<TextureId> changed = recorder_.updatedTextures();
        for (const DrawCommand& c : now.commands())
            if (c.texture && recorder_.isRenderTarget(c.texture)) changed.insert(c.texture);
        change = FrameDiff::compare(
            previous_, now, [this](TextureId t) { return backend_.textureSize(t); }, changed);
    } else {
        change.whole = true;
    }
    // A screen that does not keep its pixels is drawn whole or not at all.
    if (!change.none() && !backend_.keepsScreen()) change = {true, {}};
    backend_.setRenderTarget(0);
    if (change.whole)
        now.replay(backend_);
    else if (!change.areas.empty())
        now.replay(backend_, change.areas);
    // Must follow the replay: now refers to the recorder's own frame, which holds the older
    // recording after the swap.
    previous_.swap(now);
    screenValid_ = true;
    // Taken before the move below empties areas.
    r.drawn = !change.none();
    r.whole = change.whole;
    r.areas = std::move(change.areas);
    return r;
}

// An unchanged frame presents nothing, leaving the screen as it was.
void FrameRenderer::present(const Result& result) {
    if (result.whole)
        backend_.endFrame();
    else if (!result.areas.empty())
        backend_.present(result.areas);
}

}  // namespace eng
