/*
 * Averages areas in two steps: each arriving row is shrunk across into row_, with weights worked
 * out once in the constructor, then added to sum_ by its share of the output row's height. Once
 * the input passes an output row's lower edge, that row is rounded into out_ and the sum restarts
 * from zero. Rows must come in order, and take() comes last because it moves the result out.
 */
#include "engine/render/Downscaler.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Each span's weights add up to 1. From 5 to 2 the step is 2.5, so output 0 takes pixels 0 to 2
// with weights 0.4, 0.4 and 0.2.
std::vector<Downscaler::Span> Downscaler::spans(int in, int out) {
    std::vector<Span> result(static_cast<size_t>(out));
    const double step = static_cast<double>(in) / out;
    for (int o = 0; o < out; ++o) {
        const double a = o * step, b = (o + 1) * step;
        Span& s = result[static_cast<size_t>(o)];
        s.first = static_cast<int>(std::floor(a));
        const int last = std::min(in - 1, static_cast<int>(std::ceil(b)) - 1);
        for (int i = s.first; i <= last; ++i) {
            const double overlap = std::min<double>(b, i + 1) - std::max<double>(a, i);
            s.weights.push_back(static_cast<float>(std::max(0.0, overlap) / step));
        }
    }
    return result;
}

Downscaler::Downscaler(int inWidth, int inHeight, int outWidth, int outHeight)
    : inH_(inHeight),
      outW_(outWidth),
      outH_(outHeight),
      columns_(spans(inWidth, outWidth)),
      row_(static_cast<size_t>(outWidth) * 4),
      sum_(static_cast<size_t>(outWidth) * 4, 0.0f),
      out_(outWidth, outHeight) {}

void Downscaler::addRow(const uint8_t* rgba) {
    if (inY_ >= inH_ || outY_ >= outH_) return;
    for (int o = 0; o < outW_; ++o) {
        const Span& s = columns_[static_cast<size_t>(o)];
        float acc[4] = {0, 0, 0, 0};
        const uint8_t* p = rgba + static_cast<size_t>(s.first) * 4;
        for (float w : s.weights) {
            for (int k = 0; k < 4; ++k) acc[k] += w * p[k];
            p += 4;
        }
        for (int k = 0; k < 4; ++k) row_[static_cast<size_t>(o) * 4 + k] = acc[k];
    }
    // The input row's share of each output row it falls in (at most two when shrinking).
    const double step = static_cast<double>(inH_) / outH_;
    const double top = inY_, bottom = inY_ + 1;
    while (outY_ < outH_) {
        const double a = outY_ * step, b = (outY_ + 1) * step;
        const double overlap = std::min(bottom, b) - std::max(top, a);
        if (overlap > 0) {
            const float w = static_cast<float>(overlap / step);
            for (size_t i = 0; i < sum_.size(); ++i) sum_[i] += w * row_[i];
        }
        // The tolerance closes a row whose edge rounding put a hair too low. The loop then goes
        // on, since this input row may also start the next output row: from 5 to 2, row 2 gives
        // 0.2 to each.
        if (b <= bottom + 1e-9) {
            finishRow();
            continue;
        }
        break;
    }
    ++inY_;
}

void Downscaler::finishRow() {
    uint8_t* dst = out_.data() + static_cast<size_t>(outY_) * out_.pitch();
    for (size_t i = 0; i < sum_.size(); ++i)
        dst[i] = static_cast<uint8_t>(std::clamp(static_cast<int>(sum_[i] + 0.5f), 0, 255));
    std::fill(sum_.begin(), sum_.end(), 0.0f);
    ++outY_;
}

Image Downscaler::take() {
    while (outY_ < outH_) finishRow();  // rows that never came read as what was summed
    return std::move(out_);
}

}  // namespace eng
