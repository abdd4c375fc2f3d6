#include "puzzle/LevelRecords.h"

#include <nlohmann/json.hpp>

#include "puzzle/Tools.h"
#include "storage/JsonTools.h"

using J = JsonTools;

std::vector<eng::Vec2> ShapeDate::GetAbsVerts(bool abs) const {
    std::vector<eng::Vec2> verts;
    verts.reserve(points.size());
    for (const auto& p : points) verts.push_back(abs ? p.GetGoord() + center : p.GetGoord());
    return verts;
}

float ShapeDate::SignedPolygonArea() const { return Tools::SignedPolygonArea(GetAbsVerts(true)); }

float ShapeDate::PolygonArea() const { return Tools::PolygonArea(GetAbsVerts(true)); }

void ShapeDate::Mirror() {
    for (auto& p : points) p.x = -p.x;
}

ShapeDate ShapeDate::Copy() const {
    ShapeDate copy;
    copy.index = index;
    copy.center = center;
    copy.triangles = triangles;
    copy.points.reserve(points.size());
    for (const auto& p : points) copy.points.emplace_back(p.x, p.y, 0.0);
    return copy;
}

std::optional<float> AreaError::Entry(const std::vector<FloatArr>& table, int level, int lv) {
    if (level < 1 || static_cast<size_t>(level) > table.size()) return std::nullopt;
    const auto& arr = table[level - 1].arr;
    if (lv < 1 || static_cast<size_t>(lv) > arr.size()) return std::nullopt;
    return static_cast<float>(arr[lv - 1]) / 10000.0f;
}

void to_json(nlohmann::json& j, const ShapePoint& v) {
    j = nlohmann::json::object();
    J::Put(j, "x", v.x);
    J::Put(j, "y", v.y);
    J::Put(j, "s", v.s);
}

void from_json(const nlohmann::json& j, ShapePoint& v) {
    v = ShapePoint{};
    J::Get(j, "x", v.x);
    J::Get(j, "y", v.y);
    J::Get(j, "s", v.s);
}

void to_json(nlohmann::json& j, const Triangle& v) {
    j = nlohmann::json::object();
    J::Put(j, "vertexes", v.vertexes);
}

void from_json(const nlohmann::json& j, Triangle& v) {
    v = Triangle{};
    J::Get(j, "vertexes", v.vertexes);
}

void to_json(nlohmann::json& j, const ShapeDate& v) {
    j = nlohmann::json::object();
    J::Put(j, "index", v.index);
    J::Put(j, "center", v.center);
    J::Put(j, "rotateAngle", v.rotateAngle);
    J::Put(j, "points", v.points);
    J::Put(j, "triangles", v.triangles);
}

void from_json(const nlohmann::json& j, ShapeDate& v) {
    v = ShapeDate{};
    J::Get(j, "index", v.index);
    J::Get(j, "center", v.center);
    J::Get(j, "rotateAngle", v.rotateAngle);
    J::Get(j, "points", v.points);
    J::Get(j, "triangles", v.triangles);
}

void to_json(nlohmann::json& j, const Level& v) {
    j = nlohmann::json::object();
    J::Put(j, "index", v.index);
    J::Put(j, "scale", v.scale);
    J::Put(j, "tangrams", v.tangrams);
    J::Put(j, "answRotateRef", v.answRotateRef);
    J::Put(j, "answRotateDegree", v.answRotateDegree);
    J::Put(j, "topicPos", v.topicPos);
    for (const auto& [key, value] :
         {std::pair{"name", &v.name}, std::pair{"nameZh", &v.nameZh},
          std::pair{"category", &v.category}, std::pair{"figure", &v.figure}})
        if (!value->empty()) J::Put(j, key, *value);
}

void from_json(const nlohmann::json& j, Level& v) {
    v = Level{};
    J::Get(j, "index", v.index);
    J::Get(j, "scale", v.scale);
    J::Get(j, "tangrams", v.tangrams);
    J::Get(j, "answRotateRef", v.answRotateRef);
    J::Get(j, "answRotateDegree", v.answRotateDegree);
    J::Get(j, "topicPos", v.topicPos);
    J::Get(j, "name", v.name);
    J::Get(j, "nameZh", v.nameZh);
    J::Get(j, "category", v.category);
    J::Get(j, "figure", v.figure);
}

void to_json(nlohmann::json& j, const FloatArr& v) {
    j = nlohmann::json::object();
    J::Put(j, "arr", v.arr);
}

void from_json(const nlohmann::json& j, FloatArr& v) {
    v = FloatArr{};
    J::Get(j, "arr", v.arr);
}

void to_json(nlohmann::json& j, const AreaError& v) {
    j = nlohmann::json::object();
    J::Put(j, "shadowArea", v.shadowArea);
    J::Put(j, "tArea", v.tArea);
}

void from_json(const nlohmann::json& j, AreaError& v) {
    v = AreaError{};
    J::Get(j, "shadowArea", v.shadowArea);
    J::Get(j, "tArea", v.tArea);
}

void to_json(nlohmann::json& j, const TangramData& v) {
    j = nlohmann::json::object();
    J::Put(j, "pos", v.pos);
    J::Put(j, "scale", v.scale);
    J::Put(j, "vertices", v.vertices);
}

void from_json(const nlohmann::json& j, TangramData& v) {
    v = TangramData{};
    J::Get(j, "pos", v.pos);
    J::Get(j, "scale", v.scale);
    J::Get(j, "vertices", v.vertices);
}

void to_json(nlohmann::json& j, const TangramLocalData& v) {
    j = nlohmann::json::object();
    J::Put(j, "scale", v.scale);
    J::Put(j, "tangrams", v.tangrams);
}

void from_json(const nlohmann::json& j, TangramLocalData& v) {
    v = TangramLocalData{};
    J::Get(j, "scale", v.scale);
    J::Get(j, "tangrams", v.tangrams);
}
