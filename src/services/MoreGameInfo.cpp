#include "services/MoreGameInfo.h"

#include "storage/JsonFields.h"

namespace VornikLib {

namespace {

template <class Field>
using TypeOf = typename std::remove_cvref_t<Field>::Type;

// The list is refused when a present field has the wrong JSON type, which is stricter than
// the record's lenient read: a number must be a whole number within int32, not 3.0.
template <class Kind>
bool hasTypeOf(const nlohmann::json& v) {
    if constexpr (std::is_same_v<Kind, int32_t>)
        return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN &&
               v.get<int64_t>() <= INT32_MAX;
    else
        return v.is_string();
}

constexpr bool onlyNumbersAndTexts() {
    bool only = true;
    JsonFields::ForEach<MoreGameInfo>([&](const auto& f) {
        using T = TypeOf<decltype(f)>;
        only = only && (std::is_same_v<T, int32_t> || std::is_same_v<T, std::string>);
    });
    return only;
}
static_assert(onlyNumbersAndTexts(), "a field of another type needs its own check in hasTypeOf");

// The first field of type Kind that is present with the wrong type, or nullptr. Numbers are
// checked before texts, so of two wrong fields the one named is the number.
template <class Kind>
const char* firstMisfit(const nlohmann::json& e) {
    const char* bad = nullptr;
    JsonFields::ForEach<MoreGameInfo>([&](const auto& f) {
        if constexpr (std::is_same_v<TypeOf<decltype(f)>, Kind>) {
            auto it = e.find(f.key);
            if (!bad && it != e.end() && !hasTypeOf<Kind>(*it)) bad = f.key;
        }
    });
    return bad;
}

bool fits(const nlohmann::json& e, std::string& bad) {
    const char* key = firstMisfit<int32_t>(e);
    if (!key) key = firstMisfit<std::string>(e);
    if (key) bad = key;
    return !key;
}

}  // namespace

std::optional<std::vector<MoreGameInfo>> MoreGameInfo::ReadList(const std::string& text,
                                                                std::string* why) {
    auto say = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) return say("not JSON text");
    if (!j.is_array()) return say("not a JSON array");
    std::vector<MoreGameInfo> list;
    for (size_t i = 0; i < j.size(); ++i) {
        std::string bad;
        if (!j[i].is_object()) return say("entry " + std::to_string(i) + " is not an object");
        if (!fits(j[i], bad))
            return say("entry " + std::to_string(i) + ": \"" + bad + "\" has the wrong type");
        MoreGameInfo info;
        from_json(j[i], info);
        list.push_back(std::move(info));
    }
    return list;
}

void to_json(nlohmann::json& j, const MoreGameInfo& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, MoreGameInfo& v) { JsonFields::Read(j, v); }

}  // namespace VornikLib
