#pragma once
// The single argument a message by name can carry.
#include <string>
#include <variant>

#include "engine/core/Math.h"

namespace eng {

using MessageArg = std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Color>;

template <class T>
T messageValue(const MessageArg& arg, T fallback = T{}) {
    if (auto* v = std::get_if<T>(&arg)) return *v;
    if constexpr (std::is_same_v<T, float>) {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    }
    return fallback;
}

}  // namespace eng
