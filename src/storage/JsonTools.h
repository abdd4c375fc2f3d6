#pragma once
// JSON wrappers for the game's data files ({"Item": ...}, {"Items": [...]}, {"ItemList": [...]})
// and the field codec every record's to_json/from_json is made of (through the record's field
// list, storage/JsonFields.h).
//
// Reading rules, shared by every record:
// - unknown keys are ignored; a missing key leaves the field at its default;
// - a value of the wrong JSON type (a string where a number belongs, a number outside the
//   field's range, a list holding one element of the wrong kind, ...) is treated as missing;
//   each top-level read logs one warning per text naming the source and the first such key;
// - malformed text, a top level that is not an object, or a missing wrapper key give an empty
//   result and one logged error naming the source. Nothing throws.
// Keys are written in alphabetical order (nlohmann::json objects are sorted maps).
#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

// A record: a type with to_json/from_json found by argument-dependent lookup.
template <class T>
concept JsonRecord = requires(nlohmann::json& out, const nlohmann::json& in, const T& c, T& m) {
    to_json(out, c);
    from_json(in, m);
};

class JsonTools {
public:
    using Json = nlohmann::json;
    static constexpr std::string_view kDefaultSource = "JSON text";

    // ---- Wrapped files -------------------------------------------------------------------

    // The "Item" of the text; nullopt when the text cannot be read (logged).
    template <class T>
    static std::optional<T> TryGetItemFromJson(std::string_view json,
                                               std::string_view source = kDefaultSource);
    // The "Item" of the text; a default record when the text cannot be read (logged).
    template <class T>
    static T GetItemFromJson(std::string_view json, std::string_view source = kDefaultSource) {
        return TryGetItemFromJson<T>(json, source).value_or(T{});
    }
    // The "Items" of the text; empty when the text cannot be read (logged).
    template <class T>
    static std::vector<T> FromJson(std::string_view json,
                                   std::string_view source = kDefaultSource) {
        return ReadWrappedList<T>(json, "Items", source);
    }
    // The "ItemList" of the text; empty when the text cannot be read (logged).
    template <class T>
    static std::vector<T> GetListFromJson(std::string_view json,
                                          std::string_view source = kDefaultSource) {
        return ReadWrappedList<T>(json, "ItemList", source);
    }

    // {"Item": item}, compact.
    template <JsonRecord T>
    static std::string ToJson(const T& item) {
        return Dump(Wrap("Item", Value(item)), false);
    }
    // {"Items": array}; indented with four spaces when prettyPrint.
    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
        return Dump(Wrap("Items", Value(array)), prettyPrint);
    }
    // {"ItemList": list}; indented with four spaces when prettyPrint.
    template <class T>
    static std::string ToJsonList(const std::vector<T>& list, bool prettyPrint = false) {
        return Dump(Wrap("ItemList", Value(list)), prettyPrint);
    }

    // A copy made by writing the record to JSON and reading it back, so only serialised
    // fields survive. The JSON value is used directly; printing it to text and parsing it
    // again would give the same record.
    template <JsonRecord T>
    static T DeepClone(const T& item) {
        T copy{};
        from_json(Value(item), copy);
        return copy;
    }

    // ---- Field codec ----------------------------------------------------------------------

    template <class T>
    static void Put(Json& object, const char* key, const T& value) {
        object[key] = Value(value);
    }
    // Reads one field of an object. A missing key leaves `out` untouched; a value of the wrong
    // type leaves it untouched and is noted for the caller's single warning.
    template <class T>
    static void Get(const Json& object, const char* key, T& out) {
        if (!object.is_object()) return;
        auto it = object.find(key);
        if (it == object.end()) return;
        if (!Read(*it, out)) NoteMisfit(key);
    }
    // Records that a value had the wrong type (kept per thread, reported by the top-level read).
    static void NoteMisfit(std::string_view key);

    static Json Value(bool v) { return Json(v); }
    static Json Value(int32_t v) { return Json(v); }
    // The shortest decimal that reads back as the same float, so 0.7f is written as 0.7.
    static Json Value(float v);
    static Json Value(double v) { return Json(v); }
    static Json Value(const std::string& v) { return Json(v); }
    // Keeps a string literal from converting to bool.
    static Json Value(const char* v) { return Json(v); }
    static Json Value(eng::Vec2 v);
    static Json Value(eng::Vec3 v);
    static Json Value(eng::Vec4 v);
    static Json Value(const eng::Color& v);
    template <class T>
    static Json Value(const std::vector<T>& list) {
        Json a = Json::array();
        for (const auto& e : list) a.push_back(Value(e));
        return a;
    }
    template <class T, std::size_t N>
    static Json Value(const std::array<T, N>& list) {
        Json a = Json::array();
        for (const auto& e : list) a.push_back(Value(e));
        return a;
    }
    // A shared list is written as its elements; no list is written as an empty one.
    template <class T>
    static Json Value(const std::shared_ptr<std::vector<T>>& list) {
        return list ? Value(*list) : Json::array();
    }
    template <JsonRecord T>
    static Json Value(const T& record) {
        Json j;
        to_json(j, record);
        return j;
    }

    // Each Read returns false, leaving `out` untouched, when the value does not fit.
    static bool Read(const Json& j, bool& out);
    static bool Read(const Json& j, int32_t& out);
    static bool Read(const Json& j, float& out);
    static bool Read(const Json& j, double& out);
    static bool Read(const Json& j, std::string& out);
    static bool Read(const Json& j, eng::Vec2& out);
    static bool Read(const Json& j, eng::Vec3& out);
    static bool Read(const Json& j, eng::Vec4& out);
    static bool Read(const Json& j, eng::Color& out);
    template <class T>
    static bool Read(const Json& j, std::vector<T>& out) {
        if (!j.is_array()) return false;
        std::vector<T> list;
        list.reserve(j.size());
        for (const auto& e : j) {
            T item{};
            if (!Read(e, item)) return false;
            list.push_back(std::move(item));
        }
        out = std::move(list);
        return true;
    }
    // A fixed-size array takes only a JSON array of exactly that length.
    template <class T, std::size_t N>
    static bool Read(const Json& j, std::array<T, N>& out) {
        if (!j.is_array() || j.size() != N) return false;
        std::array<T, N> list{};
        for (std::size_t i = 0; i < N; ++i)
            if (!Read(j[i], list[i])) return false;
        out = list;
        return true;
    }
    // Reading a shared list makes a new list; it never writes into one shared with others.
    template <class T>
    static bool Read(const Json& j, std::shared_ptr<std::vector<T>>& out) {
        std::vector<T> list;
        if (!Read(j, list)) return false;
        out = std::make_shared<std::vector<T>>(std::move(list));
        return true;
    }
    template <JsonRecord T>
    static bool Read(const Json& j, T& out) {
        if (!j.is_object()) return false;
        from_json(j, out);
        return true;
    }

private:
    // Collects misfits for one top-level read; nested scopes keep their own.
    class MisfitScope {
    public:
        MisfitScope();
        ~MisfitScope();
        MisfitScope(const MisfitScope&) = delete;
        MisfitScope& operator=(const MisfitScope&) = delete;
        void Report(std::string_view source) const;

    private:
        int savedCount_;
        std::string savedFirst_;
    };

    // The value under `key` of the object the text holds; nullopt (logged) when unreadable.
    static std::optional<Json> ParseWrapped(std::string_view text, std::string_view key,
                                            std::string_view source);
    static void LogUnreadable(std::string_view source, std::string_view key);
    static Json Wrap(const char* key, Json value);
    static std::string Dump(const Json& j, bool prettyPrint);

    template <class T>
    static std::vector<T> ReadWrappedList(std::string_view text, const char* key,
                                          std::string_view source) {
        auto inner = ParseWrapped(text, key, source);
        if (!inner) return {};
        MisfitScope scope;
        std::vector<T> list;
        if (!Read(*inner, list)) {
            LogUnreadable(source, key);
            return {};
        }
        scope.Report(source);
        return list;
    }
};

template <class T>
std::optional<T> JsonTools::TryGetItemFromJson(std::string_view json, std::string_view source) {
    auto inner = ParseWrapped(json, "Item", source);
    if (!inner) return std::nullopt;
    MisfitScope scope;
    T item{};
    if (!Read(*inner, item)) {
        LogUnreadable(source, "Item");
        return std::nullopt;
    }
    scope.Report(source);
    return item;
}
