#pragma once
// Shrinks a picture row by row as its rows arrive (from memory or straight from a decoder), each
// new pixel the average of the area of old pixels it covers. Only the rows being summed are
// held besides the result, so a large picture can be shrunk without ever being whole in memory.
#include <cstdint>
#include <vector>

#include "engine/render/Image.h"

namespace eng {

class Downscaler {
public:
    // Sizes must not grow (outWidth <= inWidth, outHeight <= inHeight) and must be positive.
    Downscaler(int inWidth, int inHeight, int outWidth, int outHeight);
    // The next row of the picture, RGBA8, inWidth pixels.
    void addRow(const uint8_t* rgba);
    // The result once every row went in.
    Image take();

private:
    struct Span {
        int first = 0;
        std::vector<float> weights;
    };
    static std::vector<Span> spans(int in, int out);
    void finishRow();

    int inH_, outW_, outH_;
    std::vector<Span> columns_;
    std::vector<float> row_;  // the current input row shrunk across, outW x 4
    std::vector<float> sum_;  // the output row being summed, outW x 4
    int inY_ = 0, outY_ = 0;
    Image out_;
};

}  // namespace eng
