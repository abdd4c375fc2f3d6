#pragma once
// Number parsing for configuration values: whole text only (surrounding blanks allowed),
// nothing on bad input, so a damaged value is ignored rather than read as zero.
#include <cstdint>
#include <optional>
#include <string_view>

namespace VornikLib {

class ConfigValue {
public:
    // A decimal 32-bit integer with an optional sign.
    static std::optional<int32_t> ParseInt(std::string_view text);
    // A finite decimal number ("90", "-2.5", "1e2").
    static std::optional<float> ParseFloat(std::string_view text);
};

}  // namespace VornikLib
