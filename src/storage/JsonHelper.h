#pragma once
// The array wrapper {"Items": [...]} on its own; the same reading rules as JsonTools.
#include <string>
#include <string_view>
#include <vector>

#include "storage/JsonTools.h"

class JsonHelper {
public:
    // The "Items" of the text; empty when the text cannot be read (logged, never thrown).
    template <class T>
    static std::vector<T> FromJson(std::string_view json,
                                   std::string_view source = JsonTools::kDefaultSource) {
        return JsonTools::FromJson<T>(json, source);
    }
    // {"Items": array}; indented with four spaces when prettyPrint.
    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
        return JsonTools::ToJson(array, prettyPrint);
    }
};
