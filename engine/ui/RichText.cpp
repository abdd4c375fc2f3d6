/*
 * Turns markup text into runs of one colour and size. The parser walks the string, hands what
 * stands between a '<' and its '>' to the tag reader, and offers the resulting tag to a builder; a
 * tag that either refuses goes in as plain text. The builder keeps stacks of open colours and
 * sizes and cuts its pending text into a run whenever one of them is about to change. Stripping
 * goes through the same parse, so it removes exactly what parsing takes as tags.
 */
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
    // The size test keeps a lone quote from counting as both its opening and its closing one.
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
        // from_chars stops at the first character it cannot use, so the end test is what refuses
        // "12px".
        if (ec != std::errc() || end != v.data() + v.size() || size <= 0) return std::nullopt;
        return Tag{Tag::OpenSize, {}, size, 0};
    }
    return std::nullopt;
}

// Collects text into runs under the open colour and size tags; a run ends where either
// changes and joins the one before when both are as they were.
class RunBuilder {
public:
    void add(char ch) { pending_ += ch; }

    // False for a closing tag with nothing open to close: its text stays.
    bool apply(const Tag& tag) {
        switch (tag.kind) {
            case Tag::OpenColor:
                flush();
                colors_.push_back(tag.color);
                return true;
            case Tag::OpenSize:
                flush();
                sizes_.push_back(tag.size);
                return true;
            case Tag::Style:
                styles_.push_back(tag.style);
                return true;
            case Tag::CloseColor:
                // Refused before flush(), so a stray closing tag does not split the text around
                // it.
                if (colors_.empty()) return false;
                flush();
                colors_.pop_back();
                return true;
            case Tag::CloseSize:
                if (sizes_.empty()) return false;
                flush();
                sizes_.pop_back();
                return true;
            case Tag::CloseStyle:
                // Styles need not close in order: in "<b><i></b>" the search from the innermost
                // passes i and removes b. There is no flush, since styles do not change a run.
                for (size_t k = styles_.size(); k-- > 0;) {
                    if (styles_[k] == tag.style) {
                        styles_.erase(styles_.begin() + static_cast<long>(k));
                        return true;
                    }
                }
                return false;
        }
        return false;
    }

    std::vector<TextRun> finish() {
        flush();
        return std::move(runs_);
    }

private:
    void flush() {
        // Must run before a stack changes, because the pending text belongs to the tops as they
        // are now. With nothing pending there is no run, so an empty pair of tags leaves no trace.
        if (pending_.empty()) return;
        std::optional<Color> c = colors_.empty() ? std::nullopt : std::optional(colors_.back());
        std::optional<float> s = sizes_.empty() ? std::nullopt : std::optional(sizes_.back());
        // In "a<size=5></size>b" the flush at the opening tag ends "a", but "b" has the same
        // colour and size and joins it as "ab".
        if (!runs_.empty() && runs_.back().color == c && runs_.back().size == s)
            runs_.back().text += pending_;
        else
            runs_.push_back({pending_, c, s});
        pending_.clear();
    }

    std::vector<TextRun> runs_;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    std::vector<char> styles_;
    std::string pending_;
};

}  // namespace

std::optional<Color> RichText::parseColor(const std::string& text) {
    std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour.
    unsigned value[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        // Two digits a channel: "#FF8000" gives 255, 128, 0. The end test refuses a pair such as
        // "1G", where only the first digit is read.
        auto [end, ec] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, value[i], 16);
        if (ec != std::errc() || end != hex.data() + 2 * i + 2) return std::nullopt;
    }
    return Color(value[0] / 255.0f, value[1] / 255.0f, value[2] / 255.0f, value[3] / 255.0f);
}

std::vector<TextRun> RichText::parse(const std::string& markup) {
    RunBuilder builder;
    size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] == '<') {
            size_t close = markup.find('>', i + 1);
            size_t nextOpen = markup.find('<', i + 1);
            // Another '<' before the '>' means this one opens no tag: in "a < b <b>x" the first
            // stays as text and the second is tried in its turn.
            if (close != std::string::npos && (nextOpen == std::string::npos || close < nextOpen)) {
                auto tag = parseTag(markup.substr(i + 1, close - i - 1));
                if (tag && builder.apply(*tag)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // For a refused tag only its '<' is added here; the characters after it are read as
        // ordinary text.
        builder.add(markup[i]);
        ++i;
    }
    return builder.finish();
}

std::string RichText::strip(const std::string& markup) {
    std::string out;
    for (auto& r : parse(markup)) out += r.text;
    return out;
}

}  // namespace eng::ui
