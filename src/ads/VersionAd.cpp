/*
 * Lets nlohmann::json convert VersionAd rows by handing both directions to JsonFields.
 */
#include "ads/VersionAd.h"

#include "storage/JsonFields.h"

namespace VornikLib {

void to_json(nlohmann::json& j, const VersionAd& v) { JsonFields::Write(j, v); }
void from_json(const nlohmann::json& j, VersionAd& v) { JsonFields::Read(j, v); }

}  // namespace VornikLib
