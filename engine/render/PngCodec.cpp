#include "engine/render/PngCodec.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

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
    if (info.width == 0 || info.height == 0 || info.width > kMaxSide || info.height > kMaxSide) {
        Log::error("PNG decode " + sourceName + ": size " + std::to_string(info.width) + "x" +
                   std::to_string(info.height) + " is out of range");
        png_image_free(&info);
        return std::nullopt;
    }
    info.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(info.width), static_cast<int>(info.height));
    if (!png_image_finish_read(&info, nullptr, image.data(), image.pitch(), nullptr)) {
        Log::error("PNG decode " + sourceName + ": " + info.message);
        png_image_free(&info);
        return std::nullopt;
    }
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
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        in.read(reinterpret_cast<char*>(bytes.data()), size);
        if (in.gcount() != size) in.setstate(std::ios::badbit);
    }
    if (in.bad() || size < 0) {
        Log::error("PNG load " + path + ": read failed");
        return std::nullopt;
    }
    return decode(bytes, path);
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
        out.close();
        if (!out) {
            Log::error("PNG save " + path + ": write failed");
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        Log::error("PNG save " + path + ": " + std::strerror(errno));
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
