#pragma once
// One walker of the solved outline: it moves at constant speed from vertex to vertex, leaves a
// trail line behind and reports its arrivals and its meetings with other walkers to the
// manager it was made under. A stopped walker ("over") takes no new destination and ignores
// meetings, but still finishes the move it is on.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "engine/render/Material.h"
#include "outline/VertRef.h"

namespace eng {
class LineRenderer;
class SphereTrigger;
}  // namespace eng

class OutlineWalkerMng;

class OutlineWalker : public eng::Component {
public:
    static inline const std::string kTag = "OutLineWalker";

    float moveSpeed = 5;  // world units per second
    std::string star;     // template path of the effect left where the walker stops
    VertRef src;          // the vertex last left
    VertRef des;          // the vertex moving to
    bool over = false;
    eng::TweenHandle tweener;
    eng::MaterialRef material;  // of the trail line
    eng::Handle<eng::LineRenderer> lr;
    float widthMultiplier = 0.1f;

    void awake() override;
    void onTriggerEnter(eng::SphereTrigger& other) override { Meet(other); }
    void onTriggerStay(eng::SphereTrigger& other) override { Meet(other); }
    void onTriggerExit(eng::SphereTrigger& other) override { Meet(other); }

    void SetDes(const VertRef& des);
    void Arrive();
    // Stops here for good (until Reactive). A star is left at starPos unless it is (0, 0).
    void Stop(eng::Vec2 starPos);
    void Reactive();
    void AddLineVert(eng::Vec3 point);
    void SetSphere(bool on);
    bool SphereOn() const;

    const std::vector<eng::Vec3>& LineVerts() const { return vs; }
    // Markers are stopped from birth and have neither src nor des.
    bool IsMarker() const { return !src && !des; }

private:
    void Meet(eng::SphereTrigger& other);

    std::vector<eng::Vec3> vs;
    eng::Handle<OutlineWalkerMng> mng;
};
