#include "config/ConfigItem.h"

#include "storage/JsonTools.h"

namespace VornikLib {

void to_json(nlohmann::json& j, const ConfigItem& v) {
    j = nlohmann::json::object();
    JsonTools::Put(j, "conKey", v.conKey);
    JsonTools::Put(j, "conValue", v.conValue);
}

void from_json(const nlohmann::json& j, ConfigItem& v) {
    JsonTools::Get(j, "conKey", v.conKey);
    JsonTools::Get(j, "conValue", v.conValue);
}

}  // namespace VornikLib
