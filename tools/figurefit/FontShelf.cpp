/*
 * Opens fonts on first use and resolves "font:name" targets against them. The public methods reach
 * a font through entry, which finds the source, opens the face and reads the glyph names once per
 * font id. codepoint splits and checks a target, and render depends on that check before it draws.
 */
#include "figurefit/FontShelf.h"

namespace figurefit {

FontShelf::Entry* FontShelf::entry(const std::string& fontId, std::string* error) {
    auto it = open_.find(fontId);
    if (it != open_.end()) return it->second.font ? &it->second : nullptr;
    // The entry is added before the lookups, so an id that fails stays in the map with a null font
    // and later calls return null without another attempt. Map nodes do not move, so the returned
    // pointer survives later insertions.
    Entry& e = open_[fontId];
    e.source = findFontSource(fontId);
    if (!e.source) {
        if (error) *error = "unknown font '" + fontId + "'";
        return nullptr;
    }
    e.font = GlyphFont::open(e.source->fontFile, e.source->faceIndex);
    if (!e.font) {
        if (error)
            *error = "cannot read " + e.source->fontFile + " (install " + e.source->package + ")";
        return nullptr;
    }
    e.names = glyphNames(*e.source);
    return &e;
}

std::optional<uint32_t> FontShelf::codepoint(const std::string& target, std::string* error) {
    // Only the first colon splits, so "wqy::" names the colon character in wqy.
    const auto colon = target.find(':');
    if (colon == std::string::npos) {
        if (error) *error = "target '" + target + "' is not font:name";
        return std::nullopt;
    }
    Entry* e = entry(target.substr(0, colon), error);
    if (!e) return std::nullopt;
    const auto cp = codepointOf(*e->source, target.substr(colon + 1), e->names);
    if (!cp || !e->font->hasGlyph(*cp)) {
        if (error) *error = "no glyph for '" + target + "'";
        return std::nullopt;
    }
    return cp;
}

bool FontShelf::render(const std::string& target, const GlyphPlacement& placement, Mask* out,
                       std::string* error) {
    const auto cp = codepoint(target, error);
    if (!cp) return false;
    // codepoint succeeded, so the entry exists with an open font and needs no null check.
    Entry* e = entry(target.substr(0, target.find(':')), error);
    if (!e->font->render(*cp, placement, out)) {
        if (error) *error = "'" + target + "' draws nothing";
        return false;
    }
    return true;
}

std::vector<std::string> FontShelf::targetsOf(const std::string& fontId) {
    std::vector<std::string> out;
    Entry* e = entry(fontId, nullptr);
    if (!e) return out;
    for (const auto& [name, cp] : e->names) out.push_back(fontId + ":" + name);
    return out;
}

}  // namespace figurefit
