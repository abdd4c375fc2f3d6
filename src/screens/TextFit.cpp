#include "screens/TextFit.h"

namespace {

const std::string kEllipsis = "\u2026";

// Without its last character (a UTF-8 lead byte and its continuation bytes).
void dropLastCharacter(std::string& s) {
    if (s.empty()) return;
    size_t end = s.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    s.erase(end);
}

// "Swan…", not "Swan, …".
void trimEnd(std::string& s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == ',' || s.back() == '-')) s.pop_back();
}

}  // namespace

std::string EllipsizeToWidth(eng::TextRasterizer& raster, const std::string& text,
                             float widthPixels, int pixelSize) {
    if (!raster.ready() || raster.measure(text, pixelSize).x <= widthPixels) return text;
    std::string cut = text;
    while (!cut.empty()) {
        dropLastCharacter(cut);
        trimEnd(cut);
        if (raster.measure(cut + kEllipsis, pixelSize).x > widthPixels) continue;
        // At the last word break when the cut would otherwise end inside a word and the
        // break keeps at least half of what fits.
        const size_t space = cut.rfind(' ');
        if (space != std::string::npos && space >= cut.size() / 2 && cut.size() < text.size() &&
            text[cut.size()] != ' ') {
            cut.erase(space);
            trimEnd(cut);
        }
        return cut + kEllipsis;
    }
    return kEllipsis;
}
