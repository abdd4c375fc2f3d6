#pragma once
// The glow pass: the glowing renderers drawn into a small off-screen target, blurred with a
// few box passes and added over the frame, brightened by an intensity. Only the part of the
// frame that the glow reaches is touched.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/FrameRecorder.h"
#include "engine/render/Image.h"
#include "engine/render/RenderBackend.h"

namespace eng {

class WorldRenderer;
struct WorldView;

class BloomPass {
public:
    struct Settings {
        int downscale = 4;  // frame pixels per glow pixel, each way
        int radius = 2;     // box radius in glow pixels
        int passes = 2;     // two box passes: a soft, tent-shaped falloff
        float gain = 1.2f;  // the blur spreads a thin line's light thin; this brings it back
    };

    BloomPass() = default;
    explicit BloomPass(Settings settings) : settings_(settings) {}
    ~BloomPass() = default;
    BloomPass(const BloomPass&) = delete;
    BloomPass& operator=(const BloomPass&) = delete;

    // Draws the world renderer's glowing items (collected already) through the view into
    // the glow target, blurs them and adds the result to the backend's current target, which
    // the view describes. False when nothing glows (the frame is left as it was). When the
    // glowing items, the view and the intensity are as last time, the last glow is added again
    // as it was, without being made anew.
    bool apply(RenderBackend& backend, WorldRenderer& world, const WorldView& view,
               float intensity);
    // Frees the backend objects; the next apply makes them again.
    void release(RenderBackend& backend);
    // The next apply makes the glow anew even when nothing changed.
    void forgetLast() { lastGlow_.reset(0, 0); }

    // In place, on the colour channels (alpha is left): `passes` separable box blurs of
    // `radius` pixels, edges clamped.
    static void blur(Image& image, int radius, int passes);
    // The same inside an area of the image; the pixels around it are neither read nor changed.
    static void blur(Image& image, RectI area, int radius, int passes);
    // The smallest rectangle holding every pixel with some colour; empty when there is none.
    static RectI litArea(const Image& image);

    const Settings& settings() const { return settings_; }

private:
    bool ensure(RenderBackend& backend, int width, int height);
    static void blur(Image& image, RectI area, int radius, int passes, std::vector<uint16_t>& a,
                     std::vector<uint16_t>& b);

    // Records what the glow pass would draw, to tell whether it changed.
    bool sameAsLast(RenderBackend& backend, WorldRenderer& world, const WorldView& small,
                    float intensity);
    void addGlow(RenderBackend& backend);
    // The phases of a glow made anew: the glowing items drawn small and read back, the frame
    // rectangles that get light, and those rectangles enlarged into the picture addGlow draws.
    Image drawGlow(RenderBackend& backend, WorldRenderer& world, const WorldView& small);
    void findLitRuns(const Image& glow, RectI lit, int d, const WorldView& view);
    bool uploadRuns(RenderBackend& backend, const Image& glow, int d, const WorldView& view);

    Settings settings_;
    std::unique_ptr<FrameRecorder> probe_;
    RecordedFrame lastGlow_;
    float lastIntensity_ = -1;
    Vec2 lastCenter_;
    float lastPixelsPerUnit_ = 0;
    bool lastDrew_ = false;    // the last pass added glow
    std::vector<RectI> runs_;  // frame rectangles that get light, reused between frames
    Image large_;              // the runs enlarged, at their places from the runs' corner
    Vec2 origin_;              // the runs' corner on the frame
    std::vector<uint16_t> blurA_, blurB_;  // the blur's working rows, kept between frames
    TextureId target_ = 0, picture_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace eng
