#pragma once
// One key-value setting of the remote configuration. The value is always text; numbers are
// parsed from it by the rule that reads the key.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "storage/JsonFieldList.h"

namespace VornikLib {

struct ConfigItem {
    std::string conKey;
    std::string conValue;

    static constexpr auto fields =
        std::tuple{field("conKey", &ConfigItem::conKey), field("conValue", &ConfigItem::conValue)};

    bool operator==(const ConfigItem&) const = default;
};

void to_json(nlohmann::json& j, const ConfigItem& v);
void from_json(const nlohmann::json& j, ConfigItem& v);

}  // namespace VornikLib
