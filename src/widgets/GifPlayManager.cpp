/*
 * Creates one GIF player per configured name and switches between them by index. They all draw on
 * the same image control, so NextGif and PreGif stop the current player before starting its
 * neighbour. Loading begins for every name in start, and the index in currGifIndex is what Stop
 * and the stepping methods work from.
 */
#include "widgets/GifPlayManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SingleInstance.h"
#include "widgets/GifImage.h"

namespace VornikLib {

GifPlayManager* GifPlayManager::Instance() {
    return eng::SingleInstance<GifPlayManager>::instance();
}

void GifPlayManager::awake() { claimed_ = eng::SingleInstance<GifPlayManager>::claim(*this); }

void GifPlayManager::start() {
    // An instance without the claim builds no players, so its list stays empty and the playback
    // calls return early.
    if (!claimed_) return;
    eng::Engine& engine = eng::Engine::get();
    for (const std::string& name : gifNameArr) {
        eng::GameObject* player = nullptr;
        if (!gifImageTemplate.empty() && engine.hasTemplate(gifImageTemplate))
            player = engine.instantiate(gifImageTemplate, &transform());
        if (!player) player = &engine.createObject("GifImage", &transform());
        GifImage* gif = player->getComponent<GifImage>();
        if (!gif) gif = &player->addComponent<GifImage>();
        gif->m_rawImage = rawImage;
        gif->SetGifFromUrl(name);
        gifList.push_back(gif->handle<GifImage>());
    }
}

void GifPlayManager::PlayAt(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(gifList.size())) return;
    // The index moves even if that player is not ready, in which case its Play only logs a
    // warning.
    currGifIndex = index;
    if (GifImage* gif = gifList[static_cast<size_t>(index)].get()) gif->Play();
}

void GifPlayManager::Play() {
    if (gifList.empty()) return;
    PlayAt(eng::Random::range(0, static_cast<int>(gifList.size())));
}

void GifPlayManager::Stop() {
    if (currGifIndex < 0 || currGifIndex >= static_cast<int32_t>(gifList.size())) return;
    GifImage* gif = gifList[static_cast<size_t>(currGifIndex)].get();
    // The state test avoids the warning GifImage::Stop logs when idle; a paused player is left
    // paused.
    if (gif && gif->nowState == GifImage::State::Playing) gif->Stop();
}

void GifPlayManager::NextGif() {
    int32_t next = currGifIndex + 1;
    // There is no wrap-around: with 3 players at index 2 this returns before Stop, so the last one
    // keeps playing.
    if (next >= static_cast<int32_t>(gifList.size())) return;
    Stop();
    PlayAt(next);
}

void GifPlayManager::PreGif() {
    int32_t prev = currGifIndex - 1;
    if (prev < 0) return;
    Stop();
    PlayAt(prev);
}

}  // namespace VornikLib
