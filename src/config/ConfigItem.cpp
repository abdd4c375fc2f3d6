/*
 * Converts a ConfigItem to and from JSON through the shared JsonFields helpers.
 */
#include "config/ConfigItem.h"

#include "storage/JsonFields.h"

namespace VornikLib {

void to_json(nlohmann::json& j, const ConfigItem& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, ConfigItem& v) { JsonFields::Read(j, v); }

}  // namespace VornikLib
