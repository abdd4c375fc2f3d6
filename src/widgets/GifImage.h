#pragma once
// Plays an animated GIF on an image control: fetches the file (an http(s) address, else a
// file under the streaming-assets folder), decodes it into frames and shows them one after
// the other with each frame's delay, for the file's loop count (0: forever). Frames become
// run-time sprites of their own names while loaded; the control shows one by name.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/GifCodec.h"
#include "engine/ui/Image.h"

namespace VornikLib {

class GifImage : public eng::Component {
public:
    enum class State : int32_t { None = 0, Loading = 1, Ready = 2, Playing = 3, Pause = 4 };
    enum class FilterMode : int32_t { Point = 0, Bilinear = 1, Trilinear = 2 };
    enum class WrapMode : int32_t { Repeat = 0, Clamp = 1 };

    void update() override;
    void onDestroy() override { Clear(); }

    // Starts loading; logs and changes nothing for an empty address or while loading.
    void SetGifFromUrl(const std::string& url);
    void Play();
    void Stop();
    void Pause();
    void Resume();
    void Clear();

    // The frame the control shows; nullptr when nothing is attached.
    const eng::Image* shownTexture() const;
    int32_t shownFrame() const { return shown_; }
    // The sprite name of a frame.
    std::string FrameName(int32_t index) const;

    // Set on the scene object.
    eng::Handle<eng::ui::Image> m_rawImage;
    FilterMode m_filterMode = FilterMode::Point;
    WrapMode m_wrapMode = WrapMode::Clamp;
    bool m_outputDebugLog = false;

    std::vector<eng::GifFrame> m_gifTextureList;
    int32_t m_gifTextureIndex = 0;
    float m_delayTime = 0;
    int32_t m_nowLoopCount = 0;

    State nowState = State::None;
    int32_t loopCount = 0;
    int32_t width = 0;
    int32_t height = 0;

    // The file a name stands for; empty for a name that would leave the streaming-assets folder.
    static std::string StreamingAssetsFile(const std::string& name);

private:
    eng::Routine Load(std::string url);
    void Show(int32_t index);
    void Decoded(const std::string& bytes, const std::string& source);
    int32_t shown_ = -1;
    std::string spritePrefix_;
};

}  // namespace VornikLib
