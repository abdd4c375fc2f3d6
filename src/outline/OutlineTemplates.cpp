#include "outline/OutlineTemplates.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SphereTrigger.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "outline/OutlineWalker.h"
#include "outline/OutlineWalkerMng.h"
#include "tutorial/StarAction.h"

namespace {

// A warm light that reads on the calm background and feeds the glow pass.
constexpr eng::Color kWalkerLight{1.0f, 0.86f, 0.45f, 1.0f};
// Small enough that walkers leaving one vertex along a right angle do not count as meeting
// before they separate, large enough that two walkers closing at 1/6 unit per frame never pass
// through each other.
constexpr float kWalkerRadius = 0.12f;

eng::MaterialRef glowMaterial(const std::string& name) {
    auto m = eng::makeMaterial(kWalkerLight, name);
    m->blend = eng::BlendMode::Additive;
    m->glow = true;
    return m;
}

void buildManager(eng::GameObject& root) {
    root.addComponent<OutlineWalkerMng>().walkerTemplate = OutlineTemplates::kWalker;
}

void buildWalker(eng::GameObject& root) {
    root.tag = OutlineWalker::kTag;
    root.addComponent<eng::SphereTrigger>().radius = kWalkerRadius;
    auto& sprite = root.addComponent<eng::SpriteRenderer>();
    sprite.sprite = "shine";
    sprite.size = {0.5f, 0.5f};
    sprite.color = kWalkerLight;
    sprite.material = glowMaterial("Walker");
    auto& walker = root.addComponent<OutlineWalker>();
    walker.star = OutlineTemplates::kStar;
    walker.material = glowMaterial("WalkerLine");
}

void buildStar(eng::GameObject& root) {
    auto& sprite = root.addComponent<eng::SpriteRenderer>();
    sprite.sprite = "star";
    sprite.size = {0.6f, 0.6f};
    sprite.color = kWalkerLight;
    sprite.material = glowMaterial("WalkerStar");
    root.addComponent<StarAction>();
}

}  // namespace

namespace OutlineTemplates {

void Register(eng::Engine& engine) {
    auto add = [&](const std::string& path, eng::Engine::TemplateBuilder build) {
        if (!engine.hasTemplate(path)) engine.registerTemplate(path, std::move(build));
    };
    add(kWalkerMng, buildManager);
    add(kWalker, buildWalker);
    add(kStar, buildStar);
}

}  // namespace OutlineTemplates
