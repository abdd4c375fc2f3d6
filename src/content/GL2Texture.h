#pragma once
// Draws shapes as flat-coloured filled triangles into an off-screen picture and writes it as
// PNG: the renderer of both the black and the colour thumbnails. Coordinates are picture pixels,
// x to the right and y downward; each triangle is anti-aliased by 4 × 4 coverage samples per
// pixel, on a transparent background.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "puzzle/LevelRecords.h"

class GL2Texture {
public:
    static GL2Texture& instance();

    // The picture of the shapes, each in colors[i] (opaque black when there is no such entry);
    // nothing when datas is empty.
    std::optional<eng::Image> GenTexture(const std::vector<ShapeDate>& datas, float width,
                                         float height, const std::vector<eng::Color>* colors);
    // Writes the last picture to path + ".png"; nothing without one. False when writing fails.
    bool Export2PNG(const std::string& path) const;

    const std::optional<eng::Image>& texture() const { return texture_; }
    std::vector<ShapeDate> lvAnswerList;

private:
    std::optional<eng::Image> texture_;
};

// Fills a triangle (corners in pixels) into the picture with coverage anti-aliasing, blending
// over what is there.
void FillTriangle(eng::Image& image, eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, eng::Color color);
