/*
 * Parses a configuration array and an advert list into typed items, and builds wrapper texts by
 * joining strings without checking them. Parsing throws nothing on malformed JSON. One bad element
 * makes the whole read return nothing, with a reason for the caller, so a partial list is never
 * handed out.
 */
#include "config/ConfigDocument.h"

#include <nlohmann/json.hpp>

namespace VornikLib {

namespace {

// The caller may pass null when it wants no reason. Returning nullopt_t lets both readers return
// this call directly, though their optional types differ.
std::nullopt_t fail(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::string ConfigDocument::WrapConfig(const std::string& body) {
    return "{\"Items\":" + body + "}";
}

// The body here is a bare run of objects, so the brackets are added, whereas WrapConfig() expects
// a body that brings its own.
std::string ConfigDocument::WrapAdDistribution(const std::string& body) {
    return "{\"Items\":[" + body + "]}";
}

std::optional<std::vector<ConfigItem>> ConfigDocument::ReadConfig(const std::string& body,
                                                                  std::string* why) {
    // The body is parsed on its own, not inside the wrapper text, so it cannot add keys to
    // the wrapper or close it early.
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (j.is_discarded()) return fail(why, "not JSON text");
    if (!j.is_array()) return fail(why, "not a JSON array");
    std::vector<ConfigItem> items;
    items.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const nlohmann::json& e = j[i];
        // For an element that is not an object, end() stands in for the search result, and the
        // test below rejects it before either iterator is read.
        auto key = e.is_object() ? e.find("conKey") : e.end();
        auto value = e.is_object() ? e.find("conValue") : e.end();
        if (!e.is_object() || key == e.end() || value == e.end() || !key->is_string() ||
            !value->is_string()) {
            return fail(why, "element " + std::to_string(i) +
                                 " is not an object with text \"conKey\" and \"conValue\"");
        }
        items.push_back({key->get<std::string>(), value->get<std::string>()});
    }
    return items;
}

std::optional<std::vector<AdItem>> ConfigDocument::ReadAdDistribution(const std::string& body,
                                                                      std::string* why) {
    // The brackets turn "{...},{...}" into an array of two. An empty body becomes an empty array,
    // which parses but is refused as having no item.
    nlohmann::json j = nlohmann::json::parse("[" + body + "]", nullptr, false);
    if (j.is_discarded()) return fail(why, "not a list of JSON objects");
    if (j.empty()) return fail(why, "no item");
    std::vector<AdItem> items;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_object()) {
            return fail(why, "element " + std::to_string(i) + " is not an object");
        }
        // Each list may be absent, but one that is present must be an array, and a null is refused
        // too. This runs before from_json, so the conversion meets no other type under these keys.
        for (const char* list : {"banners", "inters", "videos"}) {
            auto it = j[i].find(list);
            if (it != j[i].end() && !it->is_array()) {
                return fail(why,
                            "element " + std::to_string(i) + ": \"" + list + "\" is not a list");
            }
        }
        AdItem item;
        from_json(j[i], item);
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace VornikLib
