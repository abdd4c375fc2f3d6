/*
 * Builds a figure's id by splitting the target at its first colon, turning the glyph part into a
 * slug and appending a class and number suffix. The id is kept to 64 characters by cutting the
 * middle, so the suffix survives whole.
 */
#include "figurefit/FigureIds.h"

#include <cstdio>

#include "figurefit/FontSources.h"

namespace figurefit {

namespace {

// A capital gets a prefix, so "A" gives "cap-a" and stays apart from "a". In longer names a run of
// other characters becomes one dash, with none at either end.
std::string glyphSlug(const std::string& glyph) {
    const auto cp = singleCodepoint(glyph);
    if (cp) {
        if (*cp >= 'A' && *cp <= 'Z') return "cap-" + std::string(1, static_cast<char>(*cp + 32));
        if ((*cp >= 'a' && *cp <= 'z') || (*cp >= '0' && *cp <= '9'))
            return std::string(1, static_cast<char>(*cp));
        char buf[16];
        std::snprintf(buf, sizeof buf, "u%04x", *cp);
        return buf;
    }
    std::string s;
    for (char c : glyph) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        const bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (keep)
            s += c;
        else if (!s.empty() && s.back() != '-')
            s += '-';
    }
    while (!s.empty() && s.back() == '-') s.pop_back();
    return s;
}

}  // namespace

std::string figureId(const std::string& target, FigureClass figureClass, int number) {
    const auto colon = target.find(':');
    std::string font = target.substr(0, colon);
    std::string slug = glyphSlug(target.substr(colon + 1));
    const std::string suffix = (figureClass == FigureClass::Few   ? "-few-"
                                : figureClass == FigureClass::Two ? "-two-"
                                                                  : "-") +
                               std::to_string(number);
    std::string id = "fit-" + font + "-" + slug;
    // The cut may end on a dash, which is dropped so the suffix does not double it.
    if (id.size() + suffix.size() > 64) id.resize(64 - suffix.size());
    while (!id.empty() && id.back() == '-') id.pop_back();
    return id + suffix;
}

}  // namespace figurefit
