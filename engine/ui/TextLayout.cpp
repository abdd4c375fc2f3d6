/*
 * Turns styled runs of UTF-8 text into positioned lines, and those into a picture. The runs are
 * split into pieces, measured and, when wrapping, broken where a word is too wide; the pieces then
 * fill lines, which are merged into segments, stacked from the top and aligned. draw paints the
 * finished segments and decides nothing about the layout. The lines hold pointers into the vector
 * of pieces, so that vector must not change between fillLines and the end of stackLines.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

namespace {

// One unbreakable piece of a run: a word, spaces, or a single Chinese character (with the
// closing punctuation after it).
struct Piece {
    // Word pieces grow with the narrow characters that follow, while a Wide one takes in only
    // closing punctuation, so a line may break after each.
    enum Kind { Word, Wide, Space, Newline };
    int run = 0;
    std::string text;
    Kind kind = Word;
    // False only where a piece continues the one before it in another run; fillLines then keeps
    // the two together.
    bool breakBefore = true;  // a line may start here
    float width = 0;
    bool space() const { return kind == Space; }
    bool newline() const { return kind == Newline; }
};

// Reads one code point at i and moves i past it; i must be within the text. The bytes E4 B8 AD
// have a three-byte lead: 4, then 0x138, then 0x4E2D.
uint32_t decode(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text counts as a single byte, as does an unknown lead
    // byte, so i stays within the text and still advances.
    if (i + static_cast<size_t>(len) > s.size()) len = 1;
    // Masks off the length bits of the lead byte: for three bytes 0xFF >> 4 leaves the low four.
    uint32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += static_cast<size_t>(len);
    return cp;
}

// Scripts written without spaces between words, such as Chinese ideographs and kana, along with
// Hangul syllables and full-width forms; a line may break between any two of them unless the
// second is closing punctuation.
bool isWide(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Punctuation that must not start a line.
bool isClosing(uint32_t cp) {
    switch (cp) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF09:
        case 0x300B:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x3009:
        case 0x2019:
        case 0x201D:
        case 0x2026:
        case 0x30FC:
        case '.':
        case ',':
        case '!':
        case '?':
        case ':':
        case ';':
        case ')':
            return true;
        default:
            return false;
    }
}

// Cuts the runs into pieces in reading order: "Hi 你好。" gives the word "Hi", a space, "你" and "好。".
// Each piece belongs to exactly one run, since a run has one size and colour.
std::vector<Piece> split(const std::vector<TextRun>& runs) {
    std::vector<Piece> pieces;
    for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
        const std::string& s = runs[static_cast<size_t>(r)].text;
        size_t i = 0;
        while (i < s.size()) {
            size_t start = i;
            uint32_t cp = decode(s, i);
            std::string ch = s.substr(start, i - start);
            Piece* last = pieces.empty() ? nullptr : &pieces.back();
            // After a space, a newline or at the very start nothing can be continued, so even
            // closing punctuation begins a piece of its own there.
            bool afterText = last && (last->kind == Piece::Word || last->kind == Piece::Wide);
            if (cp == '\n') {
                pieces.push_back({r, "", Piece::Newline, true});
            } else if (cp == ' ' || cp == '\t') {
                // Spaces of another run start a new piece, as their size may differ.
                if (last && last->space() && last->run == r)
                    last->text += ch;
                else
                    pieces.push_back({r, ch, Piece::Space, true});
            } else if (afterText && (isClosing(cp) || (!isWide(cp) && last->kind == Piece::Word))) {
                // Continues the word, or closing punctuation that stays with what it closes.
                if (last->run == r)
                    last->text += ch;
                else
                    pieces.push_back({r, ch, last->kind, false});
            } else {
                // Also reached by a narrow letter right after a wide character: it begins a new
                // word, and the line may break between them.
                pieces.push_back({r, ch, isWide(cp) ? Piece::Wide : Piece::Word, true});
            }
        }
    }
    return pieces;
}

// Each run's pixel size and colour, the settings filling what the run leaves open.
struct RunStyles {
    // Both vectors have one element per run and are indexed by Piece::run.
    std::vector<int> px;
    std::vector<Color> color;
    int pxOf(const Piece& p) const { return px[static_cast<size_t>(p.run)]; }
    Color colorOf(const Piece& p) const { return color[static_cast<size_t>(p.run)]; }
};

using PieceLines = std::vector<std::vector<const Piece*>>;

RunStyles styleRuns(const std::vector<TextRun>& runs, const TextLayoutSettings& st) {
    RunStyles styles{std::vector<int>(runs.size()), std::vector<Color>(runs.size())};
    for (size_t r = 0; r < runs.size(); ++r) {
        styles.px[r] = TextLayout::pixelSizeFor(runs[r].size.value_or(st.size), st.pixelsPerUnit);
        // The default colour is made opaque, so the settings' alpha has no effect on the pixels; a
        // run's own colour is taken as given.
        styles.color[r] = runs[r].color.value_or(st.color.withAlpha(1));
    }
    return styles;
}

// These widths serve only to choose the breaks; measureLine measures the merged segments again for
// their final places. Newlines keep a width of 0.
void measurePieces(std::vector<Piece>& pieces, const RunStyles& styles, TextRasterizer& raster) {
    for (auto& p : pieces)
        if (!p.newline()) p.width = raster.measure(p.text, styles.pxOf(p)).x;
}

// Long words that fit no line are broken by characters.
std::vector<Piece> breakLongWords(const std::vector<Piece>& pieces, const RunStyles& styles,
                                  float wrapWidth, TextRasterizer& raster) {
    std::vector<Piece> out;
    for (auto& p : pieces) {
        if (p.space() || p.newline() || p.width <= wrapWidth) {
            out.push_back(p);
            continue;
        }
        int px = styles.pxOf(p);
        std::string part;
        bool first = true;
        size_t i = 0;
        while (i < p.text.size()) {
            size_t start = i;
            decode(p.text, i);
            std::string next = part + p.text.substr(start, i - start);
            // A single character wider than the limit still becomes a piece, as an empty part is
            // not cut off. With a limit of 50, ten characters of 12 pixels give parts of 4, 4 and
            // 2.
            if (!part.empty() && raster.measure(next, px).x > wrapWidth) {
                // The first part keeps the word's own rule about starting a line; later parts must
                // be allowed to, or fillLines would join them into one group again.
                out.push_back({p.run, part, p.kind, first ? p.breakBefore : true,
                               raster.measure(part, px).x});
                first = false;
                part = p.text.substr(start, i - start);
            } else {
                part = next;
            }
        }
        if (!part.empty())
            out.push_back(
                {p.run, part, p.kind, first ? p.breakBefore : true, raster.measure(part, px).x});
    }
    return out;
}

// Pieces into lines: at every newline, and where the next unbreakable group would pass the
// wrap width of a line that already holds text.
PieceLines fillLines(const std::vector<Piece>& pieces, float wrapWidth) {
    // Starting with one line means that empty text still gives one empty line, and that a newline
    // at the end gives an empty last one.
    PieceLines lines(1);
    float x = 0;
    for (size_t k = 0; k < pieces.size();) {
        const Piece& p = pieces[k];
        if (p.newline()) {
            lines.emplace_back();
            x = 0;
            ++k;
            continue;
        }
        // The group that cannot be broken: this piece and those that may not start a line.
        size_t end = k + 1;
        // A word whose second half is in another run, say 30 and 25 wide, is moved or kept as one
        // group of 55.
        float w = p.width;
        while (end < pieces.size() && !pieces[end].breakBefore && !pieces[end].newline())
            w += pieces[end++].width;
        bool lineHasText = std::any_of(lines.back().begin(), lines.back().end(),
                                       [](const Piece* q) { return !q->space(); });
        // A group too wide for an empty line is placed there anyway, since a new line would offer
        // no more room. With a limit of 100, x at 70 and a word of 40, 110 is too much and the
        // word starts the next line. The 0.01 absorbs rounding in the sums.
        if (wrapWidth > 0 && lineHasText && x + w > wrapWidth + 0.01f) {
            if (p.space()) {  // spaces at a wrap are dropped
                k = end;
                continue;
            }
            lines.emplace_back();
            x = 0;
        }
        for (size_t q = k; q < end; ++q) lines.back().push_back(&pieces[q]);
        x += w;
        k = end;
    }
    return lines;
}

// Neighbouring pieces of the same size and colour draw as one segment.
TextLine segmentLine(const std::vector<const Piece*>& pieceLine, const RunStyles& styles) {
    TextLine line;
    for (const Piece* p : pieceLine) {
        // Spaces merge as well, so a line of one style becomes a single segment and is rasterised
        // in one call.
        if (!line.segments.empty() && line.segments.back().pixelSize == styles.pxOf(*p) &&
            line.segments.back().color == styles.colorOf(*p)) {
            line.segments.back().text += p->text;
        } else {
            TextSegment seg;
            seg.text = p->text;
            seg.pixelSize = styles.pxOf(*p);
            seg.color = styles.colorOf(*p);
            line.segments.push_back(std::move(seg));
        }
    }
    return line;
}

// Places the segments side by side; returns the line's glyph height (before the spacing). An
// empty line is as high as the settings' size.
float measureLine(TextLine& line, int basePx, TextRasterizer& raster) {
    float lineHeight = 0, ascent = 0;
    for (auto& seg : line.segments) {
        seg.x = line.width;
        seg.width = raster.measure(seg.text, seg.pixelSize).x;
        line.width += seg.width;
        lineHeight = std::max(lineHeight, raster.lineHeight(seg.pixelSize));
        // The highest ascent becomes the line's common baseline, on which draw sets segments of
        // different sizes.
        ascent = std::max(ascent, raster.ascent(seg.pixelSize));
    }
    // Without this a blank line would have no height and the lines around it would close up.
    if (line.segments.empty()) {
        lineHeight = raster.lineHeight(basePx);
        ascent = raster.ascent(basePx);
    }
    line.ascent = ascent;
    return lineHeight;
}

// Lines one below the other, until one would pass the height limit.
TextLayoutResult stackLines(PieceLines& lines, const RunStyles& styles,
                            const TextLayoutSettings& st, TextRasterizer& raster) {
    TextLayoutResult result;
    int basePx = TextLayout::pixelSizeFor(st.size, st.pixelsPerUnit);
    float top = 0;
    for (auto& pieceLine : lines) {
        // Trailing spaces take no room.
        while (!pieceLine.empty() && pieceLine.back()->space()) pieceLine.pop_back();
        TextLine line = segmentLine(pieceLine, styles);
        float lineHeight = measureLine(line, basePx, raster);
        line.height = lineHeight * st.lineSpacing;
        line.top = top;
        // Tests the glyph height without the spacing below it. With lines of 20, a spacing of 1.5
        // and a limit of 50, the second line has its top at 30 and just fits; a third at 60 does
        // not. If even the first is too high, the result has no lines.
        if (st.maxHeight > 0 && top + lineHeight > st.maxHeight + 0.5f) {
            result.truncated = true;
            break;
        }
        top += line.height;
        result.width = std::max(result.width, line.width);
        result.lines.push_back(std::move(line));
    }
    return result;
}

void finishLayout(TextLayoutResult& result, const TextLayoutSettings& st) {
    // The last line needs only its own glyphs' height, not the spacing below it.
    if (!result.lines.empty()) {
        const TextLine& last = result.lines.back();
        // Undoes the spacing stackLines multiplied in: two lines of 20 at 1.5 give 30 + 30 / 1.5 =
        // 50, not 60. The lower bound avoids dividing by a zero spacing.
        float glyphs = last.height / std::max(st.lineSpacing, 1e-3f);
        result.height = last.top + std::max(glyphs, 0.0f);
    }
    // Aligns within the widest line, not the wrap width, so the result stays as narrow as its text
    // and the caller places it in the rectangle. This needs the final width, hence after stacking.
    for (auto& line : result.lines) line.offsetX = (result.width - line.width) * st.alignX;
}

}  // namespace

int TextLayout::pixelSizeFor(float size, float pixelsPerUnit) {
    // Halves round away from zero: 14 at 1.25 pixels per unit is 17.5 and becomes 18. The clamp
    // below keeps tiny sizes at one pixel.
    int px = static_cast<int>(std::lround(size * pixelsPerUnit));
    return std::clamp(px, 1, kMaxPixelSize);
}

TextLayoutResult TextLayout::layout(const std::vector<TextRun>& runs, const TextLayoutSettings& st,
                                    TextRasterizer& raster) {
    RunStyles styles = styleRuns(runs, st);
    std::vector<Piece> pieces = split(runs);
    measurePieces(pieces, styles, raster);
    // Needs the widths from measurePieces, and must come before fillLines because it replaces the
    // vector the lines will point into.
    if (st.wrapWidth > 0) pieces = breakLongWords(pieces, styles, st.wrapWidth, raster);
    PieceLines lines = fillLines(pieces, st.wrapWidth);
    TextLayoutResult result = stackLines(lines, styles, st, raster);
    finishLayout(result, st);
    return result;
}

eng::Image TextLayout::draw(const TextLayoutResult& layout, TextRasterizer& raster) {
    // Rounded up so that a fraction of a pixel at the edge is not lost. Beyond kMaxPictureSide the
    // picture is cut, and the bounds checks below skip what falls outside.
    int w = std::clamp(static_cast<int>(std::ceil(layout.width)), 0, kMaxPictureSide);
    int h = std::clamp(static_cast<int>(std::ceil(layout.height)), 0, kMaxPictureSide);
    if (w == 0 || h == 0) return {};
    eng::Image out(w, h);
    for (const auto& line : layout.lines) {
        for (const auto& seg : line.segments) {
            if (seg.text.empty()) continue;
            eng::Image glyphs = raster.rasterize(seg.text, seg.pixelSize, seg.color);
            int ox = static_cast<int>(std::lround(line.offsetX + seg.x));
            // Moves each segment down to the shared baseline: on a line with an ascent of 20, a
            // segment with an ascent of 12 starts 8 pixels lower.
            int oy = static_cast<int>(
                std::lround(line.top + line.ascent - raster.ascent(seg.pixelSize)));
            // Source over: neighbouring segments may touch at their edges.
            for (int y = 0; y < glyphs.height(); ++y) {
                int ty = oy + y;
                if (ty < 0 || ty >= h) continue;
                for (int x = 0; x < glyphs.width(); ++x) {
                    int tx = ox + x;
                    if (tx < 0 || tx >= w) continue;
                    Color32 s = glyphs.getPixel(x, y);
                    if (s.a == 0) continue;
                    Color32 d = out.getPixel(tx, ty);
                    // An empty target or an opaque source needs no mixing; copying gives the same
                    // result.
                    if (d.a == 0 || s.a == 255) {
                        out.setPixel(tx, ty, s);
                        continue;
                    }
                    float sa = s.a / 255.0f, da = d.a / 255.0f;
                    // The sum is above 0, as transparent sources were skipped. Colours are not
                    // premultiplied, so mix weighs them by alpha and divides by the total: 200 at
                    // alpha 128 over an opaque 100 gives 150.
                    float oa = sa + da * (1 - sa);
                    auto mix = [&](uint8_t sc, uint8_t dc) {
                        return static_cast<uint8_t>(
                            std::lround((sc * sa + dc * da * (1 - sa)) / oa));
                    };
                    out.setPixel(tx, ty,
                                 {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b),
                                  static_cast<uint8_t>(std::lround(oa * 255))});
                }
            }
        }
    }
    return out;
}

}  // namespace eng::ui
