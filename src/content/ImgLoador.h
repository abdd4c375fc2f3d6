#pragma once
// The content loader: loads a mode's level bundle and thumbnail bundle from the streaming-assets
// folder, keeps the current mode's 500 black thumbnails in a sprite table filled a few per
// frame, reads the mode's area tolerances, and hands out colour thumbnails and the level and
// outline texts. Lives on the main scene's "Managers" object.
#include <array>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ModeType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/io/ContentBundle.h"
#include "engine/ui/SpriteLibrary.h"
#include "puzzle/LevelRecords.h"

class ImgLoador : public eng::Component {
public:
    using SpriteRef = std::shared_ptr<const eng::Sprite>;

    // The loader on the object named "Managers"; nullptr when there is none.
    static ImgLoador* Instance();

    void awake() override;
    void start() override;

    // Reads the mode's area file, then starts loading its bundles and thumbnails.
    void LoadModeThumbnail(ModeType mode);
    // The text of a level or outline file of the mode's level bundle; empty (logged) when the
    // bundle or the asset is missing.
    std::string LoadJsonFromABs(ModeType mode, const std::string& fileName);
    // blackSprites[level][lv], both from 0; nullptr when empty or out of range.
    SpriteRef GetThumbnailFormAtlas(int level, int lv) const;
    // The colour thumbnail of a solved puzzle from the persistent folder; nullptr when absent.
    SpriteRef AddSprite(ModeType mode, int level, int lv);
    void CreateColorThumbnaill(std::vector<ShapeDate> datas, const std::vector<eng::Color>& colors,
                               ModeType mode, int level, int lv);

    // The mode the loader chooses first: the last classic mode, or Rotate while its first
    // puzzle is unlocked and unsolved, or Easy when nothing is stored.
    static ModeType StartModeChoice();
    // Routines still filling the table (tests and diagnostics).
    int LoadingRoutines() const { return loading_; }
    bool HasLevelBundle(ModeType mode) const;

    eng::Vec2 thumbnaillSize{128, 128};
    std::array<std::array<SpriteRef, 100>, 5> blackSprites{};
    AreaError areaError;
    static inline bool sencondLoad = false;

private:
    eng::Routine LoadRoutine(ModeType mode);
    void StartAsyncLoadThumbnail();
    std::string BundlePath(const std::string& name) const;

    std::array<std::shared_ptr<eng::ContentBundle>, 6> abs{};
    std::array<std::shared_ptr<eng::ContentBundle>, 6> levelAbs{};
    int loading_ = 0;
};
