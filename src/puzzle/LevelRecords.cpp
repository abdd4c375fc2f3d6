/*
 * Gives the level records their geometry, a scaled table lookup and their JSON conversion. Both
 * area methods take their vertices from GetAbsVerts(), and the conversions all forward to
 * JsonFields.
 */
#include "puzzle/LevelRecords.h"

#include <nlohmann/json.hpp>

#include "puzzle/Tools.h"
#include "storage/JsonFields.h"

// Points are stored relative to center: a point at (1, 2) with center (10, 20) comes out as (11,
// 22) when abs is true and as (1, 2) otherwise. The order of the points is kept.
std::vector<eng::Vec2> ShapeDate::GetAbsVerts(bool abs) const {
    std::vector<eng::Vec2> verts;
    verts.reserve(points.size());
    for (const auto& p : points) verts.push_back(abs ? p.GetGoord() + center : p.GetGoord());
    return verts;
}

float ShapeDate::SignedPolygonArea() const { return Tools::SignedPolygonArea(GetAbsVerts(true)); }

float ShapeDate::PolygonArea() const { return Tools::PolygonArea(GetAbsVerts(true)); }

// Flips the shape about the vertical line through its center, which itself stays put. The point
// order is unchanged, so the outline's winding direction reverses.
void ShapeDate::Mirror() {
    for (auto& p : points) p.x = -p.x;
}

// The third value of every point is set to 0.0 in the copy, whatever the source holds.
ShapeDate ShapeDate::Copy() const {
    ShapeDate copy;
    copy.index = index;
    copy.center = center;
    copy.triangles = triangles;
    copy.points.reserve(points.size());
    for (const auto& p : points) copy.points.emplace_back(p.x, p.y, 0.0);
    return copy;
}

// Both numbers count from 1, and rows may differ in length, so lv is checked against its own row.
// Testing for values below 1 first keeps a negative number from becoming a huge size_t. A stored
// 250 is returned as 0.025.
std::optional<float> AreaError::Entry(const std::vector<FloatArr>& table, int level, int lv) {
    if (level < 1 || static_cast<size_t>(level) > table.size()) return std::nullopt;
    const auto& arr = table[level - 1].arr;
    if (lv < 1 || static_cast<size_t>(lv) > arr.size()) return std::nullopt;
    return static_cast<float>(arr[lv - 1]) / 10000.0f;
}

// These overloads are free functions beside the record types because nlohmann finds them by
// argument-dependent lookup, also for records nested in other records.
void to_json(nlohmann::json& j, const ShapePoint& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, ShapePoint& v) { JsonFields::Read(j, v); }
void to_json(nlohmann::json& j, const Triangle& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, Triangle& v) { JsonFields::Read(j, v); }
void to_json(nlohmann::json& j, const ShapeDate& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, ShapeDate& v) { JsonFields::Read(j, v); }
void to_json(nlohmann::json& j, const Level& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, Level& v) { JsonFields::Read(j, v); }
void to_json(nlohmann::json& j, const FloatArr& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, FloatArr& v) { JsonFields::Read(j, v); }
void to_json(nlohmann::json& j, const AreaError& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, AreaError& v) { JsonFields::Read(j, v); }
void to_json(nlohmann::json& j, const TangramData& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, TangramData& v) { JsonFields::Read(j, v); }
void to_json(nlohmann::json& j, const TangramLocalData& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, TangramLocalData& v) { JsonFields::Read(j, v); }
