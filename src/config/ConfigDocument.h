#pragma once
// Reading the configuration server's answers. Bodies are checked whole before anything is
// applied: a body that is not exactly what the server is meant to send yields nothing and a
// reason, so a damaged or truncated answer never changes a setting.
#include <optional>
#include <string>
#include <vector>

#include "ads/AdItem.h"
#include "config/ConfigItem.h"

namespace VornikLib {

class ConfigDocument {
public:
    // The text the configuration body is logged as: {"Items":<body>}.
    static std::string WrapConfig(const std::string& body);
    // The text the distribution body is logged and stored as: {"Items":[<body>]}.
    static std::string WrapAdDistribution(const std::string& body);

    // A JSON array whose every element is an object with string "conKey" and "conValue".
    // Other keys of an element are ignored.
    static std::optional<std::vector<ConfigItem>> ReadConfig(const std::string& body,
                                                             std::string* why = nullptr);
    // One or more JSON objects separated by commas, each an ad distribution item.
    static std::optional<std::vector<AdItem>> ReadAdDistribution(const std::string& body,
                                                                 std::string* why = nullptr);
};

}  // namespace VornikLib
