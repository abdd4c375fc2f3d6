/*
 * Hands each editor record's JSON conversion to JsonFields and holds the editor's shared level
 * list and its one edit operation.
 */
#include "puzzle/EditorRecords.h"

#include <nlohmann/json.hpp>

#include "engine/core/Instances.h"
#include "storage/JsonFields.h"

EditLevel& EditLevel::editLevel() { return eng::ProcessInstance<EditLevel>::get(); }

void EditLevel::SetTangram(Level& level, const std::vector<ShapeDate>& tangrams) {
    // The list passed in must not be level.tangrams itself: this clear would empty it before the
    // copy. Pieces already in the level are dropped, also when the new list is empty.
    level.tangrams.clear();
    level.tangrams.insert(level.tangrams.end(), tangrams.begin(), tangrams.end());
}

void to_json(nlohmann::json& j, const Curve& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, Curve& v) { JsonFields::Read(j, v); }
void to_json(nlohmann::json& j, const Arc& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, Arc& v) { JsonFields::Read(j, v); }
void to_json(nlohmann::json& j, const ShapeSave& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, ShapeSave& v) { JsonFields::Read(j, v); }
void to_json(nlohmann::json& j, const ShapeSaveV& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, ShapeSaveV& v) { JsonFields::Read(j, v); }
