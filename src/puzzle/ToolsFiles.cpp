/*
 * Loads a PNG picture; the error_code overload makes a failed file check return false instead of
 * throwing.
 */
#include <filesystem>
#include <system_error>

#include "engine/render/PngCodec.h"
#include "puzzle/Tools.h"

std::optional<eng::Image> Tools::LoadTexture(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    return eng::PngCodec::load(path);
}
