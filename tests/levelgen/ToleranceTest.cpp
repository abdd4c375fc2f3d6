// The per-puzzle area tolerances against the game's fit test: an exact placement fits, a
// visibly wrong one does not, and float noise (turns included) stays far below them.
#include <gtest/gtest.h>

#include "SamplePacks.h"
#include "levelgen/RecordBuilder.h"
#include "levelgen/TrayLayout.h"
#include "puzzle/Tools.h"

namespace levelgen {
namespace {

using testing::samplePack;
using Poly = std::vector<eng::Vec2>;

constexpr float kScale = static_cast<float>(Tools::kClipperScale);

// World corners of a level shape at its solved place, as level set-up builds them.
Poly worldShape(const ShapeDate& s, float zoom, eng::Vec2 shift = {}) {
    Poly out;
    for (const auto& p : s.points) {
        const eng::Vec2 local{static_cast<float>(p.x) / zoom, -static_cast<float>(p.y) / zoom};
        out.push_back(eng::Vec2{s.center.x / zoom, -s.center.y / zoom} + local + shift);
    }
    return out;
}

float intersectionArea(const Poly& subject, const std::vector<Poly>& clips) {
    ClipperLib::Paths result;
    if (!Tools::ClipIntersection({Tools::V2lToPolygon(subject, kScale)},
                                 Tools::V2llToPolygons(clips, kScale), result))
        return 0;
    return Tools::PolygonsArea(result, kScale);
}

struct Fit {
    float outside;  // piece area not on any target
    float overlap;  // piece area on the other pieces
};

// The fit test's two measures for piece i at `placed`, all other pieces on their targets.
Fit measure(const std::vector<Poly>& targets, size_t i, const Poly& placed) {
    Fit f{Tools::PolygonsArea({Tools::V2lToPolygon(placed, kScale)}, kScale), 0};
    for (const auto& t : targets) f.outside -= intersectionArea(placed, {t});
    std::vector<Poly> others;
    for (size_t j = 0; j < targets.size(); ++j)
        if (j != i) others.push_back(targets[j]);
    f.overlap = intersectionArea(placed, others);
    return f;
}

TEST(ToleranceTest, ExactPlacementsFitAndShiftedOnesDoNot) {
    const LayoutParams params;
    for (ModeType mode : contentModes()) {
        const auto& pack = samplePack(mode);
        for (size_t k = 0; k < pack.size(); k += 7) {
            const Puzzle& p = pack[k];
            SCOPED_TRACE(ModeTypeName(mode) + " " + std::to_string(p.number));
            const Level level = toLevel(p, params);
            const float zoom = Tools::SelfAdaptionScal(level.tangrams, params.shapeSize);
            const float tolerance = static_cast<float>(areaTolerance(p, params)) / 10000.0f;
            std::vector<Poly> targets;
            for (const auto& shape : level.tangrams) targets.push_back(worldShape(shape, zoom));
            // Targets overlap each other by float noise only.
            const float own = measure(targets, 0, targets[0]).overlap;
            EXPECT_LT(own, tolerance / 20);
            // A twentieth of a leg off: visible, and caught by one of the two measures.
            const float unit = static_cast<float>(worldPerLatticeUnit(p, params));
            const eng::Vec2 shift{0.05f * unit, 0.03f * unit};
            for (size_t i = 0; i < targets.size(); ++i) {
                const Fit exact = measure(targets, i, targets[i]);
                EXPECT_LT(exact.outside, tolerance / 20) << "piece " << i;
                EXPECT_LT(exact.overlap, tolerance / 20 + own) << "piece " << i;
                const Fit off = measure(targets, i, worldShape(level.tangrams[i], zoom, shift));
                EXPECT_TRUE(off.outside > tolerance || off.overlap > tolerance + own)
                    << "piece " << i << " outside " << off.outside << " overlap " << off.overlap;
            }
        }
    }
}

TEST(ToleranceTest, PiecesTurnedAtStartAndTappedBackStillFit) {
    const LayoutParams params;
    const auto& pack = samplePack(ModeType::Rotate);
    for (size_t k = 0; k < pack.size(); k += 5) {
        const Puzzle& p = pack[k];
        SCOPED_TRACE(std::to_string(p.number));
        const Level level = toLevel(p, params);
        const float zoom = Tools::SelfAdaptionScal(level.tangrams, params.shapeSize);
        const float tolerance = static_cast<float>(areaTolerance(p, params)) / 10000.0f;
        std::vector<Poly> targets;
        for (const auto& shape : level.tangrams) targets.push_back(worldShape(shape, zoom));
        for (size_t i = 0; i < level.tangrams.size(); ++i) {
            const int turns = level.answRotateRef[i];
            const ShapeDate& shape = level.tangrams[i];
            // Set-up turns the level points; each tap then turns the mesh by 45° in frame
            // steps (0.75° at 60 frames per second).
            Poly verts;
            for (const auto& pt : shape.points) {
                eng::Vec2 v{static_cast<float>(pt.x), static_cast<float>(pt.y)};
                for (int t = 0; t < turns; ++t) v = Tools::RotationMatrix(v, 45);
                verts.push_back({v.x / zoom, -v.y / zoom});
            }
            for (int step = 0; step < turns * 60; ++step)
                for (auto& v : verts) v = Tools::RotationMatrix(v, 0.75f);
            const eng::Vec2 at{shape.center.x / zoom, -shape.center.y / zoom};
            for (auto& v : verts) v += at;
            const Fit fit = measure(targets, i, verts);
            EXPECT_LT(fit.outside, tolerance / 5) << "piece " << i << " turns " << turns;
            EXPECT_LT(fit.overlap, tolerance / 5) << "piece " << i << " turns " << turns;
        }
    }
}

}  // namespace
}  // namespace levelgen
