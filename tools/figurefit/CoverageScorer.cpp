#include "figurefit/CoverageScorer.h"

#include <algorithm>
#include <cmath>

namespace figurefit {

CoverageScorer::CoverageScorer(Mask mask) : mask_(std::move(mask)) {
    area_ = mask_.area();
    const size_t w = static_cast<size_t>(mask_.width);
    prefix_.assign((w + 1) * static_cast<size_t>(mask_.height), 0.0);
    for (int j = 0; j < mask_.height; ++j) {
        double* row = &prefix_[static_cast<size_t>(j) * (w + 1)];
        for (int i = 0; i < mask_.width; ++i) row[i + 1] = row[i] + mask_.at(i, j);
    }
}

namespace {

// Integral of a row's coverage from the mask's left edge to cell coordinate u.
inline double integrate(const double* row, double u, int width) {
    if (u <= 0) return 0;
    if (u >= width) return row[width];
    const int i = static_cast<int>(u);
    return row[i] + (u - i) * (row[i + 1] - row[i]);
}

}  // namespace

double CoverageScorer::covered(const Quad& q, double tx, double ty) const {
    // Between two corner heights the polygon's width changes linearly, so each row's share is
    // taken at the middle of the part of the row that lies between them.
    double levels[4];
    for (int k = 0; k < q.n; ++k) {
        double v = q.y[k] + ty;
        int i = k;
        for (; i > 0 && levels[i - 1] > v; --i) levels[i] = levels[i - 1];
        levels[i] = v;
    }
    const double p = mask_.pixel;
    const int w = mask_.width;
    const size_t stride = static_cast<size_t>(w) + 1;
    double sum = 0;
    for (int k = 0; k + 1 < q.n; ++k) {
        const double lo = levels[k], hi = levels[k + 1];
        if (hi - lo < 1e-12) continue;
        const int j0 = std::max(0, static_cast<int>(std::floor((lo - mask_.originY) / p)));
        const int j1 =
            std::min(mask_.height - 1, static_cast<int>(std::floor((hi - mask_.originY) / p)));
        for (int j = j0; j <= j1; ++j) {
            const double r0 = std::max(lo, mask_.originY + j * p);
            const double r1 = std::min(hi, mask_.originY + (j + 1) * p);
            if (r1 <= r0) continue;
            const double y = 0.5 * (r0 + r1) - ty;  // in the polygon's own frame
            double left = 1e300, right = -1e300;
            for (int e = 0; e < q.n; ++e) {
                const int f = e + 1 == q.n ? 0 : e + 1;
                const double ya = q.y[e], yb = q.y[f];
                if ((ya < y) == (yb < y)) continue;  // the edge does not cross this height
                const double x = q.x[e] + (y - ya) * (q.x[f] - q.x[e]) / (yb - ya);
                left = std::min(left, x);
                right = std::max(right, x);
            }
            if (right <= left) continue;
            const double u0 = (left + tx - mask_.originX) / p;
            const double u1 = (right + tx - mask_.originX) / p;
            const double* row = &prefix_[static_cast<size_t>(j) * stride];
            sum += (integrate(row, u1, w) - integrate(row, u0, w)) * (r1 - r0);
        }
    }
    return sum * p;
}

}  // namespace figurefit
