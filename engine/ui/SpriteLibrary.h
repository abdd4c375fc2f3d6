#pragma once
// Pictures by name for the interface and the world. Two sources: the generated sprites of the
// data folder (Sprites/index.json with its PNGs, each read when first asked for) and sprites
// added at run time (atlas pages, thumbnails), which win over files of the same name. A name
// may carry the resource folder ("Sprites/icon/guo") and may be one of the index's aliases.
// Backend textures are made on first use, one per picture and backend, and freed once nobody
// holds the picture any more. Pictures from files and atlas pages are decoded when first
// needed and give their pixels back once their texture is made (Image::releasePixels). Main
// thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/RenderBackend.h"

namespace eng {

// Nine-slice insets in pixels: the corners keep their size, the middle stretches.
struct SpriteBorder {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
    bool operator==(const SpriteBorder&) const = default;
};

struct Sprite {
    std::string name;
    std::shared_ptr<const Image> page;  // the picture the sprite lies on (atlas pages are shared)
    RectI rect;                         // the sprite's pixels within the page, y downward
    SpriteBorder border;
    Vec2 pivot{0.5f, 0.5f};  // fractions of the size, from the bottom-left
    bool tintable = false;   // white art meant to be coloured

    int width() const { return rect.w; }
    int height() const { return rect.h; }
    // Texture coordinates of the sprite's corners on its page (0..1 from the top-left).
    Vec2 uvTopLeft() const;
    Vec2 uvBottomRight() const;
    // The sprite's own pixels as a separate picture.
    Image pixels() const;
};

class SpriteLibrary {
public:
    static SpriteLibrary& instance();

    // The sprite of that name; nullptr when there is none (logged once per name).
    std::shared_ptr<const Sprite> find(const std::string& name);
    // Whether a sprite of that name exists, without logging.
    bool has(const std::string& name);
    std::optional<SpriteBorder> border(const std::string& name);

    // Run-time sprites. A later sprite of the same name replaces the earlier one.
    void addSprite(const std::string& name, Image image, SpriteBorder border = {});
    // A sprite on a shared page: the page is uploaded once for all its sprites.
    void addSprite(const std::string& name, std::shared_ptr<const Image> page, RectI rect,
                   SpriteBorder border = {});
    bool removeSprite(const std::string& name);
    // Counts every change of the run-time sprites, so holders of a resolved sprite can tell
    // when a name may mean another picture.
    uint64_t generation() const { return generation_; }

    // The texture of a picture on a backend, made on first use; 0 for an empty picture or
    // when the backend refuses one. A large picture always drawn smaller (`drawnScale` screen
    // pixels per picture pixel) gets a texture resampled to that scale: it costs the memory of
    // what shows, and the renderer copies it pixel for pixel instead of stretching it. Texture
    // coordinates (0..1) are the same on both.
    TextureId texture(RenderBackend& backend, const std::shared_ptr<const Image>& picture,
                      float drawnScale = 1);
    // Pictures with fewer pixels than this keep their own size whatever the scale.
    static constexpr long kResampledPixels = 512L * 512L;
    TextureId texture(RenderBackend& backend, const std::string& spriteName);
    // Frees the textures of pictures nobody holds any more, and of pictures not drawn for
    // kIdleSeconds on the engine's real clock (a screen out of sight: its textures are made
    // again when it shows). Call it once a frame, after drawing.
    void releaseUnused(RenderBackend& backend);
    static constexpr double kIdleSeconds = 2;
    // Frees every texture made on the backend; call it before the backend goes away to give
    // the memory back at once (otherwise it goes with the backend).
    void forgetBackend(RenderBackend& backend);
    int textureCount(const RenderBackend& backend) const;

    // The folder of the generated sprites; Folders::dataPath() + "/Sprites" by default.
    void setFolder(const std::string& folder);
    const std::string& folder();
    // Forgets every sprite, loaded or added, and the index (the textures stay with their
    // backends until released).
    void clear();

private:
    struct IndexEntry {
        std::string file;
        SpriteBorder border;
        Vec2 pivot{0.5f, 0.5f};
        bool tintable = false;
    };
    struct BackendTextures {
        uint64_t serial = 0;
        struct Key {
            const Image* picture;
            bool resampled;  // kept at the scale it shows, not at its own size
            bool operator==(const Key&) const = default;
        };
        struct KeyHash {
            size_t operator()(const Key& k) const {
                return std::hash<const void*>()(k.picture) ^ static_cast<size_t>(k.resampled);
            }
        };
        struct Entry {
            std::weak_ptr<const Image> picture;
            TextureId id = 0;
            double lastUsed = 0;  // real-clock seconds
            int scale = 64;       // 1/64ths of the picture's size
        };
        std::unordered_map<Key, Entry, KeyHash> entries;
    };

    static std::string normalise(const std::string& name);
    // The engine's real clock; without an engine, time stands still.
    static double now();
    std::shared_ptr<const Sprite> lookUp(const std::string& name, bool logMissing);
    void loadIndex();
    std::shared_ptr<const Sprite> loadFile(const std::string& name, const IndexEntry* entry);
    BackendTextures& texturesOf(RenderBackend& backend);

    std::string folder_;
    bool indexLoaded_ = false;
    std::map<std::string, IndexEntry> index_;
    std::map<std::string, std::string> aliases_;
    std::map<std::string, std::shared_ptr<const Sprite>> loaded_;
    std::map<std::string, std::shared_ptr<const Sprite>> added_;
    std::set<std::string> missing_;
    uint64_t generation_ = 0;
    std::vector<BackendTextures> backends_;
};

}  // namespace eng
