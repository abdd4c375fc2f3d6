#pragma once
// A vertex of the graph being walked, named by the index of its map in the walked list and by
// its ID. Walkers keep these instead of pointers because removing a vertex moves the others
// within their list. Two references name the same vertex when map and ID agree: IDs are unique
// within a map and nothing is ever added back, so this is the vertex's identity.
#include <cstdint>

#include "engine/core/Math.h"

struct VertRef {
    int map = -1;  // -1: no vertex
    int32_t ID = 0;
    eng::Vec2 coord;  // world position, kept so a removed vertex can still be reached

    explicit operator bool() const { return map >= 0; }
    bool operator==(const VertRef& o) const { return map == o.map && (map < 0 || ID == o.ID); }
};
