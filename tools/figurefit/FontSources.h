#pragma once
// Where the target outlines come from: fonts installed from Debian packages, each with the
// way its glyphs are named (icon names from the package's style sheet, or the character itself
// for text fonts).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace figurefit {

struct FontSource {
    std::string id;       // short name used in targets: "mdi:cat", "dejavu:A"
    std::string package;  // the Debian package that ships it
    std::string fontFile;
    int faceIndex = 0;
    std::string cssFile;    // icon fonts: names to code points; empty for text fonts
    std::string cssPrefix;  // selector before the icon name, e.g. ".mdi-"
    // Strokes widened by this share of the em before fitting (see GlyphPlacement::embolden).
    double embolden = 0;
};

const std::vector<FontSource>& fontSources();
const FontSource* findFontSource(const std::string& id);

// Icon names and code points from a style sheet's `.prefix-name:before { content: "\f11b" }`
// rules (aliases sharing one rule each get the code point). Names keep their spelling except a
// leading '_' (used where a name starts with a digit).
std::map<std::string, uint32_t> parseCssCodepoints(const std::string& css,
                                                   const std::string& prefix);

// The glyphs a font offers by name: the style sheet's icons, or nothing for text fonts (whose
// glyph names are the characters themselves).
std::map<std::string, uint32_t> glyphNames(const FontSource& font);

// The code point of a glyph name: an icon name, or for text fonts a single UTF-8 character.
std::optional<uint32_t> codepointOf(const FontSource& font, const std::string& name,
                                    const std::map<std::string, uint32_t>& names);

// The single code point of a UTF-8 string of one character; nothing otherwise.
std::optional<uint32_t> singleCodepoint(const std::string& utf8);

}  // namespace figurefit
