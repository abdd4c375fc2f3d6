/*
 * Hands out one process-wide object that holds area tolerances and a thumbnail size, and answers
 * each thumbnail request with a log line.
 */
#include "puzzle/ImgLoadorStandIn.h"

#include <string>

#include "engine/core/Instances.h"
#include "engine/core/Log.h"

ImgLoadorStandIn& ImgLoadorStandIn::Instance() {
    return eng::ProcessInstance<ImgLoadorStandIn>::get();
}

// Only the sizes of the two lists are read, so empty or unequal lists are accepted.
void ImgLoadorStandIn::CreateColorThumbnaill(const std::vector<ShapeDate>& datas,
                                             const std::vector<eng::Color>& colors, ModeType mode,
                                             int level, int lv) {
    eng::Log::info("Colour thumbnail of " + ModeTypeName(mode) + " " + std::to_string(level) + "-" +
                   std::to_string(lv) + " (" + std::to_string(datas.size()) + " shapes, " +
                   std::to_string(colors.size()) +
                   " colours) not drawn: the thumbnail loader is not built yet");
}
