/*
 * Describes one promoted game as plain data, together with the table that ties JSON keys to its
 * members. ReadList turns the list file's text into a vector of these, and to_json and from_json
 * convert single entries. Numbers default to zero and strings to empty, so an entry that lacks a
 * key still has a defined value.
 */
#pragma once
// One promoted game of the cross-promotion list ("moregame.json").
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "storage/JsonFieldList.h"

namespace VornikLib {

struct MoreGameInfo {
    int32_t id = 0;
    std::string name;
    int32_t market = 0;
    int32_t status = 0;
    std::string appid;
    std::string titlecn, titleen, subtitlecn, subtitleen, descn, desen;
    std::string imgcn, imgen;
    int32_t orderid = 0;

    // Pairs each JSON key with the member that holds it. A new member needs its own entry here as
    // well as its declaration. The key text is the file format, so renaming a member must leave
    // its string as it is.
    static constexpr auto fields = std::tuple{field("id", &MoreGameInfo::id),
                                              field("name", &MoreGameInfo::name),
                                              field("market", &MoreGameInfo::market),
                                              field("status", &MoreGameInfo::status),
                                              field("appid", &MoreGameInfo::appid),
                                              field("titlecn", &MoreGameInfo::titlecn),
                                              field("titleen", &MoreGameInfo::titleen),
                                              field("subtitlecn", &MoreGameInfo::subtitlecn),
                                              field("subtitleen", &MoreGameInfo::subtitleen),
                                              field("descn", &MoreGameInfo::descn),
                                              field("desen", &MoreGameInfo::desen),
                                              field("imgcn", &MoreGameInfo::imgcn),
                                              field("imgen", &MoreGameInfo::imgen),
                                              field("orderid", &MoreGameInfo::orderid)};

    // Compares member by member in declaration order; the static table takes no part.
    bool operator==(const MoreGameInfo&) const = default;

    // The list file's text: a JSON array of entries whose fields, when present, have their
    // types. Nothing (with the reason) for anything else.
    static std::optional<std::vector<MoreGameInfo>> ReadList(const std::string& text,
                                                             std::string* why = nullptr);
};

// The JSON library finds this pair by argument-dependent lookup, so both must stay in the
// namespace of MoreGameInfo.
void to_json(nlohmann::json& j, const MoreGameInfo& v);
void from_json(const nlohmann::json& j, MoreGameInfo& v);

}  // namespace VornikLib
