#pragma once
// Colour tables for the pieces, as six-digit hexadecimal texts (read with Tools::HexToColor).
#include <array>
#include <string_view>

struct ColorPalettes {
    // Five palettes of fifteen colours, each from light to dark. The game colours a level's
    // pieces with a run of consecutive shades of one of them.
    static constexpr std::array<std::array<std::string_view, 15>, 5> gradientHex{{
        {"f7f8d1", "f8f9c8", "fbfcc2", "fffeb9", "fdfbab", "fcf994", "fdf483", "fff258", "ffe636",
         "fed24f", "feca2e", "fec721", "fcba46", "f8a431", "f69125"},
        {"edf5a9", "d9e485", "cbe485", "b8d974", "a9cf5b", "97cf5b", "86c869", "6bbd7b", "59bb6c",
         "3bb66c", "23ae6a", "1fac79", "19a874", "209975", "1b917e"},
        {"b8e1eb", "9fceda", "94cfde", "85cddd", "6dc8de", "5dc0e2", "49bfe8", "34b9e7", "1eb2e5",
         "13a2d3", "0990c8", "0083b9", "0677a5", "0b6a94", "0c5a7d"},
        {"dccfe4", "cabbd4", "bfaccc", "b9a2c9", "b09ac8", "a28bbb", "9883b5", "8c74ae", "896eab",
         "8164a5", "7a59a3", "7e50a2", "804f96", "784c8b", "744482"},
        {"f6c6c7", "f4b8b9", "f2a2a4", "ee9092", "ec8487", "ea777a", "e9766c", "dc6f65", "da6255",
         "d95041", "d84130", "d41f22", "cc1d34", "c60b24", "ba082a"},
    }};
};
