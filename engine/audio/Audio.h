#pragma once
// The process-wide sound output the audio players use; a silent backend until the
// platform sets a real one.
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace eng {

class Audio {
public:
    static AudioBackend& backend();
    static void setBackend(std::shared_ptr<AudioBackend> backend);
    static void reset();
};

}  // namespace eng
