/*
 * Both parsers trim blanks, drop one leading plus and let std::from_chars read the rest, which
 * must be used up to the last character.
 */
#include "config/ConfigValue.h"

#include <charconv>
#include <cmath>
#include <string>

namespace VornikLib {

namespace {

std::string_view trim(std::string_view s) {
    const char* blanks = " \t\r\n";
    size_t b = s.find_first_not_of(blanks);
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(blanks);
    return s.substr(b, e - b + 1);
}

}  // namespace

std::optional<int32_t> ConfigValue::ParseInt(std::string_view text) {
    std::string_view s = trim(text);
    // std::from_chars does not accept a leading plus, so "+5" is cut to "5"; "++5" still gives
    // nothing.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return std::nullopt;
    int32_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // For "12abc" reading stops after 12 and the end check refuses it; 2147483648 does not fit and
    // sets ec.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<float> ConfigValue::ParseFloat(std::string_view text) {
    std::string_view s = trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return std::nullopt;
    float value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars reads "inf" and "nan" without an error, so they are turned away here.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace VornikLib
