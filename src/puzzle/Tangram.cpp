/*
 * Turns, lifts, returns and outlines one puzzle piece. Active ends in Activated once the rise is
 * over, and Frozen ends in Standby once the flight is over; both stop the running scale and move
 * tweens before starting their own. The scale tweens write the scale field, which update then
 * copies to the transform. Turns rewrite the vertex list in place and rebuild the mesh, while
 * vertsAfterRotate already holds the orientation the turn will end in. start records the tray
 * position that the return flight and IsStandby use, so it has to run before them.
 */
#include "puzzle/Tangram.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/GameFacade.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "outline/Drawing.h"
#include "puzzle/Tools.h"

Tangram::Tangram(eng::Vec2 /*pos*/, VertexList list) {
    if (list) vertices = std::move(list);
}

void Tangram::awake() {
    // InitMesh would drop a vertex list handed to the constructor.
    VertexList given = vertices;
    TangramMesh::awake();
    if (given && !given->empty()) vertices = given;
    registerMethod("Active",
                   [this](const eng::MessageArg& a) { Active(eng::messageValue<eng::Vec2>(a)); });
    registerMethod("Frozen",
                   [this](const eng::MessageArg& a) { Frozen(eng::messageValue<float>(a)); });
    registerMethod("Move",
                   [this](const eng::MessageArg& a) { Move(eng::messageValue<eng::Vec2>(a)); });
    registerMethod("SetOutLineColor", [this](const eng::MessageArg& a) {
        SetOutLineColor(eng::messageValue<eng::Color>(a, outlineColor));
    });
}

void Tangram::start() {
    FetchMeshParts();
    AssignMaterial();
    if (auto* r = Renderer()) r->material->color = color;
    CreateMesh();
    // A tray scale of 0 would collapse the piece to a point, so it is replaced by full size.
    if (frozenScale == 0) frozenScale = 1;
    scale = frozenScale;
    origin_Pos = transform().position();
    // No turn has run yet, so the orientation after a turn is the present one.
    vertsAfterRotate = Tools::V3ListToV2List(*vertices);
}

void Tangram::update() {
    if (transform().localScale.x != scale) transform().localScale = {scale, scale, 1};
}

eng::Renderer* Tangram::Renderer() const { return meshRenderer.get(); }

void Tangram::SetPos(eng::Vec2 p) {
    transform().localPosition = {p.x, p.y, transform().localPosition.z};
}

// The vertices are taken at the displayed scale, so a shrunken tray piece is hit where it is
// drawn. With no vertices ShapeRect returns a negative size, both halves are below any distance,
// and the result is 0.
int Tangram::IsClickRect(eng::Vec2 point) const {
    std::vector<eng::Vec2> verts = GetVertsAbsPos(0, {}, transform().localScale.x);
    CentredRect r = Tools::ShapeRect(verts);
    if (std::fabs(point.y - r.position.y) > r.height() / 2) return 0;
    if (std::fabs(point.x - r.position.x) > r.width() / 2) return 0;
    return Tools::CalculateVertInArea(point, verts) ? 2 : 1;
}

bool Tangram::IsStandby() const { return Position2D() == origin_Pos.xy(); }

// The final corners are computed before the routine starts, because the routine changes the
// vertices they are derived from. rotateAngle also takes the whole angle at once, ahead of the
// animation.
void Tangram::Rotate(float angle) {
    if (rotate) return;
    rotate = true;
    if (GameFacade* f = GameFacade::Instance()) f->PlaySound(kRotateSound);
    angleCount = 0;
    rotateAngle += angle;
    RotateVertsSim(angle);
    startRoutine(RotateRoutine(angle));
}

bool Tangram::TurnComplete(float angle) const {
    if (angle > 0) return angleCount >= angle;
    if (angle < 0) return angleCount <= angle;
    return true;
}

// Each frame turns by a share of the whole angle, so at rotateSpeed 1 a turn of any size takes
// about one second. For 45 degrees and frames of 0.3 s the count goes 13.5, 27, 40.5, 54; the last
// step is cut by the excess 9 to 4.5, which makes exactly 45. The count itself stays at 54, enough
// for TurnComplete to end the loop.
eng::Routine Tangram::RotateRoutine(float angle) {
    while (!TurnComplete(angle)) {
        float t = eng::clamp01(eng::Time::deltaTime() * rotateSpeed);
        float step = angle * t;
        angleCount += step;
        // The last step stops exactly at the full turn.
        if ((angle > 0 && angleCount > angle) || (angle < 0 && angleCount < angle))
            step -= angleCount - angle;
        TurnVertices(step);
        CreateMesh();
        co_await eng::nextFrame();
    }
    // Cleared only after the last step, so that no second turn can start from a half-turned list.
    rotate = false;
}

void Tangram::TurnVertices(float angle) {
    for (eng::Vec3& v : *vertices) v = eng::Vec3(Tools::RotationMatrix(v.xy(), angle), 0);
}

void Tangram::RotateNoAnim(float angle) {
    rotateAngle += angle;
    TurnVertices(angle);
    CreateMesh();
}

// The result is also kept in vertsAfterRotate, which LiftHeightAfterTurn reads, so a call through
// RotateSim replaces that orientation too.
std::vector<eng::Vec2> Tangram::RotateVertsSim(float angle) {
    vertsAfterRotate.clear();
    for (const eng::Vec3& v : *vertices)
        vertsAfterRotate.push_back(Tools::RotationMatrix(v.xy(), angle));
    return vertsAfterRotate;
}

std::vector<eng::Vec2> Tangram::RotateSim(float angle) {
    std::vector<eng::Vec2> out = RotateVertsSim(angle);
    const eng::Vec2 p = Position2D();
    for (eng::Vec2& v : out) v += p;
    return out;
}

void Tangram::SetColor(eng::Color c) {
    color = c;
    AssignMaterial();
    if (auto* r = Renderer()) r->material->color = c;
}

// The record's list is taken over without copying, so piece and record share it and a later turn
// writes into both. A null list becomes an empty one because the other methods dereference
// vertices unchecked.
void Tangram::ReSet(const TangramData& data) {
    vertices = data.vertices ? data.vertices : std::make_shared<std::vector<eng::Vec3>>();
    scale = data.scale;
    transform().localPosition = data.pos;
    CreateMesh();
}

// The vertices need their own list here, since turns work in place and would otherwise turn the
// other mesh as well.
void Tangram::CopyFrom(const TangramMesh& other) {
    SetVertices(std::make_shared<std::vector<eng::Vec3>>(*other.vertices));
    triangles = other.triangles;
    CreateMesh();
}

void Tangram::KillTweens() {
    for (auto& t : tweens) t.kill(false);
}

// The search starts at 0, so a shape lying wholly above its origin gets just clickOffSet. With a
// lowest corner at -1.5 and clickOffSet 1 the height is 2.5.
float Tangram::LiftHeight() const {
    float lowest = 0;
    for (const eng::Vec3& v : *vertices) lowest = std::min(lowest, v.y);
    return clickOffSet - lowest;
}

float Tangram::LiftHeightAfterTurn() const {
    if (vertsAfterRotate.empty()) return LiftHeight();
    float lowest = 0;
    for (eng::Vec2 v : vertsAfterRotate) lowest = std::min(lowest, v.y);
    return clickOffSet - lowest;
}

void Tangram::Active(eng::Vec2 clickPos) {
    KillTweens();
    state = TangramState::Activation;
    tweens[0] = eng::Tweens::floatTo([this] { return scale; }, [this](float v) { scale = v; }, 1,
                                     offsetTime)
                    .setEase(eng::Ease::Linear)
                    .setLink(gameObject());
    // The rise is added frame by frame instead of set, so the drag steps the controller applies
    // meanwhile are kept: the piece arrives above the finger's current place. The depth is set,
    // as a lifted piece floats at 0 in front of the others.
    const eng::Vec3 from = transform().localPosition;
    // The whole way from the present place to the point above the finger, fixed at the start of
    // the lift.
    const eng::Vec2 rise = eng::Vec2{clickPos.x, clickPos.y + LiftHeight()} - from.xy();
    auto done = std::make_shared<float>(0.0f);
    eng::Transform* t = &transform();
    tweens[1] = eng::Tweens::floatTo([] { return 0.0f; },
                                     [t, from, rise, done](float k) {
                                         eng::Vec3& p = t->localPosition;
                                         // Only the progress since the previous call is added.
                                         // With a rise of 2, k going 0, 0.25, 0.6 adds 0.5 and
                                         // then 0.7, together 1.2, whatever a drag added in
                                         // between.
                                         const eng::Vec2 step = rise * (k - *done);
                                         *done = k;
                                         p = {p.x + step.x, p.y + step.y, from.z * (1 - k)};
                                     },
                                     1, offsetTime)
                    .setEase(eng::Ease::Linear)
                    .setLink(gameObject())
                    .onComplete([this] { state = TangramState::Activated; });
}

void Tangram::Frozen(float animSpeed) {
    eng::Log::info("Frozen");
    const eng::Vec3 target{origin_Pos.x, origin_Pos.y, transform().localPosition.z};
    const float speed = animSpeed == 0 ? moveSpeed : animSpeed;
    // Speed is in units per second, so 3 units at speed 2 take 1.5 s. The scale tween gets the
    // same duration, so shrinking and flying end together.
    const float duration = eng::Vec2::distance(Position2D(), target.xy()) / speed;
    KillTweens();
    state = TangramState::Frozening;
    tweens[0] = eng::Tweens::floatTo([this] { return scale; }, [this](float v) { scale = v; },
                                     frozenScale, duration)
                    .setEase(eng::Ease::Linear)
                    .setLink(gameObject());
    tweens[1] = eng::Tweens::moveLocal(transform(), target, duration)
                    .setEase(eng::Ease::Linear)
                    .onComplete([this] { state = TangramState::Standby; });
}

// The transform's scale is written here as well as the field, so the piece has its tray size at
// once and not only after the next update.
void Tangram::FrozenNoAnim() {
    KillTweens();
    state = TangramState::Standby;
    transform().localPosition = {origin_Pos.x, origin_Pos.y, transform().localPosition.z};
    scale = frozenScale;
    transform().localScale = {frozenScale, frozenScale, 1};
}

// OnFlash fades alpha to 0.65 and OffFlash to 0, each starting the other on completion, which
// keeps the cycle going. The handle is separate from tweens, so KillTweens leaves the flash
// running.
void Tangram::OnFlash() {
    auto* r = Renderer();
    if (!r) return;
    eng::MaterialRef m = r->material;
    flash_ = eng::Tweens::floatTo([m] { return m->color.a; }, [m](float a) { m->color.a = a; },
                                  0.65f, 0.5f)
                 .setLink(gameObject())
                 .onComplete([this] { OffFlash(); });
}

void Tangram::OffFlash() {
    auto* r = Renderer();
    if (!r) return;
    eng::MaterialRef m = r->material;
    flash_ =
        eng::Tweens::floatTo([m] { return m->color.a; }, [m](float a) { m->color.a = a; }, 0, 0.5f)
            .setLink(gameObject())
            .onComplete([this] { OnFlash(); });
}

void Tangram::DrawOutLine() const {
    eng::Camera* cam = eng::Camera::main();
    if (!cam || vertices->empty()) return;
    const GameFacade* f = GameFacade::Instance();
    const float height = f ? f->device_height : static_cast<float>(eng::Screen::height());
    const float s = transform().localScale.x;
    const eng::Vec3 origin = transform().position();
    // Screen points count y from the bottom, the drawing from the top, hence the flip: at height
    // 1000 a point at 200 is drawn at 800.
    auto gui = [&](const eng::Vec3& v) {
        eng::Vec3 sp = cam->worldToScreenPoint(v * s + origin);
        return eng::Vec2{sp.x, height - sp.y};
    };
    const auto& vs = *vertices;
    // prev starts at the last vertex, so the first line drawn is the closing edge.
    for (size_t i = 0, prev = vs.size() - 1; i < vs.size(); prev = i++)
        Drawing::DrawLine(gui(vs[prev]), gui(vs[i]), outlineColor, kOutlineWidth, true,
                          kOutlineBlurry);
}
