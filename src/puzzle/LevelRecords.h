#pragma once
// Puzzle content records: a level, the shapes of its pieces, the per-mode area tolerances and a
// piece's start state. Each record's `fields` list names its JSON keys and drives both writing
// and reading (storage/JsonFields.h): unknown keys ignored, missing or mistyped values keep the
// defaults, and a read starts from a default record, so nothing of the previous value survives.
#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "storage/JsonFieldList.h"

// Carries an editor colour that is never serialised.
struct ShapeBase {
    std::string color;

    bool operator==(const ShapeBase&) const = default;
};

// One outline vertex, relative to its shape's center; y grows downward in level files.
struct ShapePoint : ShapeBase {
    double x = 0;
    double y = 0;
    double s = 0;

    ShapePoint() = default;
    ShapePoint(double x_, double y_, double s_ = 0) : x(x_), y(y_), s(s_) {}
    explicit ShapePoint(eng::Vec2 p) : x(p.x), y(p.y) {}

    void SetGoord(double x_, double y_) {
        x = x_;
        y = y_;
    }
    void SetGoord(eng::Vec2 p) { SetGoord(p.x, p.y); }
    eng::Vec2 GetGoord() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    // color is left out: it is the editor's and never serialised.
    static constexpr auto fields = std::tuple{
        field("x", &ShapePoint::x), field("y", &ShapePoint::y), field("s", &ShapePoint::s)};

    bool operator==(const ShapePoint&) const = default;
};

// Indices into the shape's points, in the winding the editor wrote.
struct Triangle {
    std::array<int32_t, 3> vertexes{0, 0, 0};

    static constexpr auto fields = std::tuple{field("vertexes", &Triangle::vertexes)};

    bool operator==(const Triangle&) const = default;
};

// One polygonal shape: a piece, or the whole silhouette.
struct ShapeDate {
    std::string index;
    eng::Vec2 center;
    float rotateAngle = 0;
    std::vector<ShapePoint> points;
    std::vector<Triangle> triangles;

    // The points narrowed to float; with abs each has center added.
    std::vector<eng::Vec2> GetAbsVerts(bool abs) const;
    // Shoelace over the absolute points; counter-clockwise (with y up) is negative.
    float SignedPolygonArea() const;
    float PolygonArea() const;
    void Mirror();
    // index, center, triangles and the points' x and y (with s = 0); rotateAngle is not copied.
    ShapeDate Copy() const;

    static constexpr auto fields =
        std::tuple{field("index", &ShapeDate::index), field("center", &ShapeDate::center),
                   field("rotateAngle", &ShapeDate::rotateAngle),
                   field("points", &ShapeDate::points), field("triangles", &ShapeDate::triangles)};

    bool operator==(const ShapeDate&) const = default;
};

// One puzzle.
struct Level {
    int32_t index = 0;
    float scale = 1;
    std::vector<ShapeDate> tangrams;
    std::vector<int32_t> answRotateRef;
    std::vector<float> answRotateDegree;
    std::vector<eng::Vec2> topicPos;
    // What the figure shows, when it is a named figure of the catalogue: its English and
    // Chinese names, its category ("birds", "letters", ...) and its catalogue id. Empty for an
    // abstract figure. They are written only when set, so records without a name read and
    // write exactly as before, and readers that do not know them skip them.
    std::string name;
    std::string nameZh;
    std::string category;
    std::string figure;

    static constexpr auto fields = std::tuple{field("index", &Level::index),
                                              field("scale", &Level::scale),
                                              field("tangrams", &Level::tangrams),
                                              field("answRotateRef", &Level::answRotateRef),
                                              field("answRotateDegree", &Level::answRotateDegree),
                                              field("topicPos", &Level::topicPos),
                                              fieldWhenSet("name", &Level::name),
                                              fieldWhenSet("nameZh", &Level::nameZh),
                                              fieldWhenSet("category", &Level::category),
                                              fieldWhenSet("figure", &Level::figure)};

    bool operator==(const Level&) const = default;
};

// One pack's tolerances, each multiplied by 10000, one per puzzle.
struct FloatArr {
    std::vector<int32_t> arr = std::vector<int32_t>(100, 0);

    static constexpr auto fields = std::tuple{field("arr", &FloatArr::arr)};

    bool operator==(const FloatArr&) const = default;
};

// The area tolerances of one mode, one FloatArr per pack. A file may hold other lengths than
// 5 and 100; they are kept as read, so look entries up with Entry.
struct AreaError {
    std::vector<FloatArr> shadowArea = std::vector<FloatArr>(5);
    std::vector<FloatArr> tArea = std::vector<FloatArr>(5);

    // Entry lv - 1 of element level - 1, divided by 10000; nullopt when the table is short.
    static std::optional<float> Entry(const std::vector<FloatArr>& table, int level, int lv);

    static constexpr auto fields =
        std::tuple{field("shadowArea", &AreaError::shadowArea), field("tArea", &AreaError::tArea)};

    bool operator==(const AreaError&) const = default;
};

// A piece's start state. vertices is shared with the piece, not copied, which is why it is a
// shared list; reading one from JSON makes a new list.
struct TangramData {
    eng::Vec3 pos;
    float scale = 0;
    std::shared_ptr<std::vector<eng::Vec3>> vertices = std::make_shared<std::vector<eng::Vec3>>();

    static constexpr auto fields =
        std::tuple{field("pos", &TangramData::pos), field("scale", &TangramData::scale),
                   field("vertices", &TangramData::vertices)};
};

// Level editor companion.
struct TangramLocalData {
    float scale = 1;
    std::vector<ShapeDate> tangrams;

    static constexpr auto fields = std::tuple{field("scale", &TangramLocalData::scale),
                                              field("tangrams", &TangramLocalData::tangrams)};

    bool operator==(const TangramLocalData&) const = default;
};

void to_json(nlohmann::json& j, const ShapePoint& v);
void from_json(const nlohmann::json& j, ShapePoint& v);
void to_json(nlohmann::json& j, const Triangle& v);
void from_json(const nlohmann::json& j, Triangle& v);
void to_json(nlohmann::json& j, const ShapeDate& v);
void from_json(const nlohmann::json& j, ShapeDate& v);
void to_json(nlohmann::json& j, const Level& v);
void from_json(const nlohmann::json& j, Level& v);
void to_json(nlohmann::json& j, const FloatArr& v);
void from_json(const nlohmann::json& j, FloatArr& v);
void to_json(nlohmann::json& j, const AreaError& v);
void from_json(const nlohmann::json& j, AreaError& v);
void to_json(nlohmann::json& j, const TangramData& v);
void from_json(const nlohmann::json& j, TangramData& v);
void to_json(nlohmann::json& j, const TangramLocalData& v);
void from_json(const nlohmann::json& j, TangramLocalData& v);
