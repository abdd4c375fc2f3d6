#pragma once
// The screen background: a post-effect on the camera that puts the picture "Sprites/BG/bg"
// behind everything the camera draws. The material's aspect factors keep the picture's
// proportions on every screen; they are worked out once, when the component starts.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BGCamera : public eng::Component {
public:
    // The background material: its shader and parameters by their shader names.
    struct BGMaterial {
        std::string shader;
        std::string bgTex;  // "_BGTex": resource path of the picture
        eng::Vec4 aspect;   // "_Aspect": (x, y, 0, 0)
        float scale = 0;    // "_Scale": screen width * 16 / 750, integer division
    };

    static constexpr const char* kShader = "Custom/BG";
    static constexpr const char* kPicture = "Sprites/BG/bg";
    // The picture is painted for the 750 x 1334 reference screen.
    static constexpr float kPictureAspect = 750.0f / 1334.0f;

    std::unique_ptr<BGMaterial> mat;
    float x = 1;
    float y = 1;

    void start() override;
    // Keeps the picture covering the camera's view as the camera's size changes.
    void lateUpdate() override;

    // The _Scale value for a screen width in pixels.
    static float ScaleFor(int screenWidth) { return static_cast<float>(screenWidth * 16 / 750); }

private:
    void fitPicture();
};
