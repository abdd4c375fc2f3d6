/*
 * Sends each drawing call one of two ways: into the RecordedFrame while recording with the screen
 * as target, or straight to the real backend. begin picks the mode and empties the last frame's
 * record, so it comes before beginFrame. The clip is kept here while recording, because it is
 * stored with the triangles it cuts.
 */
#include "engine/render/FrameRecorder.h"

namespace eng {

void FrameRecorder::begin(bool record) {
    recording_ = record;
    clip_.reset();
    updated_.clear();
    frame_.reset(target_.width(), target_.height());
}

void FrameRecorder::beginFrame(Color clear) {
    if (!recording_) {
        target_.beginFrame(clear);
        return;
    }
    // Recording goes by the real backend's current target, so that must be the screen before
    // anything is drawn.
    target_.setRenderTarget(0);
    clip_.reset();
    frame_.addClear(clear);
}

void FrameRecorder::clear(Color color) {
    if (onScreen())
        frame_.addClear(color);
    else
        target_.clear(color);
}

void FrameRecorder::drawTriangles(const Vertex2D* vertices, int vertexCount, const int* indices,
                                  int indexCount, TextureId texture, BlendMode blend) {
    if (onScreen())
        frame_.addTriangles(vertices, vertexCount, indices, indexCount, texture, blend, clip_);
    else
        target_.drawTriangles(vertices, vertexCount, indices, indexCount, texture, blend);
}

void FrameRecorder::setClipRect(std::optional<RectI> clip) {
    if (onScreen()) {
        // As the backends do: an empty clip hides everything.
        if (clip) clip = RecordedFrame::intersect(*clip, {0, 0, frame_.width(), frame_.height()});
        clip_ = clip;
    } else {
        target_.setClipRect(clip);
    }
}

void FrameRecorder::updateTexture(TextureId texture, const Image& image) {
    updated_.insert(texture);
    target_.updateTexture(texture, image);
}

void FrameRecorder::destroyTexture(TextureId texture) {
    targets_.erase(texture);
    target_.destroyTexture(texture);
}

TextureId FrameRecorder::createRenderTarget(int width, int height) {
    TextureId id = target_.createRenderTarget(width, height);
    // Id 0 stands for the screen and for a failed creation, so it is not remembered.
    if (id) targets_.insert(id);
    return id;
}

void FrameRecorder::setRenderTarget(TextureId target) {
    clip_.reset();
    target_.setRenderTarget(target);
}

}  // namespace eng
