#pragma once
// Glyph outlines of a font file read with FreeType and drawn as coverage masks at any scale,
// turn and mirroring: the target silhouettes the search fits figures to.
#include <cstdint>
#include <memory>
#include <string>

#include "figurefit/Mask.h"

namespace figurefit {

// How a glyph is laid over the lattice: scaled to a given area, its centroid on the origin,
// turned by `degrees` counter-clockwise and mirrored left to right first when asked.
struct GlyphPlacement {
    double area = 8;          // lattice units²
    double pixel = 1.0 / 16;  // lattice units per mask cell
    double degrees = 0;
    bool mirrored = false;
    // Strokes widened by this share of the font's em (FreeType's emboldening), for fonts
    // whose strokes are thin next to a tangram piece.
    double embolden = 0;
    // Width over height change, area kept: 1.1 draws the glyph 10% wider and 1/1.1 as high.
    double stretch = 1;
};

class GlyphFont {
public:
    // Nothing when the file cannot be read as a font.
    static std::unique_ptr<GlyphFont> open(const std::string& path, int faceIndex = 0);
    ~GlyphFont();
    GlyphFont(const GlyphFont&) = delete;
    GlyphFont& operator=(const GlyphFont&) = delete;

    bool hasGlyph(uint32_t codepoint) const;
    // The glyph's mask; false when it is missing or draws nothing.
    bool render(uint32_t codepoint, const GlyphPlacement& placement, Mask* out) const;

private:
    struct Impl;
    explicit GlyphFont(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace figurefit
