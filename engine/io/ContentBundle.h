#pragma once
// Content bundles: zip archives holding text assets and sprite atlases, the stand-in for a
// phone engine's packed assets.
//
// Layout inside the archive:
//   text/<name>                 a text asset, e.g. text/Easy-Level-1.json
//   atlas/<atlas>/index.json    {"pages": ["page0.png", ...],
//                                "sprites": [{"name": "...", "page": 0, "x":, "y":, "w":, "h":},
//                                ...]}
//   atlas/<atlas>/<page>.png    the atlas pages
// Sprites keep their stored order. Reading never throws: a missing or damaged archive, entry or
// page is logged with the file and the reason, and the call gives nothing.
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace eng {

struct AtlasSprite {
    std::string name;
    std::shared_ptr<const Image> page;  // shared by every sprite of the page
    int pageIndex = 0;
    RectI rect;  // within the page, y downward
};

class ContentBundle : public std::enable_shared_from_this<ContentBundle> {
public:
    // Reads the archive's table of contents; nothing (logged) when it cannot be opened.
    static std::shared_ptr<ContentBundle> open(const std::string& path);
    // Opens on a worker thread; poll the future from the main thread.
    static std::shared_future<std::shared_ptr<ContentBundle>> openAsync(const std::string& path);

    ~ContentBundle();
    ContentBundle(const ContentBundle&) = delete;
    ContentBundle& operator=(const ContentBundle&) = delete;

    const std::string& path() const { return path_; }
    std::vector<std::string> textNames() const;
    bool hasText(const std::string& name) const;
    std::optional<std::string> loadText(const std::string& name) const;
    std::vector<std::string> atlasNames() const;
    // Every sprite of the atlas in stored order, on pages decoded when first read (their size
    // is known at once); empty (logged) on failure.
    std::vector<AtlasSprite> loadAtlas(const std::string& atlas) const;
    std::shared_future<std::vector<AtlasSprite>> loadAtlasAsync(const std::string& atlas) const;
    // Blocks until every open and atlas read started since the first call has finished, so a
    // headless run (the soak) sees them done at the next frame whatever the worker threads'
    // timing.
    static void waitForBackgroundWork();

private:
    ContentBundle() = default;
    std::optional<std::string> readEntry(const std::string& entry) const;
    std::string path_;
    std::map<std::string, std::string> texts_;  // asset name -> entry name
    std::vector<std::string> atlases_;
    std::shared_ptr<void> archive_;  // the open zip, guarded by mutex_
    std::shared_ptr<std::mutex> mutex_;
};

// Writes bundles for the content pipeline.
class ContentBundleWriter {
public:
    void addText(const std::string& name, std::string text);
    // Packs the images into pages of at most pageSize × pageSize, in order, and records them as
    // the named atlas.
    void addAtlas(const std::string& atlas,
                  const std::vector<std::pair<std::string, Image>>& sprites, int pageSize = 1024,
                  int padding = 2);
    // An entry under its full name inside the archive (manifests; hand-made fixtures).
    void addRaw(const std::string& entry, std::string bytes) {
        entries_.emplace_back(entry, std::move(bytes));
    }
    // Writes the archive (through a temporary file and a rename). False (logged) on failure.
    bool write(const std::string& path) const;

private:
    std::vector<std::pair<std::string, std::string>> entries_;  // entry name -> bytes
};

}  // namespace eng
