#include "services/MoreGameInfo.h"

#include "storage/JsonTools.h"

namespace VornikLib {

namespace {

const char* const kIntKeys[] = {"id", "market", "status", "orderid"};
const char* const kTextKeys[] = {"name",       "appid", "titlecn", "titleen", "subtitlecn",
                                 "subtitleen", "descn", "desen",   "imgcn",   "imgen"};

bool fits(const nlohmann::json& e, std::string& bad) {
    for (const char* k : kIntKeys) {
        auto it = e.find(k);
        if (it == e.end()) continue;
        if (!it->is_number_integer() || it->get<int64_t>() < INT32_MIN ||
            it->get<int64_t>() > INT32_MAX) {
            bad = k;
            return false;
        }
    }
    for (const char* k : kTextKeys) {
        auto it = e.find(k);
        if (it != e.end() && !it->is_string()) {
            bad = k;
            return false;
        }
    }
    return true;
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

void to_json(nlohmann::json& j, const MoreGameInfo& v) {
    j = nlohmann::json::object();
    JsonTools::Put(j, "id", v.id);
    JsonTools::Put(j, "name", v.name);
    JsonTools::Put(j, "market", v.market);
    JsonTools::Put(j, "status", v.status);
    JsonTools::Put(j, "appid", v.appid);
    JsonTools::Put(j, "titlecn", v.titlecn);
    JsonTools::Put(j, "titleen", v.titleen);
    JsonTools::Put(j, "subtitlecn", v.subtitlecn);
    JsonTools::Put(j, "subtitleen", v.subtitleen);
    JsonTools::Put(j, "descn", v.descn);
    JsonTools::Put(j, "desen", v.desen);
    JsonTools::Put(j, "imgcn", v.imgcn);
    JsonTools::Put(j, "imgen", v.imgen);
    JsonTools::Put(j, "orderid", v.orderid);
}

void from_json(const nlohmann::json& j, MoreGameInfo& v) {
    v = MoreGameInfo{};
    JsonTools::Get(j, "id", v.id);
    JsonTools::Get(j, "name", v.name);
    JsonTools::Get(j, "market", v.market);
    JsonTools::Get(j, "status", v.status);
    JsonTools::Get(j, "appid", v.appid);
    JsonTools::Get(j, "titlecn", v.titlecn);
    JsonTools::Get(j, "titleen", v.titleen);
    JsonTools::Get(j, "subtitlecn", v.subtitlecn);
    JsonTools::Get(j, "subtitleen", v.subtitleen);
    JsonTools::Get(j, "descn", v.descn);
    JsonTools::Get(j, "desen", v.desen);
    JsonTools::Get(j, "imgcn", v.imgcn);
    JsonTools::Get(j, "imgen", v.imgen);
    JsonTools::Get(j, "orderid", v.orderid);
}

}  // namespace VornikLib
