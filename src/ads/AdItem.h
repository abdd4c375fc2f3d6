/*
 * Defines a plain record together with the table that ties its members to JSON keys, which the two
 * conversion functions work from.
 */
#pragma once
// One element of the ad distribution document: the banner, interstitial and video tables.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "ads/VersionAd.h"
#include "storage/JsonFieldList.h"

namespace VornikLib {

struct AdItem {
    int32_t v = 0;
    std::string g;
    std::string c;
    std::vector<VersionAd> banners;
    std::vector<VersionAd> inters;
    std::vector<VersionAd> videos;

    // The key strings belong to the document format: a member may be renamed freely, but its key
    // must stay.
    static constexpr auto fields =
        std::tuple{field("v", &AdItem::v),           field("g", &AdItem::g),
                   field("c", &AdItem::c),           field("banners", &AdItem::banners),
                   field("inters", &AdItem::inters), field("videos", &AdItem::videos)};
};

void to_json(nlohmann::json& j, const AdItem& v);
void from_json(const nlohmann::json& j, AdItem& v);

}  // namespace VornikLib
