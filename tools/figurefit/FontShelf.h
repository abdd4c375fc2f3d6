#pragma once
// Open fonts and their glyph names, for drawing targets written "font:name" ("mdi:cat",
// "dejavu:A", "wqy:人"). FreeType faces are not shared between threads: one shelf per thread.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "figurefit/FontSources.h"
#include "figurefit/GlyphFont.h"

namespace figurefit {

class FontShelf {
public:
    // The code point a target names; nothing (and *error set) when the font or glyph is unknown.
    std::optional<uint32_t> codepoint(const std::string& target, std::string* error = nullptr);
    bool render(const std::string& target, const GlyphPlacement& placement, Mask* out,
                std::string* error = nullptr);
    // Every named glyph of an icon font, as targets.
    std::vector<std::string> targetsOf(const std::string& fontId);

private:
    struct Entry {
        const FontSource* source = nullptr;
        std::unique_ptr<GlyphFont> font;
        std::map<std::string, uint32_t> names;
    };
    Entry* entry(const std::string& fontId, std::string* error);
    std::map<std::string, Entry> open_;
};

}  // namespace figurefit
