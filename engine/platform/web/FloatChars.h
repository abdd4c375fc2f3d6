#pragma once
// Floating-point text conversions with std::from_chars / std::to_chars results, on the C
// library, for the browser build's C++ library, which lacks them (engine/platform/web/compat/
// charconv makes them the std overloads there). Kept free of the browser so the desktop tests
// compare them with the standard library's own.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace eng::web {

// from_chars in the general format: no leading blanks, no '+', no hex prefix; "inf" and "nan"
// are read; an out-of-range value gives result_out_of_range and leaves `value` alone.
template <typename T>
std::from_chars_result parseFloating(const char* first, const char* last, T& value) {
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)))
        return {first, std::errc::invalid_argument};
    std::string text(first, last);
    const char* digits = text.c_str() + (text[0] == '-' ? 1 : 0);
    // The general format reads "0x1p3" as the number 0 followed by other text.
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        text.resize(static_cast<size_t>(digits + 1 - text.c_str()));
    char* end = nullptr;
    errno = 0;
    T parsed = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), &end))
                                          : static_cast<T>(std::strtod(text.c_str(), &end));
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0))
        return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

// to_chars with the fewest significant digits that read back as the same value.
template <typename T>
std::to_chars_result formatFloating(char* first, char* last, T value) {
    constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    char buf[64];
    int n = 0;
    for (int digits = 1; digits <= kMaxDigits; ++digits) {
        n = std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        T back{};
        if (!std::isfinite(value) || parseFloating(buf, buf + n, back).ec != std::errc() ||
            back == value)
            break;
    }
    if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
    for (int i = 0; i < n; ++i) first[i] = buf[i];
    return {first + n, std::errc()};
}

}  // namespace eng::web
