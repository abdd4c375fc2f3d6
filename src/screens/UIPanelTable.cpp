/*
 * Turns the table text into a map from screen type to template path, all or nothing: the map is
 * returned only after the last entry has been accepted.
 */
#include "screens/UIPanelTable.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {

// A non-object, a missing key and a non-string value give an empty string, so get is not called on
// a wrong type, which would throw. An empty type name then matches no screen and the table is
// refused.
std::string stringField(const nlohmann::json& item, const char* key) {
    if (!item.is_object()) return {};
    auto it = item.find(key);
    return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::optional<std::map<UIPanelType, std::string>> ReadUIPanelTable(const std::string& text) {
    // The last argument turns parse exceptions off; broken text yields a discarded value instead,
    // tested next.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("infoList") ||
        !doc["infoList"].is_array()) {
        eng::Log::error(
            "Screen table \"UIPanelType\" is malformed: expected {\"infoList\": [...]}");
        return std::nullopt;
    }
    std::map<UIPanelType, std::string> table;
    for (const auto& item : doc["infoList"]) {
        const std::string typeName = stringField(item, "panelTypeString");
        auto parsed = ParseUIPanelType(typeName);
        if (!parsed || *parsed == UIPanelType::None) {
            eng::Log::error("Screen table \"UIPanelType\": \"" + typeName +
                            "\" is not a screen type");
            return std::nullopt;
        }
        if (table.count(*parsed)) {
            eng::Log::error("Screen table \"UIPanelType\": \"" + typeName + "\" is listed twice");
            return std::nullopt;
        }
        table[*parsed] = stringField(item, "path");
    }
    return table;
}
