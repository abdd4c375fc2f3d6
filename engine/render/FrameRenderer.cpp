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
        return t;
    });
}

FrameRenderer::~FrameRenderer() {
    bloom_.release(backend_);
    SpriteLibrary::instance().forgetBackend(backend_);
}

void FrameRenderer::render() {
    glowed_ = false;
    Camera* camera = Engine::exists() ? Camera::main() : nullptr;
    Color clear = camera && camera->clearColor ? camera->backgroundColor : Color::black();
    backend_.beginFrame(clear);
    Vec2 shake = shake_ ? shake_() : Vec2{};
    if (camera && camera->isActiveAndEnabled()) {
        WorldView view = WorldView::of(*camera, backend_.width(), backend_.height());
        view.center = view.center - Vec2{shake.x, -shake.y} / view.pixelsPerUnit;
        GameObject* ppv = Engine::get().findWithTag("PPV");
        BloomEffect* glow = ppv ? ppv->getComponent<BloomEffect>() : nullptr;
        bool glowing = glow && glow->active && glow->isActiveAndEnabled() && glow->intensity > 0;
        world_.setGlowLayers(glow ? glow->glowLayers : 0);
        world_.collect(*camera);
        world_.draw(backend_, view, false);
        if (glowing) glowed_ = bloom_.apply(backend_, world_, view, glow->intensity);
    }
    if (Engine::exists()) Engine::get().immediateDrawPass();
    WorldRenderer::drawImmediate(backend_, Screen::width(), Screen::height(), shake);
    ImmediateDraw::clear();
    if (Engine::exists()) UiRenderer::render(backend_);
}

}  // namespace eng
