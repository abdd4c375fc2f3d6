#include "SpriteIndex.h"

#include <nlohmann/json.hpp>

namespace assetgen {

std::string SpriteIndex::toJson(const std::vector<Sprite>& sprites) {
    nlohmann::json list = nlohmann::json::object();
    for (const Sprite& s : sprites) {
        nlohmann::json entry = {{"file", fileName(s)},
                                {"width", s.image.width()},
                                {"height", s.image.height()},
                                {"tintable", s.tintable}};
        if (s.border) {
            entry["border"] = {{"left", s.border->left},
                               {"top", s.border->top},
                               {"right", s.border->right},
                               {"bottom", s.border->bottom}};
        }
        if (s.pivot) entry["pivot"] = {{"x", s.pivot->x}, {"y", s.pivot->y}};
        list[s.name] = std::move(entry);
    }
    return nlohmann::json{{"sprites", list}}.dump(2) + "\n";
}

}  // namespace assetgen
