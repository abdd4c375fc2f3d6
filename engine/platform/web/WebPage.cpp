#include "engine/platform/web/WebPage.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, tangram_frame_done, (int frames), {
    if (Module['tangramFrameDone']) Module['tangramFrameDone'](frames);
});
EM_JS(int, tangram_content_ready, (), {
    return Module['tangramContentReady'] ? 1 : 0;
});
// clang-format on

namespace eng::web {

void WebPage::frameDone(int frames) { tangram_frame_done(frames); }

bool WebPage::contentReady() { return tangram_content_ready() != 0; }

}  // namespace eng::web
