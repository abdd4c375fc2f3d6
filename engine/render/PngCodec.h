#pragma once
// PNG encoding and decoding of RGBA8 images. Failures are logged with the source and the
// reason and come back as an empty result; nothing throws.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace eng {

class PngCodec {
public:
    // Larger pictures are refused on decode so a damaged header cannot ask for gigabytes.
    static constexpr int kMaxSide = 16384;

    // Empty on failure.
    static std::vector<uint8_t> encode(const Image& image);
    // Any PNG colour type and depth, converted to RGBA8. sourceName only labels log lines.
    static std::optional<Image> decode(const uint8_t* bytes, size_t size,
                                       const std::string& sourceName = "PNG data");
    static std::optional<Image> decode(const std::vector<uint8_t>& bytes,
                                       const std::string& sourceName = "PNG data") {
        return decode(bytes.data(), bytes.size(), sourceName);
    }
    static std::optional<Image> load(const std::string& path);
    // An image of the PNG's size that decodes the bytes when its pixels are first read (see
    // Image); only the header is read now. Empty (logged) when the header is not a PNG's.
    static std::optional<Image> deferred(std::string bytes, const std::string& sourceName);
    // Decodes into pixels the caller holds (RGBA8, rows `pitch` bytes apart), which must be
    // the PNG's size. False (logged) on failure.
    static bool decodeInto(const uint8_t* bytes, size_t size, uint8_t* pixels, int pitch, int width,
                           int height, const std::string& sourceName);
    // The PNG shrunk to a size no larger than its own (see Downscaler), decoded a row at a
    // time so the picture is never whole in memory (interlaced ones are decoded whole first).
    static std::optional<Image> decodeShrunk(const uint8_t* bytes, size_t size, int width,
                                             int height, const std::string& sourceName);
    // deferred() of a file's bytes.
    static std::optional<Image> loadDeferred(const std::string& path);
    // Writes to a temporary file beside path and renames it over, so a failed write never
    // leaves a truncated picture behind.
    static bool save(const Image& image, const std::string& path);
};

}  // namespace eng
