#include "engine/platform/web/WebPage.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, tangram_frame_done, (int frames), {
    if (Module['tangramFrameDone']) Module['tangramFrameDone'](frames);
});
// clang-format on

namespace eng::web {

void WebPage::frameDone(int frames) { tangram_frame_done(frames); }

}  // namespace eng::web
