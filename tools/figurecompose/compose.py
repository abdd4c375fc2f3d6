#!/usr/bin/env python3
"""Turns figure sketches into catalogue figures, piece by piece on the lattice.

A sketch draws a figure's silhouette cell by cell on a unit grid (the small triangle's legs
are one cell), and this tool finds the pieces that fill it exactly: a search over every
placement of the set's pieces on that grid (exact cover of the quarter triangles of the
cells). The result is written out as explicit catalogue figures (content/figures/composed),
which `tangram-content figures` checks and draws.

Sketch files (tools/figurecompose/sketches/<category>.txt):

    figure swan                 id of the catalogue figure
    en Swan                     English name
    zh 天鹅                      Chinese name
    sets 2                      two sets (needed for an area above 8)
    pieces 3-5                  optional: how many pieces (default by the area: 3-5 below 8,
                                7 at 8, 8-14 from two sets above 8)
    use LT LT MT                optional: exactly these pieces
    turn 1                      optional: the finished figure turned by 45° steps
    put torso 3 2               the grids of a part (defined like a figure with `part NAME`,
                                here or in parts.txt beside the sketches) moved by (3, 2);
                                a y of ^k is the bottom edge of the k-th row from the top
    grid                        a grid in the upright frame, origin at its bottom-left corner
    |..#J                       rows top to bottom, one character per cell:
    |####                         #  full    .  empty    ? any    + full or empty (the
                                  first choice of the open cells that can be filled is taken)
    grid 1+1h 2                   J  lower-right half   L  lower-left half
    |#                            7  upper-right half   F  upper-left half
    end

A further `grid X Y` is drawn in the frame turned 45° counter-clockwise, its origin (the
bottom-left corner of its bottom-left cell) at the lattice point (X, Y) of the first grid
(x counted in cells from the first grid's left edge, y in rows from its bottom edge): its cells
are squares standing on a corner, its half cells J L 7 F the triangles pointing right, down,
up and left; so a figure may join upright pieces and pieces at 45° (a square head set on the
slope of a shoulder). `grid up X Y` is an upright grid moved to (X, Y), for upright pieces
set on a 45° part.

Usage: compose.py SKETCH.txt [more...] --out DIR    writes DIR/<category>.fig per sketch file
       compose.py SKETCH.txt --show ID              prints the pieces found for one figure
"""

import argparse
import os
import sys

# Lattice numbers a + b·h (h = √2/2) are pairs (a, b).


def mul_h(n):
    a, b = n
    assert b % 2 == 0, "not a lattice number"
    return (b // 2, a)


def add(p, q):
    return ((p[0][0] + q[0][0], p[0][1] + q[0][1]), (p[1][0] + q[1][0], p[1][1] + q[1][1]))


def neg(n):
    return (-n[0], -n[1])


def turn45(p):
    x, y = p
    return (mul_h((x[0] - y[0], x[1] - y[1])), mul_h((x[0] + y[0], x[1] + y[1])))


def turn(p, steps):
    for _ in range(steps % 8):
        p = turn45(p)
    return p


def fmt_num(n):
    a, b = n
    if b == 0:
        return str(a)
    if a == 0:
        return f"{b}h"
    return f"{a}{'+' if b > 0 else ''}{b}h"


def parse_num(text):
    if not text.endswith("h"):
        return (int(text), 0)
    body = text[:-1]
    split = None
    for i in range(len(body) - 1, 0, -1):
        if body[i] in "+-":
            split = i
            break
    if split is None:
        return (0, int(body))
    return (int(body[:split]), int(body[split:]))


KINDS = ["LT", "MT", "ST", "SQ", "PA"]
SET_COUNTS = {"LT": 2, "MT": 1, "ST": 2, "SQ": 1, "PA": 1}
AREA_QUARTERS = {"LT": 8, "MT": 4, "ST": 2, "SQ": 4, "PA": 4}

# Base polygons in frame units; the medium triangle's legs are √2, so it is on the grid only
# at odd turns (its hypotenuse along a grid line).
BASE = {
    "LT": [(0, 0), (2, 0), (0, 2)],
    "ST": [(0, 0), (1, 0), (0, 1)],
    "SQ": [(0, 0), (1, 0), (1, 1), (0, 1)],
    "PA": [(0, 0), (1, 0), (2, 1), (1, 1)],
}


def frame_poses():
    """(kind, turns, mirrored, integer polygon) of every pose on the upright grid."""
    poses = []
    for kind in KINDS:
        for mirrored in ([False, True] if kind == "PA" else [False]):
            for t in range(8):
                if kind == "MT":
                    if t % 2 == 0:
                        continue
                    base = [((0, 0), (0, 0)), ((0, 2), (0, 0)), ((0, 0), (0, 2))]
                else:
                    if t % 2 == 1:
                        continue
                    base = [((x, 0), (y, 0)) for x, y in BASE[kind]]
                    if mirrored:
                        base = [((-x[0], -x[1]), y) for x, y in base]
                        base = [base[0]] + base[1:][::-1]
                poly = [turn(p, t) for p in base]
                ints = []
                for x, y in poly:
                    assert x[1] == 0 and y[1] == 0
                    ints.append((x[0], y[0]))
                poses.append((kind, t, mirrored, ints))
    return poses


QUARTER_CENTRES = [(0.5, 1 / 6), (5 / 6, 0.5), (0.5, 5 / 6), (1 / 6, 0.5)]  # bottom right top left
OPEN_CELLS = {"?": ["#", ".", "J", "L", "7", "F"], "+": ["#", "."]}
CELL_QUARTERS = {
    "#": (0, 1, 2, 3),
    "J": (0, 1),
    "L": (0, 3),
    "7": (1, 2),
    "F": (2, 3),
    ".": (),
    " ": (),
}


def inside_convex(poly, px, py):
    n = len(poly)
    for i in range(n):
        ax, ay = poly[i]
        bx, by = poly[(i + 1) % n]
        if (bx - ax) * (py - ay) - (by - ay) * (px - ax) <= 0:
            return False
    return True


def quarters_of(poly, dx, dy):
    xs = [p[0] + dx for p in poly]
    ys = [p[1] + dy for p in poly]
    moved = [(p[0] + dx, p[1] + dy) for p in poly]
    out = []
    for cx in range(min(xs), max(xs)):
        for cy in range(min(ys), max(ys)):
            for q, (ox, oy) in enumerate(QUARTER_CENTRES):
                if inside_convex(moved, cx + ox, cy + oy):
                    out.append((cx, cy, q))
    return frozenset(out)


POSES = frame_poses()
# Quarters of each pose at the origin, computed once.
POSE_QUARTERS = [(kind, t, m, poly, quarters_of(poly, 0, 0)) for kind, t, m, poly in POSES]


class Sketch:
    def __init__(self, fid, line):
        self.id = fid
        self.line = line
        self.en = ""
        self.zh = ""
        self.sets = 1
        self.count = None  # (lo, hi)
        self.use = None
        self.grids = []  # (origin or None, rows)
        self.turn = 0  # the whole figure turned by this many 45° steps


def parse_y(text, sketch):
    """A y coordinate; "^k" (optionally "^k+1h" and so on) is the bottom edge of the k-th row
    from the top of the sketch's first upright grid."""
    if not text.startswith("^"):
        return parse_num(text)
    body = text[1:]
    split = next((i for i in range(1, len(body)) if body[i] in "+-"), len(body))
    k = int(body[:split])
    rows = next(len(r) for o, r in sketch.grids if o is None)
    base = (rows - k, 0)
    if split < len(body):
        extra = parse_num(body[split + 1:] if body[split] == "+" else body[split:])
        base = (base[0] + extra[0], base[1] + extra[1])
    return base


def read_sketches(path, parts=None):
    sketches = []
    cur = None
    parts = {} if parts is None else parts
    lines = []
    here = os.path.dirname(path)
    common = os.path.join(here, "parts.txt")
    if os.path.exists(common) and os.path.abspath(common) != os.path.abspath(path):
        with open(common, encoding="utf-8") as f:
            lines += [(common, no, raw) for no, raw in enumerate(f, 1)]
    with open(path, encoding="utf-8") as f:
        lines += [(path, no, raw) for no, raw in enumerate(f, 1)]
    for path, no, raw in lines:
        if True:
            line = raw.rstrip("\n")
            if line.startswith("|"):
                if cur is None or not cur.grids:
                    raise SystemExit(f"{path}:{no}: row outside a grid")
                cur.grids[-1][1].append(line[1:])
                continue
            text = line.split("#", 1)[0].strip() if not line.startswith("|") else line
            if not text:
                continue
            key, _, value = text.partition(" ")
            value = value.strip()
            if key == "figure":
                cur = Sketch(value, no)
                sketches.append(cur)
            elif key == "part":
                cur = Sketch(value, no)
                parts[value] = cur
            elif key == "put":
                name, x, y = value.split()
                if name not in parts:
                    raise SystemExit(f"{path}:{no}: unknown part '{name}'")
                dx, dy = parse_num(x), parse_y(y, cur)
                for origin, rows in parts[name].grids:
                    if origin is None:
                        origin = ((0, 0), (0, 0), True)
                    x0, y0 = add((origin[0], origin[1]), (dx, dy))
                    if (x0[1] - y0[1]) % 2:
                        raise SystemExit(f"{path}:{no}: the h parts of the origin must be both odd or both even")
                    cur.grids.append(((x0, y0, origin[2]), list(rows)))
            elif cur is None:
                raise SystemExit(f"{path}:{no}: '{key}' outside a figure")
            elif key == "en":
                cur.en = value
            elif key == "zh":
                cur.zh = value
            elif key == "sets":
                cur.sets = int(value)
            elif key == "pieces":
                lo, _, hi = value.partition("-")
                cur.count = (int(lo), int(hi or lo))
            elif key == "turn":
                cur.turn = int(value)
            elif key == "use":
                cur.use = value.split()
            elif key == "grid":
                words = value.split()
                upright = bool(words) and words[0] == "up"
                if upright:
                    words = words[1:]
                if words:
                    x, y = parse_num(words[0]), parse_y(words[1], cur)
                    if (x[1] - y[1]) % 2:
                        # keeps every corner on the lattice in all eight turns
                        raise SystemExit(f"{path}:{no}: the h parts of the origin must be both odd or both even")
                    cur.grids.append(((x, y, upright), []))
                else:
                    cur.grids.append((None, []))
            elif key == "end":
                cur = None
            else:
                raise SystemExit(f"{path}:{no}: unknown key '{key}'")
    return sketches


def universe_of(sketch):
    cells = set()
    for g, (_, rows) in enumerate(sketch.grids):
        height = len(rows)
        for r, row in enumerate(rows):
            for c, ch in enumerate(row):
                if ch in OPEN_CELLS:
                    continue
                if ch not in CELL_QUARTERS:
                    raise ValueError(f"unknown cell '{ch}'")
                for q in CELL_QUARTERS[ch]:
                    cells.add((g, c, height - 1 - r, q))
    return cells


def placements(universe, grids):
    """Every pose at every shift that lies wholly inside the silhouette."""
    out = []
    seen = set()
    for g in range(grids):
        cells = [(x, y) for gg, x, y, _ in universe if gg == g]
        if not cells:
            continue
        x0 = min(c[0] for c in cells) - 2
        x1 = max(c[0] for c in cells) + 3
        y0 = min(c[1] for c in cells) - 2
        y1 = max(c[1] for c in cells) + 3
        for kind, t, m, poly, qs in POSE_QUARTERS:
            for dx in range(x0, x1):
                for dy in range(y0, y1):
                    moved = frozenset((g, x + dx, y + dy, q) for x, y, q in qs)
                    if moved <= universe and (kind, moved) not in seen:
                        seen.add((kind, moved))
                        out.append((kind, t, m, g, (dx, dy), moved))
    return out


def open_cells(sketch):
    """The quarters of the open cells (? and +), and the + cells (all or nothing)."""
    optional = set()
    whole = []
    for g, (_, rows) in enumerate(sketch.grids):
        height = len(rows)
        for r, row in enumerate(rows):
            for c, ch in enumerate(row):
                if ch in OPEN_CELLS:
                    cell = (g, c, height - 1 - r)
                    optional.update(cell + (q,) for q in range(4))
                    if ch == "+":
                        whole.append(cell)
    return optional, whole


def solve(sketch, limit=1, accept=None, budget=400000):
    """Ways to fill the sketch with the pieces: each a list of placements. Open cells may be
    covered or not; `accept` judges a finished choice (the quarters covered)."""
    universe = universe_of(sketch)
    optional, _ = open_cells(sketch)
    area = len(universe)
    if area > 32 and sketch.sets != 2:
        raise ValueError(f"area {area / 4:g} is more than one set: say 'sets 2'")
    places = placements(universe | optional, len(sketch.grids))
    max_counts = {k: SET_COUNTS[k] * sketch.sets for k in KINDS}
    if sketch.use:
        need = {k: sketch.use.count(k) for k in KINDS}
        lo = hi = len(sketch.use)
    else:
        need = None
        if sketch.count:
            lo, hi = sketch.count
        elif sketch.sets == 1:
            lo, hi = (7, 7) if area == 32 or optional else (3, 5)
        else:
            lo, hi = (14, 14) if area == 64 else (8, 14)
    by_cell = {}
    for i, p in enumerate(places):
        for c in p[5]:
            by_cell.setdefault(c, []).append((i, p))
    used = {k: 0 for k in KINDS}
    chosen = []
    covered = set()
    solutions = []
    budget = [budget]

    def allowed(kind):
        if need is not None:
            return used[kind] < need[kind]
        return used[kind] < max_counts[kind]

    def finish():
        n = len(chosen)
        if lo <= n <= hi and (need is None or all(used[k] == need[k] for k in KINDS)):
            if accept is None or accept(frozenset(covered), chosen):
                solutions.append(list(chosen))

    def rec(last_extra):
        if len(solutions) >= limit or budget[0] <= 0:
            return
        budget[0] -= 1
        n = len(chosen)
        if universe <= covered:
            finish()
            if n >= hi or not optional:
                return
            # more pieces on open cells only, in placement order so no set is tried twice
            for i in range(last_extra + 1, len(places)):
                p = places[i]
                if allowed(p[0]) and not (p[5] & covered) and not (p[5] & universe):
                    chosen.append(p)
                    used[p[0]] += 1
                    covered.update(p[5])
                    rec(i)
                    covered.difference_update(p[5])
                    used[p[0]] -= 1
                    chosen.pop()
                    if len(solutions) >= limit:
                        return
            return
        if n >= hi:
            return
        # the uncovered quarter with the fewest ways to cover it
        best_opts = None
        for c in universe:
            if c in covered:
                continue
            opts = [p for _, p in by_cell.get(c, ()) if allowed(p[0]) and not (p[5] & covered)]
            if best_opts is None or len(opts) < len(best_opts):
                best_opts = opts
                if not opts:
                    return
        for p in best_opts:
            chosen.append(p)
            used[p[0]] += 1
            covered.update(p[5])
            rec(-1)
            covered.difference_update(p[5])
            used[p[0]] -= 1
            chosen.pop()

    rec(-1)
    if not solutions and budget[0] <= 0:
        raise ValueError("the search gave up")
    return solutions


def resolve_open(sketch, taken=frozenset()):
    """A sketch with open cells (? any, + full or empty) made definite: the first filling
    whose region is whole (no pinch, no hole) and not one drawn already."""
    import copy
    _, whole = open_cells(sketch)
    upright = [g for g, (o, _) in enumerate(sketch.grids) if o is None]

    mixed = len(upright) != len(sketch.grids)

    def accept(cov, chosen):
        if cov in taken:
            return False
        for g, x, y in whole:
            n = sum((g, x, y, q) in cov for q in range(4))
            if n not in (0, 4):
                return False
        # a grid alone is one region unless other grids join its parts
        if not mixed and any(region_problem({q[1:] for q in cov if q[0] == g}) for g in upright):
            return False
        return check_figure(sketch, chosen) == ""

    try:
        sols = solve(sketch, accept=accept)
    except ValueError:
        return None
    if not sols:
        return None
    cov = set().union(*(p[5] for p in sols[0]))
    trial = copy.copy(sketch)
    trial.grids = []
    for g, (o, rows) in enumerate(sketch.grids):
        height = len(rows)
        width = max(len(r) for r in rows)
        out = []
        for r in range(height):
            y = height - 1 - r
            out.append("".join(STATE_CHAR[frozenset(q for q in range(4) if (g, x, y, q) in cov)]
                               for x in range(width)))
        trial.grids.append((o, out))
    return trial


HALVES = {"J": frozenset((0, 1)), "L": frozenset((0, 3)), "7": frozenset((1, 2)), "F": frozenset((2, 3))}
STATE_CHAR = {frozenset(): ".", frozenset((0, 1, 2, 3)): "#"}
STATE_CHAR.update({v: k for k, v in HALVES.items()})


def region_ok(quarters):
    """One region joined edge to edge, without a hole or a pinch point (one grid)."""
    return not region_problem(quarters)


def region_problem(quarters):
    """Why the quarters are not one region joined edge to edge (empty when they are)."""
    if not quarters:
        return "nothing drawn"
    # neighbours of a quarter across its three edges
    def neighbours(c):
        x, y, q = c
        out = [(x, y, (q + 1) % 4), (x, y, (q + 3) % 4)]
        out.append({0: (x, y - 1, 2), 1: (x + 1, y, 3), 2: (x, y + 1, 0), 3: (x - 1, y, 1)}[q])
        return out

    start = next(iter(quarters))
    seen = {start}
    todo = [start]
    while todo:
        for n in neighbours(todo.pop()):
            if n in quarters and n not in seen:
                seen.add(n)
                todo.append(n)
    if len(seen) != len(quarters):
        return "the cells are not all joined edge to edge"
    xs = [c[0] for c in quarters]
    ys = [c[1] for c in quarters]
    x0, x1, y0, y1 = min(xs) - 1, max(xs) + 1, min(ys) - 1, max(ys) + 1
    empty_start = (x0, y0, 0)
    seen = {empty_start}
    todo = [empty_start]
    while todo:
        for n in neighbours(todo.pop()):
            if x0 <= n[0] <= x1 and y0 <= n[1] <= y1 and n not in quarters and n not in seen:
                seen.add(n)
                todo.append(n)
    if len(seen) + len(quarters) != (x1 - x0 + 1) * (y1 - y0 + 1) * 4:
        return "there is a hole"
    for x in range(x0 + 1, x1 + 1):
        for y in range(y0 + 1, y1 + 1):
            ring = [(x, y, 0), (x, y, 3), (x - 1, y, 1), (x - 1, y, 0),
                    (x - 1, y - 1, 2), (x - 1, y - 1, 1), (x, y - 1, 3), (x, y - 1, 2)]
            filled = [c in quarters for c in ring]
            runs = sum(1 for i in range(8) if filled[i] and not filled[i - 1])
            if runs > 1:
                return f"pinch point at ({x}, {y})"
    return ""


def cell_states(sketch, g=0):
    states = {}
    for x, y, q in ((c[1], c[2], c[3]) for c in universe_of(sketch) if c[0] == g):
        states.setdefault((x, y), set()).add(q)
    return {k: frozenset(v) for k, v in states.items()}


def rows_of(states):
    xs = [k[0] for k in states]
    ys = [k[1] for k in states]
    rows = []
    # from the grid's own origin, so the other grids keep their places
    for y in range(max(ys), -1, -1):
        rows.append("".join(STATE_CHAR[states.get((x, y), frozenset())] for x in range(0, max(xs) + 1)))
    return rows


def fix(sketch, area_goal, limit):
    """Small changes of the first grid (a half cell added, removed or moved) that can be filled."""
    import copy
    upright = [i for i, g in enumerate(sketch.grids) if g[0] is None]
    if not upright:
        return []
    gi = upright[0]
    base = {k: v for k, v in cell_states(sketch, gi).items() if v}
    def edits(states):
        xs = [k[0] for k in states]
        ys = [k[1] for k in states]
        for x in range(max(0, min(xs) - 1), max(xs) + 2):
            for y in range(max(0, min(ys) - 1), max(ys) + 2):
                s = states.get((x, y), frozenset())
                for h in HALVES.values():
                    if not (s & h) and (s | h) in STATE_CHAR:
                        yield (x, y), s | h, +1
                    if h <= s and (s - h) in STATE_CHAR:
                        yield (x, y), s - h, -1
    area = len(universe_of(sketch)) // 2  # in half cells, all grids
    goal = area_goal * 2
    found = []
    tried = set()
    def try_states(states):
        key = frozenset((k, v) for k, v in states.items() if v)
        if key in tried:
            return
        tried.add(key)
        quarters = {(x, y, q) for (x, y), v in states.items() for q in v}
        if not region_ok(quarters):
            return
        trial = copy.copy(sketch)
        trial.grids = list(sketch.grids)
        trial.grids[gi] = (None, rows_of({k: v for k, v in states.items() if v}))
        try:
            if solve(trial, budget=20000):
                found.append(trial.grids[gi][1])
        except ValueError:
            pass
    import time
    deadline = time.time() + 8
    firsts = list(edits(base))
    for cell, new, d in firsts:
        if time.time() > deadline:
            break
        one = dict(base)
        one[cell] = new
        if area + d == goal:
            try_states(one)
        elif abs(area + d - goal) < abs(area - goal) or area == goal:
            for cell2, new2, d2 in edits(one):
                if cell2 == cell or area + d + d2 != goal:
                    continue
                if time.time() > deadline:
                    return found
                two = dict(one)
                two[cell2] = new2
                try_states(two)
                if len(found) >= limit:
                    return found
        if len(found) >= limit:
            break
    return found


_CHECKER = []


def check_figure(sketch, solution):
    """The catalogue's own verdict on a filling: "" when valid and playable, else the reason
    (asked of tangram-figuredups --check, which stays running)."""
    import subprocess
    if not _CHECKER:
        exe = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "bin",
                           "tangram-figuredups")
        exe = os.environ.get("TANGRAM_FIGUREDUPS", exe)
        _CHECKER.append(subprocess.Popen([exe, "--check"], stdin=subprocess.PIPE,
                                         stdout=subprocess.PIPE, text=True, bufsize=1))
    proc = _CHECKER[0]
    proc.stdin.write(format_figure(sketch, "shapes", to_pieces(sketch, solution)))
    proc.stdin.flush()
    answer = proc.stdout.readline().strip()
    return "" if answer == "ok" else answer


def shrink(sketch, count, limit):
    """Smaller figures inside a sketch's first upright grid: its cells on the edge may be left
    out (in part), the pieces are `count` (a range) of one set. Returns their rows."""
    import copy
    upright = [g for g, (o, _) in enumerate(sketch.grids) if o is None]
    if not upright:
        return []
    gi = upright[0]
    states = {k: v for k, v in cell_states(sketch, gi).items() if v}
    full = frozenset(range(4))
    inner = {k for k, v in states.items() if v == full and all(
        states.get((k[0] + dx, k[1] + dy)) == full
        for dx in (-1, 0, 1) for dy in (-1, 0, 1))}
    trial = copy.copy(sketch)
    trial.sets = 1
    trial.count = count
    trial.use = None
    height = len(sketch.grids[gi][1])
    rows = [list(r) for r in sketch.grids[gi][1]]
    edge = {}
    for (x, y), v in states.items():
        if (x, y) not in inner:
            edge[(x, y)] = v
            rows[height - 1 - y][x] = "."
    trial.grids = list(sketch.grids)
    trial.grids[gi] = (None, ["".join(r) for r in rows])
    optional = {(gi, x, y, q) for (x, y), v in edge.items() for q in v}
    found = []
    seen = set()

    def accept(cov, chosen):
        key = frozenset(cov)
        if key in seen:
            return False
        seen.add(key)
        if region_problem({q[1:] for q in cov if q[0] == gi}):
            return False
        if check_figure(trial, chosen):
            return False
        found.append(key)
        return True

    global open_cells
    plain = open_cells
    open_cells = lambda sk: (optional, []) if sk is trial else plain(sk)
    try:
        solve(trial, limit=limit, accept=accept, budget=300000)
    except ValueError:
        pass
    finally:
        open_cells = plain
    out = []
    width = max(len(r) for r in sketch.grids[gi][1])
    for key in found:
        lines = []
        for r in range(height):
            y = height - 1 - r
            lines.append("".join(STATE_CHAR[frozenset(q for q in range(4) if (gi, x, y, q) in key)]
                                 for x in range(width)))
        out.append(lines)
    return out


def to_pieces(sketch, solution):
    """Catalogue piece lines (kind, turns, mirrored, x, y) of a solution."""
    pieces = []
    order = {k: i for i, k in enumerate(KINDS)}
    for kind, t, m, g, (dx, dy), _ in sorted(solution, key=lambda p: (order[p[0]], p[3], p[4])):
        origin = sketch.grids[g][0]
        at = ((dx, 0), (dy, 0))
        if origin is None:
            pieces.append((kind, t, m, at))
        elif origin[2]:
            pieces.append((kind, t, m, add((origin[0], origin[1]), at)))
        else:
            moved = add((origin[0], origin[1]), turn45(at))
            pieces.append((kind, (t + 1) % 8, m, moved))
    if sketch.turn:
        pieces = [(k, (t + sketch.turn) % 8, m, turn(at, sketch.turn)) for k, t, m, at in pieces]
    return pieces


def format_figure(sketch, category, pieces):
    lines = [
        f"figure {sketch.id}",
        f"en {sketch.en}",
        f"zh {sketch.zh}",
        f"category {category}",
        "source composed",
        f"sets {sketch.sets}",
    ]
    for kind, t, m, (x, y) in pieces:
        lines.append(f"piece {kind} {t}{' m' if m else ''} {fmt_num(x)} {fmt_num(y)}")
    lines.append("end")
    return "\n".join(lines) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("sketches", nargs="+")
    ap.add_argument("--out", help="directory for the <category>.fig files")
    ap.add_argument("--show", help="print the pieces of one figure")
    ap.add_argument("--variants-out", help="write smaller variants of the figures as sketches")
    ap.add_argument("--max-area", type=float, default=11, help="--variants-out: largest area to shrink to 7 pieces")
    ap.add_argument("--per-figure", type=int, default=3, help="--variants-out: variants per figure")
    ap.add_argument("--shrink", help="list smaller figures (one set) inside a figure's grid")
    ap.add_argument("--pieces", default="7", help="how many pieces --shrink uses (7, 3-5)")
    ap.add_argument("--fix", help="list small changes of a figure's grid that can be filled")
    ap.add_argument("--suggest", type=int, default=0,
                    help="for each figure that cannot be filled, show up to N small changes that can")
    ap.add_argument("-v", "--verbose", action="store_true", help="print each figure's pieces and area")
    ap.add_argument("--area", type=float, default=8, help="the area --fix aims at")
    args = ap.parse_args()
    if args.variants_out:
        # candidates for smaller variants of every figure, written as sketches to look at
        lo, _, hi = args.pieces.partition("-")
        out = []
        for path in args.sketches:
            for sk in read_sketches(path):
                if len(sk.grids) != 1 or any(ch in OPEN_CELLS for r in sk.grids[0][1] for ch in r):
                    continue
                area = len(universe_of(sk)) / 4
                if not (int(lo) == 7 and 8 < area <= args.max_area or int(lo) < 7 and area >= 2.5):
                    continue
                for i, rows in enumerate(shrink(sk, (int(lo), int(hi or lo)), args.per_figure)):
                    out.append(f"figure {sk.id}~{i + 1}\nen {sk.en}\nzh {sk.zh}\n"
                               + ("" if int(lo) == 7 else f"pieces {args.pieces}\n") + "grid\n"
                               + "\n".join("|" + r for r in rows) + "\nend\n")
        with open(args.variants_out, "w", encoding="utf-8") as f:
            f.write("\n".join(out))
        print(f"{len(out)} variants")
        return 0
    if args.shrink:
        lo, _, hi = args.pieces.partition("-")
        for path in args.sketches:
            for sk in read_sketches(path):
                if sk.id == args.shrink:
                    variants = shrink(sk, (int(lo), int(hi or lo)), 12)
                    for i in range(0, len(variants), 6):
                        group = variants[i:i + 6]
                        for r in range(max(len(v) for v in group)):
                            print("    " + "   ".join(("|" + v[r]).ljust(len(v[0]) + 1) for v in group))
                        print()
        return 0
    if args.fix:
        for path in args.sketches:
            for sk in read_sketches(path):
                if sk.id == args.fix:
                    for rows in fix(sk, args.area, 12):
                        print("\n".join("|" + r for r in rows))
                        print()
        return 0
    failed = 0
    total = 0
    taken = set()  # the cells of every figure so far: open cells never repeat one
    for path in args.sketches:
        category = os.path.splitext(os.path.basename(path))[0]
        texts = []
        ids = set()
        for sk in read_sketches(path):
            if args.show and sk.id != args.show:
                continue
            total += 1
            if sk.id in ids:
                print(f"{path}:{sk.line}: {sk.id}: duplicate id")
                failed += 1
                continue
            ids.add(sk.id)
            if any(ch in OPEN_CELLS for _, rows in sk.grids for row in rows for ch in row):
                resolved = resolve_open(sk, taken)
                if resolved is None:
                    print(f"{path}:{sk.line}: {sk.id}: no choice of the open cells can be filled")
                    failed += 1
                    continue
                sk = resolved
                if args.verbose:
                    print(f"  {sk.id} resolved:")
                    for o, rows in sk.grids:
                        if o is None:
                            print("\n".join("    |" + r for r in rows))
            verdicts = []

            def accept(cov, chosen, sk=sk):
                verdicts.append(check_figure(sk, chosen))
                return verdicts[-1] == "" or len(verdicts) > 200

            try:
                sols = solve(sk, accept=accept)
                why = "no way to fill it"
                if sols and verdicts[-1]:
                    print(f"{path}:{sk.line}: {sk.id}: {verdicts[-1]}")
            except ValueError as e:
                sols = []
                why = str(e)
            if not sols:
                area = len(universe_of(sk)) / 4
                print(f"{path}:{sk.line}: {sk.id}: {why} (area {area:g})")
                failed += 1
                if args.suggest:
                    if sk.sets == 1:
                        goal = 8 if area >= 7 else area
                    else:
                        goal = 16 if 15 <= area <= 17 else area
                    variants = fix(sk, goal, args.suggest)
                    for i in range(0, len(variants), 6):
                        group = variants[i:i + 6]
                        height = max(len(v) for v in group)
                        for r in range(height):
                            print("    " + "   ".join(
                                ("|" + v[r] if r < len(v) else "").ljust(max(len(x) for x in v) + 1)
                                for v in group))
                        print()
                continue
            if args.verbose:
                print(f"  {sk.id}: {len(sols[0])} pieces, area {len(universe_of(sk)) / 4:g}")
            for g, (origin, _) in enumerate(sk.grids if len(sk.grids) == 1 else []):
                if origin is None:
                    problem = region_problem({c[1:] for c in universe_of(sk) if c[0] == g})
                    if problem:
                        print(f"{path}:{sk.line}: {sk.id}: {problem}")
            taken.add(frozenset(universe_of(sk)))
            text = format_figure(sk, category, to_pieces(sk, sols[0]))
            texts.append(text)
            if args.show:
                print(text)
        if args.out and not args.show:
            os.makedirs(args.out, exist_ok=True)
            with open(os.path.join(args.out, category + ".fig"), "w", encoding="utf-8") as f:
                f.write(f"# {category}: composed figures (tools/figurecompose/sketches/{category}.txt)\n\n")
                f.write("\n".join(texts))
    print(f"{total} sketches, {failed} not filled")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
