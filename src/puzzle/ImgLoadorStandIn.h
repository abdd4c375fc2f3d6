#pragma once
// Stand-in for the content loader's two services the play controller uses (the mode's area
// tolerances and the colour thumbnail of a solved puzzle) until the loader itself is built.
// The tolerances start as the all-zero record of a loader that has read no area file.
#include <vector>

#include "app/ModeType.h"
#include "engine/core/Math.h"
#include "puzzle/LevelRecords.h"

class ImgLoadorStandIn {
public:
    static ImgLoadorStandIn& Instance();

    AreaError areaError;
    int thumbnaillSize = 128;

    // Logs that no thumbnail is drawn.
    void CreateColorThumbnaill(const std::vector<ShapeDate>& datas,
                               const std::vector<eng::Color>& colors, ModeType mode, int level,
                               int lv);
};
