/*
 * Declares the plain data records for drawn shapes, their curves and arcs, and a working list of
 * levels. Each record pairs its members with names in a static field list, and the to_json and
 * from_json functions at the end turn the record into JSON and back. A member left out of its
 * field list still takes part in the equality test, so the two have to be kept in step.
 */
#pragma once
// Records of the level editor. The play code neither reads nor writes them; they serialise
// with the same rules as the level records.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "puzzle/LevelRecords.h"
#include "storage/JsonFieldList.h"

struct Curve : ShapeBase {
    int32_t startVertIndex = 0;
    int32_t endVertIndex = 0;
    eng::Vec2 startTangent;
    eng::Vec2 endTangent;

    // Names this record's own four members and none of ShapeBase. The texts are stored names, so
    // renaming one changes which data can be read back.
    static constexpr auto fields = std::tuple{field("startVertIndex", &Curve::startVertIndex),
                                              field("endVertIndex", &Curve::endVertIndex),
                                              field("startTangent", &Curve::startTangent),
                                              field("endTangent", &Curve::endTangent)};

    // The defaulted comparison covers the ShapeBase part as well as the members, and compares
    // floats exactly, with no tolerance.
    bool operator==(const Curve&) const = default;
};

struct Arc : ShapeBase {
    int32_t center = 0;  // an index into the shape's points
    int32_t startVertIndex = 0;
    int32_t endVertIndex = 0;
    float radius = 0;
    float angle = 0;

    static constexpr auto fields =
        std::tuple{field("center", &Arc::center), field("startVertIndex", &Arc::startVertIndex),
                   field("endVertIndex", &Arc::endVertIndex), field("radius", &Arc::radius),
                   field("angle", &Arc::angle)};

    bool operator==(const Arc&) const = default;
};

struct ShapeSave {
    // The defaults differ from those of ShapeSaveV: here index is "0" and scal is 1, there index
    // is empty and scal is 0.
    std::string index = "0";
    eng::Vec2 center;
    float scal = 1;
    std::vector<ShapePoint> points;
    std::vector<Curve> curves;
    std::vector<Arc> arcs;
    std::vector<ShapePoint> arcPivot;
    std::vector<int32_t> vertStartIndex;
    std::vector<int32_t> vertEndIndex;
    std::vector<std::string> lineColor;

    static constexpr auto fields = std::tuple{field("index", &ShapeSave::index),
                                              field("center", &ShapeSave::center),
                                              field("scal", &ShapeSave::scal),
                                              field("points", &ShapeSave::points),
                                              field("curves", &ShapeSave::curves),
                                              field("arcs", &ShapeSave::arcs),
                                              field("arcPivot", &ShapeSave::arcPivot),
                                              field("vertStartIndex", &ShapeSave::vertStartIndex),
                                              field("vertEndIndex", &ShapeSave::vertEndIndex),
                                              field("lineColor", &ShapeSave::lineColor)};

    bool operator==(const ShapeSave&) const = default;
};

struct ShapeSaveV {
    std::string index;
    std::vector<eng::Vec2> points;
    eng::Vec2 pos;
    // DataTransformTools does not set scal or color, so a record converted from a ShapeDate keeps
    // 0 here.
    float scal = 0;
    float rotateAngle = 0;
    eng::Color color;
    // Three corner indices per entry; DataTransformTools copies this list to and from
    // ShapeDate::triangles unchanged.
    std::vector<Triangle> m_triangleVerts;

    static constexpr auto fields =
        std::tuple{field("index", &ShapeSaveV::index),
                   field("points", &ShapeSaveV::points),
                   field("pos", &ShapeSaveV::pos),
                   field("scal", &ShapeSaveV::scal),
                   field("rotateAngle", &ShapeSaveV::rotateAngle),
                   field("color", &ShapeSaveV::color),
                   field("m_triangleVerts", &ShapeSaveV::m_triangleVerts)};

    bool operator==(const ShapeSaveV&) const = default;
};

// The editor's working list of levels.
class EditLevel {
public:
    // Public and shared through editLevel(), so a change made by one user is seen by the others.
    std::vector<Level> lvList;

    // The one shared instance, created on first use.
    static EditLevel& editLevel();
    // Replaces the level's pieces with the given shapes, in order.
    static void SetTangram(Level& level, const std::vector<ShapeDate>& tangrams);
};

// These must stay in the same namespace as the records, because nlohmann::json finds them by
// argument-dependent lookup.
void to_json(nlohmann::json& j, const Curve& v);
void from_json(const nlohmann::json& j, Curve& v);
void to_json(nlohmann::json& j, const Arc& v);
void from_json(const nlohmann::json& j, Arc& v);
void to_json(nlohmann::json& j, const ShapeSave& v);
void from_json(const nlohmann::json& j, ShapeSave& v);
void to_json(nlohmann::json& j, const ShapeSaveV& v);
void from_json(const nlohmann::json& j, ShapeSaveV& v);
