#pragma once
// The puzzle's static geometry, colour and conversion toolkit. Every function is pure unless its
// comment says otherwise. Several compute in double and narrow to float, or narrow a product to
// float before truncating it: snapping and the area tests compare these values with fixed
// tolerances, so the narrowing is deliberate.
#include <cstdint>
#include <optional>
#include <polyclipping/clipper.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "puzzle/LevelRecords.h"
#include "storage/JsonTools.h"

namespace eng {
class MeshFilter;
class MeshRenderer;
class MeshCollider;
class LineRenderer;
}  // namespace eng
class TangramMesh;

// A bounding box whose position is its CENTRE, not a corner (unlike eng::Rect).
struct CentredRect {
    eng::Vec2 position;
    eng::Vec2 size;
    float width() const { return size.x; }
    float height() const { return size.y; }
};

class Tools {
public:
    // The play controller's integer scale for Clipper polygons: one unit is a millionth of a
    // world unit.
    static constexpr int32_t kClipperScale = 1000000;
    static constexpr double kMiterLimit = 2.0;
    static constexpr double kArcTolerance = 0.25;

    // ---- Conversions ---------------------------------------------------------------------
    static std::vector<eng::Vec2> V3ListToV2List(const std::vector<eng::Vec3>& list);
    static std::vector<eng::Vec3> V2ListToV3Arr(const std::vector<eng::Vec2>& list);
    static std::vector<eng::Vec3> V2ListToV3List(const std::vector<eng::Vec2>& list) {
        return V2ListToV3Arr(list);
    }
    static eng::Vec2 V3ToV2(eng::Vec3 v) { return {v.x, v.y}; }
    static eng::Vec3 V2ToV3(eng::Vec2 v) { return {v.x, v.y, 0}; }

    // A copy through JSON: only serialised fields survive (a ShapePoint's colour does not).
    template <JsonRecord T>
    static T JSONDeepClone(const T& obj) {
        return JsonTools::DeepClone(obj);
    }

    // Each coordinate times scale, the product narrowed to float and truncated toward zero to
    // 32 bits. Products outside the 32-bit range saturate and NaN gives 0 (never undefined).
    static ClipperLib::Path V2lToPolygon(const std::vector<eng::Vec2>& points, float scale);
    // The points moved by `offset`, then as above, into `path`: the very integers
    // V2lToPolygon(PolygonMove(points, offset), scale) gives, without the two new lists.
    static void V2lToPolygon(const std::vector<eng::Vec2>& points, eng::Vec2 offset, float scale,
                             ClipperLib::Path& path);
    static ClipperLib::Paths V2llToPolygons(const std::vector<std::vector<eng::Vec2>>& v2ll,
                                            float scale);
    static std::vector<eng::Vec2> PolygonToV2L(const ClipperLib::Path& polygon, float scale);
    static std::vector<std::vector<eng::Vec2>> PolygonsToV2LL(const ClipperLib::Paths& polygons,
                                                              float scale);

    // ---- Clipper operations (closed paths, non-zero fill) -------------------------------
    // Each returns false when Clipper fails or throws; the failure is logged and `solution`
    // is left empty, so callers treat it as an empty result and may log their own line.
    static bool ClipIntersection(const ClipperLib::Paths& subjects, const ClipperLib::Paths& clips,
                                 ClipperLib::Paths& solution);
    static bool ClipDifference(const ClipperLib::Paths& subjects, const ClipperLib::Paths& clips,
                               ClipperLib::Paths& solution);
    // Offsets closed polygons by delta integer units with miter limit 2 and arc tolerance 0.25.
    static bool OffsetPolygons(const ClipperLib::Paths& polygons, double delta,
                               ClipperLib::JoinType joinType, ClipperLib::Paths& solution);
    // The area of a Clipper result in world units (coordinates divided by scale). Holes, which
    // Clipper winds the other way, subtract.
    static float PolygonsArea(const ClipperLib::Paths& polygons, float scale);

    // ---- Distances and angles ------------------------------------------------------------
    static double lineSpace(double x1, double y1, double x2, double y2);
    static double lineSpace(eng::Vec2 p1, eng::Vec2 p2);
    // Distance from P0 to the segment P1P2.
    static double pointToLine(double x1, double y1, double x2, double y2, double x0, double y0);
    // Direction from start to end in degrees, in [0, 360). Equal points give NaN.
    static double GetAngle(eng::Vec2 startVert, eng::Vec2 endVert);
    // Turns v about the origin by angle degrees; with y up a positive angle turns clockwise.
    static eng::Vec2 RotationMatrix(eng::Vec2 v, float angle);
    static eng::Vec2 GetPosOnArcByAngle(eng::Vec2 center, double radius, double angle);
    // True when p0, p1, p2 turn clockwise (with y up).
    static bool CheckTriangleDir(eng::Vec2 p0, eng::Vec2 p1, eng::Vec2 p2);

    // ---- Areas, bounds and containment --------------------------------------------------
    // Shoelace closed back to the first point; counter-clockwise (with y up) is negative.
    static float SignedPolygonArea(const std::vector<eng::Vec2>& list);
    static float PolygonArea(const std::vector<eng::Vec2>& list);
    static CentredRect ShapeRect(const std::vector<eng::Vec2>& list);
    // Even-odd crossing test.
    static bool CalculateVertInArea(eng::Vec2 point, const std::vector<eng::Vec2>& polygon);
    static bool isVertInArea(eng::Vec2 point, const std::vector<eng::Vec2>& list);
    static bool isVertInArea(eng::Vec2 point, const std::vector<eng::Vec3>& list);
    static std::vector<eng::Vec2> PolygonMove(const std::vector<eng::Vec2>& list, eng::Vec2 offset);

    // ---- Simplification and snapping -----------------------------------------------------
    // Removes, in place, vertices whose two edges are within `slope` degrees of a straight
    // line. Points equal to one of ignoreVerts are kept. The last point is never removed.
    static void MergeLine(float slope, std::vector<eng::Vec2>& desVerts,
                          const std::vector<eng::Vec2>* ignoreVerts = nullptr);
    // Every offset D - S between a source and a destination point no farther apart than
    // cheackRange, shortest first (ties keep their collection order).
    static std::vector<eng::Vec2> ShapeAlign(const std::vector<eng::Vec2>& srcVerts,
                                             const std::vector<eng::Vec2>& desVerts,
                                             float cheackRange);

    // ---- Scaling to a frame -------------------------------------------------------------
    // The zoom divisor that fits the shapes' larger side into containerSize.
    static float SelfAdaptionScal(const std::vector<ShapeDate>& shapes, float containerSize);
    // Centres and scales the shapes, in place, into an image of `size` with a margin; returns
    // size.x over the shapes' larger side.
    static float AdaptionScal(std::vector<ShapeDate>& shapes, eng::Vec2 size, int margin);

    // ---- Colours -------------------------------------------------------------------------
    // "rrggbb" or "rrggbbaa" (alpha 255 for six digits). Any other text is logged and gives
    // opaque white, which leaves a tinted image as drawn.
    static eng::Color HexToColor(std::string_view hex);
    // "RRGGBB" in upper case, then "aa" in lower case when alpha.
    static std::string ColorToHex(eng::Color32 color, bool alpha);
    // A run of `count` consecutive shades of a random gradient palette; reports the palette and
    // the run's first index. More colours than a palette holds are capped (logged).
    static std::vector<eng::Color> GradientColor(int count, int& colorPaletteIndex,
                                                 int& startIndex);
    // `count` distinct colours drawn at random from one random gradient palette (capped at the
    // palette's size).
    static std::vector<eng::Color> GetColorSet(int count);

    // ---- JSON ----------------------------------------------------------------------------
    // The compact form of a data file: drops every "_color":"", pair, keeps at most four digits
    // after each decimal point (truncating) and removes white space. Only text outside string
    // values is touched, so names and texts inside strings keep their spaces.
    static std::string CompressedJsonProcess(std::string_view json);

    // ---- Scene objects (ToolsSceneObjects.cpp) -------------------------------------------
    // Each mesh's world vertices (no simplification), as one integer polygon per mesh.
    static ClipperLib::Paths TangramMeshToPolygons(const std::vector<const TangramMesh*>& tangrams,
                                                   float scale);
    // A new object with a closed line through the points (z = 0) in its local space: width
    // 0.1, the material, CornerVertices corner vertices, no caps, sorting layer "Frame" at
    // order 0, on the given object layer.
    static eng::GameObject& CreateLineRender(const std::vector<eng::Vec2>& points,
                                             eng::MaterialRef material, int CornerVertices,
                                             int layer);
    // A new component of the same type on the destination with the public fields copied
    // (materials and meshes are shared, as the original refers to them).
    template <class T>
    static T& CopyComponent(const T& component, eng::GameObject& destination) {
        T& copy = destination.addComponent<T>();
        CopyFields(component, copy);
        return copy;
    }
    static void CopyFields(const eng::MeshFilter& from, eng::MeshFilter& to);
    static void CopyFields(const eng::MeshRenderer& from, eng::MeshRenderer& to);
    static void CopyFields(const eng::MeshCollider& from, eng::MeshCollider& to);
    static void CopyFields(const eng::LineRenderer& from, eng::LineRenderer& to);

    // ---- Files (ToolsFiles.cpp) ------------------------------------------------------------
    // The picture in a PNG file; nothing for an empty path or a missing file, and nothing
    // (logged) for a file that does not decode.
    static std::optional<eng::Image> LoadTexture(const std::string& path);
};
