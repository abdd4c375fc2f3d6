/*
 * Converts between JSON and field values, and unwraps the outer object of a data file. A top-level
 * read calls ParseWrapped, opens a MisfitScope, then runs the Read overloads, which call Get for
 * nested fields. Get reports a refused value to NoteMisfit, which counts it in per-thread state
 * until Report logs the total. Writing goes the other way: Value builds the JSON, Wrap adds the
 * outer key and Dump prints it.
 */
#include "storage/JsonTools.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace {

// The key in first has meaning only while count is above zero.
struct MisfitState {
    int count = 0;
    std::string first;
};

MisfitState& misfits() {
    // One state per thread keeps reads running in parallel from mixing their counts.
    thread_local MisfitState state;
    return state;
}

}  // namespace

void JsonTools::NoteMisfit(std::string_view key) {
    auto& s = misfits();
    if (s.count == 0) s.first = key;
    // Stops at the largest int, because overflowing a signed counter is undefined behaviour.
    if (s.count < std::numeric_limits<int>::max()) ++s.count;
}

// Saves the tally of any enclosing read and starts from zero, so a read nested inside another
// reports only its own misfits.
JsonTools::MisfitScope::MisfitScope() : savedCount_(misfits().count), savedFirst_(misfits().first) {
    misfits() = {};
}

// Puts the enclosing read's tally back, discarding this one, so Report has to run while the scope
// is still alive.
JsonTools::MisfitScope::~MisfitScope() {
    misfits().count = savedCount_;
    misfits().first = savedFirst_;
}

void JsonTools::MisfitScope::Report(std::string_view source) const {
    const auto& s = misfits();
    if (s.count == 0) return;
    eng::Log::warning(std::string(source) + ": ignored " + std::to_string(s.count) +
                      " value(s) of the wrong type, the first under \"" + s.first + "\"");
}

// Widening 0.7f directly to double would print as 0.699999988079071. Printing the float in its
// shortest form gives "0.7", and parsing that as a double gives a value that is written as 0.7.
JsonTools::Json JsonTools::Value(float v) {
    // Infinity and NaN have no JSON number form, so they skip the decimal round trip; the library
    // prints them as null.
    if (!std::isfinite(v)) return Json(static_cast<double>(v));
    char buf[32];
    auto written = std::to_chars(buf, buf + sizeof buf, v);
    double shortest = 0;
    auto parsed = std::from_chars(buf, written.ptr, shortest);
    // Guard against a double rounding that would not give the same float back.
    if (written.ec != std::errc() || parsed.ec != std::errc() || static_cast<float>(shortest) != v)
        return Json(static_cast<double>(v));
    return Json(shortest);
}

JsonTools::Json JsonTools::Value(eng::Vec2 v) {
    Json j = Json::object();
    Put(j, "x", v.x);
    Put(j, "y", v.y);
    return j;
}

JsonTools::Json JsonTools::Value(eng::Vec3 v) {
    Json j = Json::object();
    Put(j, "x", v.x);
    Put(j, "y", v.y);
    Put(j, "z", v.z);
    return j;
}

JsonTools::Json JsonTools::Value(eng::Vec4 v) {
    Json j = Json::object();
    Put(j, "x", v.x);
    Put(j, "y", v.y);
    Put(j, "z", v.z);
    Put(j, "w", v.w);
    return j;
}

JsonTools::Json JsonTools::Value(const eng::Color& v) {
    Json j = Json::object();
    Put(j, "r", v.r);
    Put(j, "g", v.g);
    Put(j, "b", v.b);
    Put(j, "a", v.a);
    return j;
}

bool JsonTools::Read(const Json& j, bool& out) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

// Accepts a number only if it is whole and fits in 32 bits. The three branches follow the
// library's separate storage of unsigned, signed and floating numbers.
bool JsonTools::Read(const Json& j, int32_t& out) {
    constexpr auto lo = std::numeric_limits<int32_t>::min();
    constexpr auto hi = std::numeric_limits<int32_t>::max();
    // Tested first because is_number_integer() is also true for unsigned values. Read as int64_t,
    // 18446744073709551615 would turn into -1 and pass the range check.
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(hi)) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        if (v < lo || v > hi) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    if (j.is_number_float()) {
        // Writers that print every number as a float (3.0) still mean an integer.
        double v = j.get<double>();
        // The range is checked before the cast, since converting an out-of-range double is
        // undefined. The negated form also refuses NaN. So 3.0 gives 3, while 3.5 and 3000000000.0
        // are refused.
        if (!(v >= lo && v <= hi) || std::trunc(v) != v) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    return false;
}

bool JsonTools::Read(const Json& j, float& out) {
    // Whole numbers are accepted too, so 2 reads as 2.0.
    if (!j.is_number()) return false;
    double v = j.get<double>();
    // A double such as 1e39 is beyond the float range and is refused before the narrowing cast.
    if (std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
}

bool JsonTools::Read(const Json& j, double& out) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    return true;
}

bool JsonTools::Read(const Json& j, std::string& out) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

// Components are read into a fresh vector, so a missing one gets the type's default, not the old
// value in out. A mistyped component is noted under its own key and the read still succeeds: {"x":
// 1, "y": "a"} sets x and leaves y at its default.
bool JsonTools::Read(const Json& j, eng::Vec2& out) {
    if (!j.is_object()) return false;
    eng::Vec2 v;
    Get(j, "x", v.x);
    Get(j, "y", v.y);
    out = v;
    return true;
}

bool JsonTools::Read(const Json& j, eng::Vec3& out) {
    if (!j.is_object()) return false;
    eng::Vec3 v;
    Get(j, "x", v.x);
    Get(j, "y", v.y);
    Get(j, "z", v.z);
    out = v;
    return true;
}

bool JsonTools::Read(const Json& j, eng::Vec4& out) {
    if (!j.is_object()) return false;
    eng::Vec4 v;
    Get(j, "x", v.x);
    Get(j, "y", v.y);
    Get(j, "z", v.z);
    Get(j, "w", v.w);
    out = v;
    return true;
}

// Same rule as the vectors: an absent channel takes the default of eng::Color.
bool JsonTools::Read(const Json& j, eng::Color& out) {
    if (!j.is_object()) return false;
    eng::Color c;
    Get(j, "r", c.r);
    Get(j, "g", c.g);
    Get(j, "b", c.b);
    Get(j, "a", c.a);
    out = c;
    return true;
}

std::optional<JsonTools::Json> JsonTools::ParseWrapped(std::string_view text, std::string_view key,
                                                       std::string_view source) {
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        eng::Log::error(std::string(source) + ": malformed JSON: " + e.what());
        return std::nullopt;
    }
    if (!root.is_object()) {
        eng::Log::error(std::string(source) + ": the JSON text is not an object");
        return std::nullopt;
    }
    // Only the key's presence is checked. A null or mistyped value is returned as it is, and the
    // caller's Read decides whether it fits.
    auto it = root.find(key);
    if (it == root.end()) {
        eng::Log::error(std::string(source) + ": no \"" + std::string(key) + "\" in the JSON text");
        return std::nullopt;
    }
    // The root is about to be destroyed, so moving the value out avoids copying the whole tree.
    return std::move(*it);
}

// Used when the wrapper key exists but its value is refused as a whole, for example a list with
// one element of the wrong kind.
void JsonTools::LogUnreadable(std::string_view source, std::string_view key) {
    eng::Log::error(std::string(source) + ": \"" + std::string(key) +
                    "\" does not hold records of the expected kind");
}

JsonTools::Json JsonTools::Wrap(const char* key, Json value) {
    Json j = Json::object();
    j[key] = std::move(value);
    return j;
}

// An indent of -1 makes the library write everything on one line.
std::string JsonTools::Dump(const Json& j, bool prettyPrint) {
    // Invalid UTF-8 in a string is replaced rather than thrown on.
    return j.dump(prettyPrint ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}
