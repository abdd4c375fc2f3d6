/*
 * Holds the table of known fonts and turns glyph names into code points. For a font with a style
 * sheet, glyphNames reads the sheet and parseCssCodepoints extracts a name map, which the caller
 * passes back to codepointOf. For a font without one the map stays empty and codepointOf decodes
 * the name itself as UTF-8. Failures come back as an empty map, a null pointer or an empty
 * optional.
 */
#include "figurefit/FontSources.h"

#include <fstream>
#include <sstream>

namespace figurefit {

const std::vector<FontSource>& fontSources() {
    static const std::vector<FontSource> sources = {
        {"dejavu", "fonts-dejavu-core", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0,
         "", ""},
        {"dejavu-serif", "fonts-dejavu-core",
         "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf", 0, "", ""},
        {"dejavu-mono", "fonts-dejavu-core",
         "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", 0, "", ""},
        // Its strokes are about a tenth of the em: too thin for tangram pieces at the area of
        // a set, so they are drawn bolder.
        {"wqy", "fonts-wqy-microhei", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0, "", "",
         0.09},
        {"mdi", "fonts-materialdesignicons-webfont",
         "/usr/share/fonts/truetype/materialdesignicons-webfont/materialdesignicons-webfont.ttf", 0,
         "/usr/share/fonts-materialdesignicons-webfont/css/materialdesignicons.css", ".mdi-"},
        {"material", "fonts-material-design-icons-iconfont",
         "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf", 0,
         "/usr/share/fonts-material-design-icons-iconfont/css/material-design-icons.css",
         ".material-icons."},
        {"fa", "fonts-font-awesome",
         "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf", 0,
         "/usr/share/fonts-font-awesome/css/font-awesome.css", ".fa-"},
        {"fork", "fonts-fork-awesome",
         "/usr/share/fonts/truetype/fork-awesome/forkawesome-webfont.ttf", 0,
         "/usr/share/fonts-fork-awesome/css/fork-awesome.css", ".fa-"},
    };
    return sources;
}

// The pointer refers to an element of the static table, which is never changed after it is built,
// so callers may keep it.
const FontSource* findFontSource(const std::string& id) {
    for (const auto& f : fontSources())
        if (f.id == id) return &f;
    return nullptr;
}

namespace {

// Each digit shifts the value by four bits: "f11b" goes 0xf, 0xf1, 0xf11, 0xf11b. One bad
// character rejects the whole string.
std::optional<uint32_t> parseHex(const std::string& s) {
    // Six digits is the longest escape CSS allows, and it fits in 32 bits with room to spare.
    if (s.empty() || s.size() > 6) return std::nullopt;
    uint32_t v = 0;
    for (char c : s) {
        v <<= 4;
        if (c >= '0' && c <= '9')
            v |= static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            v |= static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            v |= static_cast<uint32_t>(c - 'A' + 10);
        else
            return std::nullopt;
    }
    return v;
}

}  // namespace

// Walks the sheet one brace pair at a time, taking the text before '{' as selectors and the text
// up to the next '}' as the body. The prefix must not be empty, because the selector search moves
// forward by its length.
std::map<std::string, uint32_t> parseCssCodepoints(const std::string& css,
                                                   const std::string& prefix) {
    std::map<std::string, uint32_t> out;
    size_t pos = 0;
    while (pos < css.size()) {
        const size_t open = css.find('{', pos);
        if (open == std::string::npos) break;
        const size_t close = css.find('}', open);
        if (close == std::string::npos) break;
        const std::string selectors = css.substr(pos, open - pos);
        const std::string body = css.substr(open + 1, close - open - 1);
        // Moving on before the checks lets each continue below skip just this rule.
        pos = close + 1;
        const size_t content = body.find("content:");
        if (content == std::string::npos) continue;
        const size_t q0 = body.find_first_of("\"'", content);
        // Only a value that starts with a backslash escape is an icon; plain text content is
        // passed over.
        if (q0 == std::string::npos || q0 + 1 >= body.size() || body[q0 + 1] != '\\') continue;
        const size_t q1 = body.find_first_of("\"'", q0 + 1);
        if (q1 == std::string::npos) continue;
        // Skips the quote and the backslash. In "\f11b" with q0 at 0, q1 is 6, so four digits are
        // taken from position 2.
        const auto cp = parseHex(body.substr(q0 + 2, q1 - q0 - 2));
        if (!cp) continue;
        // Every selector of the rule: ".prefix-name:before".
        size_t s = 0;
        while ((s = selectors.find(prefix, s)) != std::string::npos) {
            const size_t start = s + prefix.size();
            const size_t end = selectors.find(":before", start);
            s = start;
            if (end == std::string::npos) break;
            std::string name = selectors.substr(start, end - start);
            // A selector without its own ":before" runs on into the next one. For
            // ".fa-x,.fa-y:before" the first name would be "x,.fa-y", which is dropped; the search
            // resumes just after the first prefix and then finds "y".
            if (name.find_first_of(" ,.:{}") != std::string::npos) continue;
            if (!name.empty() && name[0] == '_') name = name.substr(1);
            // emplace keeps the first code point when a name turns up again in a later rule.
            if (!name.empty()) out.emplace(name, *cp);
        }
    }
    return out;
}

std::map<std::string, uint32_t> glyphNames(const FontSource& font) {
    if (font.cssFile.empty()) return {};
    std::ifstream in(font.cssFile, std::ios::binary);
    // An unreadable sheet gives an empty map, so the font can still open but its icon names
    // resolve to nothing.
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    return parseCssCodepoints(text.str(), font.cssPrefix);
}

// The lead byte gives the length and the top bits, and each following byte adds six more. For "人"
// (E4 BA BA) the value goes 0x4, 0x13A, 0x4EBA.
std::optional<uint32_t> singleCodepoint(const std::string& s) {
    if (s.empty()) return std::nullopt;
    const auto b = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<unsigned char>(s[i]));
    };
    size_t len = 0;
    uint32_t cp = 0;
    if (b(0) < 0x80) {
        len = 1;
        cp = b(0);
    } else if ((b(0) & 0xE0) == 0xC0) {
        len = 2;
        cp = b(0) & 0x1F;
    } else if ((b(0) & 0xF0) == 0xE0) {
        len = 3;
        cp = b(0) & 0x0F;
    } else if ((b(0) & 0xF8) == 0xF0) {
        len = 4;
        cp = b(0) & 0x07;
    } else {
        return std::nullopt;
    }
    // Rejects both a truncated character and a string with more after the first character, and
    // keeps the loop below inside the string.
    if (s.size() != len) return std::nullopt;
    for (size_t i = 1; i < len; ++i) {
        if ((b(i) & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    return cp;
}

std::optional<uint32_t> codepointOf(const FontSource& font, const std::string& name,
                                    const std::map<std::string, uint32_t>& names) {
    // An empty cssFile is what marks a text font, so names is ignored here.
    if (font.cssFile.empty()) return singleCodepoint(name);
    const auto it = names.find(name);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

}  // namespace figurefit
