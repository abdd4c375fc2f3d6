/*
 * Moves pictures between PNG bytes and RGBA8 images through libpng. Whole pictures use the
 * simplified png_image calls, which report failure by return value; decodeShrunk() uses the row
 * reader, whose errors arrive by long jump, and hands pictures it cannot take row by row to
 * decode(). load() and loadDeferred() read a file and pass the bytes to decode() or deferred(),
 * and deferred() stores them in the image still encoded.
 */
#include "engine/render/PngCodec.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Downscaler.h"

namespace eng {

std::vector<uint8_t> PngCodec::encode(const Image& image) {
    if (image.empty()) {
        Log::error("PNG encode: the image is empty");
        return {};
    }
    png_image info{};
    info.version = PNG_IMAGE_VERSION;
    info.width = static_cast<png_uint_32>(image.width());
    info.height = static_cast<png_uint_32>(image.height());
    info.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first call only measures.
    if (!png_image_write_to_memory(&info, nullptr, &size, 0, image.data(), image.pitch(),
                                   nullptr)) {
        Log::error(std::string("PNG encode: ") + info.message);
        png_image_free(&info);
        return {};
    }
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&info, out.data(), &size, 0, image.data(), image.pitch(),
                                   nullptr)) {
        Log::error(std::string("PNG encode: ") + info.message);
        png_image_free(&info);
        return {};
    }
    // The second call sets size to the bytes it really wrote, so the buffer is trimmed to that.
    out.resize(size);
    return out;
}

std::optional<Image> PngCodec::decode(const uint8_t* bytes, size_t size,
                                      const std::string& sourceName) {
    if (!bytes || size == 0) {
        Log::error("PNG decode " + sourceName + ": no data");
        return std::nullopt;
    }
    png_image info{};
    info.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&info, bytes, size)) {
        Log::error("PNG decode " + sourceName + ": " + info.message);
        png_image_free(&info);
        return std::nullopt;
    }
    // Checked before the pixel buffer is allocated: at the limit on both sides it already takes
    // 16384 * 16384 * 4 bytes, which is 1 GiB.
    if (info.width == 0 || info.height == 0 || info.width > kMaxSide || info.height > kMaxSide) {
        Log::error("PNG decode " + sourceName + ": size " + std::to_string(info.width) + "x" +
                   std::to_string(info.height) + " is out of range");
        png_image_free(&info);
        return std::nullopt;
    }
    // Set after the header is read, because begin_read stores the file's own format in this field;
    // finish_read then converts to the one found here.
    info.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(info.width), static_cast<int>(info.height));
    if (!png_image_finish_read(&info, nullptr, image.data(), image.pitch(), nullptr)) {
        Log::error("PNG decode " + sourceName + ": " + info.message);
        png_image_free(&info);
        return std::nullopt;
    }
    // A successful finish_read has already released libpng's data, so only the failure paths call
    // png_image_free.
    return image;
}

std::optional<Image> PngCodec::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::error("PNG load " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    // One read of the whole file: a byte at a time through a stream iterator costs far more
    // than the decoding itself (most in the browser build, 60 % of starting the sprites).
    std::vector<uint8_t> bytes;
    in.seekg(0, std::ios::end);
    // tellg() gives -1 when the position cannot be had, which ends as a read failure below. A size
    // of 0 skips the read, and decode() then reports that there is no data.
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(bytes.data()), size);
        // A short read sets only eofbit and failbit, which the check below does not look at, so
        // badbit is raised by hand.
        if (in.gcount() != size) in.setstate(std::ios::badbit);
    }
    if (in.bad() || size < 0) {
        Log::error("PNG load " + path + ": read failed");
        return std::nullopt;
    }
    return decode(bytes, path);
}

bool PngCodec::decodeInto(const uint8_t* bytes, size_t size, uint8_t* pixels, int pitch, int width,
                          int height, const std::string& sourceName) {
    png_image info{};
    info.version = PNG_IMAGE_VERSION;
    if (!bytes || size == 0 || !png_image_begin_read_from_memory(&info, bytes, size)) {
        // With no bytes the header call never ran and info.message is still blank, hence the
        // separate text.
        Log::error("PNG decode " + sourceName + ": " + (bytes && size ? info.message : "no data"));
        png_image_free(&info);
        return false;
    }
    // The caller's buffer was sized for width and height, so this must come before finish_read: a
    // larger picture would be written past the buffer's end.
    if (static_cast<int>(info.width) != width || static_cast<int>(info.height) != height) {
        Log::error("PNG decode " + sourceName + ": the size changed");
        png_image_free(&info);
        return false;
    }
    info.format = PNG_FORMAT_RGBA;
    if (!png_image_finish_read(&info, nullptr, pixels, pitch, nullptr)) {
        Log::error("PNG decode " + sourceName + ": " + info.message);
        png_image_free(&info);
        return false;
    }
    return true;
}

namespace {

// A cursor over bytes it does not own, handed to libpng as its io pointer. at never passes size,
// so size - at cannot wrap around.
struct MemoryReader {
    const uint8_t* bytes;
    size_t size;
    size_t at = 0;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // png_error does not return; it leaves through onError, so the copy runs only when count bytes
    // remain. With size 100 and at 96, a request for 8 fails while one for 4 moves at to 100.
    if (r->size - r->at < count) png_error(png, "the data ends early");
    std::memcpy(out, r->bytes + r->at, count);
    r->at += count;
}

// Warnings are dropped; without a handler libpng prints them to stderr.
void onWarning(png_structp, png_const_charp) {}

// The message is saved before the jump because setjmp's return value carries no text. libpng does
// not allow an error handler to return, so the jump has to be the last step.
void onError(png_structp png, png_const_charp message) {
    auto* why = static_cast<std::string*>(png_get_error_ptr(png));
    if (why) *why = message ? message : "unknown";
    png_longjmp(png, 1);
}

}  // namespace

namespace {

// A row-by-row decode. The decoder reports errors with a long jump, so the work runs inside a
// function whose only locals are plain values; everything with a destructor lives here.
struct ShrinkJob {
    MemoryReader reader{nullptr, 0};
    int width = 0, height = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    // One source row of four bytes per pixel, reused for every line of the picture.
    std::vector<uint8_t> row;
    std::unique_ptr<Downscaler> shrink;
    bool wholeFirst = false;  // interlaced, or smaller than asked: decoded whole instead
};

// Reads the header, then either sets wholeFirst and returns, or feeds all rows from top to bottom
// into the Downscaler.
void shrinkRows(void* arg) {
    auto* job = static_cast<ShrinkJob*>(arg);
    png_structp png = job->png;
    png_infop info = job->info;
    png_set_read_fn(png, &job->reader, readFromMemory);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    const int colour = png_get_color_type(png, info);
    // Interlaced rows arrive over several passes, and the Downscaler is only given targets no
    // larger than the source: a 100x50 picture asked for at 200x20 is decoded whole. Pictures over
    // kMaxSide take this way too, so that decode() refuses and logs them.
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE || w > PngCodec::kMaxSide ||
        h > PngCodec::kMaxSide || w < static_cast<png_uint_32>(job->width) ||
        h < static_cast<png_uint_32>(job->height)) {
        job->wholeFirst = true;
        return;
    }
    // Together these steps turn every colour type into four 8-bit channels: palettes, low-bit grey
    // and tRNS are expanded, 16-bit samples cut to 8, grey copied to red, green and blue, and
    // opaque alpha added where the file has neither an alpha channel nor tRNS.
    png_set_expand(png);
    png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    // The row size reflects the steps above only after this call. A row 300 pixels wide must now
    // take 1200 bytes; any other size would not fit the row buffer, so the picture is decoded
    // whole.
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) {
        job->wholeFirst = true;
        return;
    }
    job->row.resize(static_cast<size_t>(w) * 4);
    job->shrink = std::make_unique<Downscaler>(static_cast<int>(w), static_cast<int>(h), job->width,
                                               job->height);
    for (png_uint_32 y = 0; y < h; ++y) {
        png_read_row(png, job->row.data(), nullptr);
        job->shrink->addRow(job->row.data());
    }
}

// Calls work from inside because the function that called setjmp must still be active when libpng
// jumps. A normal finish gives true; a jump lands back in the if and gives false.
bool underErrorJump(png_structp png, void (*work)(void*), void* arg) {
    if (setjmp(png_jmpbuf(png))) return false;
    work(arg);
    return true;
}

}  // namespace

std::optional<Image> PngCodec::decodeShrunk(const uint8_t* bytes, size_t size, int width,
                                            int height, const std::string& sourceName) {
    if (!bytes || size == 0 || width <= 0 || height <= 0) {
        Log::error("PNG decode " + sourceName + ": nothing to decode");
        return std::nullopt;
    }
    std::string why;
    ShrinkJob job;
    job.reader = {bytes, size};
    job.width = width;
    job.height = height;
    // libpng keeps the address of why as its error pointer, so the string must outlive job.png.
    job.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &why, onError, onWarning);
    job.info = job.png ? png_create_info_struct(job.png) : nullptr;
    if (!job.png || !job.info) {
        png_destroy_read_struct(&job.png, &job.info, nullptr);
        Log::error("PNG decode " + sourceName + ": out of memory");
        return std::nullopt;
    }
    const bool ok = underErrorJump(job.png, shrinkRows, &job);
    // Runs after success and failure alike, before any return below. The error text stays readable
    // because it lives in why, not in the libpng structures.
    png_destroy_read_struct(&job.png, &job.info, nullptr);
    if (!ok) {
        Log::error("PNG decode " + sourceName + ": " + why);
        return std::nullopt;
    }
    if (job.wholeFirst) {
        auto whole = decode(bytes, size, sourceName);
        if (!whole) return std::nullopt;
        return whole->resized(width, height);
    }
    // Without an error or wholeFirst, shrinkRows has created shrink and given it every row.
    return job.shrink->take();
}

std::optional<Image> PngCodec::deferred(std::string bytes, const std::string& sourceName) {
    if (bytes.empty()) {
        Log::error("PNG decode " + sourceName + ": no data");
        return std::nullopt;
    }
    png_image info{};
    info.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&info, bytes.data(), bytes.size())) {
        Log::error("PNG decode " + sourceName + ": " + info.message);
        png_image_free(&info);
        return std::nullopt;
    }
    // This releases libpng's own data only; width and height stay readable in info. It comes
    // before bytes is moved away, as the reader was set up on that buffer.
    png_image_free(&info);
    if (info.width == 0 || info.height == 0 || info.width > kMaxSide || info.height > kMaxSide) {
        Log::error("PNG decode " + sourceName + ": size " + std::to_string(info.width) + "x" +
                   std::to_string(info.height) + " is out of range");
        return std::nullopt;
    }
    // The image gets its size and the encoded bytes, moved rather than copied; nothing is decoded
    // here, so damage after the header does not show yet.
    Image image;
    image.width_ = static_cast<int>(info.width);
    image.height_ = static_cast<int>(info.height);
    image.source_ =
        std::make_shared<const Image::Source>(Image::Source{std::move(bytes), sourceName});
    return image;
}

std::optional<Image> PngCodec::loadDeferred(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::error("PNG load " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::error("PNG load " + path + ": read failed");
        return std::nullopt;
    }
    return deferred(std::move(bytes), path);
}

bool PngCodec::save(const Image& image, const std::string& path) {
    std::vector<uint8_t> bytes = encode(image);
    if (bytes.empty()) {
        Log::error("PNG save " + path + ": nothing to write");
        return false;
    }
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            Log::error("PNG save " + path + ": " + std::strerror(errno));
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the stream's buffer, so a full disk may show only now; a test before
        // this line could miss it.
        out.close();
        if (!out) {
            Log::error("PNG save " + path + ": write failed");
            std::remove(temp.c_str());
            return false;
        }
    }
    // Until this call path has not been touched, so a failure above leaves an earlier picture
    // there as it was.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        Log::error("PNG save " + path + ": " + std::strerror(errno));
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
