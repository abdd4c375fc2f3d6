/*
 * Packs the level files of the modes into bundles for the game: per mode a text bundle, a bundle
 * of thumbnail atlases and a copied area file. packAll hands modes to threads, and packMode reads
 * and checks all packs of a mode before it writes anything, then renders thumbnails from the
 * levels it has just read. The position of a level in that combined list is what names its
 * thumbnail, so order and pack size must hold throughout.
 */
#include "levelgen/ContentPacker.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <thread>
#include <vector>

#include "content/CreateThumbnail.h"
#include "engine/core/Log.h"
#include "engine/io/ContentBundle.h"
#include "engine/io/Resources.h"
#include "puzzle/LevelFiles.h"

namespace levelgen {

namespace {

std::string lower(std::string s) {
    // Goes through unsigned char because tolower is undefined for negative values other than EOF.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Draws every thumbnail, in order, spreading the work over threads.
std::vector<eng::Image> renderThumbnails(const std::vector<Level>& levels, const PackOptions& o) {
    // Sized up front so that threads can store results without a lock: the atomic counter gives
    // out each index once, and a thread writes to that slot alone.
    std::vector<eng::Image> images(levels.size());
    // hardware_concurrency may return 0 when the count is unknown, hence the minimum of 1.
    unsigned threads = o.threads > 0 ? static_cast<unsigned>(o.threads)
                                     : std::max(1u, std::thread::hardware_concurrency());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < levels.size(); i = next++) {
            auto img = CreateThumbnail::RenderBlack(levels[i], o.thumbnailSize);
            // A level without a picture gets an empty image of the same size, so later thumbnails
            // keep their index.
            images[i] = img ? std::move(*img) : eng::Image(o.thumbnailSize, o.thumbnailSize);
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread does a share of the work too.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    return images;
}

}  // namespace

std::string ContentPacker::LevelBundleName(ModeType mode) { return lower(ModeTypeName(mode)); }

std::string ContentPacker::ThumbnailBundleName(ModeType mode) {
    return lower(ModeTypeName(mode)) + "blackthumbnail";
}

// Stops at the first failure and returns false; files written before that point stay in place.
bool ContentPacker::packMode(const std::filesystem::path& levelsDir,
                             const std::filesystem::path& streamingAssets, ModeType mode,
                             const PackOptions& options) {
    const std::string name = ModeTypeName(mode);
    eng::ContentBundleWriter levelBundle;
    std::vector<Level> all;
    for (int pack = 1; pack <= kPacksPerMode; ++pack) {
        for (const std::string& file :
             {LevelFiles::LevelFileName(mode, pack), LevelFiles::OutlineFileName(mode, pack)}) {
            std::string error;
            auto text = eng::readFile((levelsDir / file).string(), &error);
            if (!text) {
                eng::Log::error("pack: cannot read " + (levelsDir / file).string() + ": " + error);
                return false;
            }
            // Outline files go into the bundle as text but are not parsed. Parsing has to come
            // before addText, which is given the text by move.
            if (file == LevelFiles::LevelFileName(mode, pack)) {
                auto levels = LevelFiles::ReadLevels(*text, file);
                // A short or long pack would shift every later level and so give thumbnails the
                // wrong pack and number.
                if (levels.size() != static_cast<size_t>(kPuzzlesPerPack)) {
                    eng::Log::error("pack: " + file + " holds " + std::to_string(levels.size()) +
                                    " levels, not 100");
                    return false;
                }
                all.insert(all.end(), levels.begin(), levels.end());
            }
            levelBundle.addText(file, std::move(*text));
        }
    }
    std::filesystem::path abs = streamingAssets / "ABs";
    if (!levelBundle.write((abs / LevelBundleName(mode)).string())) return false;

    std::vector<eng::Image> thumbs = renderThumbnails(all, options);
    eng::ContentBundleWriter thumbBundle;
    // The thumbnails are split evenly over two atlases, so their total has to be even for both
    // halves to cover it.
    const size_t half = thumbs.size() / 2;
    for (int atlas = 0; atlas < 2; ++atlas) {
        std::vector<std::pair<std::string, eng::Image>> sprites;
        for (size_t i = atlas * half; i < (atlas + 1) * half; ++i) {
            // Turns the running index back into names counted from 1: with 100 per pack, index 237
            // becomes Level3/lv38.
            int pack = static_cast<int>(i / kPuzzlesPerPack) + 1;
            int lv = static_cast<int>(i % kPuzzlesPerPack) + 1;
            sprites.emplace_back("Level" + std::to_string(pack) + "/lv" + std::to_string(lv),
                                 std::move(thumbs[i]));
        }
        thumbBundle.addAtlas(name + std::to_string(atlas), sprites, 1024, 2);
    }
    if (!thumbBundle.write((abs / ThumbnailBundleName(mode)).string())) return false;

    std::string areaFile = LevelFiles::AreaFileName(mode);
    auto area = eng::readFile((levelsDir / areaFile).string());
    if (!area || !eng::writeFileAtomic((streamingAssets / areaFile).string(), *area)) {
        eng::Log::error("pack: cannot copy " + areaFile);
        return false;
    }
    return true;
}

bool ContentPacker::packAll(const std::filesystem::path& levelsDir,
                            const std::filesystem::path& streamingAssets,
                            const PackOptions& options) {
    // Modes are independent: pack them side by side (page encoding is single-threaded).
    unsigned threads = options.threads > 0 ? static_cast<unsigned>(options.threads)
                                           : std::max(1u, std::thread::hardware_concurrency());
    PackOptions perMode = options;
    // The threads are already spent on the modes, so each mode renders its thumbnails on its own
    // thread instead of starting a further pool.
    perMode.threads = 1;
    std::atomic<int> next{0};
    std::atomic<bool> ok{true};
    auto work = [&] {
        // Threads beyond the number of modes find the counter past the last mode and end at once.
        // A failed mode clears ok, which is not set again, and the other modes still run.
        for (int m = next++; m <= static_cast<int>(ModeType::Rotate); m = next++)
            if (!packMode(levelsDir, streamingAssets, static_cast<ModeType>(m), perMode))
                ok = false;
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    return ok;
}

}  // namespace levelgen
