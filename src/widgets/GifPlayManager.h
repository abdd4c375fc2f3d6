#pragma once
// Several GIF players sharing one image control: one is picked at random to play, and the
// next or previous one can follow. One live instance, surviving scene changes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace VornikLib {

class GifImage;

class GifPlayManager : public eng::Component {
public:
    static GifPlayManager* Instance();

    void awake() override;
    void start() override;

    void Play();
    void Stop();
    void NextGif();
    void PreGif();

    // Set on the scene object: the template path of a player, the shared control, the files.
    std::string gifImageTemplate;
    eng::Handle<eng::ui::Image> rawImage;
    std::vector<std::string> gifNameArr;

    std::vector<eng::Handle<GifImage>> gifList;
    int32_t currGifIndex = -1;

private:
    void PlayAt(int32_t index);
    bool claimed_ = false;
};

}  // namespace VornikLib
