#pragma once
// One network's row in an ad slot table, also an element of the distribution document.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "storage/JsonFieldList.h"

namespace VornikLib {

struct VersionAd {
    int32_t i = 0;  // network index
    std::string n;  // network key
    int32_t a = 0;  // weight; 0: the network is not used for this slot
    int32_t g = 0;  // request group

    static constexpr auto fields = std::tuple{field("i", &VersionAd::i), field("n", &VersionAd::n),
                                              field("a", &VersionAd::a), field("g", &VersionAd::g)};

    bool operator==(const VersionAd&) const = default;
};

void to_json(nlohmann::json& j, const VersionAd& v);
void from_json(const nlohmann::json& j, VersionAd& v);

}  // namespace VornikLib
