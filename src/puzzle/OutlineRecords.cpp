/*
 * Turns the outline records into JSON and back by handing each one to JsonFields with its `fields`
 * list, in free functions that nlohmann finds by argument-dependent lookup, so they must stay in
 * the records' own namespace.
 */
#include "puzzle/OutlineRecords.h"

#include <nlohmann/json.hpp>

#include "storage/JsonFields.h"

// A new member reaches the JSON through the record's `fields` list, so these bodies stay as they
// are when a record grows.
void to_json(nlohmann::json& j, const Vert& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, Vert& v) { JsonFields::Read(j, v); }
void to_json(nlohmann::json& j, const Segment& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, Segment& v) { JsonFields::Read(j, v); }
void to_json(nlohmann::json& j, const Map& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, Map& v) { JsonFields::Read(j, v); }
void to_json(nlohmann::json& j, const Outline& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, Outline& v) { JsonFields::Read(j, v); }
void to_json(nlohmann::json& j, const Vertex2D& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, Vertex2D& v) { JsonFields::Read(j, v); }
void to_json(nlohmann::json& j, const Segment2D& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, Segment2D& v) { JsonFields::Read(j, v); }
// Segment2D and Vertex2D refer to each other by list position, so the order of points and segments
// is part of the saved data.
void to_json(nlohmann::json& j, const OutLineMap& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, OutLineMap& v) { JsonFields::Read(j, v); }
void to_json(nlohmann::json& j, const OutLineData& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, OutLineData& v) { JsonFields::Read(j, v); }
void to_json(nlohmann::json& j, const MeshOutLineData& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, MeshOutLineData& v) { JsonFields::Read(j, v); }
