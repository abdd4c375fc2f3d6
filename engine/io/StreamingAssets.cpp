/*
 * Answers at compile time on desktop; under Emscripten it asks the page.
 */
#include "engine/io/StreamingAssets.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebPage.h"
#endif

namespace eng {

bool StreamingAssets::ready() {
#ifdef __EMSCRIPTEN__
    return web::WebPage::contentReady();
#else
    return true;
#endif
}

}  // namespace eng
