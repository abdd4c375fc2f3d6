#pragma once
// The solved figure of a puzzle: its silhouette shape and the outline graphs walked when it is
// solved. Elements refer to each other by number, never by pointer. Field names are the JSON
// keys; reading follows JsonTools' rules.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/Math.h"
#include "puzzle/LevelRecords.h"
#include "storage/JsonFieldList.h"

// The graph operations below are defined in outline/OutlineGraph.cpp, beside the walkers that
// consume the graph. The records stay aggregates, so a vertex made from a point is Vert::At.
struct Vert {
    int32_t ID = 0;
    std::vector<int32_t> startSegID;  // segments that start here
    std::vector<int32_t> endSegID;    // segments that end here
    eng::Vec2 coord;                  // level units in the file, world units once set up

    static Vert At(eng::Vec2 point);
    eng::Vec2 GetCoord() const { return coord; }
    void SetStartSeg(int32_t segID);
    void SetEndSeg(int32_t segID);
    // A fresh list: the starting segments, then the ending ones. Callers that edit the graph
    // ask again on every step.
    std::vector<int32_t> GetSegs() const;
    // Drops the first occurrence of id from each of the two lists.
    void RemoveSeg(int32_t id);

    static constexpr auto fields =
        std::tuple{field("ID", &Vert::ID), field("startSegID", &Vert::startSegID),
                   field("endSegID", &Vert::endSegID), field("coord", &Vert::coord)};

    bool operator==(const Vert&) const = default;
};

struct Segment {
    int32_t ID = 0;
    int32_t startVertID = 0;
    int32_t endVertID = 0;

    bool HasPoint(int32_t vertID) const { return startVertID == vertID || endVertID == vertID; }
    void SetStartVert(Vert& v);
    void SetEndVert(Vert& v);

    static constexpr auto fields =
        std::tuple{field("ID", &Segment::ID), field("startVertID", &Segment::startVertID),
                   field("endVertID", &Segment::endVertID)};

    bool operator==(const Segment&) const = default;
};

// One closed group of outline segments. A freshly loaded map numbers its vertices by their
// index; once a vertex has been removed only the lookups by ID are meaningful.
struct Map {
    std::vector<Vert> verts;
    std::vector<Segment> Segs;

    // Identity: the very element of this map, not an equal copy.
    bool HasPoint(const Vert& vert) const;
    bool HasSegment(const Segment& seg) const;
    // The first element with that ID, or nullptr. The pointer is valid until the next removal.
    Vert* GetVertByID(int32_t id);
    const Vert* GetVertByID(int32_t id) const;
    Segment* GetSegByID(int32_t id);
    const Segment* GetSegByID(int32_t id) const;
    void RemoveVertByID(int32_t vertID);
    void RemoveVert(const Vert& vert);
    // Unlinks the segment from every vertex, then drops it; vertices always stay.
    void RemoveSeg(const Segment& seg);
    // The segment ends at the vertex, or the vertex lies within 0.005 of one of its ends (two
    // loops touching). Indexes verts by ID, so it holds only before anything was removed;
    // IDs outside the list give false.
    bool SegHasVert(int32_t segID, int32_t vertID) const;

    static constexpr auto fields =
        std::tuple{field("verts", &Map::verts), field("Segs", &Map::Segs)};

    bool operator==(const Map&) const = default;
};

struct Outline {
    ShapeDate shadows;
    std::vector<Map> outlines;

    static constexpr auto fields =
        std::tuple{field("shadows", &Outline::shadows), field("outlines", &Outline::outlines)};

    bool operator==(const Outline&) const = default;
};

// Level editor companions. The editor's geometric graph refers to its elements by index into
// the owning OutLineMap's lists, so the records stay plain values.
struct Vertex2D {
    std::vector<int32_t> startSegs;  // indices into OutLineMap::segments
    std::vector<int32_t> endSegs;
    eng::Vec2 coordinate;
    int32_t reference = 0;

    static constexpr auto fields = std::tuple{
        field("startSegs", &Vertex2D::startSegs), field("endSegs", &Vertex2D::endSegs),
        field("coordinate", &Vertex2D::coordinate), field("reference", &Vertex2D::reference)};

    bool operator==(const Vertex2D&) const = default;
};

struct Segment2D {
    int32_t _vs = -1;  // index into OutLineMap::points
    int32_t _ve = -1;
    int32_t reference = 0;
    float length = 0;

    static constexpr auto fields =
        std::tuple{field("_vs", &Segment2D::_vs), field("_ve", &Segment2D::_ve),
                   field("reference", &Segment2D::reference), field("length", &Segment2D::length)};

    bool operator==(const Segment2D&) const = default;
};

struct OutLineMap {
    std::vector<Vertex2D> points;
    std::vector<Segment2D> segments;

    static constexpr auto fields =
        std::tuple{field("points", &OutLineMap::points), field("segments", &OutLineMap::segments)};

    bool operator==(const OutLineMap&) const = default;
};

struct OutLineData {
    ShapeDate shadows;
    std::vector<OutLineMap> outlines;

    static constexpr auto fields = std::tuple{field("shadows", &OutLineData::shadows),
                                              field("outlines", &OutLineData::outlines)};

    bool operator==(const OutLineData&) const = default;
};

struct MeshOutLineData {
    std::vector<eng::Vec2> points;
    std::vector<int32_t> vertStart;
    std::vector<int32_t> vertEnd;

    static constexpr auto fields = std::tuple{field("points", &MeshOutLineData::points),
                                              field("vertStart", &MeshOutLineData::vertStart),
                                              field("vertEnd", &MeshOutLineData::vertEnd)};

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
