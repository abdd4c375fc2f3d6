/*
 * Converts AdItem to and from JSON by handing both directions to JsonFields.
 */
#include "ads/AdItem.h"

#include "storage/JsonFields.h"

namespace VornikLib {

void to_json(nlohmann::json& j, const AdItem& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, AdItem& v) { JsonFields::Read(j, v); }

}  // namespace VornikLib
