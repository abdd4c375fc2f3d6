#include "puzzle/OutlineRecords.h"

#include <nlohmann/json.hpp>

#include "storage/JsonTools.h"

using J = JsonTools;

void to_json(nlohmann::json& j, const Vert& v) {
    j = nlohmann::json::object();
    J::Put(j, "ID", v.ID);
    J::Put(j, "startSegID", v.startSegID);
    J::Put(j, "endSegID", v.endSegID);
    J::Put(j, "coord", v.coord);
}

void from_json(const nlohmann::json& j, Vert& v) {
    v = Vert{};
    J::Get(j, "ID", v.ID);
    J::Get(j, "startSegID", v.startSegID);
    J::Get(j, "endSegID", v.endSegID);
    J::Get(j, "coord", v.coord);
}

void to_json(nlohmann::json& j, const Segment& v) {
    j = nlohmann::json::object();
    J::Put(j, "ID", v.ID);
    J::Put(j, "startVertID", v.startVertID);
    J::Put(j, "endVertID", v.endVertID);
}

void from_json(const nlohmann::json& j, Segment& v) {
    v = Segment{};
    J::Get(j, "ID", v.ID);
    J::Get(j, "startVertID", v.startVertID);
    J::Get(j, "endVertID", v.endVertID);
}

void to_json(nlohmann::json& j, const Map& v) {
    j = nlohmann::json::object();
    J::Put(j, "verts", v.verts);
    J::Put(j, "Segs", v.Segs);
}

void from_json(const nlohmann::json& j, Map& v) {
    v = Map{};
    J::Get(j, "verts", v.verts);
    J::Get(j, "Segs", v.Segs);
}

void to_json(nlohmann::json& j, const Outline& v) {
    j = nlohmann::json::object();
    J::Put(j, "shadows", v.shadows);
    J::Put(j, "outlines", v.outlines);
}

void from_json(const nlohmann::json& j, Outline& v) {
    v = Outline{};
    J::Get(j, "shadows", v.shadows);
    J::Get(j, "outlines", v.outlines);
}

void to_json(nlohmann::json& j, const Vertex2D& v) {
    j = nlohmann::json::object();
    J::Put(j, "startSegs", v.startSegs);
    J::Put(j, "endSegs", v.endSegs);
    J::Put(j, "coordinate", v.coordinate);
    J::Put(j, "reference", v.reference);
}

void from_json(const nlohmann::json& j, Vertex2D& v) {
    v = Vertex2D{};
    J::Get(j, "startSegs", v.startSegs);
    J::Get(j, "endSegs", v.endSegs);
    J::Get(j, "coordinate", v.coordinate);
    J::Get(j, "reference", v.reference);
}

void to_json(nlohmann::json& j, const Segment2D& v) {
    j = nlohmann::json::object();
    J::Put(j, "_vs", v._vs);
    J::Put(j, "_ve", v._ve);
    J::Put(j, "reference", v.reference);
    J::Put(j, "length", v.length);
}

void from_json(const nlohmann::json& j, Segment2D& v) {
    v = Segment2D{};
    J::Get(j, "_vs", v._vs);
    J::Get(j, "_ve", v._ve);
    J::Get(j, "reference", v.reference);
    J::Get(j, "length", v.length);
}

void to_json(nlohmann::json& j, const OutLineMap& v) {
    j = nlohmann::json::object();
    J::Put(j, "points", v.points);
    J::Put(j, "segments", v.segments);
}

void from_json(const nlohmann::json& j, OutLineMap& v) {
    v = OutLineMap{};
    J::Get(j, "points", v.points);
    J::Get(j, "segments", v.segments);
}

void to_json(nlohmann::json& j, const OutLineData& v) {
    j = nlohmann::json::object();
    J::Put(j, "shadows", v.shadows);
    J::Put(j, "outlines", v.outlines);
}

void from_json(const nlohmann::json& j, OutLineData& v) {
    v = OutLineData{};
    J::Get(j, "shadows", v.shadows);
    J::Get(j, "outlines", v.outlines);
}

void to_json(nlohmann::json& j, const MeshOutLineData& v) {
    j = nlohmann::json::object();
    J::Put(j, "points", v.points);
    J::Put(j, "vertStart", v.vertStart);
    J::Put(j, "vertEnd", v.vertEnd);
}

void from_json(const nlohmann::json& j, MeshOutLineData& v) {
    v = MeshOutLineData{};
    J::Get(j, "points", v.points);
    J::Get(j, "vertStart", v.vertStart);
    J::Get(j, "vertEnd", v.vertEnd);
}
