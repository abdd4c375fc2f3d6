#include "engine/render/FrameRenderer.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/io/Folders.h"
#include "engine/io/Resources.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/render/PngCodec.h"

namespace eng {

namespace {
constexpr const char* kSpritePrefix = "Sprites/";
}  // namespace

FrameRenderer::FrameRenderer(RenderBackend& backend, BloomPass::Settings bloom)
    : backend_(backend), bloom_(bloom) {
    world_.setTextureResolver([this](const std::string& name) { return spriteTexture(name); });
}

FrameRenderer::~FrameRenderer() {
    bloom_.release(backend_);
    for (auto& [name, id] : textures_)
        if (id) backend_.destroyTexture(id);
}

void FrameRenderer::render() {
    glowed_ = false;
    Camera* camera = Engine::exists() ? Camera::main() : nullptr;
    Color clear = camera && camera->clearColor ? camera->backgroundColor : Color::black();
    backend_.beginFrame(clear);
    if (camera && camera->isActiveAndEnabled()) {
        WorldView view = WorldView::of(*camera, backend_.width(), backend_.height());
        GameObject* ppv = Engine::get().findWithTag("PPV");
        BloomEffect* glow = ppv ? ppv->getComponent<BloomEffect>() : nullptr;
        bool glowing = glow && glow->active && glow->isActiveAndEnabled() && glow->intensity > 0;
        world_.setGlowLayers(glow ? glow->glowLayers : 0);
        world_.collect(*camera);
        world_.draw(backend_, view, false);
        if (glowing) glowed_ = bloom_.apply(backend_, world_, view, glow->intensity);
    }
    if (Engine::exists()) Engine::get().immediateDrawPass();
    WorldRenderer::drawImmediate(backend_, Screen::width(), Screen::height());
    ImmediateDraw::clear();
    if (overlay_) overlay_(backend_);
}

std::string FrameRenderer::spriteFile(const std::string& name) {
    std::string dir = Folders::dataPath() + "/" + kSpritePrefix;
    if (!indexRead_) {
        indexRead_ = true;
        std::string error;
        auto text = readFile(dir + "index.json", &error);
        if (!text) {
            Log::warning("sprites: cannot read " + dir + "index.json: " + error);
        } else {
            nlohmann::json index = nlohmann::json::parse(*text, nullptr, false);
            if (index.is_discarded() || !index.is_object()) {
                Log::error("sprites: " + dir + "index.json is not a JSON object");
            } else {
                nlohmann::json aliases = index.value("aliases", nlohmann::json::object());
                nlohmann::json sprites = index.value("sprites", nlohmann::json::object());
                for (auto& [alias, target] : aliases.items())
                    if (target.is_string()) aliases_[alias] = target.get<std::string>();
                for (auto& [sprite, entry] : sprites.items())
                    if (entry.is_object() && entry.contains("file") && entry["file"].is_string())
                        files_[sprite] = entry["file"].get<std::string>();
            }
        }
    }
    std::string key = name.rfind(kSpritePrefix, 0) == 0 ? name.substr(8) : name;
    if (auto a = aliases_.find(key); a != aliases_.end()) key = a->second;
    auto f = files_.find(key);
    // The index names only plain files; anything else (a path with "..") is not looked up.
    if (f != files_.end() && f->second.find("..") == std::string::npos &&
        f->second.find('/') == std::string::npos)
        return dir + f->second;
    if (key.find("..") != std::string::npos) return "";
    return Resources::spriteFile(kSpritePrefix + key);
}

TextureId FrameRenderer::spriteTexture(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    TextureId id = 0;
    std::string file = spriteFile(name);
    if (file.empty()) {
        Log::error("sprites: refusing the sprite name \"" + name + "\"");
    } else if (auto image = PngCodec::load(file)) {
        id = backend_.createTexture(*image);
    } else {
        Log::error("sprites: no picture for \"" + name + "\" (" + file + ")");
    }
    textures_[name] = id;
    return id;
}

}  // namespace eng
