#pragma once
// The player's identity verification state, as the host reports it.
#include <cstdint>
#include <string>

namespace VornikLib {

enum class UserVerifiedStat : int32_t { AdultAuth = 0, UnderageAuth = 1, UnAuth = 2 };

inline std::string UserVerifiedStatName(UserVerifiedStat s) {
    switch (s) {
        case UserVerifiedStat::AdultAuth:
            return "AdultAuth";
        case UserVerifiedStat::UnderageAuth:
            return "UnderageAuth";
        case UserVerifiedStat::UnAuth:
            return "UnAuth";
    }
    return std::to_string(static_cast<int32_t>(s));
}

// A stored or reported value; nothing for a number outside the enumeration.
inline bool UserVerifiedStatFromInt(int64_t v, UserVerifiedStat& out) {
    if (v < 0 || v > 2) return false;
    out = static_cast<UserVerifiedStat>(v);
    return true;
}

}  // namespace VornikLib
