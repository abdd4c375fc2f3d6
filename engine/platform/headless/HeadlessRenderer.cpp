/*
 * Draws engine frames into an off-screen SDL surface and reads them back as images or PNG files.
 * saveScreenshot goes through frame, which calls render only when nothing was drawn yet, so a
 * caller who wants the engine's newer state must call render again first.
 */
#include "engine/platform/headless/HeadlessRenderer.h"

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlSurfaceBackend.h"
#include "engine/render/PngCodec.h"

namespace eng {

std::unique_ptr<HeadlessRenderer> HeadlessRenderer::create(int width, int height) {
    std::unique_ptr<RenderBackend> surface = SdlSurfaceBackend::create(width, height);
    if (!surface) return nullptr;
    return std::unique_ptr<HeadlessRenderer>(new HeadlessRenderer(std::move(surface)));
}

// The frame renderer is built on a reference to the backend, so backend_ must stay declared before
// frame_ in the class.
HeadlessRenderer::HeadlessRenderer(std::unique_ptr<RenderBackend> backend)
    : backend_(std::move(backend)), frame_(std::make_unique<FrameRenderer>(*backend_)) {}

// The frame renderer frees its textures through the backend, so it goes first.
HeadlessRenderer::~HeadlessRenderer() { frame_.reset(); }

int HeadlessRenderer::width() const { return backend_->width(); }
int HeadlessRenderer::height() const { return backend_->height(); }
RenderBackend& HeadlessRenderer::backend() { return *backend_; }

void HeadlessRenderer::render() {
    frame_->render();
    backend_->endFrame();
    drawn_ = true;
}

Image HeadlessRenderer::frame() {
    if (!drawn_) render();
    backend_->setRenderTarget(0);
    return backend_->readPixels();
}

bool HeadlessRenderer::saveScreenshot(const std::string& path) {
    Image image = frame();
    if (image.empty()) {
        Log::error("screenshot " + path + ": no frame to save");
        return false;
    }
    return PngCodec::save(image, path);
}

}  // namespace eng
