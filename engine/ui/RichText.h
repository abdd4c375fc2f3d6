#pragma once
// The interface's text markup: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>,
// <size=N> ... </size> (N in canvas units), and <b>, <i>, which are accepted and ignored.
// Tags nest; a tag that is not one of these, or a closing tag with nothing open, stays in the
// text as written; a tag left open runs to the end.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng::ui {

struct TextRun {
    std::string text;
    std::optional<Color> color;  // none: the text's own colour
    std::optional<float> size;   // none: the text's own size
    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    // Runs of one colour and size, in order; empty runs are left out.
    static std::vector<TextRun> parse(const std::string& markup);
    // The text without its markup.
    static std::string strip(const std::string& markup);
    // "#RRGGBB" or "#RRGGBBAA" (the # may be left out).
    static std::optional<Color> parseColor(const std::string& hex);
};

}  // namespace eng::ui
