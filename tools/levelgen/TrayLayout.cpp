/*
 * Chooses a tray scale and start places for the pieces, and works out where their corners end up.
 * layoutTray measures a footprint per piece, searches for the largest scale at which shelfPack
 * succeeds, and stores the centres as fractions of the tray. trayCorners goes the other way, from
 * such fractions back to world coordinates. Both rely on worldPerLatticeUnit, pieceShapeAtStart
 * and frozenScaleFor, so a change to one of these shifts packing and placement together.
 */
#include "levelgen/TrayLayout.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

// Does not rise steadily: 0.9 gives 0.7875, but 1 gives 0.7. Level scales 0.8 and 1 therefore both
// mean 0.7, up to float rounding, which matters when layoutTray inverts this.
float frozenScaleFor(float levelScale) { return levelScale >= 1 ? 0.7f : levelScale * 7 * 0.125f; }

double worldPerLatticeUnit(const Puzzle& puzzle, const LayoutParams& params) {
    const double side = std::max(puzzle.metrics.width, puzzle.metrics.height);
    // The longer side is made to fill shapeSize: a 4 × 3 figure with a shapeSize of 6 gets 1.5
    // world units per lattice unit. A figure without extent falls back to 1 instead of dividing by
    // zero.
    return side > 0 ? params.shapeSize / side : 1.0;
}

std::vector<std::pair<double, double>> pieceShapeAtStart(const Puzzle& puzzle, size_t piece) {
    const Polygon& poly = puzzle.figure.polygons[piece];
    double cx = 0, cy = 0;
    for (const auto& v : poly) {
        cx += v.dx();
        cy += v.dy();
    }
    cx /= static_cast<double>(poly.size());
    cy /= static_cast<double>(poly.size());
    const int turns = piece < puzzle.startTurns.size() ? puzzle.startTurns[piece] : 0;
    const double a = turns * 45.0 * 3.14159265358979323846 / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    std::vector<std::pair<double, double>> out;
    for (const auto& v : poly) {
        const double x = v.dx() - cx, y = v.dy() - cy;
        // Counter-clockwise rotation with y up: two start turns carry the offset (1, 0) to (0, 1),
        // up to rounding.
        out.push_back({x * c - y * s, x * s + y * c});
    }
    return out;
}

namespace {

// Starts inside out, so the first point folded in with min and max sets each side. Width and
// height mean nothing before that.
struct Extent {
    // Around the piece's centre in tray units at scale 1 (x right, y down).
    double left = 1e300, right = -1e300, top = 1e300, bottom = -1e300;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

struct Footprint {
    Extent room;   // the space the piece may need: its box, or its turning disc
    Extent shape;  // its corners' box, which the game centres the group by
};

std::vector<Footprint> footprints(const Puzzle& puzzle, double unit) {
    std::vector<Footprint> out;
    const bool turning = puzzle.mode == ModeType::Rotate;
    for (size_t i = 0; i < puzzle.figure.polygons.size(); ++i) {
        Footprint f;
        double r = 0;
        for (const auto& [x, y] : pieceShapeAtStart(puzzle, i)) {
            f.shape.left = std::min(f.shape.left, x * unit);
            f.shape.right = std::max(f.shape.right, x * unit);
            // Lattice y points up and tray y down, hence the minus sign; left and right need none.
            f.shape.top = std::min(f.shape.top, -y * unit);
            f.shape.bottom = std::max(f.shape.bottom, -y * unit);
            r = std::max(r, std::hypot(x, y) * unit);
        }
        // The disc reaches to the farthest corner, so its box is a square of side 2r around the
        // centre. In other modes the room is the box of the piece as it starts, start turns
        // included.
        f.room = turning ? Extent{-r, r, -r, r} : f.shape;
        out.push_back(f);
    }
    return out;
}

// The game centres the group by its corners' box; the rooms must still fit the tray then.
bool roomsFitWhenCentred(const std::vector<Footprint>& fp, const std::vector<eng::Vec2>& centres,
                         double scale, double width, double height) {
    // Rooms and corner boxes can have different middles, so fitting by total width is not enough.
    // If the rooms span 8 to 20 and the corners 10 to 20, the group is centred on 15 and the left
    // side needs 7: the tray must be 14 wide, although the rooms cover only 12.
    Extent room, shape;
    for (size_t i = 0; i < fp.size(); ++i) {
        const double x = centres[i].x, y = centres[i].y;
        room.left = std::min(room.left, x + fp[i].room.left * scale);
        room.right = std::max(room.right, x + fp[i].room.right * scale);
        room.top = std::min(room.top, y + fp[i].room.top * scale);
        room.bottom = std::max(room.bottom, y + fp[i].room.bottom * scale);
        shape.left = std::min(shape.left, x + fp[i].shape.left * scale);
        shape.right = std::max(shape.right, x + fp[i].shape.right * scale);
        shape.top = std::min(shape.top, y + fp[i].shape.top * scale);
        shape.bottom = std::max(shape.bottom, y + fp[i].shape.bottom * scale);
    }
    const double cx = (shape.left + shape.right) / 2, cy = (shape.top + shape.bottom) / 2;
    return room.right - cx <= width / 2 && cx - room.left <= width / 2 &&
           room.bottom - cy <= height / 2 && cy - room.top <= height / 2;
}

// Shelf packing of the footprints at `scale` into width × height; centres, or empty.
std::vector<eng::Vec2> shelfPack(const std::vector<Footprint>& fp, const std::vector<size_t>& order,
                                 double scale, double width, double height, double gap) {
    struct Row {
        std::vector<size_t> items;
        double width = 0, height = 0;
    };
    std::vector<Row> rows;
    Row row;
    for (size_t i : order) {
        const double w = fp[i].room.width() * scale, h = fp[i].room.height() * scale;
        // A piece larger than the tray at this scale fits in no row, so the whole attempt fails.
        if (w > width || h > height) return {};
        // Rows fill greedily in the given order, with a gap counted only between neighbours. With
        // a width of 10, a gap of 1 and pieces 4, 4 and 3 wide, the first two need 9, the third
        // would need 13 and opens a new row.
        const double need = row.items.empty() ? w : row.width + gap + w;
        if (need > width) {
            rows.push_back(row);
            row = Row{};
            row.width = w;
        } else {
            row.width = need;
        }
        row.items.push_back(i);
        row.height = std::max(row.height, h);
    }
    // The loop stores a row only when the next one opens, so the last is added here.
    if (!row.items.empty()) rows.push_back(row);
    double total = 0;
    for (const auto& r : rows) total += r.height;
    total += gap * static_cast<double>(rows.size() > 0 ? rows.size() - 1 : 0);
    if (total > height) return {};

    // Rows centred across the tray and spread evenly down it, pieces centred in their row.
    std::vector<eng::Vec2> centres(fp.size());
    const double spare = (height - total) / static_cast<double>(rows.size() + 1);
    double y = spare;
    for (const auto& r : rows) {
        const double spareX = (width - r.width) / static_cast<double>(r.items.size() + 1);
        double x = spareX;
        for (size_t i : r.items) {
            const double w = fp[i].room.width() * scale, h = fp[i].room.height() * scale;
            const double top = y + (r.height - h) / 2;
            // The room's left and top are offsets from the piece's centre, usually negative, so
            // subtracting them turns the room's corner into the centre. With x at 1, left at −2
            // and a scale of 0.5, the centre is at 2.
            centres[i] = {static_cast<float>(x - fp[i].room.left * scale),
                          static_cast<float>(top - fp[i].room.top * scale)};
            x += w + spareX;
        }
        y += r.height + spare;
    }
    // The packing fits as laid out, but the later centring moves the group, so the scale is
    // refused if that would push a room outside.
    if (!roomsFitWhenCentred(fp, centres, scale, width, height)) return {};
    return centres;
}

}  // namespace

std::vector<std::vector<eng::Vec2>> trayCorners(const Puzzle& puzzle, const TrayLayout& layout,
                                                const LayoutParams& params) {
    const double unit = worldPerLatticeUnit(puzzle, params);
    const float w = params.traySize.x, h = params.traySize.y;
    const float fs = frozenScaleFor(layout.levelScale);
    std::vector<std::vector<eng::Vec2>> out;
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (size_t i = 0; i < puzzle.figure.polygons.size(); ++i) {
        const eng::Vec2 p = layout.topicPos[i];
        // Turns a fraction with y down into a position with y up. The 0.2 offsets are the same for
        // each piece, so the shift at the end cancels them and only relative places matter.
        const eng::Vec2 pos{w * p.x - w * 0.5f - 0.2f, 0.2f - h * p.y};
        std::vector<eng::Vec2> corners;
        for (const auto& [x, y] : pieceShapeAtStart(puzzle, i)) {
            const eng::Vec2 c =
                pos + eng::Vec2{static_cast<float>(x * unit), static_cast<float>(y * unit)} * fs;
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
            corners.push_back(c);
        }
        out.push_back(std::move(corners));
    }
    // The game moves the whole group so its bounding box is centred on the tray anchor.
    const eng::Vec2 shift{-(minX + maxX) / 2, -(minY + maxY) / 2};
    for (auto& corners : out)
        for (auto& c : corners) c += shift;
    return out;
}

TrayLayout layoutTray(const Puzzle& puzzle, const LayoutParams& params) {
    const double unit = worldPerLatticeUnit(puzzle, params);
    const std::vector<Footprint> fp = footprints(puzzle, unit);
    const double gap = params.trayGap;
    // Packing works inside a margin of one gap on each side; the gap is added back when the
    // centres become fractions.
    const double width = params.traySize.x - 2 * gap, height = params.traySize.y - 2 * gap;

    std::vector<std::vector<size_t>> orders(2);
    for (size_t i = 0; i < fp.size(); ++i) orders[0].push_back(i);
    orders[1] = orders[0];
    // Tall pieces first tend to share rows with others of similar height, which wastes less space.
    // The stable sort keeps pieces of equal height in level order, so the layout is reproducible.
    std::stable_sort(orders[1].begin(), orders[1].end(), [&fp](size_t a, size_t b) {
        return fp[a].room.height() > fp[b].room.height();
    });

    // Largest scale, in steps of 0.005, at which some order packs.
    TrayLayout best;
    best.trayScale = 0;
    std::vector<eng::Vec2> bestCentres;
    for (const auto& order : orders) {
        // Scales are searched as whole steps; a maximum of 0.7 gives 140. An order that fails even
        // at step 1 is dropped, so lo is known to pack before the search begins.
        int lo = 1, hi = static_cast<int>(std::lround(params.maxTrayScale / 0.005));
        if (shelfPack(fp, order, lo * 0.005, width, height, gap).empty()) continue;
        while (lo < hi) {
            // Rounding up is what ends the loop: with lo = 139 and hi = 140, rounding down would
            // give 139 again and lo would never move. The search takes it that a scale which fails
            // also rules out the larger ones; lo itself has been packed at each stage.
            const int mid = (lo + hi + 1) / 2;
            if (!shelfPack(fp, order, mid * 0.005, width, height, gap).empty())
                lo = mid;
            else
                hi = mid - 1;
        }
        if (lo * 0.005 > best.trayScale + 1e-9) {
            best.trayScale = static_cast<float>(lo * 0.005);
            bestCentres = shelfPack(fp, order, lo * 0.005, width, height, gap);
        }
    }
    // When neither order packs, or there are no pieces, the smallest step is used. The centres are
    // still filled in, one per piece, because trayCorners indexes topicPos by piece.
    if (bestCentres.empty()) {
        best.trayScale = 0.005f;
        bestCentres.assign(fp.size(), {0, 0});
    }
    // The level scale the game turns back into this tray scale.
    const bool full = best.trayScale >= params.maxTrayScale - 1e-6f &&
                      std::fabs(params.maxTrayScale - 0.7f) < 1e-6f;
    // Inverts frozenScaleFor, whose factor below 1 is 7 × 0.125 = 0.875: a tray scale of 0.35
    // needs a level scale of 0.4. The full 0.7 is written as level scale 1, which is valid only
    // when the maximum is 0.7 itself.
    best.levelScale = full ? 1.0f : best.trayScale / 0.875f;
    // Recomputed from the level scale, so that the two stored values agree after rounding.
    best.trayScale = frozenScaleFor(best.levelScale);
    // A centre at x = 1 with a gap of 0.2 in a tray 6 wide becomes 0.2.
    for (const auto& c : bestCentres)
        best.topicPos.push_back({(c.x + static_cast<float>(gap)) / params.traySize.x,
                                 (c.y + static_cast<float>(gap)) / params.traySize.y});
    return best;
}

}  // namespace levelgen
