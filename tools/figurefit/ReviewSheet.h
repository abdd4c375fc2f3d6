#pragma once
// Review pictures: each fitted figure drawn over its target (grey), with a label, so a person
// choosing targets and thresholds sees how well the pieces follow the outline.
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "figurefit/Mask.h"
#include "levelgen/Figure.h"

namespace eng {
class TextRasterizer;
}

namespace figurefit {

struct ReviewItem {
    const Mask* target = nullptr;  // in the target's frame
    std::vector<levelgen::PiecePlacement> pieces;
    double tx = 0;  // a piece point p lies over target point p + (tx, ty)
    double ty = 0;
    std::string label;
};

eng::Image drawReviewSheet(const std::vector<ReviewItem>& items, eng::TextRasterizer* text,
                           int cell = 200, int columns = 6);

}  // namespace figurefit
