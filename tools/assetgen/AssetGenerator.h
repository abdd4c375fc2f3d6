#pragma once
// Writes every generated sound and picture the game ships into one data folder:
// Sounds/<clip>.wav, Sprites/<name>.png and Sprites/index.json, and the application icons in
// Icons/<name>.png.
#include <filesystem>
#include <functional>
#include <string>

namespace assetgen {

struct AssetGeneratorOptions {
    std::filesystem::path out;
    std::string fontFile;
    bool sounds = true;
    bool sprites = true;
};

class AssetGenerator {
public:
    using Logger = std::function<void(const std::string&)>;

    explicit AssetGenerator(AssetGeneratorOptions options, Logger log = nullptr);

    // True when every file was written. Each failure is logged with its file and reason and
    // does not stop the files after it.
    bool run();

private:
    bool writeSounds();
    bool writeSprites();
    void report(const std::string& line) const;

    AssetGeneratorOptions options_;
    Logger log_;
};

}  // namespace assetgen
