/*
 * Resolves names to sprites and keeps the backend textures made from their pictures. A request is
 * normalised and looked for among the run-time sprites, the loaded ones and the remembered misses;
 * only then come the index, its aliases and a bare PNG in the folder. Sprites share ownership of
 * their page, while texture entries hold a weak pointer, so the texture cache does not keep a
 * picture alive and releaseUnused can tell when its last holder is gone. The name side and the
 * texture side are separate: clear() empties the first and leaves the second to releaseUnused and
 * forgetBackend.
 */
#include "engine/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/io/Folders.h"
#include "engine/io/Resources.h"
#include "engine/render/PngCodec.h"

namespace eng {

namespace {

// Caches of backends that are probably gone are dropped beyond this many.
constexpr size_t kMaxBackends = 8;

// Sides left out of the index count as 0: {"left": 4} gives a border of 4, 0, 0, 0.
SpriteBorder readBorder(const nlohmann::json& j) {
    SpriteBorder b;
    b.left = j.value("left", 0);
    b.top = j.value("top", 0);
    b.right = j.value("right", 0);
    b.bottom = j.value("bottom", 0);
    return b;
}

}  // namespace

Vec2 Sprite::uvTopLeft() const {
    // Without a page there is no size to divide by; together with uvBottomRight the answer then
    // spans the full 0..1 range.
    if (!page || page->empty()) return {0, 0};
    return {static_cast<float>(rect.x) / static_cast<float>(page->width()),
            static_cast<float>(rect.y) / static_cast<float>(page->height())};
}

Vec2 Sprite::uvBottomRight() const {
    if (!page || page->empty()) return {1, 1};
    // A sprite at {64, 0, 32, 32} on a 256 x 128 page ends at (96 / 256, 32 / 128) = (0.375,
    // 0.25).
    return {static_cast<float>(rect.x + rect.w) / static_cast<float>(page->width()),
            static_cast<float>(rect.y + rect.h) / static_cast<float>(page->height())};
}

Image Sprite::pixels() const {
    if (!page) return {};
    if (rect == RectI{0, 0, page->width(), page->height()}) return *page;
    return page->crop(rect);
}

SpriteLibrary& SpriteLibrary::instance() { return ProcessInstance<SpriteLibrary>::get(); }

// As long as no engine exists, both lastUsed and the current time are 0, so no texture ever counts
// as idle and releaseUnused frees only those of expired pictures.
double SpriteLibrary::now() { return Engine::exists() ? Engine::get().realClock().now() : 0; }

// Brings the spellings of a name to one key: "Sprites/icon/guo.png" loses the folder, then the
// extension, and becomes "icon/guo". added_ and missing_ are keyed by this form, so a name from
// outside must pass through here before it touches them. Index keys and aliases are stored as the
// index writes them.
std::string SpriteLibrary::normalise(const std::string& name) {
    std::string n = name;
    constexpr std::string_view kFolder = "Sprites/";
    if (n.rfind(kFolder, 0) == 0) n.erase(0, kFolder.size());
    constexpr std::string_view kPng = ".png";
    // The strict comparison leaves a name that is just ".png" as it is, so stripping the extension
    // cannot produce an empty name.
    if (n.size() > kPng.size() && n.compare(n.size() - kPng.size(), kPng.size(), kPng) == 0)
        n.erase(n.size() - kPng.size());
    return n;
}

void SpriteLibrary::setFolder(const std::string& folder) {
    // Sprites and misses found in the old folder say nothing about the new one. This drops
    // run-time sprites too, so choose the folder before adding any.
    clear();
    folder_ = folder;
}

const std::string& SpriteLibrary::folder() {
    // Worked out on first use, so an empty folder given to setFolder brings back the default.
    if (folder_.empty()) folder_ = Folders::dataPath() + "/Sprites";
    return folder_;
}

void SpriteLibrary::clear() {
    indexLoaded_ = false;
    index_.clear();
    aliases_.clear();
    loaded_.clear();
    added_.clear();
    missing_.clear();
    // Sprites already handed out stay valid through their shared pointers; the new count tells
    // their holders to look the name up again.
    ++generation_;
}

void SpriteLibrary::loadIndex() {
    if (indexLoaded_) return;
    // Set before reading, so an unreadable or broken index is reported once and not read again on
    // every lookup; clear() allows another try.
    indexLoaded_ = true;
    const std::string path = folder() + "/index.json";
    std::string error;
    auto text = readFile(path, &error);
    if (!text) {
        Log::warning("Sprite index " + path + " could not be read: " + error);
        return;
    }
    // The last argument turns exceptions off: bad input comes back as a discarded value. An index
    // that parses but is an array or a number is refused as well.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::error("Sprite index " + path + " is not valid JSON");
        return;
    }
    if (auto it = json.find("sprites"); it != json.end() && it->is_object()) {
        for (auto& [name, e] : it->items()) {
            // A faulty entry is skipped on its own; the remaining ones still load.
            if (!e.is_object() || !e.contains("file") || !e["file"].is_string()) {
                Log::warning("Sprite index " + path + ": entry " + name + " has no file");
                continue;
            }
            IndexEntry entry;
            entry.file = e["file"].get<std::string>();
            if (auto b = e.find("border"); b != e.end() && b->is_object())
                entry.border = readBorder(*b);
            if (auto p = e.find("pivot"); p != e.end() && p->is_object())
                entry.pivot = {p->value("x", 0.5f), p->value("y", 0.5f)};
            if (auto t = e.find("tintable"); t != e.end() && t->is_boolean())
                entry.tintable = t->get<bool>();
            index_[name] = std::move(entry);
        }
    }
    if (auto it = json.find("aliases"); it != json.end() && it->is_object()) {
        for (auto& [alias, target] : it->items())
            if (target.is_string()) aliases_[alias] = target.get<std::string>();
    }
}

// A null entry means a bare PNG named after the sprite, which keeps the default border, pivot and
// tint flag. On failure nothing is stored here; lookUp then records the miss.
std::shared_ptr<const Sprite> SpriteLibrary::loadFile(const std::string& name,
                                                      const IndexEntry* entry) {
    std::string path = entry ? folder() + "/" + entry->file : folder() + "/" + name + ".png";
    // Decoded when first drawn; once on the screen's backend only the file's bytes stay.
    auto image = PngCodec::loadDeferred(path);  // logs its own failures
    if (!image) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    // The size must be read before the next line moves the image into the shared page.
    sprite->rect = {0, 0, image->width(), image->height()};
    sprite->page = std::make_shared<const Image>(std::move(*image));
    if (entry) {
        sprite->border = entry->border;
        sprite->pivot = entry->pivot;
        sprite->tintable = entry->tintable;
    }
    loaded_[name] = sprite;
    return sprite;
}

// Returns the sprite or records the miss. The early exits matter for cost: a known name, found or
// missing, is answered from the maps without touching the disk.
std::shared_ptr<const Sprite> SpriteLibrary::lookUp(const std::string& requested, bool logMissing) {
    const std::string name = normalise(requested);
    if (auto it = added_.find(name); it != added_.end()) return it->second;
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
    if (missing_.count(name)) return nullptr;
    loadIndex();
    std::string target = name;
    // An index entry of the requested name wins over an alias spelled the same.
    if (!index_.count(target))
        if (auto a = aliases_.find(name); a != aliases_.end()) target = a->second;
    std::shared_ptr<const Sprite> sprite;
    // The alias target may already be loaded under its own name; reusing it gives both names one
    // page and so one texture.
    if (auto it = loaded_.find(target); it != loaded_.end()) {
        sprite = it->second;
    } else if (auto e = index_.find(target); e != index_.end()) {
        sprite = loadFile(target, &e->second);
    } else if (std::error_code ec; std::filesystem::exists(folder() + "/" + name + ".png", ec)) {
        // Pictures dropped into the folder without an index entry.
        sprite = loadFile(name, nullptr);
    }
    if (sprite) {
        // After an alias hit the sprite is stored under the alias as well, so the next request
        // ends at the loaded_ lookup. Its name member remains that of the target.
        if (target != name) loaded_[name] = sprite;
        return sprite;
    }
    missing_.insert(name);
    if (logMissing) Log::warning("Sprite not found: " + requested + " (in " + folder() + ")");
    return nullptr;
}

std::shared_ptr<const Sprite> SpriteLibrary::find(const std::string& name) {
    // An empty name is neither logged nor remembered as missing.
    if (name.empty()) return nullptr;
    return lookUp(name, true);
}

// Goes through the full lookup, so a true answer also leaves the sprite loaded for the next find.
bool SpriteLibrary::has(const std::string& name) {
    if (name.empty()) return false;
    const std::string n = normalise(name);
    // Must be read before lookUp, which itself records a miss.
    bool knownMissing = missing_.count(n) > 0;
    bool found = lookUp(name, false) != nullptr;
    // A silent probe must not stop a later find from reporting the name.
    if (!found && !knownMissing) missing_.erase(n);
    return found;
}

// A sprite without insets gives a border of zeros; nullopt means there is no such sprite, which
// find logs.
std::optional<SpriteBorder> SpriteLibrary::border(const std::string& name) {
    auto s = find(name);
    if (!s) return std::nullopt;
    return s->border;
}

void SpriteLibrary::addSprite(const std::string& name, Image image, SpriteBorder border) {
    auto page = std::make_shared<const Image>(std::move(image));
    RectI rect{0, 0, page->width(), page->height()};
    addSprite(name, std::move(page), rect, border);
}

void SpriteLibrary::addSprite(const std::string& name, std::shared_ptr<const Image> page,
                              RectI rect, SpriteBorder border) {
    const std::string n = normalise(name);
    if (!page) {
        Log::warning("Sprite " + name + " added without a picture");
        return;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = n;
    RectI whole{0, 0, page->width(), page->height()};
    // Keep the rectangle on the page so texture coordinates stay within 0..1.
    int x0 = std::clamp(rect.x, 0, whole.w), y0 = std::clamp(rect.y, 0, whole.h);
    // The lower bounds x0 and y0 keep the size from going negative. On a 16 x 16 page, {10, 0, 20,
    // 8} has x1 = clamp(30, 10, 16) = 16 and becomes {10, 0, 6, 8}.
    int x1 = std::clamp(rect.x + rect.w, x0, whole.w),
        y1 = std::clamp(rect.y + rect.h, y0, whole.h);
    sprite->rect = {x0, y0, x1 - x0, y1 - y0};
    sprite->page = std::move(page);
    sprite->border = border;
    added_[n] = std::move(sprite);
    // lookUp reads added_ first, so this matters after a later removeSprite: the name is then
    // searched for again instead of still counting as missing.
    missing_.erase(n);
    ++generation_;
}

// Removing a run-time sprite uncovers an indexed or loaded one of the same name.
bool SpriteLibrary::removeSprite(const std::string& name) {
    bool removed = added_.erase(normalise(name)) > 0;
    if (removed) ++generation_;
    return removed;
}

// The reference points into the backends_ vector: a later call that adds a backend, or
// forgetBackend, may invalidate it.
SpriteLibrary::BackendTextures& SpriteLibrary::texturesOf(RenderBackend& backend) {
    for (auto& b : backends_)
        if (b.serial == backend.serial()) return b;
    // The front is the cache created first, not the one used least recently.
    if (backends_.size() >= kMaxBackends) backends_.erase(backends_.begin());
    backends_.push_back({});
    backends_.back().serial = backend.serial();
    return backends_.back();
}

TextureId SpriteLibrary::texture(RenderBackend& backend,
                                 const std::shared_ptr<const Image>& picture, float drawnScale) {
    if (!picture || picture->empty()) return 0;
    // A large picture shown smaller has one texture, at the largest scale asked for so far
    // (in 16ths, rounded up so it never has fewer pixels than the screen shows): a picture
    // shrinking in an animation keeps it, one growing past it gets a larger one.
    const bool resampled =
        drawnScale > 0 && drawnScale < 0.95f &&
        static_cast<long>(picture->width()) * picture->height() >= kResampledPixels;
    // A scale of 0.3 gives ceil(4.8) = 5 sixteenths, kept as 20 of 64; 64 stands for the picture's
    // own size.
    const int wanted =
        resampled ? std::clamp(static_cast<int>(std::ceil(drawnScale * 16)), 1, 16) * 4 : 64;
    auto& textures = texturesOf(backend);
    // The flag keeps two entries for a picture shown both at its own size and smaller, so the two
    // uses do not replace each other's texture.
    const BackendTextures::Key key{picture.get(), resampled};
    auto it = textures.entries.find(key);
    if (it != textures.entries.end()) {
        const bool same = it->second.picture.lock() == picture;
        if (same && it->second.scale >= wanted) {
            it->second.lastUsed = now();
            return it->second.id;
        }
        // Another picture at this address, or too small now.
        if (it->second.id) backend.destroyTexture(it->second.id);
        textures.entries.erase(it);
    }
    TextureId id = 0;
    // Resampled requests above 15/16 also end here, since they round up to 16 sixteenths.
    if (wanted == 64) {
        id = backend.createTexture(*picture);
    } else {
        // Rounds up: a side of 600 at 20/64 is 187.5 and becomes 188. A very thin picture keeps at
        // least one pixel.
        auto side = [wanted](int n) { return std::max(1, (n * wanted + 63) / 64); };
        id = backend.createTexture(
            picture->resized(side(picture->width()), side(picture->height())));
    }
    // An id of 0 is stored too, so a refused picture is not tried again on each draw; this is why
    // destroyTexture is guarded by a check of the id.
    textures.entries[key] = {picture, id, now(), wanted};
    // The texture holds the pixels now; a picture that can be decoded again gives its own back.
    picture->releasePixels();
    return id;
}

TextureId SpriteLibrary::texture(RenderBackend& backend, const std::string& spriteName) {
    auto sprite = find(spriteName);
    // The texture covers the whole page at full size; a sprite on an atlas page needs its uv
    // corners to pick its part.
    return sprite ? texture(backend, sprite->page) : 0;
}

void SpriteLibrary::releaseUnused(RenderBackend& backend) {
    auto& textures = texturesOf(backend);
    const double t = now();
    for (auto it = textures.entries.begin(); it != textures.entries.end();) {
        // texture() renews lastUsed on every draw, so one last drawn at 10.0 s goes on the first
        // call after 12.0 s.
        if (it->second.picture.expired() || t - it->second.lastUsed > kIdleSeconds) {
            if (it->second.id) backend.destroyTexture(it->second.id);
            it = textures.entries.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteLibrary::forgetBackend(RenderBackend& backend) {
    for (auto it = backends_.begin(); it != backends_.end(); ++it) {
        if (it->serial != backend.serial()) continue;
        for (auto& [key, entry] : it->entries)
            if (entry.id) backend.destroyTexture(entry.id);
        // The erase invalidates the loop's iterator, hence the return right after it.
        backends_.erase(it);
        return;
    }
}

// Counts cache entries, including those of refused pictures, and creates no cache for an unknown
// backend.
int SpriteLibrary::textureCount(const RenderBackend& backend) const {
    for (auto& b : backends_)
        if (b.serial == backend.serial()) return static_cast<int>(b.entries.size());
    return 0;
}

}  // namespace eng
