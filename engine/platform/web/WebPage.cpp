#include "engine/platform/web/WebPage.h"

#include <emscripten/emscripten.h>

#include "engine/io/SaveFailureNotice.h"

// clang-format off
EM_JS(void, tangram_frame_done, (int frames), {
    if (Module['tangramFrameDone']) Module['tangramFrameDone'](frames);
});
EM_JS(int, tangram_content_ready, (), {
    return Module['tangramContentReady'] ? 1 : 0;
});
// clang-format on

// The page (web/pre.js) calls this, between frames, once the browser's storage has refused to
// read or keep the saved files: the player hears of it the way they hear of a preference file
// that cannot be written.
extern "C" EMSCRIPTEN_KEEPALIVE void tangram_storage_failed() { eng::SaveFailureNotice::report(); }

namespace eng::web {

void WebPage::frameDone(int frames) { tangram_frame_done(frames); }

bool WebPage::contentReady() { return tangram_content_ready() != 0; }

}  // namespace eng::web
