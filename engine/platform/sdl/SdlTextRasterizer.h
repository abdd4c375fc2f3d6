#pragma once
// Glyph images from a TrueType font through SDL_ttf. One opened font serves every pixel size
// (it is set to the size asked for): each opened font keeps its own tables and caches, and
// texts are laid out rarely, when they change.
#include <string>
#include <vector>

#include "engine/render/TextRasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

class SdlTextRasterizer : public TextRasterizer {
public:
    static constexpr int kMaxPixelSize = 1024;

    // Uses the first of fontPaths that opens; logs one line when none does.
    explicit SdlTextRasterizer(std::vector<std::string> fontPaths = defaultFontPaths(""));
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    // The shipped copy under appDataDir + "/Fonts/" first (a browser build has no system
    // fonts), then the system's WenQuanYi Micro Hei. An empty appDataDir skips the first.
    static std::vector<std::string> defaultFontPaths(const std::string& appDataDir);

    bool ready() const override { return !fontPath_.empty(); }
    const std::string& fontPath() const { return fontPath_; }

    Image rasterize(const std::string& utf8, int pixelSize, Color color) override;
    Vec2 measure(const std::string& utf8, int pixelSize) override;
    float lineHeight(int pixelSize) override;
    float ascent(int pixelSize) override;

private:
    TTF_Font* font(int pixelSize);
    static int lineHeightOf(TTF_Font* f);

    bool ttfStarted_ = false;
    std::string fontPath_;
    TTF_Font* font_ = nullptr;
    int size_ = 0;
};

}  // namespace eng
