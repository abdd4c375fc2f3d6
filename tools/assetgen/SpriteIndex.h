#pragma once
// The sprite list the game loads pictures by: name -> file, size and placement hints, and
// aliases from the resource paths the screens use ("icon/guo") to sprite names.
#include <string>
#include <vector>

#include "Sprite.h"

namespace assetgen {

class SpriteIndex {
public:
    static constexpr const char* kFileName = "index.json";
    // JSON text, keys in a fixed order so the file is the same on every run.
    static std::string toJson(const std::vector<Sprite>& sprites);
    static std::string fileName(const Sprite& sprite) { return sprite.name + ".png"; }
};

}  // namespace assetgen
