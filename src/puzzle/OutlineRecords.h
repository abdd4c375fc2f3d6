#pragma once
// The solved figure of a puzzle: its silhouette shape and the outline graphs walked when it is
// solved. Elements refer to each other by number, never by pointer. Field names are the JSON
// keys; reading follows JsonTools' rules.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Math.h"
#include "puzzle/LevelRecords.h"

struct Vert {
    int32_t ID = 0;
    std::vector<int32_t> startSegID;  // segments that start here
    std::vector<int32_t> endSegID;    // segments that end here
    eng::Vec2 coord;                  // level units in the file, world units once set up

    bool operator==(const Vert&) const = default;
};

struct Segment {
    int32_t ID = 0;
    int32_t startVertID = 0;
    int32_t endVertID = 0;

    bool operator==(const Segment&) const = default;
};

// One closed group of outline segments.
struct Map {
    std::vector<Vert> verts;
    std::vector<Segment> Segs;

    bool operator==(const Map&) const = default;
};

struct Outline {
    ShapeDate shadows;
    std::vector<Map> outlines;

    bool operator==(const Outline&) const = default;
};

// Level editor companions. The editor's geometric graph refers to its elements by index into
// the owning OutLineMap's lists, so the records stay plain values.
struct Vertex2D {
    std::vector<int32_t> startSegs;  // indices into OutLineMap::segments
    std::vector<int32_t> endSegs;
    eng::Vec2 coordinate;
    int32_t reference = 0;

    bool operator==(const Vertex2D&) const = default;
};

struct Segment2D {
    int32_t _vs = -1;  // index into OutLineMap::points
    int32_t _ve = -1;
    int32_t reference = 0;
    float length = 0;

    bool operator==(const Segment2D&) const = default;
};

struct OutLineMap {
    std::vector<Vertex2D> points;
    std::vector<Segment2D> segments;

    bool operator==(const OutLineMap&) const = default;
};

struct OutLineData {
    ShapeDate shadows;
    std::vector<OutLineMap> outlines;

    bool operator==(const OutLineData&) const = default;
};

struct MeshOutLineData {
    std::vector<eng::Vec2> points;
    std::vector<int32_t> vertStart;
    std::vector<int32_t> vertEnd;

    bool operator==(const MeshOutLineData&) const = default;
};

void to_json(nlohmann::json& j, const Vert& v);
void from_json(const nlohmann::json& j, Vert& v);
void to_json(nlohmann::json& j, const Segment& v);
void from_json(const nlohmann::json& j, Segment& v);
void to_json(nlohmann::json& j, const Map& v);
void from_json(const nlohmann::json& j, Map& v);
void to_json(nlohmann::json& j, const Outline& v);
void from_json(const nlohmann::json& j, Outline& v);
void to_json(nlohmann::json& j, const Vertex2D& v);
void from_json(const nlohmann::json& j, Vertex2D& v);
void to_json(nlohmann::json& j, const Segment2D& v);
void from_json(const nlohmann::json& j, Segment2D& v);
void to_json(nlohmann::json& j, const OutLineMap& v);
void from_json(const nlohmann::json& j, OutLineMap& v);
void to_json(nlohmann::json& j, const OutLineData& v);
void from_json(const nlohmann::json& j, OutLineData& v);
void to_json(nlohmann::json& j, const MeshOutLineData& v);
void from_json(const nlohmann::json& j, MeshOutLineData& v);
