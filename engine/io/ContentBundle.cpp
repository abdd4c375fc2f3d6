/*
 * Reads and writes zip archives that hold texts under "text/" and sprite atlases under
 * "atlas/<name>/", an atlas being an index.json with its PNG pages. open() lists the names once,
 * and the loaders then fetch contents through readEntry(), which takes the bundle's mutex because
 * worker threads may share the archive. The asynchronous forms run the same loaders through
 * inBackground(), whose work waitForBackgroundWork() can wait for. The writer gathers entries in
 * memory and write() puts them into one archive in the layout the reader expects.
 */
#include "engine/io/ContentBundle.h"

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/PngCodec.h"

namespace eng {

namespace {

// Work started and maybe not finished, kept once a program has asked to wait for it (the game
// never does, so it keeps nothing); finished entries are dropped as new ones come.
struct Pending {
    // Two functions hide the result type, so futures of bundles and of sprite lists fit in one
    // list; ready() polls without blocking and wait() blocks.
    std::function<bool()> ready;
    std::function<void()> wait;
};
// Guards the list returned by pending(), which callers on several threads may change.
std::mutex& pendingMutex() {
    static std::mutex m;
    return m;
}
std::vector<Pending>& pending() {
    static std::vector<Pending> p;
    return p;
}
// Set by waitForBackgroundWork() and not cleared here, so work started before the first such call
// is not in the list.
std::atomic<bool> gTracking{false};

// Runs the work on a worker thread. A browser page has only its one thread: there the work runs
// at once and the future is ready when returned.
template <typename Work>
auto inBackground(Work work) -> std::shared_future<decltype(work())> {
#ifdef __EMSCRIPTEN__
    std::promise<decltype(work())> done;
    done.set_value(work());
    return done.get_future().share();
#else
    // The async policy starts the work now instead of at the first get(). A future from std::async
    // also makes its last holder wait, so dropping the sole copy blocks until the work is done.
    auto future = std::async(std::launch::async, std::move(work)).share();
    if (!gTracking.load()) return future;
    std::lock_guard lock(pendingMutex());
    // Dropping finished entries alone keeps this from blocking on work still running.
    std::erase_if(pending(), [](const Pending& p) { return p.ready(); });
    pending().push_back(
        {[future] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
         [future] { future.wait(); }});
    return future;
#endif
}

constexpr const char* kTextPrefix = "text/";
constexpr const char* kAtlasPrefix = "atlas/";
// A single entry larger than this is refused rather than read into memory.
constexpr zip_uint64_t kMaxEntryBytes = 64u << 20;

// Discarding closes the archive without writing anything, which suits one opened read-only.
struct ZipCloser {
    void operator()(zip_t* z) const {
        if (z) zip_discard(z);
    }
};

std::string zipErrorText(int code) {
    zip_error_t err;
    zip_error_init_with_code(&err, code);
    // The text is copied into the string before zip_error_fini() releases the storage it may lie
    // in.
    std::string text = zip_error_strerror(&err);
    zip_error_fini(&err);
    return text;
}

}  // namespace

ContentBundle::~ContentBundle() = default;

// Returns null, after logging, when the archive cannot be opened. Entries that match neither
// layout are ignored.
std::shared_ptr<ContentBundle> ContentBundle::open(const std::string& path) {
    int code = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!z) {
        Log::error("Content bundle " + path + " cannot be opened: " + zipErrorText(code));
        return nullptr;
    }
    // The bundle must be owned by a shared_ptr, since loadAtlasAsync() calls shared_from_this().
    auto bundle = std::shared_ptr<ContentBundle>(new ContentBundle());
    bundle->path_ = path;
    bundle->archive_ = std::shared_ptr<zip_t>(z, ZipCloser());
    bundle->mutex_ = std::make_shared<std::mutex>();
    zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* raw = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
        if (!raw) continue;
        std::string name = raw;
        // The prefix is 5 characters long: "text/level.json" is listed as "level.json", and the
        // bare folder entry "text/" is skipped.
        if (name.rfind(kTextPrefix, 0) == 0 && name.size() > 5) {
            bundle->texts_[name.substr(5)] = name;
        } else if (name.rfind(kAtlasPrefix, 0) == 0) {
            // Past the 6 characters of the prefix, "atlas/ui/index.json" leaves "ui/index.json"
            // and lists the atlas "ui". Page files do not match, so an atlas is listed once per
            // index.
            std::string rest = name.substr(6);
            auto slash = rest.find('/');
            if (slash != std::string::npos && rest.substr(slash + 1) == "index.json")
                bundle->atlases_.push_back(rest.substr(0, slash));
        }
    }
    return bundle;
}

void ContentBundle::waitForBackgroundWork() {
    gTracking.store(true);
    std::vector<Pending> waiting;
    {
        // The list is taken under the lock but waited for outside it, so other threads can still
        // start work meanwhile. Work they add after the swap is not waited for by this call.
        std::lock_guard lock(pendingMutex());
        waiting.swap(pending());
    }
    for (const Pending& p : waiting) p.wait();
}

std::shared_future<std::shared_ptr<ContentBundle>> ContentBundle::openAsync(
    const std::string& path) {
    return inBackground([path] { return open(path); });
}

// The lock covers the whole read because a libzip archive handle must not be used by several
// threads at once. An empty entry gives an empty string; nullopt means a failure, already logged.
std::optional<std::string> ContentBundle::readEntry(const std::string& entry) const {
    std::lock_guard lock(*mutex_);
    auto* z = static_cast<zip_t*>(archive_.get());
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z, entry.c_str(), 0, &st) != 0) {
        Log::error("Content bundle " + path_ + " has no entry \"" + entry + "\"");
        return std::nullopt;
    }
    // The size field means something only when its valid bit is set, so the bit is tested first.
    // An entry of exactly the limit is accepted.
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxEntryBytes) {
        Log::error("Content bundle " + path_ + ": entry \"" + entry + "\" is too large");
        return std::nullopt;
    }
    zip_file_t* f = zip_fopen(z, entry.c_str(), 0);
    if (!f) {
        Log::error("Content bundle " + path_ + ": entry \"" + entry +
                   "\" cannot be read: " + zip_strerror(z));
        return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(st.size), '\0');
    zip_int64_t got = bytes.empty() ? 0 : zip_fread(f, bytes.data(), st.size);
    // The message belongs to the open entry, so it is copied before zip_fclose() frees it.
    std::string err = got < 0 ? zip_file_strerror(f) : "";
    zip_fclose(f);
    // A short read counts as damage: 990 bytes of a declared 1000 are refused, not returned with
    // zeros at the end.
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) {
        Log::error("Content bundle " + path_ + ": entry \"" + entry + "\" is damaged" +
                   (err.empty() ? "" : ": " + err));
        return std::nullopt;
    }
    return bytes;
}

std::vector<std::string> ContentBundle::textNames() const {
    std::vector<std::string> names;
    for (auto& [name, entry] : texts_) names.push_back(name);
    return names;
}

bool ContentBundle::hasText(const std::string& name) const { return texts_.count(name) > 0; }

std::optional<std::string> ContentBundle::loadText(const std::string& name) const {
    auto it = texts_.find(name);
    if (it == texts_.end()) {
        Log::error("Content bundle " + path_ + " has no text asset \"" + name + "\"");
        return std::nullopt;
    }
    return readEntry(it->second);
}

std::vector<std::string> ContentBundle::atlasNames() const { return atlases_; }

// All or nothing: one bad page or sprite gives an empty list, the same result as an atlas without
// sprites. The log tells the two apart.
std::vector<AtlasSprite> ContentBundle::loadAtlas(const std::string& atlas) const {
    std::string base = std::string(kAtlasPrefix) + atlas + "/";
    auto indexText = readEntry(base + "index.json");
    if (!indexText) return {};
    // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
    nlohmann::json index = nlohmann::json::parse(*indexText, nullptr, false);
    if (index.is_discarded() || !index.is_object() || !index.contains("pages") ||
        !index["pages"].is_array() || !index.contains("sprites") || !index["sprites"].is_array()) {
        Log::error("Content bundle " + path_ + ": atlas \"" + atlas + "\" has a malformed index");
        return {};
    }
    // Sprites share ownership of their page, so a page lives as long as a sprite from it does. Its
    // place in this list is the number the sprites refer to.
    std::vector<std::shared_ptr<const Image>> pages;
    for (auto& p : index["pages"]) {
        if (!p.is_string()) {
            Log::error("Content bundle " + path_ + ": atlas \"" + atlas + "\" names a bad page");
            return {};
        }
        auto bytes = readEntry(base + p.get<std::string>());
        if (!bytes) return {};
        // Pages are decoded when a sprite of theirs is first drawn: a mode's pages hold 500
        // thumbnails, and a level list shows a hundred of them.
        auto image =
            PngCodec::deferred(std::move(*bytes), path_ + ":" + base + p.get<std::string>());
        if (!image) return {};
        pages.push_back(std::make_shared<const Image>(std::move(*image)));
    }
    std::vector<AtlasSprite> sprites;
    for (auto& s : index["sprites"]) {
        AtlasSprite sprite;
        // Each test runs only while the earlier ones held, so no missing or wrongly typed field is
        // converted below.
        bool ok = s.is_object() && s.contains("page") && s["page"].is_number_integer();
        for (const char* k : {"x", "y", "w", "h"})
            ok = ok && s.contains(k) && s[k].is_number_integer();
        if (ok) {
            sprite.pageIndex = s["page"].get<int>();
            sprite.rect = {s["x"].get<int>(), s["y"].get<int>(), s["w"].get<int>(),
                           s["h"].get<int>()};
            // The page number must be in range before it is used as an index just below.
            ok = sprite.pageIndex >= 0 && sprite.pageIndex < static_cast<int>(pages.size());
        }
        if (ok) {
            // The far edge may touch the page's edge: on a page 512 wide, x 500 with w 12 fits and
            // w 13 does not.
            const Image& page = *pages[static_cast<size_t>(sprite.pageIndex)];
            ok = sprite.rect.x >= 0 && sprite.rect.y >= 0 && sprite.rect.w > 0 &&
                 sprite.rect.h > 0 && sprite.rect.x + sprite.rect.w <= page.width() &&
                 sprite.rect.y + sprite.rect.h <= page.height();
        }
        if (!ok) {
            Log::error("Content bundle " + path_ + ": atlas \"" + atlas +
                       "\" has a sprite outside its pages");
            return {};
        }
        // The name is optional; a sprite without one still loads.
        if (s.contains("name") && s["name"].is_string()) sprite.name = s["name"].get<std::string>();
        sprite.page = pages[static_cast<size_t>(sprite.pageIndex)];
        sprites.push_back(std::move(sprite));
    }
    return sprites;
}

std::shared_future<std::vector<AtlasSprite>> ContentBundle::loadAtlasAsync(
    const std::string& atlas) const {
    auto self = shared_from_this();  // keeps the archive open until the read is done
    return inBackground([self, atlas] { return self->loadAtlas(atlas); });
}

// ---------------------------------------------------------------- writer

void ContentBundleWriter::addText(const std::string& name, std::string text) {
    // A name added twice is stored twice here, and the overwrite flag in write() lets the later
    // one win.
    entries_.emplace_back(std::string(kTextPrefix) + name, std::move(text));
}

// Packs the images in the given order, left to right in rows, opening a new page when a row does
// not fit below the last. With pages of 100 and padding 2, three 40x30 images land at (0,0),
// (42,0) and (0,32): the third would end at 84 + 40 = 124, so it starts a row at 30 + 2. The
// single page is then trimmed to 32 + 30 = 62 rows.
void ContentBundleWriter::addAtlas(const std::string& atlas,
                                   const std::vector<std::pair<std::string, Image>>& sprites,
                                   int pageSize, int padding) {
    nlohmann::json index;
    index["pages"] = nlohmann::json::array();
    index["sprites"] = nlohmann::json::array();
    std::vector<Image> pages;
    int x = 0, y = 0, rowHeight = 0;
    auto newPage = [&] {
        pages.emplace_back(pageSize, pageSize);
        x = y = rowHeight = 0;
    };
    for (auto& [name, image] : sprites) {
        // The recorded size is limited to the page, so the rectangle passes the bounds check in
        // loadAtlas().
        int w = std::min(image.width(), pageSize), h = std::min(image.height(), pageSize);
        if (pages.empty()) newPage();
        // The row is wrapped before the height is tested, because wrapping moves y down and may
        // call for a new page.
        if (x + w > pageSize) {
            x = 0;
            y += rowHeight + padding;
            rowHeight = 0;
        }
        if (y + h > pageSize) newPage();
        pages.back().blit(image, x, y);
        index["sprites"].push_back({{"name", name},
                                    {"page", static_cast<int>(pages.size()) - 1},
                                    {"x", x},
                                    {"y", y},
                                    {"w", w},
                                    {"h", h}});
        x += w + padding;
        // The tallest image of the row decides where the next row starts.
        rowHeight = std::max(rowHeight, h);
    }
    // Trim the last page's unused rows so small atlases stay small.
    if (!pages.empty()) {
        int used = y + rowHeight;
        // Cropping from the top-left corner leaves the recorded positions valid. Earlier pages
        // keep their full size.
        if (used < pageSize && used > 0) pages.back() = pages.back().crop({0, 0, pageSize, used});
    }
    std::string base = std::string(kAtlasPrefix) + atlas + "/";
    for (size_t i = 0; i < pages.size(); ++i) {
        std::string pageName = "page" + std::to_string(i) + ".png";
        // Names are listed in page order, since sprites refer to a page by its position in this
        // array.
        index["pages"].push_back(pageName);
        auto png = PngCodec::encode(pages[i]);
        entries_.emplace_back(base + pageName, std::string(png.begin(), png.end()));
    }
    entries_.emplace_back(base + "index.json", index.dump());
}

// Builds the archive under a temporary name beside the target and renames it at the end, so a
// failure while building leaves an existing bundle as it was.
bool ContentBundleWriter::write(const std::string& path) const {
    std::error_code ec;
    std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    std::string tmp = path + ".tmp";
    std::filesystem::remove(tmp, ec);
    int code = 0;
    zip_t* z = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) {
        Log::error("Cannot create bundle " + path + ": " + zipErrorText(code));
        return false;
    }
    for (auto& [name, bytes] : entries_) {
        // The last argument, 0, leaves the bytes owned by entries_. libzip reads them as late as
        // zip_close(), so entries_ must not change before then.
        zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
        if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            Log::error("Cannot add \"" + name + "\" to bundle " + path + ": " + zip_strerror(z));
            // libzip takes over the source only when the add succeeds, so after a failure it is
            // freed here. The error text is read earlier, as zip_discard() destroys the archive it
            // comes from.
            if (src) zip_source_free(src);
            zip_discard(z);
            return false;
        }
        // PNG pages are compressed already.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
            zip_set_file_compression(z, zip_name_locate(z, name.c_str(), 0), ZIP_CM_STORE, 0);
    }
    // The entries are compressed and written during this call, so disk errors appear here. A
    // failed close leaves the archive open, hence the discard.
    if (zip_close(z) != 0) {
        Log::error("Cannot write bundle " + path + ": " + zip_strerror(z));
        zip_discard(z);
        return false;
    }
    // The archive is closed before the move, so the target name receives a finished file.
    std::filesystem::rename(tmp, target, ec);
    if (ec) {
        Log::error("Cannot move bundle into place at " + path + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace eng
