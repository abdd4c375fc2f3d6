#pragma once
// Draws into an SDL_Surface in memory through SDL's software renderer: needs no display and no
// SDL video start-up. Used by tests, the content tools and headless screenshots. Like a
// window, the screen is opaque: its pixels read back with alpha 255.
#include <memory>

#include "engine/platform/sdl/SdlRendererBackend.h"

struct SDL_Surface;

namespace eng {

class SdlSurfaceBackend : public SdlRendererBackend {
public:
    // Null on failure (logged).
    static std::unique_ptr<SdlSurfaceBackend> create(int width, int height);
    ~SdlSurfaceBackend() override;

    // Finishes the queued drawing so the surface holds the frame.
    void endFrame() override;
    bool keepsScreen() const override { return true; }
    void present(const std::vector<RectI>&) override { endFrame(); }

private:
    SdlSurfaceBackend(SDL_Renderer* renderer, SDL_Surface* surface);
    SDL_Surface* surface_;
};

}  // namespace eng
