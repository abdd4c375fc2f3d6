#pragma once
// The game's window: resizable, high-DPI aware, portrait, drawn with SDL's renderer
// (accelerated when available, else software). No vsync: the engine paces frames itself. In
// software SDL draws straight into the window's surface, which keeps the last frame, so a frame
// can redraw and show only what changed.
// Sizes reported by width() and height() are drawable pixels, not window points.
#include <memory>
#include <string>

#include "engine/platform/sdl/SdlRendererBackend.h"

struct SDL_Window;

namespace eng {

struct WindowOptions {
    std::string title = "Tangram";
    int width = 450;  // window points; shrunk to fit a smaller screen, keeping the shape
    int height = 800;
    bool software = false;    // skip the accelerated renderer
    bool fitToScreen = true;  // shrink to the screen; off, the window gets the size asked for
};

class SdlWindowBackend : public SdlRendererBackend {
public:
    // Starts SDL video; null on failure (logged).
    static std::unique_ptr<SdlWindowBackend> create(const WindowOptions& options = {});
    ~SdlWindowBackend() override;

    void endFrame() override;
    // Drawn in software the window's surface keeps its pixels, and parts of it can be shown.
    bool keepsScreen() const override { return softwareRenderer(); }
    void present(const std::vector<RectI>& areas) override;
    SDL_Window* window() const { return window_; }

private:
    SdlWindowBackend(SDL_Window* window, SDL_Renderer* renderer);
    SDL_Window* window_;
};

}  // namespace eng
