#pragma once
// The two walks over a record's field list (storage/JsonFieldList.h): writing and the lenient
// read. Both go field by field through JsonTools' codec, so every record keeps JsonTools'
// rules: unknown keys ignored, a missing or mistyped key leaves the field at its default, a
// mistyped one noted for the top-level read's single warning. A record's to_json and
// from_json are one call each:
//
//     void to_json(nlohmann::json& j, const Level& v) { JsonFields::Write(j, v); }
//     void from_json(const nlohmann::json& j, Level& v) { JsonFields::Read(j, v); }
#include <nlohmann/json.hpp>
#include <tuple>

#include "storage/JsonFieldList.h"
#include "storage/JsonTools.h"

namespace JsonFields {

// Calls visit(f) for every field f of R, in list order.
template <FieldListRecord R, class Visit>
constexpr void ForEach(Visit&& visit) {
    std::apply([&](const auto&... f) { (visit(f), ...); }, R::fields);
}

// The record as a JSON object of its fields.
template <FieldListRecord R>
void Write(nlohmann::json& j, const R& record) {
    j = nlohmann::json::object();
    ForEach<R>([&](const auto& f) {
        const auto& value = record.*f.member;
        if constexpr (std::remove_cvref_t<decltype(f)>::onlyWhenSet)
            if (value.empty()) return;
        JsonTools::Put(j, f.key, value);
    });
}

// Starts from a default record, so nothing of the previous value survives the read.
template <FieldListRecord R>
void Read(const nlohmann::json& j, R& record) {
    record = R{};
    ForEach<R>([&](const auto& f) { JsonTools::Get(j, f.key, record.*f.member); });
}

}  // namespace JsonFields
