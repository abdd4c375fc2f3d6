#include "ads/VersionAd.h"

#include "storage/JsonTools.h"

namespace VornikLib {

using J = JsonTools;

void to_json(nlohmann::json& j, const VersionAd& v) {
    j = nlohmann::json::object();
    J::Put(j, "i", v.i);
    J::Put(j, "n", v.n);
    J::Put(j, "a", v.a);
    J::Put(j, "g", v.g);
}

void from_json(const nlohmann::json& j, VersionAd& v) {
    v = VersionAd{};
    J::Get(j, "i", v.i);
    J::Get(j, "n", v.n);
    J::Get(j, "a", v.a);
    J::Get(j, "g", v.g);
}

}  // namespace VornikLib
