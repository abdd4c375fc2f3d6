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
#include <utility>

#include "storage/JsonFieldList.h"
#include "storage/JsonTools.h"

namespace JsonFields {

// Calls visit(f) for every field f of R, in list order.
template <FieldListRecord R, class Visit>
constexpr void ForEach(Visit&& visit) {
    std::apply([&](const auto&... f) { (visit(f), ...); }, R::fields);
}

namespace detail {

// The fields are expanded in place rather than through a visitor, and the walks are forced
// inline, so a record's to_json/from_json compiles to the same direct Put and Get calls a
// hand-written codec makes: through a visitor the compiler inlined less and reading a level
// file cost 0.5% more instructions.
template <class Record, class Field>
[[gnu::always_inline]] inline void WriteOne(nlohmann::json& j, const Record& record,
                                            const Field& f) {
    const auto& value = record.*f.member;
    if constexpr (Field::onlyWhenSet)
        if (value.empty()) return;
    JsonTools::Put(j, f.key, value);
}

template <class R, std::size_t... I>
[[gnu::always_inline]] inline void WriteAll(nlohmann::json& j, const R& record,
                                            std::index_sequence<I...>) {
    (WriteOne(j, record, std::get<I>(R::fields)), ...);
}

template <class R, std::size_t... I>
[[gnu::always_inline]] inline void ReadAll(const nlohmann::json& j, R& record,
                                           std::index_sequence<I...>) {
    (JsonTools::Get(j, std::get<I>(R::fields).key, record.*std::get<I>(R::fields).member), ...);
}

template <class R>
using FieldIndices = std::make_index_sequence<std::tuple_size_v<decltype(R::fields)>>;

}  // namespace detail

// The record as a JSON object of its fields.
template <FieldListRecord R>
[[gnu::always_inline]] inline void Write(nlohmann::json& j, const R& record) {
    j = nlohmann::json::object();
    detail::WriteAll(j, record, detail::FieldIndices<R>{});
}

// Starts from a default record, so nothing of the previous value survives the read.
template <FieldListRecord R>
[[gnu::always_inline]] inline void Read(const nlohmann::json& j, R& record) {
    record = R{};
    detail::ReadAll(j, record, detail::FieldIndices<R>{});
}

}  // namespace JsonFields
