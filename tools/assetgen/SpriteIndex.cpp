/*
 * Builds the JSON index from sprite names to files, sizes and placement hints, followed by the
 * aliases. The sprite object is filled first because the alias step looks its targets up in it.
 */
#include "SpriteIndex.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace assetgen {

namespace {

// Resource paths the screens ask for, mapped to the sprite that serves them.
const std::pair<const char*, const char*> kAliases[] = {
    {"icon/guo", "skip"},          {"icon/next", "next"},
    {"icon/music_on", "music_on"}, {"icon/music_off", "music_off"},
    {"BG/bg", "background"},       {"chinese/moregame", "more"},
    {"english/moregame", "more"},
};

}  // namespace

std::string SpriteIndex::toJson(const std::vector<Sprite>& sprites) {
    nlohmann::json list = nlohmann::json::object();
    for (const Sprite& s : sprites) {
        nlohmann::json entry = {{"file", fileName(s)},
                                {"width", s.image.width()},
                                {"height", s.image.height()},
                                {"tintable", s.tintable}};
        // Border and pivot keys are left out when unset, so a reader has to treat them as
        // optional.
        if (s.border) {
            entry["border"] = {{"left", s.border->left},
                               {"top", s.border->top},
                               {"right", s.border->right},
                               {"bottom", s.border->bottom}};
        }
        if (s.pivot) entry["pivot"] = {{"x", s.pivot->x}, {"y", s.pivot->y}};
        // Keyed by name, so a later sprite with the same name replaces the earlier entry.
        list[s.name] = std::move(entry);
    }
    nlohmann::json aliases = nlohmann::json::object();
    for (const auto& [alias, target] : kAliases) {
        // Without a "skip" sprite, for example, "icon/guo" is dropped rather than left pointing at
        // nothing.
        if (list.contains(target)) aliases[alias] = target;
    }
    return nlohmann::json{{"sprites", list}, {"aliases", aliases}}.dump(2) + "\n";
}

}  // namespace assetgen
