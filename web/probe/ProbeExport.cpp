// The page's entry to PageProbe: Module.ccall('tangram_probe', 'string', ['string'], [query]).
#include <emscripten/emscripten.h>

#include <string>

#include "PageProbe.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* tangram_probe(const char* query) {
    // The page copies the answer before its next call.
    static std::string answer;
    answer = PageProbe::Answer(query ? query : "");
    return answer.c_str();
}
