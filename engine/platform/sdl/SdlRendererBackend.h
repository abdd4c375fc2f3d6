#pragma once
// The drawing shared by the window and the off-screen backends: both hand their triangles to
// an SDL_Renderer, so the same calls give the same pixels wherever the renderers agree.
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class SdlRendererBackend : public RenderBackend {
public:
    ~SdlRendererBackend() override;
    SdlRendererBackend(const SdlRendererBackend&) = delete;
    SdlRendererBackend& operator=(const SdlRendererBackend&) = delete;

    int width() const override;
    int height() const override;
    void beginFrame(Color clear) override;
    void clear(Color color) override;
    void drawTriangles(const Vertex2D* vertices, int vertexCount, const int* indices,
                       int indexCount, TextureId texture, BlendMode blend) override;
    void setClipRect(std::optional<RectI> clip) override;
    TextureId createTexture(const Image& image) override;
    void updateTexture(TextureId texture, const Image& image) override;
    void destroyTexture(TextureId texture) override;
    TextureId createRenderTarget(int width, int height) override;
    void setRenderTarget(TextureId target) override;
    TextureId renderTarget() const override { return target_; }
    Image readPixels() override;
    std::pair<int, int> textureSize(TextureId texture) const override;

    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // The renderer's name ("software", "opengl", ...).
    std::string rendererName() const;
    // Whether SDL draws on the processor into a surface.
    bool softwareRenderer() const;

protected:
    // Takes ownership of renderer.
    explicit SdlRendererBackend(SDL_Renderer* renderer);
    // Frees the textures and the renderer; derived classes call it before freeing what the
    // renderer draws into.
    void releaseRenderer();

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool target = false;
        bool opaque = false;  // every pixel has alpha 255
    };
    SDL_Texture* makeStatic(const Image& image, bool opaque);
    // A picture not in memory is decoded straight into its texture, with no copy of its own.
    SDL_Texture* decodeStraightIn(const Image& image, bool& opaque);
    void upload(SDL_Texture* texture, const Image& image, bool opaque);
    SDL_Texture* whiteTexture();
    void warnOnce(const std::string& text);

    SDL_Renderer* renderer_;
    std::unordered_map<TextureId, Texture> textures_;
    TextureId nextId_ = 1;
    TextureId target_ = 0;
    SDL_Texture* white_ = nullptr;
    std::set<std::string> warned_;
    std::vector<uint8_t> converted_;  // opaque pixels on their way to a texture
    // Vertices and indices rewritten so the software renderer draws no false rectangle.
    std::vector<Vertex2D> guardedVertices_;
    std::vector<int> guardedIndices_;
    mutable bool softwareRenderer_ = false;
    mutable bool rendererKnown_ = false;
};

}  // namespace eng
