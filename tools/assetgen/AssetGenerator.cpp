/*
 * Builds sounds and pictures in memory and writes them under the output folder, sounds first, as
 * the two option flags allow. A failed write is reported and turns the result false, but the loops
 * carry on. Sprites are gathered into one list before writing, because those that reach the disk
 * make up the index, which is therefore written last. The application icons go through the same
 * PNG writer but never enter that list.
 */
#include "AssetGenerator.h"

#include <iostream>

#include "AppIconPainter.h"
#include "BackgroundPainter.h"
#include "FileWriter.h"
#include "FontRenderer.h"
#include "IconPainter.h"
#include "LogoPainter.h"
#include "PngWriter.h"
#include "SoundBank.h"
#include "SpriteIndex.h"
#include "UiPainter.h"
#include "WavWriter.h"

namespace assetgen {

AssetGenerator::AssetGenerator(AssetGeneratorOptions options, Logger log)
    : options_(std::move(options)), log_(std::move(log)) {
    // Tests the member, since the parameter has already been moved from.
    if (options_.fontFile.empty()) options_.fontFile = FontRenderer::kDefaultFont;
}

void AssetGenerator::report(const std::string& line) const {
    if (log_) {
        log_(line);
    } else {
        std::cerr << "tangram-assetgen: " << line << "\n";
    }
}

bool AssetGenerator::run() {
    bool ok = true;
    if (options_.sounds) ok = writeSounds() && ok;
    // The call stands left of &&, so the sprites are still written when the sounds failed; with
    // the operands swapped, a false ok would skip them.
    if (options_.sprites) ok = writeSprites() && ok;
    return ok;
}

bool AssetGenerator::writeSounds() {
    bool ok = true;
    const auto folder = options_.out / "Sounds";
    for (const std::string& name : SoundBank::names()) {
        AudioClip clip = SoundBank::make(name);
        const auto file = folder / (name + ".wav");
        std::string error;
        if (!WavWriter::write(clip, file, &error)) {
            report(file.string() + ": " + error);
            ok = false;
        }
    }
    return ok;
}

bool AssetGenerator::writeSprites() {
    std::vector<Sprite> sprites = IconPainter::paintAll();
    for (Sprite& s : UiPainter::paintAll()) sprites.push_back(std::move(s));
    std::string warning;
    for (Sprite& s : LogoPainter::paintAll(options_.fontFile, &warning)) {
        sprites.push_back(std::move(s));
    }
    // Only a notice: ok stays true, so a run whose logos lack lettering can still succeed.
    if (!warning.empty()) report("logos drawn without their lettering: " + warning);
    sprites.push_back(BackgroundPainter::paint());

    bool ok = true;
    const auto folder = options_.out / "Sprites";
    std::vector<Sprite> written;
    for (Sprite& s : sprites) {
        const auto file = folder / SpriteIndex::fileName(s);
        std::string error;
        if (PngWriter::write(s.image, file, &error)) {
            // The move may empty s.image, so it has to come after the write.
            written.push_back(std::move(s));
        } else {
            report(file.string() + ": " + error);
            ok = false;
        }
    }
    // The application icons are the web app's (web/site/manifest.webmanifest), not the game's
    // sprites: a folder of their own, outside the index.
    for (Sprite& s : AppIconPainter::paintAll()) {
        const auto file = options_.out / "Icons" / (s.name + ".png");
        std::string error;
        if (!PngWriter::write(s.image, file, &error)) {
            report(file.string() + ": " + error);
            ok = false;
        }
    }
    // The index lists only what is on disk, so the game never looks for a missing file.
    const auto index = folder / SpriteIndex::kFileName;
    std::string error;
    if (!FileWriter::write(index, SpriteIndex::toJson(written), &error)) {
        report(index.string() + ": " + error);
        ok = false;
    }
    return ok;
}

}  // namespace assetgen
