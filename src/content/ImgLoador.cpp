/*
 * Loads a mode's bundles in the background and serves thumbnails and level texts. awake() clears
 * the sprite table and starts a routine that opens both bundles, then fills the table in atlas
 * order, handing the frame back at intervals. Opened bundles stay cached by mode, so loading a
 * mode again just refills the table, which all modes share. Colour thumbnails are read from disk
 * on request instead.
 */
#include "content/ImgLoador.h"

#include <cctype>
#include <cmath>
#include <filesystem>

#include "app/GameFacade.h"
#include "content/ThumbnailCreator.h"
#include "engine/core/Engine.h"
#include "engine/core/Instances.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Folders.h"
#include "engine/render/PngCodec.h"
#include "puzzle/LevelFiles.h"
#include "puzzle/Tools.h"
#include "screens/UIManager.h"
#include "storage/PlayerFabsDefine.h"
#include "storage/SaveManager.h"

namespace {

eng::Handle<ImgLoador>& cached() { return eng::processHandle<ImgLoador>(); }

std::string lower(std::string s) {
    // tolower is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast to unsigned char.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void Debug(const std::string& msg) {
    if (GameFacade* f = GameFacade::Instance())
        f->Debug(msg);
    else
        eng::Log::info(msg);
}

// Values above 5 share the last slot, which keeps the index inside the six-entry bundle arrays.
size_t Slot(ModeType mode) { return std::min<size_t>(static_cast<size_t>(mode), 5); }

template <class T>
bool Ready(const std::shared_future<T>& f) {
    // A zero wait only polls, so the frame is not held up. The work must already be running: a
    // deferred future would never report ready.
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

// The cached handle is tried first, then the scene is searched. A failed search stores an empty
// handle, so the next call searches again; without an engine the result is nullptr.
ImgLoador* ImgLoador::Instance() {
    if (ImgLoador* l = cached().get(); l && !l->isDestroyed()) return l;
    if (!eng::Engine::exists()) return nullptr;
    eng::GameObject* o = eng::Engine::get().find("Managers");
    ImgLoador* l = o ? o->getComponent<ImgLoador>() : nullptr;
    cached() = l ? l->handle<ImgLoador>() : eng::Handle<ImgLoador>();
    return l;
}

void ImgLoador::awake() {
    cached() = handle<ImgLoador>();
    // Every wake makes the table and starts the first mode: the game reaches the main scene
    // once per process, and the level list expects the table to exist.
    for (auto& pack : blackSprites) pack.fill(nullptr);
    StartAsyncLoadThumbnail();
    sencondLoad = true;
}

void ImgLoador::start() { UIManager::Instance().PushPanel(UIPanelType::GameStart); }

ModeType ImgLoador::StartModeChoice() {
    // A stored name that does not parse counts as None, which leads to Easy.
    auto last = ParseModeType(PlayerFabsDefine::GetLastClassicMode()).value_or(ModeType::None);
    if (last == ModeType::None) return ModeType::Easy;
    // Checked after the None case, so a player with no last mode starts on Easy even if this key
    // holds 0.
    if (PlayerFabsDefine::GetLvKey("Rotate", 1, 1, -1) == 0) return ModeType::Rotate;
    return last;
}

void ImgLoador::StartAsyncLoadThumbnail() { LoadModeThumbnail(StartModeChoice()); }

std::string ImgLoador::BundlePath(const std::string& name) const {
    return eng::Folders::streamingAssetsPath() + "/ABs/" + name;
}

bool ImgLoador::HasLevelBundle(ModeType mode) const { return levelAbs[Slot(mode)] != nullptr; }

void ImgLoador::LoadModeThumbnail(ModeType mode) {
    if (mode == ModeType::None) return;
    std::string areaPath =
        eng::Folders::streamingAssetsPath() + "/" + LevelFiles::AreaFileName(mode);
    // The area file is read before the routine starts, so areaError already belongs to the new
    // mode while its thumbnails are loading. An empty text resets it to defaults rather than
    // keeping the previous mode's values.
    std::string text = SaveManager<AreaError>::WWWLoad(areaPath);
    areaError = text.empty() ? AreaError{} : LevelFiles::ReadAreaError(text, areaPath);
    startRoutine(LoadRoutine(mode));
}

eng::Routine ImgLoador::LoadRoutine(ModeType mode) {
    ++loading_;
    const std::string name = ModeTypeName(mode);
    const size_t slot = Slot(mode);
    if (!abs[slot]) {
        double t0 = eng::Time::realtimeSinceStartup();
        // Both opens are started before either is awaited, so their loading can overlap.
        auto thumbs = eng::ContentBundle::openAsync(BundlePath(lower(name) + "blackthumbnail"));
        auto levels = eng::ContentBundle::openAsync(BundlePath(lower(name)));
        co_await eng::until([&thumbs] { return Ready(thumbs); });
        // The slot is tested again because another routine may have filled it during the wait. For
        // the level bundle below, LoadJsonFromABs may have done so too; the bundle already there
        // is kept.
        if (!abs[slot]) abs[slot] = thumbs.get();
        co_await eng::until([&levels] { return Ready(levels); });
        if (!levelAbs[slot]) levelAbs[slot] = levels.get();
        double ms = (eng::Time::realtimeSinceStartup() - t0) * 1000.0;
        Debug("Load two AB Cast: " + std::to_string(static_cast<long>(std::lround(ms))) + " ms");
        if (!abs[slot]) {
            eng::Log::error("Black thumbnails of " + name + " are unavailable: the bundle " +
                            BundlePath(lower(name) + "blackthumbnail") + " did not load");
            // This early exit must lower the count as well, or LoadingRoutines() would never
            // return to zero.
            --loading_;
            co_return;
        }
    }
    double t1 = eng::Time::realtimeSinceStartup();
    int pack = 0, puzzle = 0, stored = 0;
    auto& library = eng::SpriteLibrary::instance();
    // This shared pointer keeps the bundle alive across the waits below.
    std::shared_ptr<eng::ContentBundle> bundle = abs[slot];
    for (int atlas = 0; atlas < 2; ++atlas) {
        auto request = bundle->loadAtlasAsync(name + std::to_string(atlas));
        co_await eng::until([&request] { return Ready(request); });
        for (const eng::AtlasSprite& s : request.get()) {
            // After 500 sprites pack is 5, one past the last row of blackSprites, so further
            // sprites must be dropped.
            if (pack >= 5) break;
            // Names count from 1 and table indexes from 0: the 101st sprite has pack 1 and puzzle
            // 0 and is named "BlackThumbnail/Level2/lv1". The name holds no mode, so another
            // mode's load uses the same names.
            std::string spriteName = "BlackThumbnail/Level" + std::to_string(pack + 1) + "/lv" +
                                     std::to_string(puzzle + 1);
            library.addSprite(spriteName, s.page, s.rect);
            blackSprites[pack][puzzle] = library.find(spriteName);
            if (++puzzle == 100) {
                ++pack;
                puzzle = 0;
            }
            // Waits a frame after every 20 sprites, so a full table of 500 spreads over 25 such
            // waits.
            if (++stored % 20 == 0) co_await eng::nextFrame();
        }
    }
    double ms = (eng::Time::realtimeSinceStartup() - t1) * 1000.0;
    Debug("Set 500 Black Thumbnail: " + std::to_string(static_cast<long>(std::lround(ms))) + " ms");
    --loading_;
}

std::string ImgLoador::LoadJsonFromABs(ModeType mode, const std::string& fileName) {
    const size_t slot = Slot(mode);
    if (!levelAbs[slot]) {
        // The screens can ask before the loading routine has finished; read it now.
        levelAbs[slot] = eng::ContentBundle::open(BundlePath(lower(ModeTypeName(mode))));
        if (!levelAbs[slot]) return "";
    }
    return levelAbs[slot]->loadText(fileName).value_or("");
}

ImgLoador::SpriteRef ImgLoador::GetThumbnailFormAtlas(int level, int lv) const {
    if (level < 0 || level >= 5 || lv < 0 || lv >= 100) return nullptr;
    return blackSprites[static_cast<size_t>(level)][static_cast<size_t>(lv)];
}

ImgLoador::SpriteRef ImgLoador::AddSprite(ModeType mode, int level, int lv) {
    std::string path = ThumbnailCreator::ColorThumbnailPath(mode, level, lv);
    std::error_code ec;
    // With an error code, exists() returns false on failure instead of throwing, so a path that
    // cannot be checked also gives nullptr.
    if (!std::filesystem::exists(path, ec)) return nullptr;
    auto image = eng::PngCodec::load(path);
    if (!image) return nullptr;
    std::string name = "ColorThumbnail/" + ModeTypeName(mode) + "/Level" + std::to_string(level) +
                       "/lv" + std::to_string(lv);
    auto& library = eng::SpriteLibrary::instance();
    library.addSprite(name, std::move(*image));
    return library.find(name);
}

void ImgLoador::CreateColorThumbnaill(std::vector<ShapeDate> datas,
                                      const std::vector<eng::Color>& colors, ModeType mode,
                                      int level, int lv) {
    // datas is the function's own copy, so fitting it to the thumbnail leaves the caller's shapes
    // as they were.
    Tools::AdaptionScal(datas, thumbnaillSize, 4);
    ThumbnailCreator::GenColorful(datas, thumbnaillSize.x, thumbnaillSize.y, colors, mode, level,
                                  lv);
}
