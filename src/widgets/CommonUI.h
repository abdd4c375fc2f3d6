#pragma once
// The loading overlay with its 60 s safety timeout, and a background scene loader that shows
// it. The rewarded-video entry point extends this.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

namespace VornikLib {

class CommonUI : public eng::Component {
public:
    static constexpr float kLoadingGuardSeconds = 60;

    void LoadingActive();
    void LoadingInactive();
    // The progress image's fill amount × 100; 0 without one.
    int32_t Value() const;
    // Loads a scene in the background behind the overlay, activating it at 90 % progress.
    void LoadNextScene(const std::string& sceneName);

    eng::Handle<eng::GameObject> Loading;
    // The progress image, whose fill amount shows how far a load has come.
    eng::Handle<eng::ui::Image> loadImage;

private:
    eng::Routine LoadRoutine(std::shared_ptr<eng::AsyncOperation> op);
};

}  // namespace VornikLib
