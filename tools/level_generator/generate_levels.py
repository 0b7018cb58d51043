#!/usr/bin/env python3
"""Writes the level templates Level_11..Level_200 (and their A/B variants) and the served remote
document from one seed, so the content can be reviewed as code and regenerated.

    tools/level_generator/generate_levels.py [--assets DIR] [--seed N] [--only 11,12]

Templates named in tools/level_generator/hand_edited.txt are never overwritten: edit such a file by
hand, add its key there, and later runs keep it.

tools/level_generator/redeal.json counts how often a level was dealt again: `--redeal REPORT` reads
a level_solver --report file (every seed of a multi-seed run combined) and deals again every
template the solver lost on any seed, every hard
level that does not measure harder than both neighbours, and the easiest ordinary levels of a band
of 20 that does not measure harder than the band before (then rewrites only those).
Each template dealt again is also tuned: tools/level_generator/tune.json keeps, per template, how
far its layout's difficulty (colours, boxes, rows, blocking) is moved from the designed one it
carries, easier for a template lost or measuring above its band's line, harder below it.
tools/level_generator/deal_until_solved.sh runs that search round by round with the solver.
tools/level_generator/search_curve.py searches deals towards a target measured difficulty per level
until the solver's curve check holds (it keeps what it finds in the same two files).
"""
import argparse
import json
import math
import os
import random
import re
import sys

FIRST, LAST = 11, 200
SEED = 20261230

# Board geometry shared with Level_01..10 (see tools/level_validator/README.md).
SLOT_Y = -0.5
ROWS_Y = [-2.6, -3.7, -4.8]
# Boards with a bottom lane sit a little higher so the lane clears the booster row.
BOTTOM_ROWS_Y = [-2.45, -3.4, -4.35]
BOTTOM_LANE_Y = -5.02
BELT_Y = -2.5
BELT_ROWS_Y = [-3.65, -4.75]
COLS_X = [-2.2, -1.1, 0.0, 1.1, 2.2]
PATH_LEFT, PATH_RIGHT = -3.45, 3.45
PATH_BOTTOM = 0.7
DOT_SPACING = 0.45
SCREEN_HALF_W, SCREEN_TOP = 3.79, 6.69
NODE_REACH = 0.25  # a dragon node's radius and a little air


def hud_field(assets):
    """World y of the lowest edge of the HUD's top rectangles and of the highest edge of its bottom
    ones, from data/HudSafeArea.json through the GAMEPLAY scene's world camera."""
    area = json.load(open(os.path.join(assets, "data", "HudSafeArea.json")))
    scene = json.load(open(os.path.join(assets, "scenes", "GAMEPLAY.json")))

    def camera(node):
        if node.get("tag") == "MainCamera":
            fields = next(c["fields"] for c in node["components"] if c["type"] == "Camera")
            return node["transform"]["position"], fields["orthographicSize"]
        for key in ("roots", "children"):
            for child in node.get(key, []):
                found = camera(child)
                if found:
                    return found
        return None
    (cx, cy, _), size = camera(scene)
    height = area["canvas"]["height"]
    per_pixel = 2.0 * size / height
    top, bottom = [], []
    for r in area["rects"]:
        y_top = cy + (height / 2 - r["y"]) * per_pixel
        y_bottom = cy + (height / 2 - r["y"] - r["height"]) * per_pixel
        (top if y_top + y_bottom > 2 * cy else bottom).append((y_bottom, y_top))
    return min(b for b, _ in top), max(t for _, t in bottom)


HUD_TOP_EDGE, HUD_BOTTOM_EDGE = hud_field(os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../assets")))
# Highest row a dragon runs on: clear of the top bar, the speed switch and the countdown frames.
PATH_TOP = round(HUD_TOP_EDGE - NODE_REACH - 0.05, 2)
SLOT_LAYOUTS = {3: [-1.5, 0.0, 1.5], 4: [-2.25, -0.75, 0.75, 2.25], 5: [-3.0, -1.5, 0.0, 1.5, 3.0]}
BOX_PREFAB = {4: "prefabs/AmmoBox_S", 6: "prefabs/AmmoBox_M", 10: "prefabs/AmmoBox_L"}
DEFAULT_CURVE = [[0, 1.0], [0.1, 0.25], [0.2, 0], [1, 0]]
HARD_CURVE = [[0, 1.0], [0.12, 0.3], [0.24, 0], [1, 0]]

# Mechanics, each shown alone on its first level before any level combines it with others.
INTRODUCED = {
    "large": 12, "spiral": 13, "bottom": 14, "blocked": 16, "diagonal": 17, "vzigzag": 18,
    "loop": 19, "three": 22, "belt": 24, "tunnel": 26, "ice": 28, "locked": 30, "slots5": 32,
    "slots3": 34, "stops": 36,
}
COMBINED_FROM = 38
BOARD_MECHANICS = ["bottom", "blocked", "diagonal", "belt", "tunnel", "ice", "locked", "slots5", "slots3"]
PATH_MECHANICS = ["spiral", "vzigzag", "loop", "three"]

# A/B variants: level -> suffix ("a" needs no addon entry: it is the default suffix).
VARIANTS = {25: "a", 48: "a", 77: "b", 110: "a", 160: "b"}

# Levels whose dragon nodes carry items: (IdBuff, Point) pairs. 0 fire faster, 1 push back, 2 slow.
ITEMS = {
    7: [(0, 8)], 9: [(2, 10), (0, 22)], 21: [(1, 12)], 29: [(0, 6), (2, 18)], 44: [(1, 10), (0, 25)],
    58: [(2, 8), (1, 20), (0, 32)], 73: [(0, 12), (2, 28)], 95: [(1, 9), (2, 24)],
    118: [(0, 10), (1, 22), (2, 34)], 142: [(2, 14), (0, 30)], 171: [(1, 8), (0, 20), (2, 33)],
    196: [(0, 10), (2, 22), (1, 36)],
}


def r3(v):
    return round(v + 0.0, 3)


# ---------------------------------------------------------------- difficulty curve

def difficulty_plan(rng):
    """Designed difficulty per level (0..10), with a hard level every 5 to 10 and an easier one after."""
    hard = set()
    at = FIRST + rng.randint(3, 5)
    intro_levels = set(INTRODUCED.values())
    while at <= LAST:
        while at in intro_levels:
            at += 1
        hard.add(at)
        at += rng.randint(5, 10)
    plan = {}
    for level in range(FIRST, LAST + 1):
        base = 1.0 + 8.5 * (level - FIRST) / (LAST - FIRST)
        if level in hard:
            base += 2.0
        elif level - 1 in hard:
            base -= 1.0
        plan[level] = max(0.5, min(9.0, base))
    return plan, hard


# ---------------------------------------------------------------- paths

def rounded(points, radius):
    """Knots of a polyline whose corners are arcs of `radius` (as the shipped levels draw them)."""
    knots = [points[0]]
    for i in range(1, len(points) - 1):
        p0, p1, p2 = points[i - 1], points[i], points[i + 1]
        d1 = norm(sub(p1, p0))
        d2 = norm(sub(p2, p1))
        cross = d1[0] * d2[1] - d1[1] * d2[0]
        dot = d1[0] * d2[0] + d1[1] * d2[1]
        turn = math.atan2(cross, dot)
        if abs(turn) < 1e-3:
            knots.append(p1)
            continue
        cut = min(radius * math.tan(abs(turn) / 2), dist(p0, p1) / 2, dist(p1, p2) / 2)
        r = cut / math.tan(abs(turn) / 2)
        a = sub(p1, mul(d1, cut))
        side = (-d1[1], d1[0]) if cross > 0 else (d1[1], -d1[0])
        centre = add(a, mul(side, r))
        start = math.atan2(a[1] - centre[1], a[0] - centre[0])
        steps = 4
        for s in range(steps + 1):
            ang = start + (turn * s / steps)
            knots.append((centre[0] + r * math.cos(ang), centre[1] + r * math.sin(ang)))
    knots.append(points[-1])
    out = []
    for k in knots:
        k = (r3(k[0]), r3(k[1]))
        if not out or dist(out[-1], k) > 0.05:
            out.append(k)
    return out


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def mul(a, s):
    return (a[0] * s, a[1] * s)


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def norm(a):
    n = math.hypot(a[0], a[1]) or 1.0
    return (a[0] / n, a[1] / n)


def serpentine(rows, top, start_left, end_x, left=PATH_LEFT, right=PATH_RIGHT):
    """Horizontal rows from `top` down to the bottom row, entering from beyond the side edge."""
    gap = (top - PATH_BOTTOM) / (rows - 1)
    ys = [top - gap * i for i in range(rows)]
    x_in, x_out = (left, right) if start_left else (right, left)
    pts = [(-4.4 if start_left else 4.4, ys[0])]
    for i, y in enumerate(ys):
        far = x_out if i % 2 == 0 else x_in
        if i == rows - 1:
            pts.append((end_x, y))
        else:
            pts.append((far, y))
            pts.append((far, ys[i + 1]))
    return rounded(pts, min(0.6, gap / 2)), ys


def vzigzag(columns, left, right, top, from_left=True, low=PATH_BOTTOM):
    """Vertical columns going down and up between `top` and `low`, entered from beyond the side
    edge along the top row; an odd count ends at the bottom."""
    xs = [left + (right - left) * i / (columns - 1) for i in range(columns)]
    if not from_left:
        xs = xs[::-1]
    pts = [(-4.4 if from_left else 4.4, top)]
    for i, x in enumerate(xs):
        if i % 2 == 0:
            pts += [(x, top), (x, low)]
        else:
            pts += [(x, low), (x, top)]
    gap = abs(xs[1] - xs[0])
    return rounded(pts, min(0.5, gap / 2))


def spiral(ring, mirror, from_bottom):
    """A rectangular spiral winding inwards from the side; the princess waits near its centre."""
    l, r, t, b = PATH_LEFT, PATH_RIGHT, PATH_TOP, PATH_BOTTOM
    if not from_bottom:
        pts = [(-4.4, t)]
        corners = []
        while True:
            corners += [(r, t), (r, b), (l, b), (l, t - ring)]
            l, r, t, b = l + ring, r - ring, t - ring, b + ring
            if r - l < 1.2 or t - b < 2 * ring:
                break
        pts += corners
        pts.append((r3((l + r) / 2), pts[-1][1]))
    else:
        pts = [(-4.4, b)]
        corners = []
        while True:
            corners += [(r, b), (r, t), (l, t), (l, b + ring)]
            l, r, t, b = l + ring, r - ring, t - ring, b + ring
            if r - l < 1.2 or t - b < 2 * ring:
                break
        pts += corners
        pts.append((r3((l + r) / 2), pts[-1][1]))
    knots = rounded(pts, min(0.45, ring / 2))
    return mirrored(knots) if mirror else knots


def loop_path(centres, rad, mirror, end_x):
    """Along the top row with a loop hanging below it at each of `centres`, then down the right
    side and along two rows beneath; the loops are far along the path from the princess's stops."""
    top = PATH_TOP
    lower = r3(top - 2 * rad - 0.55)
    knots = [(-4.4, top)]
    for cx in centres:
        knots.append((r3(cx), top))
        for k in range(1, 16):
            a = math.pi / 2 + 2 * math.pi * k / 16
            knots.append((r3(cx + rad * math.cos(a) + 0.18 * k / 16), r3(top - rad + rad * math.sin(a))))
    last = centres[-1] + 0.18
    knots += rounded([(r3(last), top), (PATH_RIGHT, top), (PATH_RIGHT, lower), (PATH_LEFT, lower),
                      (PATH_LEFT, PATH_BOTTOM), (end_x, PATH_BOTTOM)], 0.45)[1:]
    return mirrored(knots) if mirror else knots


def mirrored(knots):
    return [(r3(-x), y) for x, y in knots]


def path_length(knots):
    return sum(dist(knots[i], knots[i + 1]) for i in range(len(knots) - 1))


def dots(knots):
    out, carry = [], 0.0
    for i in range(len(knots) - 1):
        a, b = knots[i], knots[i + 1]
        seg = dist(a, b)
        s = DOT_SPACING - carry
        while s <= seg:
            p = (a[0] + (b[0] - a[0]) * s / seg, a[1] + (b[1] - a[1]) * s / seg)
            if abs(p[0]) < SCREEN_HALF_W - 0.2 and p[1] < SCREEN_TOP - 0.3:
                out.append((r3(p[0]), r3(p[1])))
            s += DOT_SPACING
        carry = seg - (s - DOT_SPACING)
    return out[:-1]


def point_at(knots, t):
    total = path_length(knots)
    want = total * t
    for i in range(len(knots) - 1):
        seg = dist(knots[i], knots[i + 1])
        if want <= seg:
            a, b = knots[i], knots[i + 1]
            return (a[0] + (b[0] - a[0]) * want / seg, a[1] + (b[1] - a[1]) * want / seg)
        want -= seg
    return knots[-1]


# ---------------------------------------------------------------- board

GAME_DIRECTIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../game/core/Configs/Gameplay.h")


def game_directions(header=GAME_DIRECTIONS):
    """The game's arrow names from its one table (Configs::DIRECTION_NAMES), in value order, each
    with its grid step (columns right, rows up) read from the words of the name."""
    table = re.search(r"DIRECTION_NAMES\{([^}]*)\}", open(header).read())
    if not table:
        sys.exit("%s: no DIRECTION_NAMES table" % header)
    steps = {}
    for name in re.findall(r'"(\w+)"', table.group(1)):
        words = name.split("_")
        steps[name] = (words.count("RIGHT") - words.count("LEFT"),
                       sum(w in ("UP", "TOP") for w in words) - sum(w in ("DOWN", "BOT") for w in words))
    return steps


DIRS = game_directions()


class Board:
    """Boxes on a grid of columns x rows; blockers follow the grid lines a box's arrow runs along."""

    def __init__(self, rows_y, bottom_lane):
        self.rows_y = rows_y
        self.bottom_lane = bottom_lane
        self.cells = {}  # (col, row) -> dict
        self.tunnel = None  # (col, row): a box whose arrow meets the tunnel never leaves

    def blocker(self, cell, direction):
        dc, dr = DIRS[direction]
        c, r = cell
        while True:
            c, r = c + dc, r - dr
            if not (0 <= c < len(COLS_X)) or r < 0:
                return None
            if r >= len(self.rows_y):
                return None
            if (c, r) == self.tunnel:
                return "tunnel"
            if (c, r) in self.cells:
                return (c, r)

    def reaches_lane(self, cell, direction):
        if self.blocker(cell, direction) == "tunnel":
            return False
        dc, dr = DIRS[direction]
        if dr == -1 and not self.bottom_lane:
            return False
        if direction in ("BOT_LEFT", "BOT_RIGHT"):
            return False
        if dc != 0 and dr != 0:
            # Diagonal: the arrow must leave the grid upwards or sideways without crossing a
            # neighbour's corner; only the outer columns of the top row are allowed.
            c, r = cell
            return r == 0 and ((dc < 0 and c == 0) or (dc > 0 and c == len(COLS_X) - 1))
        return True

    def acyclic(self):
        for start in self.cells:
            seen = set()
            at = start
            while at is not None:
                if at in seen or at == "tunnel":
                    return False
                seen.add(at)
                at = self.blocker(at, self.cells[at]["dir"])
        return True

    def depth(self, cell):
        n, at = 0, self.blocker(cell, self.cells[cell]["dir"])
        while at is not None and at != "tunnel":
            n += 1
            at = self.blocker(at, self.cells[at]["dir"])
        return n


def choose_direction(rng, board, cell, mechanics, allow_blocked):
    c, r = cell
    options = ["UP"] * 4
    if c <= 1:
        options += ["LEFT"] * (2 if r > 0 else 1)
    if c >= len(COLS_X) - 2:
        options += ["RIGHT"] * (2 if r > 0 else 1)
    if "bottom" in mechanics and r == len(board.rows_y) - 1:
        options += ["DOWN"] * 4
    if "diagonal" in mechanics and r == 0 and c in (0, len(COLS_X) - 1):
        options += ["TOP_LEFT" if c == 0 else "TOP_RIGHT"] * 6
    options = [o for o in options if board.blocker(cell, o) != "tunnel"] or [
        o for o in ("LEFT", "RIGHT") if board.blocker(cell, o) != "tunnel"] or ["UP"]
    if not allow_blocked:
        options = [o for o in options if board.blocker(cell, o) is None] or options
    return rng.choice(options)


def make_board(rng, d, mechanics, box_count, sizes):
    bottom = "bottom" in mechanics
    belt = "belt" in mechanics
    rows_y = BELT_ROWS_Y if belt else (BOTTOM_ROWS_Y if bottom else ROWS_Y)
    board = Board(rows_y, bottom)
    rows = len(rows_y)
    tunnel_cell = None
    if "tunnel" in mechanics:
        tunnel_cell = (rng.choice([1, 2, 3]), rows - 1 if rows == 2 else 1)
    free = [(c, r) for r in range(rows) for c in range(len(COLS_X))]
    board.tunnel = tunnel_cell
    if tunnel_cell:
        free.remove(tunnel_cell)
        above = (tunnel_cell[0], tunnel_cell[1] - 1)
        if above in free:
            free.remove(above)
    # Fill from the top rows down, a little ragged so boards differ.
    free.sort(key=lambda cr: (cr[1], rng.random()))
    cells = free[:box_count]
    allow_blocked = "blocked" in mechanics or d >= 4
    for cell in cells:
        for _ in range(30):
            direction = choose_direction(rng, board, cell, mechanics, allow_blocked)
            board.cells[cell] = {"dir": direction}
            if board.reaches_lane(cell, direction) and board.acyclic():
                break
        else:
            del board.cells[cell]
    # A board that carries a mechanic uses it: a box in the bottom row leaves by the bottom lane, a
    # corner box of the top row leaves diagonally.
    if bottom and not any(v["dir"] == "DOWN" for v in board.cells.values()):
        last = [c for c in range(len(COLS_X)) if (c, rows - 1) != tunnel_cell]
        cell = next(((c, rows - 1) for c in last if (c, rows - 1) in board.cells), (rng.choice(last), rows - 1))
        board.cells[cell] = {"dir": "DOWN"}
    if "diagonal" in mechanics and not any(v["dir"] in ("TOP_LEFT", "TOP_RIGHT") for v in board.cells.values()):
        c = rng.choice([0, len(COLS_X) - 1])
        board.cells[(c, 0)] = {"dir": "TOP_LEFT" if c == 0 else "TOP_RIGHT"}
    # On rows closer than a turned box's reach, a diagonal box starts out touching the box below.
    if rows_y[0] - rows_y[1] < 1.05:
        for (c, r), v in list(board.cells.items()):
            if v["dir"] in ("TOP_LEFT", "TOP_RIGHT"):
                board.cells.pop((c, r + 1), None)
    for cell in board.cells:
        board.cells[cell]["size"] = rng.choice(sizes)
    return board, tunnel_cell


# ---------------------------------------------------------------- template

def box_node(box_id, size, pos, direction, extra=None):
    overrides = {"_direction": direction}
    if extra:
        overrides.update(extra)
    return {"prefab": BOX_PREFAB[size], "id": box_id, "name": "Box_" + box_id,
            "transform": {"position": [r3(pos[0]), r3(pos[1]), 0]}, "overrides": overrides}


def dragon_node(dragon_id, name, knots, curve):
    overrides = {"_path": {"knots": [[x, y] for x, y in knots], "linear": False}}
    if curve != DEFAULT_CURVE:
        overrides["_curve"] = curve
    return {"prefab": "prefabs/Dragon", "id": dragon_id, "name": name, "overrides": overrides}


def dot_group(name, knots):
    return {"name": "Dots_" + name, "children": [
        {"name": "Dot", "transform": {"position": [x, y, 0.4]},
         "components": [{"type": "SpriteRenderer", "fields": {"sprite": "path/dot", "sortingOrder": -30, "color": "#FFFFFF55"}}]}
        for x, y in dots(knots)]}


class LevelPlan:
    """What one level is made of, decided before any JSON is written."""

    def __init__(self, level, d, hard, rng):
        self.level, self.d, self.hard = level, d, hard
        self.mechanics = pick_mechanics(level, rng)
        self.path = next((m for m in PATH_MECHANICS if m in self.mechanics), None)
        if self.path is None:
            self.path = rng.choice(["serpentine", "serpentine", "two"] + (["vzigzag", "spiral", "loop", "three"] if level >= COMBINED_FROM else []))
            if level < COMBINED_FROM and self.path != "serpentine":
                self.path = "serpentine"


def pick_mechanics(level, rng):
    intro = [m for m, at in INTRODUCED.items() if at == level]
    if intro:
        return set(intro)
    unlocked = [m for m, at in INTRODUCED.items() if at < level]
    if level < COMBINED_FROM:
        # Between introductions a level revisits one mechanic at most, on its own.
        board = [m for m in unlocked if m in BOARD_MECHANICS or m == "large"]
        return {rng.choice(board)} if board and rng.random() < 0.6 else set()
    picked = set()
    board = [m for m in unlocked if m in BOARD_MECHANICS]
    for m in rng.sample(board, k=min(len(board), rng.choice([1, 2, 2, 3]))):
        picked.add(m)
    if "slots5" in picked and "slots3" in picked:
        picked.discard("slots3")
    if "belt" in picked and "bottom" in picked:
        picked.discard("bottom")  # a belt board has no room left for the bottom lane
    if rng.random() < 0.35:
        picked.add(rng.choice(PATH_MECHANICS))
    if rng.random() < 0.5:
        picked.add("large")
    return picked


def make_paths(path, d, hard, rng):
    """The dragons of one level as (id, name, knots), and the princess's place with several. Every
    family has several shapes; all enter from beyond a side edge under the HUD's top rectangles."""
    dragons, princess_pos = [], None
    if path == "serpentine":
        rows = 5 if d < 3 else (4 if d < 7 else 3)
        if hard:
            rows = max(3, rows - 1)
        left = rng.random() < 0.5
        inset = rng.choice([0.0, 0.0, 0.45])
        lo, hi = (PATH_LEFT + inset, PATH_RIGHT) if rng.random() < 0.5 else (PATH_LEFT, PATH_RIGHT - inset)
        knots, _ = serpentine(rows, PATH_TOP, left, rng.choice([-2.2, -1.1, 1.1, 2.2]), left=lo, right=hi)
        dragons.append(("dragon", "Dragon", knots))
    elif path == "vzigzag":
        columns = rng.choice([7, 9]) if d < 6 else rng.choice([5, 7])
        inset = rng.choice([0.1, 0.4])
        knots = vzigzag(columns, PATH_LEFT + inset, PATH_RIGHT - inset, PATH_TOP, from_left=rng.random() < 0.5)
        dragons.append(("dragon", "Dragon", knots))
    elif path == "spiral":
        dragons.append(("dragon", "Dragon", spiral(rng.choice([0.62, 0.68]), rng.random() < 0.5, rng.random() < 0.5)))
    elif path == "loop":
        centres = rng.choice([[-1.6], [-0.4], [0.8], [-2.0, 0.4], [-1.2, 1.2]])
        end_x = rng.choice([-1.8, 0.0, 1.8])
        dragons.append(("dragon", "Dragon", loop_path(centres, rng.choice([0.55, 0.65]), rng.random() < 0.5, end_x)))
    elif path == "two":
        rows = rng.choice([3, 5]) if d < 6 else 3
        inner = rng.choice([-0.6, -0.9])
        if rng.random() < 0.5:
            knots, _ = serpentine(rows, PATH_TOP, True, -0.5, left=PATH_LEFT, right=inner)
        else:
            # Columns instead of rows: down and up the half, ending by the princess.
            knots = vzigzag(5, PATH_LEFT, inner, PATH_TOP, from_left=True)
            knots = knots[:-1] + [(inner, PATH_BOTTOM), (-0.5, PATH_BOTTOM)]
            knots = rounded(knots, 0.3)
        dragons.append(("dragonLeft", "DragonLeft", knots))
        dragons.append(("dragonRight", "DragonRight", mirrored(knots)))
        princess_pos = (0, PATH_BOTTOM)
    elif path == "three":
        # The side dragons keep to the lower field; the middle one runs in along the top row.
        side_top = r3(PATH_TOP - 0.85)
        if rng.random() < 0.5:
            side = vzigzag(3, PATH_LEFT, -1.6, side_top)
            side = rounded(side[:-1] + [(-1.6, PATH_BOTTOM + 0.2), (-0.45, PATH_BOTTOM)], 0.4)
        else:
            side, _ = serpentine(3, side_top, True, -0.45, left=PATH_LEFT, right=-0.9)
        from_left = rng.random() < 0.5
        wiggle = rng.choice([0.0, 0.35] if side[0][1] == side_top and len(side) < 30 else [0.0, 0.5, 0.8])
        middle = rounded([(-4.4 if from_left else 4.4, PATH_TOP), (0.0, PATH_TOP), (0.0, PATH_TOP - 0.5),
                          (-wiggle, side_top - 0.3), (wiggle, 1.9), (0.0, 1.3)], 0.4)
        dragons.append(("dragonLeft", "DragonLeft", side))
        dragons.append(("dragonMiddle", "DragonMiddle", middle))
        dragons.append(("dragonRight", "DragonRight", mirrored(side)))
        princess_pos = (0, PATH_BOTTOM)
    return dragons, princess_pos


def build_level(level, d, hard, rng, key=None, avoid=None, tune=0.0):
    key = key or "Level_%d" % level
    # The layout follows the tuned difficulty; the template carries the designed one.
    design, d = d, max(0.3, min(9.8, d + tune))
    plan = LevelPlan(level, d, hard, rng)
    m = plan.mechanics
    colours = min(8, 3 + int(round(d * 0.5)) + (1 if hard else 0))
    sizes = [4, 6] if d < 3 else [4, 6, 6]
    if "large" in m:
        sizes = [6, 10] if level == INTRODUCED["large"] else sizes + [10]
    box_count = min(13, 7 + int(round(d * 0.7)))
    if "belt" in m:
        box_count = min(box_count, 8)

    # Paths and princess.
    curve = HARD_CURVE if hard and d >= 5 else DEFAULT_CURVE
    stops = None
    path = plan.path
    for _ in range(12):
        dragons, princess_pos = make_paths(path, d, hard, rng)
        if [[[x, y] for x, y in k] for _, _, k in dragons] != avoid:
            break
    if len(dragons) > 1:
        box_count = min(13, box_count + 1)
    if len(dragons) == 1:
        if "stops" in m or (level >= COMBINED_FROM and rng.random() < 0.4):
            stops = rng.choice([[0.5, 0.7, 0.85, 1.0], [0.6, 0.8, 1.0], [0.4, 0.65, 0.9, 1.0]])
        else:
            stops = [0.75, 0.9, 1.0]
        knots = dragons[0][2]
        stops = [s for s in stops if on_screen(point_at(knots, s)) and not passed_again(knots, s)] or [1.0]
        if stops[-1] != 1.0:
            stops.append(1.0)

    # Slots.
    slot_count = 5 if "slots5" in m else (3 if "slots3" in m else 4)
    slot_x = SLOT_LAYOUTS[slot_count]
    locked = set()
    if "locked" in m:
        n_locked = 1 if d < 6 or slot_count == 3 else 2
        locked = set(rng.sample(range(slot_count), n_locked))

    # Boxes.
    board, tunnel_cell = make_board(rng, d, m, box_count, sizes)
    rows_y = board.rows_y
    ids = {}
    for (c, r) in sorted(board.cells, key=lambda cr: (cr[1], cr[0])):
        ids[(c, r)] = "r%dc%d" % (r + 1, c + 1)
    ice = {}
    if "ice" in m:
        reachable = [cell for cell in board.cells if board.blocker(cell, board.cells[cell]["dir"]) is None]
        for cell in rng.sample(reachable, k=min(len(reachable) - 1, 1 if d < 4 else 2)):
            ice[cell] = rng.randint(2, 3 if d < 5 else 4)
    belt_boxes = []
    if "belt" in m:
        belt_boxes = [rng.choice(sizes) for _ in range(rng.choice([4, 5]))]
    tunnel_boxes = []
    if tunnel_cell:
        tunnel_boxes = [rng.choice(sizes) for _ in range(rng.choice([2, 3, 4]))]

    # Pool order: boxes whose shots become the first nodes. Easy levels feed the reachable boxes
    # first; harder ones mix in boxes that have to be dug out.
    cells = list(board.cells)
    dig_mix = min(0.85, 0.1 + d * 0.08)
    cells.sort(key=lambda cell: board.depth(cell) * (1 - dig_mix) + rng.random() * dig_mix * 3)

    box_nodes, extra_groups = [], []
    if belt_boxes:
        belt_ids = ["c%d" % (i + 1) for i in range(len(belt_boxes))]
        box_nodes.append({"prefab": "prefabs/ConveyorBelt", "name": "ConveyorBelt", "transform": {"position": [0, BELT_Y, 0]},
                          "overrides": {"_listBox": ["@" + b for b in belt_ids]}})
        span = 1.12
        start = -span * (len(belt_boxes) - 1) / 2
        extra_groups.append({"name": "BeltBoxes", "children": [
            box_node(b, s, (start + i * span, BELT_Y), "UP") for i, (b, s) in enumerate(zip(belt_ids, belt_boxes))]})
    for cell in cells:
        c, r = cell
        box_id = ids[cell]
        extra = {"_freezeBox": "@ice_" + box_id} if cell in ice else None
        box_nodes.append(box_node(box_id, board.cells[cell]["size"], (COLS_X[c], rows_y[r]), board.cells[cell]["dir"], extra))
    for cell, count in ice.items():
        c, r = cell
        box_id = ids[cell]
        box_nodes.append({"prefab": "prefabs/FreezeBox", "id": "ice_" + box_id, "name": "Ice_" + box_id,
                          "transform": {"position": [COLS_X[c], rows_y[r], -0.1]},
                          "overrides": {"_ammoBox": "@" + box_id, "_turnCount": count, "_direction": board.cells[cell]["dir"]}})
    if tunnel_cell:
        c, r = tunnel_cell
        t_ids = ["t%d" % (i + 1) for i in range(len(tunnel_boxes))]
        tunnel = {"prefab": "prefabs/Tunnel", "name": "Tunnel", "transform": {"position": [COLS_X[c], rows_y[r], 0]},
                  "overrides": {"_listBox": ["@" + t for t in t_ids], "_direction": "UP"}}
        box_nodes.insert(rng.randint(0, len(box_nodes)), tunnel)
        extra_groups.append({"name": "TunnelBoxes", "children": [
            box_node(t, s, (COLS_X[c], rows_y[r]), "UP") for t, s in zip(t_ids, tunnel_boxes)]})

    # Colours: a palette of `colours` positions; a hard level fixes a few boxes to one shared colour.
    variation = list(range(colours))
    lanes = [{"prefab": "prefabs/PathRoad"}, {"prefab": "prefabs/PathLaneLeft"}, {"prefab": "prefabs/PathLaneRight"}]
    if "bottom" in m:
        # Raised over the booster row; its exits stay where the side lanes meet the road.
        rise = BOTTOM_LANE_Y - (-5.7)
        lanes.append({"prefab": "prefabs/PathBottom", "transform": {"position": [0, BOTTOM_LANE_Y, 0.5]}, "childOverrides": {
            "LeftExit": {"transform": {"position": [-3.35, r3(4.1 - rise), 0]}},
            "RightExit": {"transform": {"position": [3.35, r3(4.1 - rise), 0]}}}})

    children = [dragon_node(did, name, knots, curve) for did, name, knots in dragons]
    children.append({"name": "Paths", "children": [dot_group(did, knots) for did, _, knots in dragons]})
    princess = {"prefab": "prefabs/Princess", "id": "princess"}
    if princess_pos:
        princess["transform"] = {"position": [princess_pos[0], princess_pos[1], 0]}
        princess["overrides"] = {"_pathPoints": [], "_isFlipped": False}
    else:
        end = dragons[0][2][-1]
        princess["overrides"] = {"_pathPoints": stops, "_speedBase": 1.0, "_isFlipped": end[0] < -1.5}
    children.append(princess)
    children.append({"name": "Cannons", "transform": {"position": [0, SLOT_Y, 0]}, "children": [
        {"prefab": "prefabs/CannonContainer", "id": "cannonContainer"}] + [
        {"prefab": "prefabs/CannonSlot", "id": "slot%d" % (i + 1), "name": "Slot_slot%d" % (i + 1),
         "transform": {"position": [x, 0, 0]}, "overrides": {"_isLocked": i in locked}} for i, x in enumerate(slot_x)]})
    children.append({"name": "Lanes", "children": lanes})
    children.append({"name": "Board", "transform": {"position": [0, -2.75, 1]}, "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "board/background", "drawMode": "Sliced", "size": [7.4, 7.3], "sortingOrder": -40}}]})
    children.append({"name": "Boxes", "id": "boxes", "children": box_nodes})
    children += extra_groups
    children.append({"name": "Bound", "id": "bound", "transform": {"position": [0, -0.75, 1]}, "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "ui/roundbox", "drawMode": "Sliced", "size": [7.2, 12], "color": "#FF00FF30", "sortingOrder": -100}}]})

    return {
        "name": key,
        "components": [{"type": "LevelController", "fields": {
            "_cannonContainer": "@cannonContainer", "_boxContainer": "@boxes", "_bound": "@bound",
            "_isWarning": bool(hard), "_tutorialPhase": -1, "_listTutorial": [],
            "_cannonSlots": ["@slot%d" % (i + 1) for i in range(slot_count)],
            "_difficulty": int(round(design)), "_colorVariation": variation}}],
        "children": children,
    }, sorted(m), path


def passed_again(knots, t, near=0.5, arc=1.5, steps=600):
    """Whether the path comes back within `near` of its point at progress `t` (as the validator
    checks the princess's stops)."""
    total = path_length(knots)
    at = point_at(knots, t)
    for i in range(steps + 1):
        u = i / steps
        if abs(u - t) * total >= arc and dist(point_at(knots, u), at) < near:
            return True
    return False


def on_screen(p):
    return abs(p[0]) <= SCREEN_HALF_W - 0.3 and p[1] <= SCREEN_TOP - 0.3


# ---------------------------------------------------------------- served remote document

def section(length, search, lo, hi, step, remainder):
    return {"sectionLength": length, "maxSearchIndex": search, "minSpacing": lo, "maxSpacing": hi, "step": step, "remainder": remainder}


SHOTS = {"prefabs/AmmoBox_S": 4, "prefabs/AmmoBox_M": 6, "prefabs/AmmoBox_L": 10}


def fewest_nodes(doc, shortest_section):
    """Nodes the smallest dragon share of a template holds at least: sections are dealt in turn
    from the first dragon, so the last may get one fewer in each section (as the validator counts)."""
    shots, dragons = 0, 0

    def walk(node):
        nonlocal shots, dragons
        shots += SHOTS.get(node.get("prefab"), 0)
        dragons += node.get("prefab") == "prefabs/Dragon"
        for child in node.get("children", []):
            walk(child)
    walk(doc)
    dragons = max(1, dragons)
    if dragons == 1:
        return shots
    sections = 1 + shots // max(1, shortest_section)
    return (shots - sections * (dragons - 1)) // dragons


def shortest_section(values, level, difficulty):
    custom = json.loads(values["custom_level_config"])["data"]
    chosen = next((e["sections"] for e in custom if e["level"] == level), None)
    if chosen is None:
        for entry in reversed(json.loads(values["global_level_config"])["data"]):
            if entry["level"] <= difficulty:
                chosen = entry["sections"]
                break
    return min((sec["sectionLength"] for sec in chosen or []), default=30)


def fit_items(values, fewest):
    """Moves every item onto a node its level's dragons all spawn, keeping the items' order."""
    table = json.loads(values["DataBuffLevel"])
    for entry in table["BuffDaragon"]:
        most = fewest.get(entry["Level"])
        points = [b["Point"] for b in entry["DataBuff"]]
        if most is None or max(points) <= most:
            continue
        for b in entry["DataBuff"]:
            b["Point"] = max(1, b["Point"] * most // max(points))
    values["DataBuffLevel"] = json.dumps(table, separators=(",", ":"))


def served_document(assets, plan):
    key_list = json.load(open(os.path.join(assets, "Resources/RemoteConfig/RemoteConfigData.json")))
    values = {entry["VariableName"]: entry["DefaultValue"] for entry in key_list["_data"]}
    bands = []
    for threshold in range(0, 11):
        length = 20 + threshold * 3
        search = min(6, 2 + threshold // 2)
        lo, hi = (0, 0) if threshold == 0 else (2 + threshold // 3, 3 + threshold // 2)
        step = 0 if threshold < 3 else min(3, threshold // 3)
        rem = 0 if threshold < 2 else min(3, threshold // 3)
        bands.append({"level": threshold, "sections": [section(length, search, lo, hi, step, rem),
                                                       section(length + 6, search, lo, hi + 1, step, rem)]})
    custom = [
        {"level": 1, "sections": [section(12, 1, 0, 0, 0, 0)]},
        {"level": 2, "sections": [section(16, 1, 0, 0, 0, 0), section(20, 2, 0, 0, 0, 0)]},
        {"level": 3, "sections": [section(20, 2, 0, 0, 0, 0), section(24, 2, 2, 3, 0, 0)]},
        {"level": 5, "sections": [section(24, 2, 2, 4, 0, 0), section(30, 3, 3, 5, 0, 0)]},
        {"level": 10, "sections": [section(30, 3, 3, 6, 0, 1), section(36, 4, 4, 7, 2, 2)]},
    ]
    # First levels of a new mechanic get gentle sections whatever their band.
    for mech, level in sorted(INTRODUCED.items(), key=lambda kv: kv[1]):
        custom.append({"level": level, "sections": [section(18, 2, 0, 0, 0, 0), section(24, 2, 2, 3, 0, 0)]})
    custom.sort(key=lambda e: e["level"])
    values["global_level_config"] = json.dumps({"data": bands}, separators=(",", ":"))
    values["custom_level_config"] = json.dumps({"data": custom}, separators=(",", ":"))
    values["DataBuffLevel"] = json.dumps({"BuffDaragon": [
        {"Level": lv, "DataBuff": [{"IdBuff": i, "Point": p} for i, p in items]} for lv, items in sorted(ITEMS.items())]},
        separators=(",", ":"))
    values["enable_testing_level"] = json.dumps({"data": sorted(VARIANTS)}, separators=(",", ":"))
    values["enable_testing_level_addon"] = json.dumps({"data": [
        {"levelId": lv, "suffix": sfx} for lv, sfx in sorted(VARIANTS.items()) if sfx != "a"]}, separators=(",", ":"))
    return values


# ---------------------------------------------------------------- output

def dump(value, indent=0):
    """Indented JSON with short number lists kept on one line, so a template reads as a tree."""
    pad = "  " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [pad + "  " + json.dumps(k) + ": " + dump(v, indent + 1) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if not value:
            return "[]"
        if all(not isinstance(v, (dict, list)) for v in value) or all(
                isinstance(v, list) and all(not isinstance(x, (dict, list)) for x in v) for v in value) and len(value) <= 2:
            return json.dumps(value)
        if all(isinstance(v, list) and all(not isinstance(x, (dict, list)) for x in v) for v in value):
            return "[" + ", ".join(json.dumps(v) for v in value) + "]"
        items = [pad + "  " + dump(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value)


def keys_to_redeal(report, hard):
    """Templates to deal again and how to tune each: a negative nudge makes its layout easier, a
    positive one harder (the designed `_difficulty` it carries stays). Lost templates are also
    dealt from a fresh random stream."""
    by_key = {r["key"]: r for r in report}
    again, nudges, lost = set(), {}, set()

    def push(key, delta):
        again.add(key)
        nudges[key] = nudges.get(key, 0.0) + delta
    for r in report:
        if LevelNumber(r["key"]) >= FIRST and (not r["won"] or r["problems"] or r.get("lostSeeds")):
            push(r["key"], -0.6)
            lost.add(r["key"])
    intros = set(INTRODUCED.values())
    for level in hard:
        mine = by_key.get("Level_%d" % level)
        if not mine or mine["key"] in lost:
            continue
        for n in (level - 1, level + 1):
            other = by_key.get("Level_%d" % n) or by_key.get("Level_%02d" % n)
            if other and n not in hard and mine["measuredDifficulty"] < other["measuredDifficulty"] + HARD_MARGIN + 0.02:
                if n >= FIRST and n not in intros and other["key"] not in lost:
                    push(other["key"], -0.5)
                if mine["key"] not in nudges or nudges[mine["key"]] <= 0:
                    push(mine["key"], +0.8)
    bands = {}
    for level in range(1, LAST + 1):
        r = by_key.get("Level_%d" % level) or by_key.get("Level_%02d" % level)
        if r:
            bands.setdefault((level - 1) // 20, []).append((level, r))

    def tunable(level):
        return level >= FIRST and level not in hard and level not in intros and "Level_%d" % level not in lost
    # Each band of 20 levels must measure harder on average than the one before.
    previous = None
    for band in sorted(bands):
        mean = sum(r["measuredDifficulty"] for _, r in bands[band]) / len(bands[band])
        if previous is not None and mean <= previous + 0.01:
            easiest = sorted((r["measuredDifficulty"], level) for level, r in bands[band] if tunable(level))
            for _, level in easiest[:3]:
                push("Level_%d" % level, +0.6)
        previous = mean
    # Within a band the measured order must follow the designed one: the levels farthest off the
    # band's line of measured on designed difficulty are tuned towards it.
    for band in sorted(bands):
        members = bands[band]
        if len(members) < 3:
            continue
        xs = [r["designedDifficulty"] for _, r in members]
        ys = [r["measuredDifficulty"] for _, r in members]
        if correlation(ranks(xs), ranks(ys)) >= LEAST_RANK_AGREEMENT + 0.1:
            continue
        mx, my = sum(xs) / len(xs), sum(ys) / len(ys)
        vx = sum((x - mx) ** 2 for x in xs)
        slope = max(0.02, sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / vx) if vx > 0 else 0.02
        off = sorted(((y - (my + slope * (x - mx)), level) for (level, _), x, y in zip(members, xs, ys) if tunable(level)),
                     key=lambda e: -abs(e[0]))
        for residual, level in off[:6]:
            if abs(residual) > 0.04:
                push("Level_%d" % level, -0.6 if residual > 0 else +0.6)
    return again, nudges, lost


def LevelNumber(key):
    digits = "".join(ch for ch in key[6:] if ch.isdigit())
    return int(digits) if digits else 0


HARD_MARGIN = 0.05  # as level_solver's curve check
LEAST_RANK_AGREEMENT = 0.5


def ranks(values):
    order = sorted(range(len(values)), key=lambda i: values[i])
    out = [0.0] * len(values)
    i = 0
    while i < len(order):
        j = i
        while j + 1 < len(order) and values[order[j + 1]] == values[order[i]]:
            j += 1
        for k in range(i, j + 1):
            out[order[k]] = (i + j) / 2
        i = j + 1
    return out


def correlation(a, b):
    n = len(a)
    ma, mb = sum(a) / n, sum(b) / n
    cov = sum((x - ma) * (y - mb) for x, y in zip(a, b))
    va = sum((x - ma) ** 2 for x in a)
    vb = sum((y - mb) ** 2 for y in b)
    return cov / math.sqrt(va * vb) if va > 0 and vb > 0 else 0.0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", default=os.path.normpath(os.path.join(here, "../../assets")))
    parser.add_argument("--seed", type=int, default=SEED)
    parser.add_argument("--only", default="")
    parser.add_argument("--redeal", default="")
    parser.add_argument("--directions", action="store_true", help="print the direction table it uses and stop")
    args = parser.parse_args()
    if args.directions:
        print(json.dumps([[name, dc, dr] for name, (dc, dr) in DIRS.items()]))
        return
    redeal_file = os.path.join(here, "redeal.json")
    redeal = {}
    if os.path.exists(redeal_file):
        redeal = {k: int(v) for k, v in json.load(open(redeal_file)).items()}
    tune_file = os.path.join(here, "tune.json")
    tune = {}
    if os.path.exists(tune_file):
        tune = {k: float(v) for k, v in json.load(open(tune_file)).items()}
    keep_file = os.path.join(here, "hand_edited.txt")
    keep = set()
    if os.path.exists(keep_file):
        keep = {line.strip() for line in open(keep_file) if line.strip() and not line.startswith("#")}
    only = {int(x) for x in args.only.split(",") if x}

    plan, hard = difficulty_plan(random.Random(args.seed))
    if args.redeal:
        again, nudges, lost = keys_to_redeal(json.load(open(args.redeal)), hard)
        for key in lost:
            redeal[key] = redeal.get(key, 0) + 1
        for key, delta in nudges.items():
            tune[key] = round(max(-3.0, min(3.0, tune.get(key, 0.0) + delta)), 2)
        with open(redeal_file, "w") as out:
            out.write(json.dumps(dict(sorted(redeal.items())), indent=1) + "\n")
        with open(tune_file, "w") as out:
            out.write(json.dumps(dict(sorted(tune.items())), indent=1) + "\n")
        only = {int("".join(ch for ch in key[6:] if ch.isdigit())) for key in again}
        print("dealt again:", " ".join(sorted(again)) or "none")
        if not only:
            return
    summary = []
    previous = None
    served = served_document(args.assets, plan)
    fewest = {}
    for name in os.listdir(os.path.join(args.assets, "levels")):
        if name.startswith("Level_") and name.endswith(".json") and int("".join(ch for ch in name[6:] if ch.isdigit())) < FIRST:
            doc = json.load(open(os.path.join(args.assets, "levels", name)))
            lv = int("".join(ch for ch in name[6:] if ch.isdigit()))
            fields = doc["components"][0]["fields"]
            fewest[lv] = min(fewest.get(lv, 1 << 30), fewest_nodes(doc, shortest_section(served, lv, fields["_difficulty"])))
    for level in range(FIRST, LAST + 1):
        keys = [("Level_%d" % level, 0)]
        if level in VARIANTS:
            keys.append(("Level_%d%s" % (level, VARIANTS[level]), 1))
        for key, variant in keys:
            rng = random.Random(args.seed * 1000 + level * 10 + variant + 7919 * redeal.get(key, 0))
            d = plan[level] + (0.7 if variant else 0.0)
            doc, mechanics, path = build_level(level, d, level in hard, rng, key, avoid=previous if not variant else None,
                                               tune=tune.get(key, 0.0))
            if not variant:
                previous = [c["overrides"]["_path"]["knots"] for c in doc["children"] if c.get("prefab") == "prefabs/Dragon"]
            summary.append("%-11s d=%4.1f %s %-10s %s" % (key, d, "HARD" if level in hard else "    ", path, ",".join(mechanics)))
            if key in keep:
                doc = json.load(open(os.path.join(args.assets, "levels", key + ".json")))
            nodes = fewest_nodes(doc, shortest_section(served, level, doc["components"][0]["fields"]["_difficulty"]))
            fewest[level] = min(fewest.get(level, 1 << 30), nodes)
            if (only and level not in only) or key in keep:
                continue
            with open(os.path.join(args.assets, "levels", key + ".json"), "w") as out:
                out.write(dump(doc) + "\n")
    fit_items(served, fewest)
    with open(os.path.join(args.assets, "server", "remote_config.json"), "w") as out:
        out.write(json.dumps(served, indent=2) + "\n")
    with open(os.path.join(here, "levels.txt"), "w") as out:
        out.write("\n".join(summary) + "\n")


if __name__ == "__main__":
    main()
