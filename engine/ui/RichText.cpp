#include "engine/ui/RichText.h"

#include <charconv>

namespace eng::ui {

namespace {

struct Tag {
    enum Kind { OpenColor, CloseColor, OpenSize, CloseSize, Style, CloseStyle } kind;
    Color color;
    float size = 0;
    char style = 0;
};

std::string unquote(std::string v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

std::optional<Tag> parseTag(const std::string& body) {
    if (body == "b" || body == "i") return Tag{Tag::Style, {}, 0, body[0]};
    if (body == "/b" || body == "/i") return Tag{Tag::CloseStyle, {}, 0, body[1]};
    if (body == "/color") return Tag{Tag::CloseColor, {}, 0, 0};
    if (body == "/size") return Tag{Tag::CloseSize, {}, 0, 0};
    if (body.rfind("color=", 0) == 0) {
        auto c = RichText::parseColor(unquote(body.substr(6)));
        if (!c) return std::nullopt;
        return Tag{Tag::OpenColor, *c, 0, 0};
    }
    if (body.rfind("size=", 0) == 0) {
        std::string v = unquote(body.substr(5));
        float size = 0;
        auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
        if (ec != std::errc() || end != v.data() + v.size() || size <= 0) return std::nullopt;
        return Tag{Tag::OpenSize, {}, size, 0};
    }
    return std::nullopt;
}

}  // namespace

std::optional<Color> RichText::parseColor(const std::string& text) {
    std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    unsigned value[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        auto [end, ec] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, value[i], 16);
        if (ec != std::errc() || end != hex.data() + 2 * i + 2) return std::nullopt;
    }
    return Color(value[0] / 255.0f, value[1] / 255.0f, value[2] / 255.0f, value[3] / 255.0f);
}

std::vector<TextRun> RichText::parse(const std::string& markup) {
    std::vector<TextRun> runs;
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::vector<char> styles;
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        std::optional<Color> c = colors.empty() ? std::nullopt : std::optional(colors.back());
        std::optional<float> s = sizes.empty() ? std::nullopt : std::optional(sizes.back());
        if (!runs.empty() && runs.back().color == c && runs.back().size == s)
            runs.back().text += pending;
        else
            runs.push_back({pending, c, s});
        pending.clear();
    };
    size_t i = 0;
    while (i < markup.size()) {
        char ch = markup[i];
        if (ch == '<') {
            size_t close = markup.find('>', i + 1);
            size_t nextOpen = markup.find('<', i + 1);
            if (close != std::string::npos && (nextOpen == std::string::npos || close < nextOpen)) {
                auto tag = parseTag(markup.substr(i + 1, close - i - 1));
                bool applied = false;
                if (tag) {
                    switch (tag->kind) {
                        case Tag::OpenColor:
                            flush();
                            colors.push_back(tag->color);
                            applied = true;
                            break;
                        case Tag::OpenSize:
                            flush();
                            sizes.push_back(tag->size);
                            applied = true;
                            break;
                        case Tag::Style:
                            styles.push_back(tag->style);
                            applied = true;
                            break;
                        case Tag::CloseColor:
                            if (!colors.empty()) {
                                flush();
                                colors.pop_back();
                                applied = true;
                            }
                            break;
                        case Tag::CloseSize:
                            if (!sizes.empty()) {
                                flush();
                                sizes.pop_back();
                                applied = true;
                            }
                            break;
                        case Tag::CloseStyle:
                            for (size_t k = styles.size(); k-- > 0;) {
                                if (styles[k] == tag->style) {
                                    styles.erase(styles.begin() + static_cast<long>(k));
                                    applied = true;
                                    break;
                                }
                            }
                            break;
                    }
                }
                if (applied) {
                    i = close + 1;
                    continue;
                }
            }
        }
        pending += ch;
        ++i;
    }
    flush();
    return runs;
}

std::string RichText::strip(const std::string& markup) {
    std::string out;
    for (auto& r : parse(markup)) out += r.text;
    return out;
}

}  // namespace eng::ui
