/*
 * Converts solved puzzles into level, outline and area records. toLevel and toOutline build the
 * same LevelFrame from the figure's corners, so the pieces and the silhouette land in one
 * coordinate system and line up. toRecords calls both per puzzle, which keeps the two lists
 * parallel by index. The area table is a separate path: toAreaError places each tolerance by pack
 * and number, and its size follows the world scale shared with the tray layout.
 */
#include "levelgen/RecordBuilder.h"

#include <cmath>
#include <string>

#include "levelgen/TrayLayout.h"
#include "levelgen/Triangulator.h"

namespace levelgen {

namespace {

// No "-0" in the files.
double clean(double v) { return v == 0 ? 0.0 : v; }

// Lattice point (y up) to level units (y down) about the figure's box centre.
struct LevelFrame {
    double cx = 0, cy = 0, unit = 100;

    // The box is taken from the silhouette's corners, which is enough because a polygon's extremes
    // lie at corners. With x running from 1 to 3 and 100 units per leg, cx is 2 and lattice x = 3
    // becomes level x = 100.
    explicit LevelFrame(const Puzzle& p, double unitsPerLeg) : unit(unitsPerLeg) {
        double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
        for (const auto& c : p.figure.corners) {
            minX = std::min(minX, c.dx());
            maxX = std::max(maxX, c.dx());
            minY = std::min(minY, c.dy());
            maxY = std::max(maxY, c.dy());
        }
        cx = (minX + maxX) / 2;
        cy = (minY + maxY) / 2;
    }
    double x(double lx) const { return clean((lx - cx) * unit); }
    // Negating the difference flips the axis; a point level with the box centre would come out as
    // −0 here without clean.
    double y(double ly) const { return clean(-(ly - cy) * unit); }
};

std::vector<Triangle> toTriangles(const std::vector<std::array<int, 3>>& tris) {
    std::vector<Triangle> out;
    for (const auto& t : tris) {
        Triangle tr;
        tr.vertexes = {t[0], t[1], t[2]};
        out.push_back(tr);
    }
    return out;
}

}  // namespace

Level toLevel(const Puzzle& puzzle, const LayoutParams& params) {
    const LevelFrame frame(puzzle, params.levelUnitsPerLeg);
    Level level;
    level.index = puzzle.number;
    for (size_t i = 0; i < puzzle.figure.polygons.size(); ++i) {
        const Polygon& poly = puzzle.figure.polygons[i];
        double ax = 0, ay = 0;
        for (const auto& v : poly) {
            ax += v.dx();
            ay += v.dy();
        }
        // The average needs at least one vertex, since an empty polygon would divide zero by zero.
        ax /= static_cast<double>(poly.size());
        ay /= static_cast<double>(poly.size());
        ShapeDate shape;
        shape.index = std::string(pieceName(puzzle.figure.pieces[i].kind()));
        // The centre is where the piece turns; the vertex average keeps turns compact.
        shape.center = {static_cast<float>(frame.x(ax)), static_cast<float>(frame.y(ay))};
        // Points are stored relative to the shape's centre, not to the figure's, so a piece's
        // place lives in shape.center alone. They show the solved orientation; the start turn is
        // recorded separately below.
        for (const auto& v : poly)
            shape.points.emplace_back(clean((v.dx() - ax) * frame.unit),
                                      clean(-(v.dy() - ay) * frame.unit));
        // A fan from vertex 0 covers the polygon only when it is convex, as triangles, squares and
        // parallelograms are. Four vertices give {0, 1, 2} and {0, 2, 3}.
        for (int k = 1; k + 1 < static_cast<int>(poly.size()); ++k) {
            Triangle t;
            t.vertexes = {0, k, k + 1};
            shape.triangles.push_back(t);
        }
        level.tangrams.push_back(std::move(shape));
        // A piece without an entry in startTurns counts as unturned. Three turns are stored both
        // as 3 and as 135 degrees, and the two lists stay parallel to tangrams.
        const int turns = i < puzzle.startTurns.size() ? puzzle.startTurns[i] : 0;
        level.answRotateRef.push_back(turns);
        level.answRotateDegree.push_back(45.0f * static_cast<float>(turns));
    }
    const TrayLayout tray = layoutTray(puzzle, params);
    level.scale = tray.levelScale;
    level.topicPos = tray.topicPos;
    level.name = puzzle.label.en;
    level.nameZh = puzzle.label.zh;
    level.category = puzzle.label.category;
    level.figure = puzzle.label.id;
    return level;
}

Outline toOutline(const Puzzle& puzzle, const LayoutParams& params) {
    const LevelFrame frame(puzzle, params.levelUnitsPerLeg);
    const Polygon& corners = puzzle.figure.corners;
    Outline outline;
    outline.shadows.index = "shadow";
    for (const auto& c : corners)
        outline.shadows.points.emplace_back(frame.x(c.dx()), frame.y(c.dy()));
    // A silhouette can be concave, so it goes through triangulate instead of the fan used for
    // single pieces. The indices refer to the points just added, which keep the order of corners.
    outline.shadows.triangles = toTriangles(triangulate(corners));

    // One closed loop: vertex i starts segment i and ends segment i − 1.
    Map map;
    const int n = static_cast<int>(corners.size());
    for (int i = 0; i < n; ++i) {
        Vert v;
        v.ID = i;
        v.startSegID = {i};
        // Adding n before the modulo keeps vertex 0 from getting −1: with four corners it ends
        // segment 3, which runs from vertex 3 back to vertex 0.
        v.endSegID = {(i + n - 1) % n};
        v.coord = {static_cast<float>(frame.x(corners[static_cast<size_t>(i)].dx())),
                   static_cast<float>(frame.y(corners[static_cast<size_t>(i)].dy()))};
        map.verts.push_back(std::move(v));
        Segment s;
        s.ID = i;
        s.startVertID = i;
        s.endVertID = (i + 1) % n;
        map.Segs.push_back(s);
    }
    outline.outlines.push_back(std::move(map));
    return outline;
}

PackRecords toRecords(const std::vector<Puzzle>& packPuzzles, const LayoutParams& params) {
    PackRecords records;
    for (const auto& p : packPuzzles) {
        records.levels.push_back(toLevel(p, params));
        records.outlines.push_back(toOutline(p, params));
    }
    return records;
}

int32_t areaTolerance(const Puzzle& puzzle, const LayoutParams& params) {
    const double unit = worldPerLatticeUnit(puzzle, params);
    // Areas grow with the square of the scale, hence unit twice. With a share of 0.01, the small
    // triangle's area of 0.5 and 2 world units per lattice unit, this is 0.02, stored as 200.
    const double world = params.toleranceShare * pieceArea(PieceKind::SmallTriangle) * unit * unit;
    return std::max<int32_t>(1, static_cast<int32_t>(std::lround(world * 10000.0)));
}

AreaError toAreaError(const std::vector<Puzzle>& modePuzzles, const LayoutParams& params) {
    AreaError error;
    for (const auto& p : modePuzzles) {
        // Pack and number are 1-based. A value of 0 wraps to a huge size_t, so the bounds check
        // below skips such a puzzle as it does one past the table's end.
        const size_t pack = static_cast<size_t>(p.pack - 1), lv = static_cast<size_t>(p.number - 1);
        if (pack >= error.shadowArea.size() || lv >= error.shadowArea[pack].arr.size()) continue;
        const int32_t tolerance = areaTolerance(p, params);
        error.shadowArea[pack].arr[lv] = tolerance;
        error.tArea[pack].arr[lv] = tolerance;
    }
    return error;
}

}  // namespace levelgen
