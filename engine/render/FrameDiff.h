#pragma once
// Where two recorded frames of the same screen differ: the rectangles to draw again so the
// screen shows the second frame. Changes are found per triangle inside commands that kept their
// shape (a piece moving in a batch of pieces touches only its own old and new place), per
// command elsewhere. SDL's software renderer copies an upright textured rectangle at a
// different scale by stretching what lies inside the clip, so such a copy cut by an area would
// not match the rest of it: an area that reaches into one grows to take it whole.
#include <functional>
#include <set>
#include <vector>

#include "engine/render/RecordedFrame.h"

namespace eng {

struct FrameChange {
    bool whole = false;        // draw everything
    std::vector<RectI> areas;  // else these; none when nothing changed
    bool none() const { return !whole && areas.empty(); }
};

class FrameDiff {
public:
    // A texture's size in pixels; {0, 0} when unknown.
    using TextureSize = std::function<std::pair<int, int>(TextureId)>;

    // More areas than this are joined; past this share of the screen it is drawn whole.
    static constexpr size_t kMaxAreas = 8;
    static constexpr float kWholeShare = 0.6f;

    // `changedPictures`: textures whose pixels changed since `before` was drawn (every command
    // drawing them counts as changed).
    static FrameChange compare(const RecordedFrame& before, const RecordedFrame& after,
                               const TextureSize& textureSize,
                               const std::set<TextureId>& changedPictures = {});

    // The upright textured rectangles of a frame that are drawn at another scale than their
    // picture's (or a picture of unknown size), in target pixels.
    static std::vector<RectI> stretchedCopies(const RecordedFrame& frame,
                                              const TextureSize& textureSize);

private:
    class Areas;

    // compare's phases. The triangles of a command pair that kept its shape; the areas of
    // commands that changed otherwise (false at a clear: the frame is drawn whole); the areas
    // grown over the stretched copies they reach into (false when that covers too much).
    static void addChangedTriangles(const RecordedFrame& before, const DrawCommand& x,
                                    const RecordedFrame& after, const DrawCommand& y, Areas& areas,
                                    std::vector<char>& moved);
    static bool addCommandAreas(const std::vector<DrawCommand>& commands, size_t from, size_t count,
                                Areas& areas);
    static bool takeStretchedCopies(Areas& areas, const RecordedFrame& after,
                                    const TextureSize& textureSize);
};

}  // namespace eng
