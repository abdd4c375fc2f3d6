/*
 * Turns the compile date and time into a four-part version, reads such a version back into a
 * moment, and formats moments as text. Date() goes through the version text instead of the
 * compiler's macros, so writing and reading share one encoding and the result is always an even
 * second. The calendar arithmetic counts days from 1970, and the version shifts that start to
 * 2000. No time zone is applied at any step.
 */
#include "config/BuildDate.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Instances.h"

namespace VornikLib {

namespace {

constexpr int kMajor = 1;
constexpr int kMinor = 0;

eng::Handle<BuildDate>& current() { return eng::processHandle<BuildDate>(); }

// Days since 1970-01-01 of a civil date, and back (H. Hinnant's algorithms).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps the month formula regular.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1 January 2000 the shifted year is 1999, so era is 4, yoe 399, doy 306 and doe 146037,
    // which gives day 10957.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

eng::LocalDateTime civilFromSeconds(int64_t seconds) {
    // Expects a count that is not negative, as division here rounds toward zero. DateOf() meets
    // this, since its moments start at 2000.
    int64_t z = seconds / 86400;
    int64_t rest = seconds % 86400;
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March as 0: 9 is December, while 10 and 11 become January and
    // February, for which the next statement adds the year back.
    const unsigned m = mp + (mp < 10 ? 3 : -9);
    return eng::makeLocalDateTime(static_cast<int>(y + (m <= 2)), static_cast<int>(m),
                                  static_cast<int>(d), static_cast<int>(rest / 3600),
                                  static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
}

// 10957 days of 86400 seconds, which is 946684800.
const int64_t kEpoch2000 = daysFromCivil(2000, 1, 1) * 86400;

// The compiler's build moment as version parts.
std::pair<int64_t, int64_t> buildParts() {
    // The macros are fixed when this source is compiled, so a build that does not recompile it
    // keeps the earlier version.
    static const char* months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    const char* date = __DATE__;  // "Mmm dd yyyy"
    const char* time = __TIME__;  // "hh:mm:ss"
    // Each name takes three letters, so the offset gives the number: "Mar" is found at 6, and 6 /
    // 3 + 1 is 3.
    unsigned month =
        static_cast<unsigned>((std::strstr(months, std::string(date, 3).c_str()) - months) / 3 + 1);
    // A one-digit day is padded with a space, which atoi skips.
    unsigned day = static_cast<unsigned>(std::atoi(date + 4));
    int64_t year = std::atoi(date + 7);
    int64_t secs = std::atoi(time) * 3600 + std::atoi(time + 3) * 60 + std::atoi(time + 6);
    // Halving keeps the last second of a day, 86399, at 43199, within the 65535 that DateOf()
    // accepts per part.
    return {daysFromCivil(year, month, day) - daysFromCivil(2000, 1, 1), secs / 2};
}

const std::array<const char*, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
const std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                             "May",       "June",     "July",     "August",
                                             "September", "October",  "November", "December"};

// Passes all six numbers whatever the pattern uses, since snprintf ignores surplus arguments. Text
// beyond 63 characters would be cut.
std::string fmt(const char* pattern, int a, int b = 0, int c = 0, int d = 0, int e = 0, int f = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a, b, c, d, e, f);
    return buf;
}

}  // namespace

BuildDate* BuildDate::instance() { return current().get(); }

// The component that woke last becomes the instance.
void BuildDate::awake() { current() = handle<BuildDate>(); }

std::string BuildDate::Version() {
    auto [build, revision] = buildParts();
    return std::to_string(kMajor) + "." + std::to_string(kMinor) + "." + std::to_string(build) +
           "." + std::to_string(revision);
}

// The unchecked dereference relies on Version() giving four numbers in range, which holds while
// the day count is at most 65535.
eng::LocalDateTime BuildDate::Date() { return *DateOf(Version()); }

std::optional<eng::LocalDateTime> BuildDate::DateOf(const std::string& version) {
    std::vector<int64_t> parts;
    const char* p = version.data();
    const char* end = p + version.size();
    // Reads up to five parts so that a fifth is noticed and the text rejected. After a trailing
    // dot, p equals end and the empty number fails to parse.
    while (p <= end && parts.size() < 5) {
        int64_t v = 0;
        auto [next, ec] = std::from_chars(p, end, v);
        if (ec != std::errc() || v < 0 || v > 65535) return std::nullopt;
        parts.push_back(v);
        if (next == end) break;
        if (*next != '.') return std::nullopt;
        p = next + 1;
    }
    if (parts.size() != 4) return std::nullopt;
    // For "1.0.1.1800" this adds one day and 3600 seconds, giving 01:00:00 on 2 January 2000.
    return civilFromSeconds(kEpoch2000 + parts[2] * 86400 + parts[3] * 2);
}

std::string BuildDate::ToString(const eng::LocalDateTime& t, const std::string& format) {
    const std::string date = fmt("%02d/%02d/%04d", t.month, t.day, t.year);
    // Adding 11 before the remainder maps months 1 to 12 onto 0 to 11 without going negative.
    const std::string longDate = std::string(kDays[t.weekday % 7]) + ", " + fmt("%02d ", t.day) +
                                 kMonths[(t.month + 11) % 12] + " " + fmt("%04d", t.year);
    const std::string hm = fmt("%02d:%02d", t.hour, t.minute);
    const std::string hms = fmt("%02d:%02d:%02d", t.hour, t.minute, t.second);
    if (format == "d") return date;
    if (format == "D") return longDate;
    if (format == "f") return longDate + " " + hm;
    if (format == "F") return longDate + " " + hms;
    if (format == "g") return date + " " + hm;
    if (format == "M" || format == "m")
        return std::string(kMonths[(t.month + 11) % 12]) + " " + fmt("%02d", t.day);
    if (format == "s") return fmt("%04d-%02d-%02dT", t.year, t.month, t.day) + hms;
    if (format == "t") return hm;
    if (format == "T") return hms;
    if (format == "u") return fmt("%04d-%02d-%02d ", t.year, t.month, t.day) + hms + "Z";
    if (format == "Y" || format == "y") return fmt("%04d ", t.year) + kMonths[(t.month + 11) % 12];
    return date + " " + hms;
}

}  // namespace VornikLib
