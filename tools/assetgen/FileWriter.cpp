/*
 * Sends both overloads through one byte writer, which makes the folder, fills a temporary file and
 * renames it over the target. A step that fails returns false and gives its reason when error is
 * not null; a failed write or rename also removes the temporary file.
 */
#include "FileWriter.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace assetgen {

namespace {

bool writeBytes(const std::filesystem::path& file, const char* data, size_t size,
                std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        if (error) *error = "cannot create folder: " + ec.message();
        return false;
    }
    // Written beside the target and renamed, so a reader never sees half a file.
    std::filesystem::path temp = file;
    // Added to the full name, so tile.png becomes tile.png.part in the same folder and the rename
    // stays on one file system.
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            if (error) *error = std::string("cannot open for writing: ") + std::strerror(errno);
            return false;
        }
        out.write(data, static_cast<std::streamsize>(size));
        // Closed before the check, because buffered bytes may fail only when they are flushed, and
        // before the rename.
        out.close();
        if (!out) {
            if (error) *error = "write failed";
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // The message is built first, since remove() overwrites ec.
        if (error) *error = "cannot replace file: " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

bool FileWriter::write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes,
                       std::string* error) {
    return writeBytes(file, reinterpret_cast<const char*>(bytes.data()), bytes.size(), error);
}

bool FileWriter::write(const std::filesystem::path& file, const std::string& text,
                       std::string* error) {
    return writeBytes(file, text.data(), text.size(), error);
}

}  // namespace assetgen
