/*
 * Runs the walk as a chain of arrivals over a shared graph. SetMaps sends out the first walkers,
 * ArrivePoint removes the segment just walked and sends walkers along the free ones, and
 * WalkerCrash removes the segments of two walkers that met. The walkers' src and des pairs serve
 * as claims on segments, read through HasWalkerInWay, so they must be set before the next claim is
 * tested. Over can be reached from update, arrivals and crashes, and its flag lets the end
 * sequence start once.
 */
#include "outline/OutlineWalkerMng.h"

#include "app/GameFacade.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "outline/OutlineWalker.h"
#include "screens/UIManager.h"

namespace {

constexpr float kHandOffDelay = 0.5f;
constexpr eng::Vec3 kMarkerScale{0.17f, 0.17f, 1};

bool validIndex(const Map& map, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < map.verts.size();
}

}  // namespace

void OutlineWalkerMng::start() {
    if (GameFacade* facade = GameFacade::Instance()) facade->PlaySound(kWalkSound);
}

void OutlineWalkerMng::update() {
    // The routing rules can leave every walker standing with segments still unwalked (a
    // stopped walker may claim the way on), and an outline with nothing to walk starts no
    // walker at all. Either way nobody is moving on, so the walk is over; without this the
    // game screen would wait forever.
    if (!maps || gameOver) return;
    // A walker between vertices has an active tween; markers are given none, so they do not hold
    // the walk open.
    for (auto& h : walkers)
        if (OutlineWalker* w = h.get(); w && w->tweener.isActive()) return;
    Over();
}

bool OutlineWalkerMng::Gone() const { return gameObject().isDestroyed(); }

void OutlineWalkerMng::SetMaps(std::vector<Map>& m) {
    maps = &m;
    float z = transform().position().z;
    for (size_t mi = 0; mi < m.size(); ++mi) {
        Map& map = m[mi];
        if (map.verts.empty()) continue;
        int index = static_cast<int>(mi);
        int r = eng::Random::range(0, static_cast<int>(map.verts.size()));
        VertRef v = RefTo(index, map.verts[r]);
        for (size_t si = 0; si < map.Segs.size(); ++si) {
            const Segment seg = map.Segs[si];
            if (!map.SegHasVert(seg.ID, v.ID)) continue;
            // The ID serves as an index into verts here, before any walker has removed anything;
            // later lookups go through GetVertByID, because removals shift the list.
            int32_t otherIndex = seg.startVertID == v.ID ? seg.endVertID : seg.startVertID;
            if (!validIndex(map, otherIndex)) {
                eng::Log::error("Outline walk: segment " + std::to_string(seg.ID) +
                                " names vertex " + std::to_string(otherIndex) +
                                ", which the outline does not have");
                continue;
            }
            VertRef other = RefTo(index, map.verts[otherIndex]);

            OutlineWalker* walker = MakeWalker({v.coord.x, v.coord.y, z});
            if (!walker) return;
            walker->gameObject().name = std::to_string(transform().childCount());
            // SetDes reads src for the trail's first point, so src comes first.
            walker->src = v;
            walkers.push_back(walker->handle<OutlineWalker>());
            walker->SetDes(other);

            OutlineWalker* marker = MakeWalker({v.coord.x, v.coord.y, z});
            if (!marker) return;
            marker->gameObject().name = "copy" + std::to_string(transform().childCount());
            walkers.push_back(marker->handle<OutlineWalker>());
            // Zero means no star, and stopping sets over, so the last-walker test in ArrivePoint
            // ignores markers.
            marker->Stop({0, 0});
            marker->transform().localScale = kMarkerScale;
        }
    }
}

OutlineWalker* OutlineWalkerMng::MakeWalker(eng::Vec3 worldPosition) {
    eng::GameObject* o = eng::Engine::get().instantiate(walkerTemplate, &transform());
    if (!o) return nullptr;
    auto* walker = o->getComponent<OutlineWalker>();
    if (!walker) {
        eng::Log::error("Outline walk: the template \"" + walkerTemplate +
                        "\" has no OutlineWalker");
        eng::Engine::get().destroy(*o);
        return nullptr;
    }
    o->transform().setPosition(worldPosition);
    o->transform().localRotation = 0;
    return walker;
}

Map* OutlineWalkerMng::MapHolding(const VertRef& v) const {
    if (!maps || !v || static_cast<size_t>(v.map) >= maps->size()) return nullptr;
    Map& map = (*maps)[v.map];
    return map.GetVertByID(v.ID) ? &map : nullptr;
}

void OutlineWalkerMng::ArrivePoint(OutlineWalker& walker) {
    if (gameOver || !maps || Gone()) return;
    // The segment just walked is removed further down, so this holds only if something else has
    // already cleared it and the rest.
    if (CheckOver()) Over();
    // Copies, because walker.src and walker.des change below while the loop still needs the
    // vertices of the finished move.
    const VertRef X = walker.des;
    const VertRef S = walker.src;
    bool continued = false;
    if (Map* map = MapHolding(X)) {
        for (size_t i = 0;;) {
            const Vert* x = map->GetVertByID(X.ID);  // gone once its last segment went
            if (!x) break;
            std::vector<int32_t> segs = x->GetSegs();
            if (i >= segs.size()) break;
            const Segment* seg = map->GetSegByID(segs[i]);
            if (!seg) {
                ++i;
                continue;
            }
            if (S && seg->HasPoint(S.ID) && seg->HasPoint(X.ID)) {
                // The segment just walked. Its ends go too once nothing else touches them.
                int32_t ends[] = {seg->startVertID, seg->endVertID};
                // The end IDs were copied first because seg must not be read after its removal.
                map->RemoveSeg(*seg);
                for (int32_t id : ends) {
                    bool used = false;
                    for (const Segment& s : map->Segs) used = used || s.HasPoint(id);
                    if (!used) map->RemoveVertByID(id);
                }
                // The index stays put, as the vertex and its segment list are fetched afresh on
                // each pass.
                continue;
            }
            if (seg->HasPoint(X.ID)) {
                int32_t far = seg->startVertID == X.ID ? seg->endVertID : seg->startVertID;
                const Vert* o = map->GetVertByID(far);
                if (o && !HasWalkerInWay(X, RefTo(X.map, *o))) {
                    VertRef other = RefTo(X.map, *o);
                    // At a fork the arriving walker takes the first free segment and new walkers
                    // take the rest: with free segments b and c, it goes on along b and one split
                    // goes along c.
                    if (!continued) {
                        walker.SetSphere(true);
                        walker.src = X;
                        continued = true;
                        walker.SetDes(other);
                    } else if (OutlineWalker* split = MakeWalker(walker.transform().position())) {
                        split->gameObject().name = std::to_string(transform().childCount());
                        split->src = X;
                        walkers.push_back(split->handle<OutlineWalker>());
                        split->SetDes(other);
                    }
                }
            }
            ++i;
        }
    }
    if (continued) return;
    // Nothing led on, so the walker stops where it stands, and the walk ends too if nobody else is
    // active.
    walker.Stop(walker.transform().position().xy());
    for (auto& h : walkers)
        if (OutlineWalker* w = h.get(); w && !w->over) return;
    Over();
}

void OutlineWalkerMng::WalkerCrash(OutlineWalker& walker1, OutlineWalker& walker2) {
    if (!maps || Gone()) return;
    Map* map = MapHolding(walker1.des);
    if (!map) return;
    auto walks = [](const Segment& s, const OutlineWalker& w) {
        return w.src && w.des && s.HasPoint(w.src.ID) && s.HasPoint(w.des.ID);
    };
    // Removal puts another segment at i, so the index advances only when nothing was removed.
    for (size_t i = 0; i < map->Segs.size();) {
        const Segment& seg = map->Segs[i];
        if (walks(seg, walker1) || walks(seg, walker2))
            map->RemoveSeg(seg);
        else
            ++i;
        // walker1 was stopped by its own Meet before this call; a segment at the meeting vertex
        // with no walker on it sets it going again, so one of the pair can carry on.
        if (const Vert* d = map->GetVertByID(walker1.des.ID)) {
            for (int32_t id : d->GetSegs()) {
                if (!HasWalkerInWay(map->GetSegByID(id))) {
                    walker2.SetSphere(false);
                    walker1.Reactive();
                    break;
                }
            }
        }
        // No second star, since walker1's Stop dealt with the one at the midpoint; repeated calls
        // return at once because over is set.
        walker2.Stop({0, 0});
    }
    // A crash may take the last segment without a further arrival clearing it.
    if (!gameOver && CheckOver()) Over();
}

bool OutlineWalkerMng::CheckOver() const {
    if (!maps) return false;
    for (const Map& map : *maps)
        if (!map.Segs.empty()) return false;
    return true;
}

void OutlineWalkerMng::Over() {
    if (gameOver) return;
    // Set before the routine starts, so update and later arrivals cannot start a second one.
    gameOver = true;
    if (GameFacade* facade = GameFacade::Instance()) facade->SetBloom(facade->bloomBright);
    startRoutine(OverRoutine());
}

eng::Routine OutlineWalkerMng::OverRoutine() {
    if (UIManager::Exists()) UIManager::Instance().AdjustShadowLine();
    co_await eng::seconds(kHandOffDelay);
    // Checked after the wait, because the manager or the screen manager may have gone meanwhile.
    if (!Gone() && UIManager::Exists()) UIManager::Instance().WalkerOevr();
}

bool OutlineWalkerMng::HasWalkerInWay(const VertRef& from, const VertRef& to) const {
    for (auto& h : walkers)
        if (OutlineWalker* w = h.get(); w && w->src == from && w->des == to) return true;
    return false;
}

bool OutlineWalkerMng::HasWalkerInWay(const Segment* seg) const {
    if (!maps || !seg) return false;
    // A VertRef needs the map's index, so the map that holds the segment is looked for first.
    int holder = -1;
    for (size_t m = 0; m < maps->size(); ++m)
        if ((*maps)[m].HasSegment(*seg)) holder = static_cast<int>(m);
    if (holder < 0) return false;
    const Map& map = (*maps)[holder];
    const Vert* a = map.GetVertByID(seg->startVertID);
    const Vert* b = map.GetVertByID(seg->endVertID);
    if (!a || !b) return false;
    VertRef start = RefTo(holder, *a);
    VertRef end = RefTo(holder, *b);
    // A walker claims a segment in its own direction, so both directions are tried.
    return HasWalkerInWay(start, end) || HasWalkerInWay(end, start);
}

std::vector<OutlineWalker*> OutlineWalkerMng::Walkers() const {
    std::vector<OutlineWalker*> out;
    for (auto& h : walkers)
        if (OutlineWalker* w = h.get()) out.push_back(w);
    return out;
}
