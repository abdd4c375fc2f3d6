#pragma once
// A backend in front of the real one that keeps what a frame draws on the screen instead of
// drawing it: the commands go into a RecordedFrame to be compared and drawn later. Pictures
// and render targets are made on the real backend at once (ids are the real backend's), and
// drawing into a render target goes straight through. Started without recording, everything
// goes straight through.
#include <set>

#include "engine/render/RecordedFrame.h"
#include "engine/render/RenderBackend.h"

namespace eng {

class FrameRecorder : public RenderBackend {
public:
    explicit FrameRecorder(RenderBackend& target) : target_(target) {}

    // Starts a frame: with record, screen drawing goes into frame(); otherwise straight through.
    void begin(bool record);
    bool recording() const { return recording_; }
    RecordedFrame& frame() { return frame_; }
    // Pictures whose pixels were replaced since the last begin().
    const std::set<TextureId>& updatedTextures() const { return updated_; }
    RenderBackend& target() { return target_; }

    int width() const override { return target_.width(); }
    int height() const override { return target_.height(); }
    void beginFrame(Color clear) override;
    void clear(Color color) override;
    void drawTriangles(const Vertex2D* vertices, int vertexCount, const int* indices,
                       int indexCount, TextureId texture, BlendMode blend) override;
    void setClipRect(std::optional<RectI> clip) override;
    TextureId createTexture(const Image& image) override { return target_.createTexture(image); }
    void updateTexture(TextureId texture, const Image& image) override;
    void destroyTexture(TextureId texture) override;
    TextureId createRenderTarget(int width, int height) override;
    void setRenderTarget(TextureId target) override;
    TextureId renderTarget() const override { return target_.renderTarget(); }
    // Of the real backend: while recording, what has been recorded is not on it yet.
    Image readPixels() override { return target_.readPixels(); }
    void endFrame() override { target_.endFrame(); }
    bool keepsScreen() const override { return target_.keepsScreen(); }
    void present(const std::vector<RectI>& areas) override { target_.present(areas); }
    std::pair<int, int> textureSize(TextureId texture) const override {
        return target_.textureSize(texture);
    }
    // Render targets change whenever they are drawn into.
    bool isRenderTarget(TextureId texture) const { return targets_.count(texture) > 0; }

private:
    bool onScreen() const { return recording_ && target_.renderTarget() == 0; }

    RenderBackend& target_;
    RecordedFrame frame_;
    bool recording_ = false;
    std::optional<RectI> clip_;
    std::set<TextureId> updated_;
    std::set<TextureId> targets_;
};

}  // namespace eng
