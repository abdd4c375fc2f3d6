#pragma once
// Fitting a line of text into a width: the longest beginning of it, cut at a character (at a
// word where that keeps most of it) and ended with "…".
#include <string>

#include "engine/render/TextRasterizer.h"

// text itself when it is at most widthPixels wide at pixelSize, else the cut; "…" alone when
// not even one character fits.
std::string EllipsizeToWidth(eng::TextRasterizer& raster, const std::string& text,
                             float widthPixels, int pixelSize);
