#include "ads/AdItem.h"

#include "storage/JsonTools.h"

namespace VornikLib {

using J = JsonTools;

void to_json(nlohmann::json& j, const AdItem& v) {
    j = nlohmann::json::object();
    J::Put(j, "v", v.v);
    J::Put(j, "g", v.g);
    J::Put(j, "c", v.c);
    J::Put(j, "banners", v.banners);
    J::Put(j, "inters", v.inters);
    J::Put(j, "videos", v.videos);
}

void from_json(const nlohmann::json& j, AdItem& v) {
    v = AdItem{};
    J::Get(j, "v", v.v);
    J::Get(j, "g", v.g);
    J::Get(j, "c", v.c);
    J::Get(j, "banners", v.banners);
    J::Get(j, "inters", v.inters);
    J::Get(j, "videos", v.videos);
}

}  // namespace VornikLib
