#include "tutorial/TutorialTemplates.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "tutorial/GameGuide.h"
#include "tutorial/HandAction.h"
#include "tutorial/HandTapAnimation.h"

namespace {

// The hand picture is 1.5 units (about 105 canvas pixels) across; its fingertip sits 42 % from
// the left and 6 % from the top of the picture, and that is the point placed on a piece.
constexpr float kHandSize = 1.5f;
constexpr eng::Vec2 kFingertip{0.42f, 0.94f};
// In front of the lifted pieces (which float at depth 0).
constexpr float kHandDepth = -1.0f;

void buildHand(eng::GameObject& root) {
    eng::GameObject& picture = eng::Engine::get().createObject("Sprite", &root.transform());
    picture.transform().localPosition = {(0.5f - kFingertip.x) * kHandSize,
                                         (0.5f - kFingertip.y) * kHandSize, kHandDepth};
    auto& sprite = picture.addComponent<eng::SpriteRenderer>();
    sprite.sprite = "hand";
    sprite.size = {kHandSize, kHandSize};
    root.addComponent<HandAction>();
    root.addComponent<HandTapAnimation>().picture = picture.handle();
}

}  // namespace

namespace TutorialTemplates {

void Register(eng::Engine& engine) {
    if (!engine.hasTemplate(GameGuide::kHandTemplate))
        engine.registerTemplate(GameGuide::kHandTemplate, buildHand);
}

}  // namespace TutorialTemplates
