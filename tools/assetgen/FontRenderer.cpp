/*
 * Draws the text in white, converts the surface to a known byte order and copies its alpha into a
 * mask, while tracking the box that holds the inked pixels. Each failure returns nothing, with the
 * library's reason in *error when that is not null.
 */
#include "FontRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace assetgen {

std::optional<Mask> FontRenderer::render(const std::string& fontFile, const std::string& utf8,
                                         int pixelSize, bool bold, std::string* error) {
    // Started and stopped around each line (the library counts the calls), so nothing of the
    // font engine outlives the text it rendered.
    if (TTF_Init() != 0) {
        if (error) *error = std::string("cannot start the font renderer: ") + TTF_GetError();
        return std::nullopt;
    }
    // Calls TTF_Quit on every return below. It is declared after the successful start, so a failed
    // start is not matched by a stop, and the font is closed before it runs.
    struct Stop {
        ~Stop() { TTF_Quit(); }
    } stop;
    // Index 0 picks the first face when the file is a collection.
    TTF_Font* font = TTF_OpenFontIndex(fontFile.c_str(), pixelSize, 0);
    if (!font) {
        if (error) *error = "cannot open font " + fontFile + ": " + TTF_GetError();
        return std::nullopt;
    }
    TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), {255, 255, 255, 255});
    TTF_CloseFont(font);
    if (!rendered) {
        if (error) *error = std::string("cannot render text: ") + TTF_GetError();
        return std::nullopt;
    }
    // RGBA32 is defined by byte order, so alpha is byte 3 of a pixel on any platform.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface) {
        if (error) *error = std::string("cannot convert text: ") + SDL_GetError();
        return std::nullopt;
    }
    Mask mask(surface->w, surface->h);
    SDL_LockSurface(surface);
    const auto* bytes = static_cast<const uint8_t*>(surface->pixels);
    // The box starts inside out so that the first inked pixel sets all four sides. Text without
    // ink, such as a space, leaves it that way, with x0 at the width and x1 at 0.
    mask.x1 = mask.y1 = 0;
    mask.x0 = surface->w;
    mask.y0 = surface->h;
    for (int y = 0; y < surface->h; ++y) {
        // Rows are pitch bytes apart, which can be more than four times the width.
        const uint8_t* row = bytes + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            float a = static_cast<float>(row[x * 4 + 3]) / 255.0f;
            mask.at(x, y) = a;
            if (a > 0) {
                mask.x0 = std::min(mask.x0, x);
                // x1 and y1 lie one past the last inked pixel: ink in columns 3 to 7 gives x0 = 3
                // and x1 = 8.
                mask.x1 = std::max(mask.x1, x + 1);
                mask.y0 = std::min(mask.y0, y);
                mask.y1 = std::max(mask.y1, y + 1);
            }
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return mask;
}

}  // namespace assetgen
