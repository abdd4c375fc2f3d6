/*
 * Runs the asset generator into a scratch folder named after the process id and hands the result
 * to the tests, along with helpers that read files and decode PNGs. get() keeps one run per kind
 * for the whole process, while generate() makes a new one for each call. Both write below the same
 * root, which is removed at normal exit.
 */
#include "GeneratedAssets.h"

#include <png.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "AssetGenerator.h"

namespace assetgen::testing {

namespace {

std::filesystem::path scratchRoot() {
    static const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("tangram-assetgen-test-" + std::to_string(::getpid()));
    return root;
}

// Holds its own copy of the folder: other statics may be gone when it runs.
struct Cleanup {
    std::filesystem::path folder;
    ~Cleanup() {
        // The error_code overload reports a failure without throwing, which matters in a
        // destructor that runs at exit.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

}  // namespace

GeneratedAssets GeneratedAssets::generate(const std::string& tag, Kind kind) {
    // Created once, on the first run, however many follow; it removes the whole root, not just
    // this tag's folder.
    static Cleanup cleanup{scratchRoot()};
    GeneratedAssets run;
    run.folder = scratchRoot() / tag;
    std::error_code ec;
    // Using a tag again starts from an empty folder, so files of an earlier run cannot pass for
    // new output.
    std::filesystem::remove_all(run.folder, ec);
    AssetGeneratorOptions options;
    options.out = run.folder;
    // Each test excludes just the opposite kind, so Everything turns both on.
    options.sounds = kind != Kind::Sprites;
    options.sprites = kind != Kind::Sounds;
    AssetGenerator generator(options, [&run](const std::string& line) { run.log.push_back(line); });
    run.ok = generator.run();
    return run;
}

const GeneratedAssets& GeneratedAssets::get(Kind kind) {
    if (kind == Kind::Sounds) {
        static const GeneratedAssets sounds = generate("sounds", Kind::Sounds);
        return sounds;
    }
    if (kind == Kind::Sprites) {
        static const GeneratedAssets sprites = generate("sprites", Kind::Sprites);
        return sprites;
    }
    static const GeneratedAssets everything = generate("everything");
    return everything;
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool decodePng(const std::filesystem::path& file, Rgba& out, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = image.message;
        return false;
    }
    // Must be set before PNG_IMAGE_SIZE, which depends on it: a 64 by 64 picture in RGBA takes 64
    // * 64 * 4 = 16384 bytes.
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.px.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, out.px.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace assetgen::testing
