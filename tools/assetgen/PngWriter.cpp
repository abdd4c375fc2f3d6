/*
 * Turns an image into PNG bytes in memory and, for write, passes them on to FileWriter. libpng
 * delivers its output through onWrite into a Sink, and onError stores the message in that same
 * Sink before jumping back into encode. An empty byte vector means failure, which is how write
 * knows to stop.
 */
#include "PngWriter.h"

#include <png.h>

#include <csetjmp>

#include "FileWriter.h"

namespace assetgen {

namespace {

struct Sink {
    std::vector<uint8_t> bytes;
    std::string error;
};

void onWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    sink->bytes.insert(sink->bytes.end(), data, data + length);
}

void onFlush(png_structp) {}

// libpng does not allow an error handler to return, so this leaves through the jump set up in
// encode.
void onError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<Sink*>(png_get_error_ptr(png));
    sink->error = message ? message : "libpng error";
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

}  // namespace

std::vector<uint8_t> PngWriter::encode(const Image& image, std::string* error) {
    const int w = image.width(), h = image.height();
    if (w <= 0 || h <= 0) {
        if (error) *error = "empty image";
        return {};
    }
    std::vector<uint8_t> rgba = image.toRgba8();
    bool opaque = true;
    // Reads the alpha bytes alone and stops at the first one below 255, since a single such pixel
    // is enough to need four channels.
    for (size_t i = 3; i < rgba.size() && opaque; i += 4) opaque = rgba[i] == 255;
    const int channels = opaque ? 3 : 4;
    std::vector<uint8_t> rows(static_cast<size_t>(w) * h * channels);
    for (size_t i = 0, j = 0; i < rgba.size(); i += 4) {
        for (int k = 0; k < channels; ++k) rows[j++] = rgba[i + k];
    }

    Sink sink;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, nullptr);
        if (error) *error = "out of memory";
        return {};
    }
    std::vector<png_bytep> rowPointers(h);
    // These point into rows, which must not be resized until png_write_png is done.
    for (int y = 0; y < h; ++y) rowPointers[y] = &rows[static_cast<size_t>(y) * w * channels];
    // Errors raised by the calls below come back here. rowPointers is built before this point so
    // that the jump does not cross its construction.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        if (error) *error = sink.error;
        return {};
    }
    png_set_write_fn(png, &sink, onWrite, onFlush);
    png_set_IHDR(png, info, w, h, 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_set_rows(png, info, rowPointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::move(sink.bytes);
}

bool PngWriter::write(const Image& image, const std::filesystem::path& file, std::string* error) {
    std::vector<uint8_t> bytes = encode(image, error);
    if (bytes.empty()) return false;
    return FileWriter::write(file, bytes, error);
}

}  // namespace assetgen
