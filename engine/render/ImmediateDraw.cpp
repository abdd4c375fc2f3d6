/*
 * Keeps quads in call order in one function-local static list until clear() empties it; quads()
 * returns that live list, not a snapshot.
 */
#include "engine/render/ImmediateDraw.h"

namespace eng {

static std::vector<ImmediateQuad>& list() {
    static std::vector<ImmediateQuad> q;
    return q;
}

void ImmediateDraw::quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color) {
    list().push_back({{a, b, c, d}, color});
}

const std::vector<ImmediateQuad>& ImmediateDraw::quads() { return list(); }

void ImmediateDraw::clear() { list().clear(); }

}  // namespace eng
