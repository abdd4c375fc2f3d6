/*
 * Draws triangles, textures and render targets through an SDL_Renderer that it owns and destroys.
 * Textures live in a map under numeric ids, with 0 standing for no texture or, as a target, for
 * the window. A draw call picks the cheapest blend mode that gives the same picture, reworks index
 * lists that the software renderer would misread, and passes the vertices to SDL in place.
 * Drawing, clearing, clipping and reading pixels act on the current target, so setRenderTarget
 * comes first, and it also removes the clip.
 */
#include "engine/platform/sdl/SdlRendererBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace eng {

namespace {
SDL_BlendMode toSdl(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

bool isOpaque(const Image& image) {
    const uint8_t* px = image.data();
    // Pixels are four bytes with alpha last, so the walk starts at byte 3 and steps by 4, stopping
    // at the first pixel that is not fully opaque.
    for (size_t i = 3; i < image.byteSize(); i += 4)
        if (px[i] != 255) return false;
    return true;
}

bool opaqueVertices(const Vertex2D* vertices, int count) {
    for (int i = 0; i < count; ++i)
        if (vertices[i].color.a != 255) return false;
    return true;
}
// SDL's software renderer draws two consecutive triangles that share two corners as one
// rectangle when both have axis-aligned legs, without checking that the shared corners are the
// rectangle's diagonal. Two right triangles sharing a leg (a big triangle split down its middle)
// then fill a square beside the figure. This replays its test and gives the second triangle of
// such a false pair its own copies of the corners, so it is drawn as triangles.
bool GuardFalseQuads(const Vertex2D* vertices, int vertexCount, const int* indices, int indexCount,
                     std::vector<Vertex2D>& outVertices, std::vector<int>& outIndices) {
    auto at = [&](int k) { return vertices[k].pos; };
    auto sameColor = [&](int a, int b) { return vertices[a].color == vertices[b].color; };
    // The output lists are written only once a false pair turns up. On a false result they may
    // hold an earlier call's data, and the caller must go on with its own arrays.
    bool changed = false;
    int prev[3] = {-1, -1, -1};
    for (int i = 0; i + 2 < indexCount; i += 3) {
        int k[3] = {indices[i], indices[i + 1], indices[i + 2]};
        // There is no triangle to pair with, either at the start or just after a true rectangle,
        // so this one becomes the first of a possible pair.
        if (prev[0] == -1) {
            std::copy(k, k + 3, prev);
            continue;
        }
        int shared = 0;
        // Corners count as shared by index, not by position: two vertices at the same place with
        // different numbers do not match.
        for (int p : prev) shared += (p == k[0] || p == k[1] || p == k[2]);
        bool quad = shared == 2;
        int A = -1, B = -1, C = -1, C2 = -1;
        if (quad) {
            // A becomes the corner with the smallest x and y, B the one with the largest, and C
            // the one left over. For (0,0), (10,0), (10,10) that makes A (0,0), B (10,10) and C
            // (10,0), the right angle. If the long side runs the other way, no such corners exist
            // and rightAt fails further down.
            Vec2 p0 = at(k[0]), p1 = at(k[1]), p2 = at(k[2]);
            if (p0.x <= p1.x && p0.y <= p1.y)
                A = (p0.x <= p2.x && p0.y <= p2.y) ? k[0] : k[2];
            else
                A = (p1.x <= p2.x && p1.y <= p2.y) ? k[1] : k[2];
            if (p0.x >= p1.x && p0.y >= p1.y)
                B = (p0.x >= p2.x && p0.y >= p2.y) ? k[0] : k[2];
            else
                B = (p1.x >= p2.x && p1.y >= p2.y) ? k[1] : k[2];
            C = (k[0] != A && k[0] != B) ? k[0] : (k[1] != A && k[1] != B) ? k[1] : k[2];
            // C2 is the first corner of the previous triangle that is neither A nor B. When the
            // two share a leg instead of the diagonal, this can be C itself, which is how a false
            // pair passes the test.
            C2 = (prev[0] != A && prev[0] != B)   ? prev[0]
                 : (prev[1] != A && prev[1] != B) ? prev[1]
                                                  : prev[2];
            auto rightAt = [&](int c) {
                Vec2 a = at(A), b = at(B), q = at(c);
                return (a.x == q.x && b.y == q.y) || (a.y == q.y && b.x == q.x);
            };
            // A rectangle needs a right angle at both left-over corners and one colour at all
            // four. Failing either, SDL draws the pair as triangles and nothing has to change.
            quad =
                rightAt(C) && rightAt(C2) && sameColor(A, B) && sameColor(A, C) && sameColor(A, C2);
        }
        if (quad) {
            // Take T(10,0), M(10,10), L(0,10) followed by T, M, R(20,10). A is T, B is R, and C
            // and C2 are both M, so the test passes; but R is not in the first triangle, so the
            // diagonal T to R is not shared and the pair is false.
            bool diagonalShared = (prev[0] == A || prev[1] == A || prev[2] == A) &&
                                  (prev[0] == B || prev[1] == B || prev[2] == B);
            if (diagonalShared) {
                prev[0] = -1;  // a true rectangle: SDL copies it and starts afresh
                continue;
            }
            // The arrays are copied at the first false pair, so a mesh without one costs no copy.
            if (!changed) {
                outVertices.assign(vertices, vertices + vertexCount);
                outIndices.assign(indices, indices + indexCount);
                changed = true;
            }
            // The copies go at the end: with 4 vertices the triangle becomes 4, 5, 6 and shares no
            // index with the one before. k is renumbered too, so the next triangle is compared
            // with what SDL will see. Numbers past vertexCount are not looked up in the original
            // array, as the input's indices cannot match them.
            for (int j = 0; j < 3; ++j) {
                outIndices[static_cast<size_t>(i + j)] = static_cast<int>(outVertices.size());
                outVertices.push_back(vertices[k[j]]);
                k[j] = outIndices[static_cast<size_t>(i + j)];
            }
        }
        std::copy(k, k + 3, prev);
    }
    return changed;
}

}  // namespace

// The vertex layout is handed to SDL as it is, without copying.
static_assert(sizeof(Color32) == sizeof(SDL_Color));
static_assert(sizeof(Vec2) == 2 * sizeof(float));

SdlRendererBackend::SdlRendererBackend(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlRendererBackend::~SdlRendererBackend() { releaseRenderer(); }

// Textures go before the renderer, because destroying the renderer frees what remains of them and
// would leave these pointers dangling. A second call returns at once, so the destructor may follow
// an explicit release.
void SdlRendererBackend::releaseRenderer() {
    if (!renderer_) return;
    if (white_) SDL_DestroyTexture(white_);
    white_ = nullptr;
    for (auto& [id, t] : textures_) SDL_DestroyTexture(t.texture);
    textures_.clear();
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

std::string SdlRendererBackend::rendererName() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "";
    return info.name;
}

bool SdlRendererBackend::softwareRenderer() const {
    // The answer is asked for on each draw, so it is looked up once and kept, a failed query
    // counting as not software.
    if (!rendererKnown_) {
        SDL_RendererInfo info;
        softwareRenderer_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
                            (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        rendererKnown_ = true;
    }
    return softwareRenderer_;
}

std::pair<int, int> SdlRendererBackend::textureSize(TextureId texture) const {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return {0, 0};
    return {it->second.width, it->second.height};
}

int SdlRendererBackend::width() const {
    // The lookup needs target_ to name an existing entry, which is why destroyTexture switches
    // away from a target before erasing it.
    if (target_) return textures_.at(target_).width;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRendererBackend::height() const {
    if (target_) return textures_.at(target_).height;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRendererBackend::beginFrame(Color clearColor) {
    // The target is switched first, since the clip and the clear apply to whichever target is
    // current.
    setRenderTarget(0);
    setClipRect(std::nullopt);
    clear(clearColor);
}

void SdlRendererBackend::clear(Color color) {
    Color32 c = Color32::from(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlRendererBackend::drawTriangles(const Vertex2D* vertices, int vertexCount,
                                       const int* indices, int indexCount, TextureId texture,
                                       BlendMode blend) {
    if (!vertices || vertexCount <= 0 || !indices || indexCount < 3) return;
    SDL_Texture* sdlTexture = nullptr;
    // Opaque over anything is a plain copy; the software renderer copies far faster than it
    // blends.
    bool copy = blend == BlendMode::Alpha && opaqueVertices(vertices, vertexCount);
    if (texture) {
        auto it = textures_.find(texture);
        if (it == textures_.end()) {
            warnOnce("render: draw with unknown texture " + std::to_string(texture));
            return;
        }
        sdlTexture = it->second.texture;
        // Opaque vertices are not enough here: a picture with transparent pixels must still blend,
        // so the plain copy also needs an opaque texture.
        SDL_SetTextureBlendMode(sdlTexture,
                                copy && it->second.opaque ? SDL_BLENDMODE_NONE : toSdl(blend));
    } else if (copy) {
        // Geometry without a texture takes its blend mode from the renderer's draw state, while
        // textured geometry takes it from the texture, hence the two different setters.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    } else if (blend == BlendMode::Additive) {
        // SDL's software renderer turns solid axis-aligned quads into rectangle fills that
        // ignore the additive mode; a white texture keeps every renderer adding.
        sdlTexture = whiteTexture();
        if (!sdlTexture) return;
        SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_ADD);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, toSdl(blend));
    }
    if (softwareRenderer() && GuardFalseQuads(vertices, vertexCount, indices, indexCount,
                                              guardedVertices_, guardedIndices_)) {
        vertices = guardedVertices_.data();
        vertexCount = static_cast<int>(guardedVertices_.size());
        // The index count stays as it was, since the guard renumbers corners but neither adds nor
        // removes triangles.
        indices = guardedIndices_.data();
    }
    // Position, colour and uv are interleaved in one vertex, so all three share the same stride
    // and differ only in where they start.
    int stride = static_cast<int>(sizeof(Vertex2D));
    if (SDL_RenderGeometryRaw(renderer_, sdlTexture, &vertices->pos.x, stride,
                              reinterpret_cast<const SDL_Color*>(&vertices->color), stride,
                              &vertices->uv.x, stride, vertexCount, indices, indexCount,
                              sizeof(int)) != 0) {
        warnOnce(std::string("render: triangles not drawn: ") + SDL_GetError());
    }
}

void SdlRendererBackend::setClipRect(std::optional<RectI> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL treats an empty rectangle as "no clip"; an empty clip must hide everything instead.
    SDL_Rect r{clip->x, clip->y, std::max(clip->w, 0), std::max(clip->h, 0)};
    // One pixel at (-2, -2) lies outside the picture, so nothing drawn passes the clip. Negative
    // sizes were raised to 0 above and end up here too.
    if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

SDL_Texture* SdlRendererBackend::makeStatic(const Image& image, bool opaque) {
    // Opaque pictures are kept without alpha, in the layout of the screen's pixels, which the
    // software renderer copies without converting each pixel.
    Uint32 format = opaque ? SDL_PIXELFORMAT_XRGB8888 : SDL_PIXELFORMAT_RGBA32;
    SDL_Texture* t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, image.width(),
                                       image.height());
    if (!t) {
        Log::error(std::string("render: cannot create texture ") + std::to_string(image.width()) +
                   "x" + std::to_string(image.height()) + ": " + SDL_GetError());
        return nullptr;
    }
    // Scaling is set on each texture, so every place that creates one sets it.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    upload(t, image, opaque);
    return t;
}

void SdlRendererBackend::upload(SDL_Texture* texture, const Image& image, bool opaque) {
    if (!opaque) {
        SDL_UpdateTexture(texture, nullptr, image.data(), image.pitch());
        return;
    }
    // In bands, so the converted copy of a large picture is never held whole.
    constexpr int kBandRows = 64;
    const int rows = std::min(kBandRows, image.height());
    // The scratch buffer holds at most 64 rows and is kept between calls. Both pixel formats take
    // four bytes, so the image's pitch serves for the converted rows as well.
    converted_.resize(static_cast<size_t>(image.pitch()) * static_cast<size_t>(rows));
    for (int y = 0; y < image.height(); y += kBandRows) {
        // The last band may be shorter: 150 rows go up as 64, 64 and 22.
        const int n = std::min(kBandRows, image.height() - y);
        SDL_ConvertPixels(image.width(), n, SDL_PIXELFORMAT_RGBA32,
                          image.data() + static_cast<size_t>(y) * image.pitch(), image.pitch(),
                          SDL_PIXELFORMAT_XRGB8888, converted_.data(), image.pitch());
        const SDL_Rect band{0, y, image.width(), n};
        SDL_UpdateTexture(texture, &band, converted_.data(), image.pitch());
    }
}

// Lets a picture that is not decoded yet write its pixels into the texture's own memory. SDL can
// lock only streaming textures, hence the access mode. The result is nullptr, logged, if the
// texture cannot be made or locked; a failed decode still gives a texture, wholly transparent.
SDL_Texture* SdlRendererBackend::decodeStraightIn(const Image& image, bool& opaque) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                       SDL_TEXTUREACCESS_STREAMING, image.width(), image.height());
    if (!t) {
        Log::error(std::string("render: cannot create texture ") + std::to_string(image.width()) +
                   "x" + std::to_string(image.height()) + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
        Log::error(std::string("render: cannot fill texture: ") + SDL_GetError());
        SDL_DestroyTexture(t);
        return nullptr;
    }
    auto* px = static_cast<uint8_t*>(pixels);
    if (!image.copyPixelsTo(px, pitch)) {
        // Shown as nothing, as a picture that failed to decode reads.
        for (int y = 0; y < image.height(); ++y)
            std::memset(px + static_cast<size_t>(y) * pitch, 0, static_cast<size_t>(image.pitch()));
    }
    // Opacity is known only after decoding, so it is found here, before the unlock ends access to
    // the pixels. Rows are reached through SDL's pitch, which may be larger than the picture's
    // width needs. A picture cleared after a failed decode has alpha 0 and comes out as not
    // opaque.
    opaque = true;
    for (int y = 0; opaque && y < image.height(); ++y) {
        const uint8_t* row = px + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < image.width(); ++x)
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockTexture(t);
    return t;
}

SDL_Texture* SdlRendererBackend::whiteTexture() {
    // Made at the first additive draw without a texture and kept until releaseRenderer. If it
    // cannot be made, the next such draw tries again.
    if (!white_) white_ = makeStatic(Image(1, 1, {255, 255, 255, 255}), false);
    return white_;
}

TextureId SdlRendererBackend::createTexture(const Image& image) {
    if (image.empty()) {
        Log::error("render: cannot create a texture from an empty image");
        return 0;
    }
    bool opaque = false;
    // Testing a picture for opacity needs its pixels, so a deferred one that is not decoded takes
    // the direct path, which reports opacity itself. For the others the flag is set within the
    // call.
    SDL_Texture* t = image.deferred() && !image.decoded()
                         ? decodeStraightIn(image, opaque)
                         : makeStatic(image, opaque = isOpaque(image));
    if (!t) return 0;
    // Images and render targets draw from one counter, so an id cannot stand for both.
    TextureId id = nextId_++;
    textures_[id] = {t, image.width(), image.height(), false, opaque};
    return id;
}

void SdlRendererBackend::updateTexture(TextureId texture, const Image& image) {
    auto it = textures_.find(texture);
    if (it == textures_.end() || it->second.target) {
        Log::error("render: cannot update texture " + std::to_string(texture) +
                   ": not an image texture");
        return;
    }
    if (image.empty()) {
        Log::error("render: cannot update texture " + std::to_string(texture) +
                   " with an empty image");
        return;
    }
    Texture& t = it->second;
    bool opaque = isOpaque(image);
    if (t.width == image.width() && t.height == image.height() && t.opaque == opaque) {
        upload(t.texture, image, opaque);
        return;
    }
    // The replacement is made before the old texture is destroyed, so a failure leaves the old
    // picture in place. The id stays the same, and callers need not learn of the change.
    SDL_Texture* replacement = makeStatic(image, opaque);
    if (!replacement) return;
    SDL_DestroyTexture(t.texture);
    t = {replacement, image.width(), image.height(), false, opaque};
}

void SdlRendererBackend::destroyTexture(TextureId texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    // Drawing returns to the window before the current target disappears; an unknown id has
    // already been ignored.
    if (texture == target_) setRenderTarget(0);
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

TextureId SdlRendererBackend::createRenderTarget(int w, int h) {
    if (w <= 0 || h <= 0) {
        Log::error("render: cannot create a render target of " + std::to_string(w) + "x" +
                   std::to_string(h));
        return 0;
    }
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) {
        Log::error(std::string("render: cannot create render target ") + std::to_string(w) + "x" +
                   std::to_string(h) + ": " + SDL_GetError());
        return 0;
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    TextureId id = nextId_++;
    textures_[id] = {t, w, h, true};
    // A new target's contents are undefined until cleared.
    TextureId previous = target_;
    // Clearing works on the current target, so the new one is selected for it and the previous one
    // put back. Both switches remove the clip, so a caller that needs one sets it again
    // afterwards.
    setRenderTarget(id);
    clear(Color::clear());
    setRenderTarget(previous);
    return id;
}

void SdlRendererBackend::setRenderTarget(TextureId target) {
    SDL_Texture* t = nullptr;
    if (target) {
        auto it = textures_.find(target);
        if (it == textures_.end() || !it->second.target) {
            Log::error("render: " + std::to_string(target) + " is not a render target");
            return;
        }
        t = it->second.texture;
    }
    if (SDL_SetRenderTarget(renderer_, t) != 0) {
        Log::error(std::string("render: cannot switch render target: ") + SDL_GetError());
        return;
    }
    // Recorded only after SDL has switched, so after a failure width and height still describe the
    // target really in use.
    target_ = target;
    SDL_RenderSetClipRect(renderer_, nullptr);
}

Image SdlRendererBackend::readPixels() {
    // Reads whatever target is current, at its size. A failed read gives an empty image, not a
    // partly filled one.
    Image image(width(), height());
    if (image.empty()) return image;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.data(),
                             image.pitch()) != 0) {
        Log::error(std::string("render: cannot read pixels: ") + SDL_GetError());
        return {};
    }
    return image;
}

void SdlRendererBackend::warnOnce(const std::string& text) {
    // The set remembers whole messages, so a fault repeated each frame is logged once, while draws
    // with unknown textures 7 and 8 give one line each.
    if (warned_.insert(text).second) Log::warning(text);
}

}  // namespace eng
