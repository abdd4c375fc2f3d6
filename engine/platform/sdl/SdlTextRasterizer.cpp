/*
 * Turns UTF-8 text into tinted images and measures it, line by line, with SDL_ttf. The constructor
 * keeps the first font that opens; font() then sets that one handle to the size each call asks
 * for, so size_ must match the handle's real size. Measuring and drawing split the text and take
 * widths and line heights through the same helpers, which keeps a measured box equal to the image
 * drawn. Without a usable font, images come back empty and metrics zero.
 */
#include "engine/platform/sdl/SdlTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

namespace {
constexpr const char* kFontFile = "wqy-microhei.ttc";
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr int kProbeSize = 16;

// Cuts at each newline and keeps empty pieces: "a\n\nb" gives three lines, "a\n" gives two, and ""
// gives one empty line, so the result is never an empty list.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

int lineWidth(TTF_Font* f, const std::string& line) {
    int w = 0, h = 0;
    // An empty or unmeasurable line counts as 0 wide, so it adds height to the text but no width.
    if (line.empty() || TTF_SizeUTF8(f, line.c_str(), &w, &h) != 0) return 0;
    return w;
}
}  // namespace

std::vector<std::string> SdlTextRasterizer::defaultFontPaths(const std::string& appDataDir) {
    std::vector<std::string> paths;
    if (!appDataDir.empty()) paths.push_back(appDataDir + "/Fonts/" + kFontFile);
    paths.push_back(kSystemFont);
    return paths;
}

SdlTextRasterizer::SdlTextRasterizer(std::vector<std::string> fontPaths) {
    if (TTF_Init() != 0) {
        Log::error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
        return;
    }
    ttfStarted_ = true;
    std::string tried;
    for (const std::string& path : fontPaths) {
        TTF_Font* probe = TTF_OpenFont(path.c_str(), kProbeSize);
        // fontPath_ is set only together with an open handle, and ready() tests that path. If no
        // candidate opens, both stay unset and font() returns null for every size.
        if (probe) {
            fontPath_ = path;
            font_ = probe;
            size_ = kProbeSize;
            return;
        }
        tried += (tried.empty() ? "" : "; ") + path + ": " + TTF_GetError();
    }
    Log::error("text: no font could be opened (" + tried + "); text will not show");
}

SdlTextRasterizer::~SdlTextRasterizer() {
    // The font has to be closed before SDL_ttf shuts down.
    if (font_) TTF_CloseFont(font_);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* SdlTextRasterizer::font(int pixelSize) {
    if (!ready() || pixelSize <= 0) return nullptr;
    // Clamping comes before the comparison, so a request for 2000 is served at 1024 and a repeat
    // of it finds the size already set.
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    if (pixelSize == size_) return font_;
    if (TTF_SetFontSize(font_, pixelSize) != 0) {
        Log::error("text: cannot set " + fontPath_ + " to size " + std::to_string(pixelSize) +
                   ": " + TTF_GetError());
        return nullptr;
    }
    // Recorded only after the change succeeded, so a size that failed is tried again on the next
    // request. The handle is shared: asking for another size changes the metrics of a pointer
    // returned earlier.
    size_ = pixelSize;
    return font_;
}

int SdlTextRasterizer::lineHeightOf(TTF_Font* f) {
    // Some fonts' line skip is shorter than their glyph box; never let lines clip each other.
    return std::max(TTF_FontLineSkip(f), TTF_FontHeight(f));
}

Vec2 SdlTextRasterizer::measure(const std::string& utf8, int pixelSize) {
    TTF_Font* f = font(pixelSize);
    if (!f) return {};
    std::vector<std::string> lines = splitLines(utf8);
    int w = 0;
    for (const std::string& line : lines) w = std::max(w, lineWidth(f, line));
    // Empty text measures 0 wide but one line high, whereas rasterize() returns an empty image for
    // it.
    return {static_cast<float>(w), static_cast<float>(lines.size() * lineHeightOf(f))};
}

Image SdlTextRasterizer::rasterize(const std::string& utf8, int pixelSize, Color color) {
    TTF_Font* f = font(pixelSize);
    if (!f) return {};
    std::vector<std::string> lines = splitLines(utf8);
    int w = 0;
    for (const std::string& line : lines) w = std::max(w, lineWidth(f, line));
    if (w == 0) return {};
    int lh = lineHeightOf(f);
    Color32 tint = Color32::from(color);
    // Clear pixels keep the tint's colour so filtered edges do not darken.
    Image out(w, static_cast<int>(lines.size()) * lh, {tint.r, tint.g, tint.b, 0});
    for (size_t i = 0; i < lines.size(); ++i) {
        // The row is still reserved, because each line's top comes from its index and not from the
        // lines drawn before it.
        if (lines[i].empty()) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, lines[i].c_str(), {255, 255, 255, 255});
        if (!glyphs) {
            Log::error(std::string("text: cannot render \"") + lines[i] + "\": " + TTF_GetError());
            continue;
        }
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(glyphs);
        if (!rgba) {
            Log::error(std::string("text: cannot convert glyphs: ") + SDL_GetError());
            continue;
        }
        // White glyphs carry coverage in alpha; colour them and scale by the tint's alpha.
        int top = static_cast<int>(i) * lh;
        // The glyph surface can differ from the measured box, so the copy is limited to the rows
        // and columns that fit inside the image.
        int rows = std::min(rgba->h, out.height() - top), cols = std::min(rgba->w, w);
        for (int y = 0; y < rows; ++y) {
            // Rows are stepped by pitch, since a surface may pad them beyond four bytes per pixel.
            const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < cols; ++x) {
                uint8_t coverage = src[x * 4 + 3];
                if (coverage == 0) continue;
                // Adding 127 rounds to nearest: coverage 200 with tint alpha 200 gives 40127 / 255
                // = 157, where plain division would give 156.
                out.setPixel(x, top + y,
                             {tint.r, tint.g, tint.b,
                              static_cast<uint8_t>((coverage * tint.a + 127) / 255)});
            }
        }
        SDL_FreeSurface(rgba);
    }
    return out;
}

float SdlTextRasterizer::lineHeight(int pixelSize) {
    TTF_Font* f = font(pixelSize);
    return f ? static_cast<float>(lineHeightOf(f)) : 0.0f;
}

float SdlTextRasterizer::ascent(int pixelSize) {
    TTF_Font* f = font(pixelSize);
    return f ? static_cast<float>(TTF_FontAscent(f)) : 0.0f;
}

}  // namespace eng
