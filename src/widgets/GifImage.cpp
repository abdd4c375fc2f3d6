/*
 * Loads a GIF in a routine, registers its frames as named sprites and steps through them in
 * update. The state gates the calls: a load moves from Loading to Ready or back to None, Play
 * needs Ready, Pause and Resume switch between Playing and Pause, and Stop returns to Ready. Show
 * puts a frame on the control and sets the time at which update may move on. Clear undoes the
 * registration and runs before new frames are stored and on destruction.
 */
#include "widgets/GifImage.h"

#include <filesystem>

#include "config/ConfigFetch.h"
#include "config/ServiceSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Folders.h"
#include "engine/io/Resources.h"
#include "engine/ui/SpriteLibrary.h"

namespace VornikLib {

namespace {
// Gives every decoded file its own sprite prefix, such as "GifImage3/" with frames "GifImage3/0",
// "GifImage3/1", so several players do not overwrite each other's sprites.
int nextPlayerSerial() {
    static int serial = 0;
    return ++serial;
}
}  // namespace

std::string GifImage::FrameName(int32_t index) const {
    return spritePrefix_ + std::to_string(index);
}

// The check goes by path part: "a/../b.gif" is refused although it would stay inside the folder,
// while "a..b.gif" passes. Backslashes are refused outright because only some platforms split
// paths at them.
std::string GifImage::StreamingAssetsFile(const std::string& name) {
    std::filesystem::path p(name);
    bool unsafe = name.empty() || p.is_absolute() || name.find('\\') != std::string::npos ||
                  name.find('\0') != std::string::npos;
    for (const auto& part : p)
        if (part == "..") unsafe = true;
    if (unsafe) {
        eng::Log::error("Refused GIF name \"" + name + "\": it would leave the assets folder");
        return "";
    }
    return eng::Folders::streamingAssetsPath() + "/" + name;
}

void GifImage::SetGifFromUrl(const std::string& url) {
    if (url.empty()) {
        eng::Log::error("--URL is nothing.");
        return;
    }
    if (nowState == State::Loading) {
        eng::Log::warning("--Already loading.");
        return;
    }
    // Set before the routine starts, so that whatever state the routine ends in is not overwritten
    // here.
    nowState = State::Loading;
    startRoutine(Load(url));
}

// The address is taken by value because the routine outlives the caller's string. Every failing
// exit puts the state back to None, which allows another load.
eng::Routine GifImage::Load(std::string url) {
    // This is a plain prefix test, so a local file whose name starts with "http" is treated as an
    // address too.
    if (url.rfind("http", 0) == 0) {
        if (!ServiceSettings::IsAllowedServer(url)) {
            eng::Log::error("--File load error.\nrefused address (https only): " + url);
            nowState = State::None;
            co_return;
        }
        PendingFetch fetch = ConfigFetch::Start(ServiceSettings::instance().request(url, true));
        while (!fetch.ready()) co_await eng::nextFrame();
        if (!fetch.response().ok) {
            eng::Log::error("--File load error.\n" + fetch.response().error);
            nowState = State::None;
            co_return;
        }
        Decoded(fetch.response().body, url);
        co_return;
    }
    std::string path = StreamingAssetsFile(url);
    // Stands as the reason when the path is empty, as no read is attempted then.
    std::string error = "refused name";
    auto bytes = path.empty() ? std::nullopt : eng::readFile(path, &error);
    if (!bytes) {
        eng::Log::error("--File load error.\n" + (error.empty() ? path + ": no such file" : error));
        nowState = State::None;
        co_return;
    }
    Decoded(*bytes, path);
}

void GifImage::Decoded(const std::string& bytes, const std::string& source) {
    // The previous frames are kept until new bytes have arrived. Clear resets the state to None,
    // so Loading is set again after it.
    Clear();
    nowState = State::Loading;
    auto anim = eng::GifCodec::decode(bytes, source);
    if (!anim || anim->frames.empty()) {
        eng::Log::error("--Gif texture get error.");
        nowState = State::None;
        return;
    }
    m_gifTextureList = std::move(anim->frames);
    // The prefix may change only after Clear, which needs the old one to find the old sprites.
    spritePrefix_ = "GifImage" + std::to_string(nextPlayerSerial()) + "/";
    for (size_t i = 0; i < m_gifTextureList.size(); ++i)
        eng::SpriteLibrary::instance().addSprite(FrameName(static_cast<int32_t>(i)),
                                                 m_gifTextureList[i].image);
    loopCount = anim->loopCount;
    width = anim->width;
    height = anim->height;
    if (m_outputDebugLog)
        eng::Log::info("--GIF " + source + " " + std::to_string(m_gifTextureList.size()) +
                       " frames");
    nowState = State::Ready;
}

void GifImage::Play() {
    if (nowState != State::Ready) {
        eng::Log::warning("State is not READY.");
        return;
    }
    if (!m_rawImage || m_gifTextureList.empty()) {
        eng::Log::error("Raw Image or GIF Texture is nothing.");
        return;
    }
    nowState = State::Playing;
    m_gifTextureIndex = 0;
    m_nowLoopCount = 0;
    Show(0);
}

// Moves on by at most one frame per call, so a slow update delays the animation rather than
// skipping pictures.
void GifImage::update() {
    if (nowState != State::Playing || !m_rawImage || m_gifTextureList.empty()) return;
    if (eng::Time::time() < m_delayTime) {
        // A loop asleep at rest is woken for the next picture.
        if (eng::Time::timeScale() > 0)
            eng::Engine::get().requestFrameAt(eng::Time::realtimeSinceStartup() +
                                              (m_delayTime - eng::Time::time()) /
                                                  eng::Time::timeScale());
        return;
    }
    ++m_gifTextureIndex;
    if (m_gifTextureIndex >= static_cast<int32_t>(m_gifTextureList.size())) {
        m_gifTextureIndex = 0;
        if (loopCount > 0) {
            ++m_nowLoopCount;
            // With a loopCount of 2 the second wrap stops playback. Returning before Show leaves
            // the last frame on the control.
            if (m_nowLoopCount >= loopCount) {
                Stop();
                return;
            }
        }
    }
    Show(m_gifTextureIndex);
}

void GifImage::Show(int32_t index) {
    shown_ = index;
    if (eng::ui::Image* image = m_rawImage.get()) image->sprite = FrameName(index);
    // The delay counts from the moment the frame is shown, not from when the previous one was due.
    m_delayTime =
        static_cast<float>(eng::Time::time()) + m_gifTextureList[static_cast<size_t>(index)].delay;
}

// The pointer refers into the frame list, so it must not be kept past Clear or the next load.
const eng::Image* GifImage::shownTexture() const {
    if (shown_ < 0 || shown_ >= static_cast<int32_t>(m_gifTextureList.size())) return nullptr;
    return &m_gifTextureList[static_cast<size_t>(shown_)].image;
}

void GifImage::Stop() {
    if (nowState != State::Playing && nowState != State::Pause) {
        eng::Log::warning("State is not Playing and Pause.");
        return;
    }
    // The frame on the control stays; a later Play starts again from frame 0.
    nowState = State::Ready;
}

void GifImage::Pause() {
    if (nowState != State::Playing) {
        eng::Log::warning("State is not Playing.");
        return;
    }
    nowState = State::Pause;
}

void GifImage::Resume() {
    if (nowState != State::Pause) {
        eng::Log::warning("State is not Pause.");
        return;
    }
    // The due time was not moved during the pause, so if it has passed, the next update advances
    // at once.
    nowState = State::Playing;
}

void GifImage::Clear() {
    // The control lets go of its sprite name before the sprites are removed, and the list is
    // emptied last because its size determines which names to remove.
    if (eng::ui::Image* image = m_rawImage.get(); image && shown_ >= 0) image->sprite.clear();
    shown_ = -1;
    for (size_t i = 0; i < m_gifTextureList.size(); ++i)
        eng::SpriteLibrary::instance().removeSprite(FrameName(static_cast<int32_t>(i)));
    m_gifTextureList.clear();
    nowState = State::None;
}

}  // namespace VornikLib
