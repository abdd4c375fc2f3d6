#pragma once
// The declaration side of a JSON record: a record lists its serialised fields once, as
//
//     static constexpr auto fields = std::tuple{field("index", &Level::index), ...};
//
// and storage/JsonFields.h walks that one list both to write and to read the record, so a key
// can never be written under one name and read under another. The list order is the order the
// fields are written and read in. This header stays light (no JSON library) because every
// record header includes it.
#include <concepts>
#include <tuple>
#include <type_traits>

// One serialised field: its JSON key and where it lives in the record. kOnlyWhenSet fields are
// left out of the written object while empty, so a key added later keeps older records'
// text unchanged; reading treats them like any other field.
template <class Owner, class Member, bool kOnlyWhenSet>
struct JsonField {
    using Type = Member;
    static constexpr bool onlyWhenSet = kOnlyWhenSet;
    const char* key;
    Member Owner::*member;
};

template <class Owner, class Member>
constexpr JsonField<Owner, Member, false> field(const char* key, Member Owner::*member) {
    return {key, member};
}

// A field written only when it is not empty (a string or a list).
template <class Owner, class Member>
requires requires(const Member& m) {
    { m.empty() } -> std::convertible_to<bool>;
}
constexpr JsonField<Owner, Member, true> fieldWhenSet(const char* key, Member Owner::*member) {
    return {key, member};
}

// A record whose JSON form is its field list.
template <class T>
concept FieldListRecord = requires {
    std::tuple_size<std::remove_cv_t<decltype(T::fields)>>::value;
};
