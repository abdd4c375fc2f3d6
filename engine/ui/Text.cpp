/*
 * Draws a label by turning its text into one picture and placing that picture as a single textured
 * quad. populateMesh builds a key from the text, its style and its room, and calls rebuild only
 * when the key changes. rebuild first looks for a picture another text made under the same key,
 * and otherwise lays the text out and rasterises it. The shared cache holds weak pointers, so a
 * picture lives only as long as something else holds it.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/ui/Fonts.h"

namespace eng::ui {

namespace {

// Pictures by content, shared by every text that shows the same thing.
struct PictureCache {
    std::unordered_map<std::string, std::weak_ptr<const eng::Image>> pictures;
    size_t insertsSincePrune = 0;
};

PictureCache& cache() {
    static PictureCache c;
    return c;
}

// Both rely on the order of TextAnchor, three per row from the top: MiddleRight is 5, so 5 % 3 = 2
// gives 1.0 across and 5 / 3 = 1 gives 0.5 down.
float alignX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float alignY(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

std::vector<TextRun> runsOf(const std::string& text, bool rich) {
    if (rich) return RichText::parse(text);
    if (text.empty()) return {};
    return {TextRun{text, std::nullopt, std::nullopt}};
}

}  // namespace

Text::Text() {
    color = Color(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1);
    raycastTarget = false;
}

Vec2 Text::preferredSize() const {
    TextRasterizer* raster = Fonts::rasterizer(font);
    if (!raster) return {};
    TextLayoutSettings st;
    st.size = static_cast<float>(fontSize);
    st.lineSpacing = lineSpacing;
    auto result = TextLayout::layout(runsOf(text, supportRichText), st, *raster);
    return {result.width, result.height};
}

std::string Text::contentKey(const Rect& r, float ppu) const {
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    // Best fit measures against the height even when overflow is allowed, so the height counts
    // then too.
    bool limitHeight = verticalOverflow == VerticalWrapMode::Truncate || resizeTextForBestFit;
    char buf[160];
    // The alpha is left out on purpose: populateMesh applies it to the quad, so a fade keeps the
    // key and the picture.
    std::snprintf(buf, sizeof buf, "|%d|%.4f|%.3f,%.3f,%.3f|%d|%d|%d|%.3f|%d|%d,%d,%d", fontSize,
                  ppu, color.r, color.g, color.b, static_cast<int>(alignment),
                  wrap ? static_cast<int>(std::lround(r.width * ppu)) : -1,
                  limitHeight ? static_cast<int>(std::lround(r.height * ppu)) : -1, lineSpacing,
                  supportRichText ? 1 : 0, resizeTextForBestFit ? 1 : 0, resizeTextMinSize,
                  resizeTextMaxSize);
    // The length in front marks where the text ends, so a text containing "|" cannot be mistaken
    // for style fields. The font follows outside the fixed buffer because its name may have any
    // length.
    return std::to_string(text.size()) + ":" + text + buf + font;
}

// Expects key_ to hold the new key already, as it reads and fills the cache under it. picture_
// stays null when there is nothing to draw.
void Text::rebuild(const Rect& r, float ppu) {
    TextRasterizer* raster = Fonts::rasterizer(font);
    picture_.reset();
    shownSize_ = fontSize;
    if (!raster || text.empty()) return;
    auto& c = cache();
    if (auto it = c.pictures.find(key_); it != c.pictures.end()) {
        if (auto shared = it->second.lock()) {
            picture_ = std::move(shared);
            picturePixelsPerUnit_ = ppu;
            return;
        }
    }
    std::vector<TextRun> runs = runsOf(text, supportRichText);
    TextLayoutSettings st;
    st.color = color;
    st.pixelsPerUnit = ppu;
    st.lineSpacing = lineSpacing;
    st.alignX = alignX(alignment);
    // At least 1, because the layout takes a wrap width of 0 as no wrapping; the height limit
    // below follows the same rule.
    if (horizontalOverflow == HorizontalWrapMode::Wrap)
        st.wrapWidth = std::max(1.0f, r.width * ppu);
    if (verticalOverflow == VerticalWrapMode::Truncate)
        st.maxHeight = std::max(1.0f, r.height * ppu);
    auto layoutAt = [&](int size) {
        TextLayoutSettings s = st;
        s.size = static_cast<float>(size);
        // With the limit on, lines that do not fit would be cut off and too large a size would
        // seem to fit.
        s.maxHeight = 0;
        // Explicit <size> runs scale with the chosen size.
        std::vector<TextRun> scaled = runs;
        // With fontSize 20 and a chosen size of 10, a run of size 30 becomes 15.
        for (auto& run : scaled)
            if (run.size)
                *run.size *= static_cast<float>(size) / static_cast<float>(std::max(1, fontSize));
        return TextLayout::layout(scaled, s, *raster);
    };
    TextLayoutResult result;
    if (resizeTextForBestFit) {
        // Swapped limits collapse to the smaller one: 40 and 10 give lo = hi = 10.
        int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
        int hi = std::max(lo, resizeTextMaxSize);
        auto fits = [&](const TextLayoutResult& l) {
            return l.width <= r.width * ppu + 0.5f && l.height <= r.height * ppu + 0.5f;
        };
        // Binary search for the largest size that fits. From 10..40 with 17 the largest fitting,
        // it tries 25, 17, 21, 19, 18 and ends with 17. If none fits, the smallest size is used
        // and the text exceeds its rectangle.
        int best = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (fits(layoutAt(mid))) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        shownSize_ = best;
        result = layoutAt(best);
    } else {
        st.size = static_cast<float>(fontSize);
        result = TextLayout::layout(runs, st, *raster);
    }
    auto picture = std::make_shared<const eng::Image>(TextLayout::draw(result, *raster));
    if (picture->empty()) return;
    picture_ = picture;
    picturePixelsPerUnit_ = ppu;
    c.pictures[key_] = picture;
    // Expired entries still occupy the map; sweeping on every 257th insert bounds them without a
    // scan each time.
    if (++c.insertsSincePrune > 256) {
        c.insertsSincePrune = 0;
        std::erase_if(c.pictures, [](const auto& e) { return e.second.expired(); });
    }
}

void Text::populateMesh(UiMesh& mesh, float ppu) {
    if (ppu <= 0) return;
    // Leaves before key_ is touched, so a text first met without a rasteriser is built once there
    // is one.
    if (!Fonts::rasterizer(font)) {
        static bool warned = false;
        if (!warned && !text.empty()) {
            warned = true;
            Log::warning("Interface texts are not drawn: no text rasteriser is set");
        }
        return;
    }
    Rect r = rectTransform().rect();
    std::string key = contentKey(r, ppu);
    if (key != key_) {
        // rebuild reads key_, so it has to be set first.
        key_ = std::move(key);
        rebuild(r, ppu);
    }
    if (!picture_) return;
    float w = static_cast<float>(picture_->width()) / picturePixelsPerUnit_;
    float h = static_cast<float>(picture_->height()) / picturePixelsPerUnit_;
    float ax = alignX(alignment), ay = alignY(alignment);
    // A 40-wide picture centred in a 100-wide rectangle starts 30 in. If the picture is wider, the
    // difference is negative and the overflow is spread by the same alignment.
    float x = r.x + (r.width - w) * ax;
    // y grows upward here: with lower alignment (ay = 1) the top lands at r.y + h and the bottom
    // on r.y.
    float top = r.y + r.height - (r.height - h) * ay;
    Color tint = this->tint();
    // The text's own red, green and blue are already in the pixels; multiplying them in again
    // would darken it.
    Color c{tint.r, tint.g, tint.b, color.a * tint.a};
    mesh.texture = picture_;
    mesh.pixelSnap = true;
    mesh.addQuad({x, top - h}, {x + w, top}, {0, 0}, {1, 1}, c);
}

}  // namespace eng::ui
