#include "puzzle/EditorRecords.h"

#include <nlohmann/json.hpp>

#include "engine/core/Instances.h"
#include "storage/JsonTools.h"

using J = JsonTools;

EditLevel& EditLevel::editLevel() { return eng::ProcessInstance<EditLevel>::get(); }

void EditLevel::SetTangram(Level& level, const std::vector<ShapeDate>& tangrams) {
    level.tangrams.clear();
    level.tangrams.insert(level.tangrams.end(), tangrams.begin(), tangrams.end());
}

void to_json(nlohmann::json& j, const Curve& v) {
    j = nlohmann::json::object();
    J::Put(j, "startVertIndex", v.startVertIndex);
    J::Put(j, "endVertIndex", v.endVertIndex);
    J::Put(j, "startTangent", v.startTangent);
    J::Put(j, "endTangent", v.endTangent);
}

void from_json(const nlohmann::json& j, Curve& v) {
    v = Curve{};
    J::Get(j, "startVertIndex", v.startVertIndex);
    J::Get(j, "endVertIndex", v.endVertIndex);
    J::Get(j, "startTangent", v.startTangent);
    J::Get(j, "endTangent", v.endTangent);
}

void to_json(nlohmann::json& j, const Arc& v) {
    j = nlohmann::json::object();
    J::Put(j, "center", v.center);
    J::Put(j, "startVertIndex", v.startVertIndex);
    J::Put(j, "endVertIndex", v.endVertIndex);
    J::Put(j, "radius", v.radius);
    J::Put(j, "angle", v.angle);
}

void from_json(const nlohmann::json& j, Arc& v) {
    v = Arc{};
    J::Get(j, "center", v.center);
    J::Get(j, "startVertIndex", v.startVertIndex);
    J::Get(j, "endVertIndex", v.endVertIndex);
    J::Get(j, "radius", v.radius);
    J::Get(j, "angle", v.angle);
}

void to_json(nlohmann::json& j, const ShapeSave& v) {
    j = nlohmann::json::object();
    J::Put(j, "index", v.index);
    J::Put(j, "center", v.center);
    J::Put(j, "scal", v.scal);
    J::Put(j, "points", v.points);
    J::Put(j, "curves", v.curves);
    J::Put(j, "arcs", v.arcs);
    J::Put(j, "arcPivot", v.arcPivot);
    J::Put(j, "vertStartIndex", v.vertStartIndex);
    J::Put(j, "vertEndIndex", v.vertEndIndex);
    J::Put(j, "lineColor", v.lineColor);
}

void from_json(const nlohmann::json& j, ShapeSave& v) {
    v = ShapeSave{};
    J::Get(j, "index", v.index);
    J::Get(j, "center", v.center);
    J::Get(j, "scal", v.scal);
    J::Get(j, "points", v.points);
    J::Get(j, "curves", v.curves);
    J::Get(j, "arcs", v.arcs);
    J::Get(j, "arcPivot", v.arcPivot);
    J::Get(j, "vertStartIndex", v.vertStartIndex);
    J::Get(j, "vertEndIndex", v.vertEndIndex);
    J::Get(j, "lineColor", v.lineColor);
}

void to_json(nlohmann::json& j, const ShapeSaveV& v) {
    j = nlohmann::json::object();
    J::Put(j, "index", v.index);
    J::Put(j, "points", v.points);
    J::Put(j, "pos", v.pos);
    J::Put(j, "scal", v.scal);
    J::Put(j, "rotateAngle", v.rotateAngle);
    J::Put(j, "color", v.color);
    J::Put(j, "m_triangleVerts", v.m_triangleVerts);
}

void from_json(const nlohmann::json& j, ShapeSaveV& v) {
    v = ShapeSaveV{};
    J::Get(j, "index", v.index);
    J::Get(j, "points", v.points);
    J::Get(j, "pos", v.pos);
    J::Get(j, "scal", v.scal);
    J::Get(j, "rotateAngle", v.rotateAngle);
    J::Get(j, "color", v.color);
    J::Get(j, "m_triangleVerts", v.m_triangleVerts);
}
