// The outline graph's lookups and edits. Graphs are tens of elements, so every lookup is a
// linear scan.
#include <algorithm>

#include "puzzle/OutlineRecords.h"

namespace {

// Two vertices closer than this stand at the same place (where two loops touch).
constexpr float kSamePlace = 0.005f;

// Removes one occurrence at most, and an id that is not in the list changes nothing.
void eraseFirst(std::vector<int32_t>& list, int32_t id) {
    auto it = std::find(list.begin(), list.end(), id);
    if (it != list.end()) list.erase(it);
}

// Compares addresses, not values: an equal copy held elsewhere does not count as an element.
template <class T>
bool isElementOf(const std::vector<T>& list, const T& element) {
    return !list.empty() && &element >= list.data() && &element < list.data() + list.size();
}

}  // namespace

Vert Vert::At(eng::Vec2 point) {
    Vert v;
    v.coord = point;
    return v;
}

void Vert::SetStartSeg(int32_t segID) { startSegID.push_back(segID); }

void Vert::SetEndSeg(int32_t segID) { endSegID.push_back(segID); }

// Starting segments come first, then ending ones; a segment that starts and ends at this vertex is
// listed twice.
std::vector<int32_t> Vert::GetSegs() const {
    std::vector<int32_t> all = startSegID;
    all.insert(all.end(), endSegID.begin(), endSegID.end());
    return all;
}

void Vert::RemoveSeg(int32_t id) {
    eraseFirst(startSegID, id);
    eraseFirst(endSegID, id);
}

// Records the link on both sides by ID, so both IDs must be set beforehand. A link to an earlier
// start vertex is not undone.
void Segment::SetStartVert(Vert& v) {
    startVertID = v.ID;
    v.startSegID.push_back(ID);
}

void Segment::SetEndVert(Vert& v) {
    endVertID = v.ID;
    v.endSegID.push_back(ID);
}

bool Map::HasPoint(const Vert& vert) const { return isElementOf(verts, vert); }

bool Map::HasSegment(const Segment& seg) const { return isElementOf(Segs, seg); }

// The pointer leads into verts and is good only until that vector grows or loses an element.
Vert* Map::GetVertByID(int32_t id) {
    for (Vert& v : verts)
        if (v.ID == id) return &v;
    return nullptr;
}

const Vert* Map::GetVertByID(int32_t id) const { return const_cast<Map*>(this)->GetVertByID(id); }

Segment* Map::GetSegByID(int32_t id) {
    for (Segment& s : Segs)
        if (s.ID == id) return &s;
    return nullptr;
}

const Segment* Map::GetSegByID(int32_t id) const { return const_cast<Map*>(this)->GetSegByID(id); }

// Segments that name this vertex keep its ID.
void Map::RemoveVertByID(int32_t vertID) {
    auto it =
        std::find_if(verts.begin(), verts.end(), [&](const Vert& v) { return v.ID == vertID; });
    if (it != verts.end()) verts.erase(it);
}

void Map::RemoveVert(const Vert& vert) {
    // The subtraction gives a valid index only because HasPoint has shown that vert lives in
    // verts.
    if (HasPoint(vert)) verts.erase(verts.begin() + (&vert - verts.data()));
}

void Map::RemoveSeg(const Segment& seg) {
    if (!HasSegment(seg)) return;
    // Index and ID are taken while seg is intact, since it refers into the vector that is about to
    // shift.
    size_t index = static_cast<size_t>(&seg - Segs.data());
    int32_t id = seg.ID;
    for (Vert& v : verts) v.RemoveSeg(id);
    Segs.erase(Segs.begin() + static_cast<std::ptrdiff_t>(index));
}

bool Map::SegHasVert(int32_t segID, int32_t vertID) const {
    const Segment* seg = GetSegByID(segID);
    if (!seg) return false;
    if (seg->HasPoint(vertID)) return true;
    // Reads the number as a position in verts, not as an ID to search for; out of range yields
    // null and the answer is false.
    auto at = [this](int32_t index) -> const Vert* {
        return index >= 0 && static_cast<size_t>(index) < verts.size() ? &verts[index] : nullptr;
    };
    const Vert* v = at(vertID);
    const Vert* a = at(seg->startVertID);
    const Vert* b = at(seg->endVertID);
    if (!v || !a || !b) return false;
    // Touching either end is enough: points 0.003 apart count as one place, points 0.01 apart do
    // not.
    return eng::Vec2::distance(v->coord, a->coord) < kSamePlace ||
           eng::Vec2::distance(v->coord, b->coord) < kSamePlace;
}
