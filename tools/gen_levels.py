#!/usr/bin/env python3
"""Writes the levels of chapter 1 (assets/Maps/{Normal,HeadShot}/Chapter1/Map_N.json) and the two
level catalogues (assets/ConfigData/MapData_Normal.json, MapData_HeadShot.json).

    python3 tools/gen_levels.py            write every map and both catalogues
    python3 tools/gen_levels.py --report   also print, for every aiming phase, when the sweep
                                           crosses each placed target and how a firing player fares
    python3 tools/gen_levels.py --harmless write enemies that never fire (to look levels over;
                                           run it again without the flag before committing)
    python3 tools/gen_levels.py --frames   headless frames a little after each aiming phase begins

Edit the levels here, never the JSON. A level is a route built from pieces (run, jump over a pit,
slide under a slab, climb, an aiming phase with its sweep, a reload, a checkpoint) plus the objects
placed against those pieces, so timings stay consistent when a piece moves."""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")

SPEED = 5.0          # ride speed, units per second of game time
SLOW_SCALE = 0.2     # time scale of an aiming phase
GROUND_DEPTH = -7.0  # bottom of the ground polygons
# A boss's death zooms the camera out over its arena: its ground reaches further and deeper.
BOSS_GROUND_DEPTH = -16.0
BOSS_GROUND_TAIL = 36.0
PATH_OVER_GROUND = 0.5

# Aiming sweeps of the player's skeleton: (angle at "one", angle at "off", animation length).
# The arms hold the start for 0.1 s, turn linearly until length - 0.25 ("off"), then come back.
SWEEPS = {
    "AttackLv4_1": (35.0, -25.0, 1.5),
    "AttackLv6_1": (-30.0, 25.0, 1.3),
    "AttackLv6_2": (50.0, -40.0, 1.7),
    "AttackLv9_2": (10.0, 65.0, 1.5),
}

# Colours
ROCK = [92, 84, 74, 255]
SLAB = [110, 102, 92, 255]
PIT = [40, 46, 36, 255]
WOOD = [112, 78, 46, 255]


def r3(v):
    return round(v + 0.0, 3)


def pt(x, y):
    return [r3(x), r3(y)]


def bez(p0, p1, p2, p3, t):
    u = 1.0 - t
    return (u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
            u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1])


def sweep_angle(state, t):
    """The bow's angle t seconds (game time) after the node, or None once the line is off."""
    a0, a1, length = SWEEPS[state]
    off = length - 0.25
    if t < 0.1:
        return a0
    if t > off:
        return None
    return a0 + (a1 - a0) * (t - 0.1) / (off - 0.1)


def muzzle(px, py, a):
    """Where the aim line starts for a player standing at (px, py) aiming at a degrees."""
    ra, rb = math.radians(a + 5.0), math.radians(a)
    return (px + 0.07 + 0.62 * math.cos(ra) + 0.34 * math.cos(rb),
            py + 0.894 + 0.62 * math.sin(ra) + 0.34 * math.sin(rb))


# --------------------------------------------------------------------------------------------
# Targets: rough hit boxes of what can be placed, around `position` (x range, y range), and the
# part that counts as the head. Only for the report; the game uses the skeletons' own zones.

SHAPES = {
    "Dung": ((-0.25, 0.25, -0.5, 1.0), (-0.21, 0.21, 0.78, 1.41)),
    "DuDay": ((-0.25, 0.25, -0.4, 1.0), (-0.21, 0.21, 0.78, 1.41)),
    "Bay": ((-0.3, 0.3, -0.45, 0.76), (-0.21, 0.21, 0.56, 1.19)),
    "Nhen": ((-0.3, 0.3, 0.3, 1.11), (-0.14, 0.16, 0.05, 0.5)),
    "hostage": ((-0.25, 0.25, -0.5, 1.0), (-0.21, 0.21, 0.99, 1.41)),
    "barrel": ((-0.4, 0.4, -0.5, 0.5), None),
    "spikeTrap": ((-0.3, 0.3, -0.2, 0.2), None),
    "archerTrap": ((-0.35, 0.35, -0.5, 0.7), None),
    "practiceTarget": ((-0.5, 0.5, -0.5, 0.5), None),
}


class Level:
    def __init__(self, mode, level_id, title, chapter=1):
        self.mode, self.id, self.title, self.chapter = mode, level_id, title, chapter
        self.boss = None  # id of the map's boss (a "boss" object); a boss map when set
        self.x, self.y = 0.0, 0.0
        self.segments = [[[0.0, 0.0]]]
        self.seg_names = []
        self.land = [[(-8.0, -PATH_OVER_GROUND)]]  # open ground profiles, cut at pits
        self.extra_ground = []
        self.nodes = []
        self.checkpoints = []
        self.listeners = []
        self.triggers = []
        self.zones = []
        self.cinematics = []
        self.objects = []
        self.phases = []
        self.seq = 0
        self.camera = {"size": 5}
        self.hostages = 0
        self.sim_positions = {}
        self.node(0.0 + 1.5, {"state": "Run", "loopState": True}, seq=True, reset=True, name="Node_Run")

    # ---------------------------------------------------------------- bookkeeping
    def node(self, x, params, seq=False, reset=False, name=None, y=None):
        n = {"name": name or "Node_%d" % (len(self.nodes) + 1), "position": pt(x, self.y if y is None else y)}
        if seq:
            self.seq += 1
            n["followNodeId"] = True
            n["nodeId"] = self.seq
            if reset:
                n["resetFollowNode"] = True
        n["stateParams"] = params
        self.nodes.append(n)
        return n

    def bezier(self, c1, c2, end):
        self.segments[-1] += [pt(*c1), pt(*c2), pt(*end)]
        self.x, self.y = end

    def line_to(self, x, y):
        x0, y0 = self.x, self.y
        self.bezier((x0 + (x - x0) / 3, y0 + (y - y0) / 3), (x0 + 2 * (x - x0) / 3, y0 + 2 * (y - y0) / 3), (x, y))

    def ground_to(self, x, y):
        self.land[-1].append((x, y - PATH_OVER_GROUND))

    def split(self):
        """The next piece starts a new path segment."""
        if len(self.segments[-1]) > 1:
            self.segments.append([pt(self.x, self.y)])

    def segment_index(self):
        return len(self.segments) - 1 if len(self.segments[-1]) > 1 else len(self.segments) - 2

    # ---------------------------------------------------------------- route pieces
    def clear(self, margin=1.5):
        """Runs on until the route is past everything placed so far: a jump, slide, checkpoint or
        the next phase never starts among the last phase's enemies (a checkpoint ahead of an enemy
        would bring it back on a revive)."""
        xs = [self.sim_positions.get(o["id"], o["position"])[0] for o in self.objects
              if o["type"] not in ("enemyMover", "marker", "objectTeleport", "boss")]
        xs += [g["_rock"][1] for g in self.extra_ground if "_rock" in g]
        if xs and self.x < max(xs) + margin:
            self.run(max(xs) + margin - self.x)
        return self

    def run(self, length):
        self.line_to(self.x + length, self.y)
        self.ground_to(self.x, self.y)
        return self

    def climb(self, length, dy):
        """A smooth slope rising (or falling) dy over length."""
        self.clear()
        x0, y0 = self.x, self.y
        self.bezier((x0 + length / 2, y0), (x0 + length / 2, y0 + dy), (x0 + length, y0 + dy))
        p = [(x0, y0), (x0 + length / 2, y0), (x0 + length / 2, y0 + dy), (x0 + length, y0 + dy)]
        for i in range(1, 9):
            gx, gy = bez(*p, i / 8.0)
            self.ground_to(gx, gy)
        return self

    def jump(self, pit=6.0, dy=0.0, height=3.2, depth=2.5):
        """A take-off, a flight over a pit `pit` wide and a landing dy higher (or lower)."""
        self.clear()
        x0, y0 = self.x, self.y
        span = pit + 4.0
        self.node(x0 - 0.5, {"state": "Jumplv1_1_1"}, seq=True, name="Node_Jump")
        top = max(y0, y0 + dy) + height
        self.bezier((x0 + 2.0, top), (x0 + span - 2.0, top), (x0 + span, y0 + dy))
        g0, g1 = y0 - PATH_OVER_GROUND, y0 + dy - PATH_OVER_GROUND
        left, right = x0 + 2.0, x0 + 2.0 + pit
        self.ground_to(left, y0)
        bottom = min(g0, g1) - depth
        self.extra_ground.append({"name": "Pit_%d" % (len(self.extra_ground) + 1), "kind": "edge",
                                  "points": [pt(left, g0), pt(left + 0.5, bottom), pt(right - 0.5, bottom),
                                             pt(right, g1)], "color": PIT})
        self.land.append([(right, g1)])
        self.ground_to(self.x, self.y)
        self.node(self.x - 0.2, {"state": "Jumplv1_1_3"}, seq=True, name="Node_Land")
        return self

    def slide(self, length=5.0, slab=True):
        """A slide under a stone slab, then running again."""
        self.clear()
        x0, y0 = self.x, self.y
        self.node(x0, {"state": "JumpLv12_2"}, name="Node_Slide")
        if slab:
            self.extra_ground.append({"name": "Slab_%d" % (len(self.extra_ground) + 1), "kind": "polygon",
                                      "points": [pt(x0 + 1.4, y0 + 0.75), pt(x0 + length - 0.8, y0 + 0.75),
                                                 pt(x0 + length - 0.8, y0 + 1.45), pt(x0 + 1.4, y0 + 1.45)],
                                      "color": SLAB})
        self.run(length)
        self.node(self.x, {"state": "Run", "loopState": True}, name="Node_RunAgain")
        return self

    def reload(self):
        self.node(self.x, {"changeState": False, "state": "Reload"}, name="Node_Reload")
        return self

    def checkpoint(self, split=True):
        self.clear(margin=3.0)
        if split:
            self.split()
        cid = len(self.checkpoints) + 1
        self.checkpoints.append({"name": "CheckPoint_%d" % cid, "id": cid, "position": pt(self.x, self.y),
                                 "revivePoint": pt(self.x, self.y), "segment": max(0, self.segment_index())})
        return self

    def aim(self, state, after=2.0, offset=0.3, zone_before=3.0):
        """An aiming phase: the sweep starts here; the route runs on flat until the sweep is over.
        Returns the phase; objects are placed against it."""
        self.clear(margin=4.0)
        x0, y0 = self.x, self.y
        n = self.node(x0, {"state": state, "trackState": 1, "slow": True, "enableGunLine": True},
                      seq=True, name="Node_Aim_%d" % (len(self.phases) + 1))
        length = SWEEPS[state][2]
        ride = SPEED * (length - 0.25)
        phase = Phase(self, state, x0, y0, len(self.phases) + 1)
        self.phases.append(phase)
        self.zones.append({"name": "Zone_Aim_%d" % phase.index, "position": pt(x0 + (ride - zone_before) / 2, y0 + 1),
                           "size": [r3(ride + zone_before + 4), 10], "OffsetXTarget": offset, "OffsetXBase": 0,
                           "duration": 1})
        self.run(ride + after)
        self.node(x0 + ride + 0.5, {"changeState": False}, seq=True, name="Node_AimEnd_%d" % phase.index)
        return phase

    def cinema(self, at, look, hold=0.6, name=None, zoom=0):
        """The camera leaves the player at x `at` to look at point `look`, then comes back."""
        mid = {"type": "marker", "id": "look_%d" % (len(self.cinematics) + 1), "position": pt(*look)}
        self.objects.append(mid)
        stop = {"target": mid["id"], "easeInDuration": 0.8, "holdDuration": hold}
        if zoom:
            stop["zoom"] = zoom
        self.cinematics.append({"name": name or "Cinema_%d" % (len(self.cinematics) + 1),
                                "position": pt(at, self.path_y(at)), "endDuration": 0.8, "stops": [stop]})

    # ---------------------------------------------------------------- bosses
    def place_boss(self, kind, x, y=None, oid="boss1", **fields):
        """The map's boss of `kind` standing at x (on the route's ground unless y is given)."""
        self.boss = oid
        f = {"kind": kind}
        f.update(fields)
        return self.obj("boss", oid, x, self.path_y(x) if y is None else y, **f)

    def frame_boss(self, x0, x1):
        """A camera zone from x0 to x1 that frames the boss with the player."""
        self.zones.append({"name": "Zone_Boss_%d" % (len(self.zones) + 1), "position": pt((x0 + x1) / 2, self.y + 1),
                           "size": [r3(x1 - x0), 12], "OffsetXTarget": 0, "OffsetXBase": 0, "duration": 1,
                           "boss": "boss"})

    def stage(self, x, actions, name=None):
        """A trigger at x whose actions stage the boss ("boss.state:N")."""
        self.listeners.append({"name": name or "Stage_%d" % (len(self.listeners) + 1),
                               "position": pt(x, self.path_y(x)), "actions": actions})

    # ---------------------------------------------------------------- objects
    def obj(self, otype, oid, x, y, **fields):
        o = {"type": otype, "id": oid, "position": pt(x, y)}
        o.update(fields)
        self.objects.append(o)
        if otype == "hostage":
            self.hostages += 1
        return o

    def mover(self, mid, enemy, points, trigger_x, speed=2.5):
        """An enemyMover walking (or flying) `enemy` along the Bezier `points` once the player
        reaches trigger_x. The report counts the enemy where the walk ends."""
        e = next(o for o in self.objects if o["id"] == enemy)
        e["position"] = pt(*points[0])
        self.sim_positions[enemy] = tuple(points[-1])
        return self.obj("enemyMover", mid, points[0][0], points[0][1], enemy=enemy, speed=speed,
                        points=[pt(*p) for p in points],
                        trigger={"position": pt(trigger_x, self.path_y(trigger_x)), "size": [0.5, 4]})

    def ground_y(self, x):
        """The ground's height under x (the route's ground)."""
        best = None
        for prof in self.land:
            for (ax, ay), (bx, by) in zip(prof, prof[1:]):
                if ax <= x <= bx and bx > ax:
                    best = ay + (by - ay) * (x - ax) / (bx - ax)
        return best

    def path_y(self, x):
        g = self.ground_y(x)
        return self.y if g is None else g + PATH_OVER_GROUND

    def rock(self, x0, x1, top, name=None):
        """A block of rock standing on the route's ground, its top at `top` (map y). Its foot is
        laid when the map is written, once the ground under it exists."""
        self.extra_ground.append({"name": name or "Rock_%d" % (len(self.extra_ground) + 1), "kind": "polygon",
                                  "_rock": (x0, x1, top), "color": ROCK})
        return top + PATH_OVER_GROUND  # where a character standing on it puts its origin

    # ---------------------------------------------------------------- output
    def finish(self, tail=8.0):
        self.run(tail)
        self.node(self.x - 4.0, {"state": "Run", "loopState": True}, name="Node_Home")

    def ground_json(self):
        for g in self.extra_ground:
            if "_rock" in g:
                x0, x1, top = g.pop("_rock")
                under = [v for v in (self.ground_y(x0), self.ground_y(x1)) if v is not None]
                base = (min(under) if under else top - 1.0) - 0.3
                g["points"] = [pt(x0, base), pt(x1, base), pt(x1 - 0.15, top), pt(x0 + 0.15, top)]
                g["color"] = g.pop("color")
        out = []
        depth, tail = (BOSS_GROUND_DEPTH, BOSS_GROUND_TAIL) if self.boss else (GROUND_DEPTH, 10.0)
        for i, prof in enumerate(self.land):
            pts = [pt(x, y) for x, y in prof]
            if i == len(self.land) - 1:
                pts.append(pt(prof[-1][0] + tail, prof[-1][1]))
            lo = min(p[1] for p in pts)
            pts += [pt(pts[-1][0], min(lo, 0) + depth), pt(pts[0][0], min(lo, 0) + depth)]
            out.append({"name": "Ground_%d" % (i + 1), "kind": "polygon", "points": pts})
        return self.extra_ground + out

    def to_json(self):
        segs = []
        for i, s in enumerate(self.segments):
            if len(s) > 1:
                segs.append({"name": "Path_%d" % (len(segs) + 1), "points": s})
        nodes = sorted(self.nodes, key=lambda n: n["position"][0])
        doc = {"format": 1, "id": self.id, "isBossMap": self.boss is not None}
        if self.boss is not None:
            doc["boss"] = self.boss
        doc.update({"conTinNum": self.hostages, "camera": self.camera, "segments": segs, "ground": self.ground_json(), "nodes": nodes, "checkPoints": self.checkpoints})
        for key, val in (("listenerTriggers", self.listeners), ("triggerBoxes", self.triggers),
                         ("cameraOffsetZones", self.zones), ("cinematics", self.cinematics),
                         ("objects", self.objects)):
            if val:
                doc[key] = val
        return doc

    # ---------------------------------------------------------------- the report
    def path_points(self):
        pts = []
        for s in self.segments:
            for i in range(0, len(s) - 3, 3):
                for k in range(0, 41):
                    pts.append(bez(s[i], s[i + 1], s[i + 2], s[i + 3], k / 40.0))
        return pts

    def ground_edges(self):
        edges = []
        for g in self.ground_json():
            p = g["points"]
            loop = p + [p[0]] if g["kind"] == "polygon" else p
            edges += list(zip(loop, loop[1:]))
        return edges


class Phase:
    """An aiming phase; places objects at distances ahead of where it starts."""

    def __init__(self, level, state, x0, y0, index):
        self.level, self.state, self.x0, self.y0, self.index = level, state, x0, y0, index

    def enemy(self, oid, dx, dy=None, kind="Dung", ground=True, **fields):
        x = self.x0 + dx
        if dy is None:
            y = self.level.path_y(x)
        else:
            y = self.y0 + dy
        f = {"kind": kind}
        f.update(fields)
        if kind in ("Dung",) and "flip" not in f:
            f["flip"] = True  # faces the player, who comes from the left
        return self.level.obj("enemy", oid, x, y, **f)

    def place(self, otype, oid, dx, dy=None, **fields):
        x = self.x0 + dx
        y = self.level.path_y(x) if dy is None else self.y0 + dy
        return self.level.obj(otype, oid, x, y, **fields)


MIRROR_BOUNCE = False


def ray_hits_ground(level_edges, o, d, length):
    """Distance to the first ground edge along the ray (length when none) and that edge's normal."""
    best, normal = length, None
    for (a, b) in level_edges:
        ex, ey = b[0] - a[0], b[1] - a[1]
        den = d[0] * ey - d[1] * ex
        if abs(den) < 1e-9:
            continue
        t = ((a[0] - o[0]) * ey - (a[1] - o[1]) * ex) / den
        u = ((a[0] - o[0]) * d[1] - (a[1] - o[1]) * d[0]) / den
        if 1e-6 < t < best and 0.0 <= u <= 1.0:
            n = math.hypot(ex, ey)
            best, normal = t, (-ey / n, ex / n)
    return best, normal


def ray_box(o, d, box, length):
    x0, x1, y0, y1 = box
    tmin, tmax = 0.0, length
    for k, (lo, hi) in enumerate(((x0, x1), (y0, y1))):
        if abs(d[k]) < 1e-9:
            if not lo <= o[k] <= hi:
                return None
        else:
            a, b = (lo - o[k]) / d[k], (hi - o[k]) / d[k]
            tmin, tmax = max(tmin, min(a, b)), min(tmax, max(a, b))
    return tmin if tmin <= tmax else None


class Track:
    """What one placed target goes through during a simulated aiming phase."""

    def __init__(self, o, head_mode, where):
        self.o = o
        self.id = o["id"]
        self.type = o["type"]
        self.kind = o.get("kind", "Dung") if self.type == "enemy" else self.type
        ox, oy = where
        self.x, self.y = ox, oy
        body, head = SHAPES[self.kind]
        full = body if not head or self.kind == "Nhen" else (body[0], body[1], body[2], head[3])
        if self.kind == "Nhen" and head:
            full = (min(body[0], head[0]), max(body[1], head[1]), head[2], body[3])
        self.box = (ox + full[0], ox + full[1], oy + full[2], oy + full[3])
        self.head = (ox + head[0], ox + head[1], oy + head[2], oy + head[3]) if head else None
        self.aim_box = self.head if (head_mode and self.type == "enemy") else self.box
        self.delay = o.get("delayFire", 1)
        self.alive, self.on, self.outs, self.pre_outs = True, False, 0, 0
        self.first_shot, self.fires_at, self.killed_at, self.memory = None, None, None, -1.0
        self.fired = False
        self.links = o.get("characters", []) + o.get("barrels", [])


def simulate(level, ph, head_mode, bot):
    """Steps one aiming phase: the line's bookkeeping (which decides when enemies fire) and, with
    `bot`, a player who fires whenever the line crosses something worth it, as the autoplay does."""
    pts, cum, edges = level.sim_cache
    s0 = cum[min(range(len(pts)), key=lambda i: abs(pts[i][0] - ph.x0))]

    def at(s):
        for i in range(1, len(cum)):
            if cum[i] >= s:
                f = (s - cum[i - 1]) / max(1e-9, cum[i] - cum[i - 1])
                return (pts[i - 1][0] + f * (pts[i][0] - pts[i - 1][0]), pts[i - 1][1] + f * (pts[i][1] - pts[i - 1][1]))
        return pts[-1]

    where = lambda o: level.sim_positions.get(o["id"], tuple(o["position"]))
    tracks = [Track(o, head_mode, where(o)) for o in level.objects
              if o["type"] in ("enemy", "hostage", "barrel", "spikeTrap", "archerTrap")
              and ph.x0 - 2 < where(o)[0] < ph.x0 + 20]
    by_id = {t.id: t for t in tracks}
    log, ammo, t = [], 6, 0.0

    def kill(tr, when, how, seen=()):
        if not tr.alive or tr.id in seen:
            return
        tr.alive, tr.killed_at = False, when
        log.append("%.2f %s %s" % (when, how, tr.id))
        for other in tr.links:
            if other in by_id:
                kill(by_id[other], when, "  by %s:" % tr.id, seen + (tr.id,))

    while True:
        a = sweep_angle(ph.state, t)
        px, py = at(s0 + SPEED * t)
        if a is None:
            for tr in tracks:
                if tr.on:
                    tr.on = False
                    tr.outs += 1
                if tr.type == "enemy" and tr.alive and tr.outs >= tr.delay and tr.fires_at is None and not tr.fired:
                    tr.fires_at = t + 0.1
                    log.append("%.2f FIRES %s (after the sweep)" % (t, tr.id))
            break
        m = muzzle(px, py, a)
        d = (math.cos(math.radians(a)), math.sin(math.radians(a)))
        # The aim line, like the arrow, flies on through the ground; only mirrors (none yet) bounce it.
        g, normal = (ray_hits_ground(edges, m, d, 20.0) if MIRROR_BOUNCE else (20.0, None))
        bo, bd = None, None
        if normal is not None:
            k = d[0] * normal[0] + d[1] * normal[1]
            bo, bd = (m[0] + d[0] * g, m[1] + d[1] * g), (d[0] - 2 * k * normal[0], d[1] - 2 * k * normal[1])
        seen, direct = [], []
        outs_now = []
        for tr in tracks:
            if not tr.alive:
                continue
            hd = ray_box(m, d, tr.aim_box, 60.0)
            on_direct = hd is not None and hd < g
            if on_direct:
                direct.append(tr)
                if tr.first_shot is None:
                    tr.first_shot = t
            tracked = (ray_box(m, d, tr.box, 20.0) is not None) if bo is None else \
                (ray_box(bo, bd, tr.box, 20.0) is not None)
            sees = on_direct or (bo is not None and ray_box(bo, bd, tr.aim_box, 20.0 - g) is not None)
            if sees:
                seen.append(tr)
            if tr.on and not tracked:
                outs_now.append(tr)
            tr.on = tracked
        for tr in outs_now:
            targets = [tr] + [by_id[c] for c in tr.o.get("characters", []) if c in by_id] if tr.type != "enemy" else [tr]
            for x in targets:
                if x.type == "enemy" and x.alive:
                    x.outs += 1
                    if x.first_shot is None:
                        x.pre_outs += 1
                    if x.outs >= x.delay and x.fires_at is None:
                        x.fires_at = t + 0.1
        if bot and ammo > 0:
            worth = [tr for tr in seen if tr.memory < t and (
                tr.type == "enemy" or (tr.type in ("barrel", "spikeTrap", "archerTrap") and any(
                    c in by_id and by_id[c].alive and by_id[c].type == "enemy" for c in tr.o.get("characters", []) +
                    [x for b in tr.o.get("barrels", []) if b in by_id for x in by_id[b].o.get("characters", [])])))]
            if worth and not any(tr.type == "hostage" for tr in seen):
                ammo -= 1
                for tr in seen:
                    tr.memory = t + 0.6
                hit = [tr for tr in direct]
                if not hit:
                    log.append("%.2f wasted (%s on the bounce)" % (t, ",".join(tr.id for tr in worth)))
                for tr in hit:
                    if tr.type == "hostage":
                        log.append("%.2f HOSTAGE HIT %s" % (t, tr.id))
                    kill(tr, t, "shot", ())
        for tr in tracks:
            if tr.fires_at is not None and tr.alive and t >= tr.fires_at and tr.type == "enemy" and not tr.fired:
                log.append("%.2f FIRES %s" % (t, tr.id))
                tr.fired = True
        t += 0.01
    return tracks, log


def report(level, head_mode):
    pts = level.path_points()
    cum = [0.0]
    for a, b in zip(pts, pts[1:]):
        cum.append(cum[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    level.sim_cache = (pts, cum, level.ground_edges())
    lines, ok_bot, idle_fires = [], True, 0
    for ph in level.phases:
        idle, _ = simulate(level, ph, head_mode, bot=False)
        tracks, log = simulate(level, ph, head_mode, bot=True)
        lines.append("  phase %d %s at x %.1f" % (ph.index, ph.state, ph.x0))
        for tr, it in zip(tracks, idle):
            lines.append("    %-4s %-10s at dx %5.1f dy %4.1f delay %d | crossed %s, %d passes before | idle: %s" % (
                tr.id, tr.kind, tr.x - ph.x0, tr.y - ph.y0, tr.delay,
                "never" if it.first_shot is None else "%.2f" % it.first_shot, it.pre_outs,
                "fires" if it.fires_at is not None and it.type == "enemy" else "-"))
            if it.fires_at is not None and it.type == "enemy":
                idle_fires += 1
        lines.append("    bot: " + "; ".join(log))
        if any("FIRES" in e or "HOSTAGE" in e for e in log):
            ok_bot = False
    lines.append("  => bot %s, idle %s" % ("wins" if ok_bot else "LOSES", "loses" if idle_fires else "WINS"))
    return lines


def auto_delays(level, head_mode):
    """Enemies without an authored delayFire get one pass more than the line makes over them before
    the first moment a shot can reach them (the bounced leg of a rising sweep passes them first)."""
    pts = level.path_points()
    cum = [0.0]
    for a, b in zip(pts, pts[1:]):
        cum.append(cum[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    level.sim_cache = (pts, cum, level.ground_edges())
    for ph in level.phases:
        tracks, _ = simulate(level, ph, head_mode, bot=False)
        for tr in tracks:
            if tr.type == "enemy" and "delayFire" not in tr.o and tr.pre_outs > 0:
                tr.o["delayFire"] = tr.pre_outs + 1


# --------------------------------------------------------------------------------------------
# The levels

def normal_1():
    # The first level keeps its tutorial shape: a run, a jump over a pit, a slide under a stone
    # slab, the checkpoint, a look at the one enemy, and one downward sweep across it.
    lv = Level("Normal", 1, "Chapter 1, level 1")
    lv.camera = {"size": 5, "useLeftBoundary": True, "leftBoundary": -2}
    lv.run(20).jump(pit=6)
    lv.split()
    lv.slide(5, slab=True)
    lv.extra_ground[-1]["name"] = "Stone_Ledge"
    lv.run(1)
    lv.checkpoint(split=False)
    lv.run(4)
    lv.split()
    lv.cinematics.append({"name": "Cinema_Look", "position": pt(lv.x - 1.0, 0), "endDuration": 0.8,
                          "stops": [{"target": "look_ahead", "easeInDuration": 0.8, "holdDuration": 0.6}]})
    lv.listeners.append({"name": "Intro", "position": [8, 0], "actions": ["log:Chapter 1, level 1"]})
    ph = lv.aim("AttackLv4_1", after=3)
    ph.enemy("e1", 10.5, delayFire=1)
    lv.objects.insert(0, {"type": "marker", "id": "look_ahead", "position": pt(ph.x0 + 8, 1)})
    lv.reload()
    lv.triggers.append({"name": "Flag_Show", "position": pt(lv.x + 2, 0), "tag": "Player",
                        "actions": ["map.showCheckPoint"]})
    lv.finish(9)
    # Exactly the tutorial's pieces: two grounds around the pit and the slab.
    return lv


def normal_2():
    # Two enemies in one sweep: the one on the rock is crossed first, the one on the ground after.
    lv = Level("Normal", 2, "Chapter 1, level 2")
    lv.run(14).slide(5).run(8).jump(pit=5)
    lv.run(3).checkpoint().run(4)
    ph = lv.aim("AttackLv4_1")
    top = lv.rock(ph.x0 + 10.0, ph.x0 + 13.0, ph.y0 + 1.0)
    ph.enemy("e1", 11.5, top - ph.y0)
    ph.enemy("e2", 8.5)
    lv.reload().run(4).climb(8, 1.5).run(6).jump(pit=4, dy=-1.5).run(6)
    lv.finish()
    return lv


def normal_3():
    # The flying enemy: first a standing one, then a rising sweep for a flyer, then two flyers.
    lv = Level("Normal", 3, "Chapter 1, level 3")
    lv.run(12)
    ph = lv.aim("AttackLv4_1")
    ph.enemy("e1", 9.5)
    lv.reload().run(3).slide(5).run(3).checkpoint().run(5)
    ph = lv.aim("AttackLv6_1")
    ph.enemy("b1", 9.0, 2.6, kind="Bay")
    lv.reload().run(2).jump(pit=6).run(4).checkpoint().run(5)
    ph = lv.aim("AttackLv4_1")
    ph.enemy("b2", 9.0, 3.3, kind="Bay")
    ph.enemy("b3", 11.0, 1.2, kind="Bay")
    lv.reload().climb(7, 1.2).run(6)
    lv.finish()
    return lv


def normal_4():
    # The rope enemy hangs from above the screen and drops into view when first seen.
    lv = Level("Normal", 4, "Chapter 1, level 4")
    lv.run(12).jump(pit=5).run(5)
    ph = lv.aim("AttackLv6_2")
    top = lv.rock(ph.x0 + 8.0, ph.x0 + 10.5, ph.y0 + 0.8)
    ph.enemy("e1", 9.2, top - ph.y0)
    ph.enemy("r1", 10.5, 2.8, kind="DuDay")
    lv.reload().run(3).checkpoint().run(3).slide(5).run(4)
    ph = lv.aim("AttackLv9_2")
    ph.enemy("r2", 7.0, 2.2, kind="DuDay")
    ph.enemy("r3", 8.5, 4.0, kind="DuDay", ropeScale=0.7)
    lv.reload().run(3).checkpoint().climb(8, 1.5).run(4)
    ph = lv.aim("AttackLv4_1")
    ph.enemy("r4", 11.0, 3.0, kind="DuDay")
    ph.enemy("e2", 9.0)
    lv.reload().run(3).jump(pit=5, dy=-1.5).run(4)
    lv.finish()
    return lv


def normal_5():
    # The spider hangs head down from its thread; then a hostage stands between two enemies.
    lv = Level("Normal", 5, "Chapter 1, level 5")
    lv.run(12)
    ph = lv.aim("AttackLv4_1")
    ph.enemy("s1", 10.0, 2.4, kind="Nhen")
    ph.enemy("e1", 9.0)
    lv.reload().run(3).slide(5).run(3).checkpoint().run(5)
    ph = lv.aim("AttackLv6_2")
    ph.enemy("s2", 9.0, 3.2, kind="Nhen")
    ph.enemy("b1", 11.0, 1.6, kind="Bay")
    ph.enemy("e2", 10.0)
    lv.reload().run(2).jump(pit=6).run(3).checkpoint().run(5)
    ph = lv.aim("AttackLv4_1")
    top1 = lv.rock(ph.x0 + 6.5, ph.x0 + 8.3, ph.y0 + 1.6)
    top2 = lv.rock(ph.x0 + 11.0, ph.x0 + 13.0, ph.y0 + 2.0)
    ph.enemy("e3", 7.4, top1 - ph.y0)
    ph.place("hostage", "c1", 9.6, flip=True)
    ph.enemy("e4", 12.0, top2 - ph.y0)
    lv.reload().run(4).climb(8, 1.2).run(4)
    lv.finish()
    return lv


def normal_6():
    # Barrels: one beside two enemies (the barrel tutorial), then a chain of two.
    lv = Level("Normal", 6, "Chapter 1, level 6")
    lv.run(12).slide(5).run(4)
    ph = lv.aim("AttackLv4_1")
    top = lv.rock(ph.x0 + 9.6, ph.x0 + 10.8, ph.y0 + 1.4)
    ph.enemy("e1", 9.0)
    ph.place("barrel", "t1", 10.2, top - ph.y0, characters=["e1", "e2"], barrels=[])
    ph.enemy("e2", 11.4)
    lv.reload().run(3).checkpoint().run(3).jump(pit=6).run(5)
    ph = lv.aim("AttackLv4_1")
    top1 = lv.rock(ph.x0 + 7.0, ph.x0 + 9.5, ph.y0 + 0.8)
    top2 = lv.rock(ph.x0 + 10.5, ph.x0 + 14.0, ph.y0 + 1.4)
    ph.place("barrel", "t2", 8.8, top1 - ph.y0, characters=["e3"], barrels=["t3"])
    ph.enemy("e3", 7.8, top1 - ph.y0)
    ph.place("barrel", "t3", 12.2, top2 - ph.y0, characters=["e4", "e5"], barrels=[])
    ph.enemy("e4", 11.2, top2 - ph.y0)
    ph.enemy("e5", 13.3, top2 - ph.y0)
    lv.reload().run(3).checkpoint().climb(7, 1.2).run(4)
    ph = lv.aim("AttackLv6_2")
    ph.enemy("b1", 9.0, 3.0, kind="Bay")
    top = lv.rock(ph.x0 + 10.0, ph.x0 + 13.0, ph.y0 + 1.0)
    ph.place("barrel", "t4", 11.5, top - ph.y0, characters=["e6"], barrels=[])
    ph.enemy("e6", 12.4, top - ph.y0)
    lv.reload().run(4)
    lv.finish()
    return lv


def normal_7():
    # The spike trap: its holder hangs above the enemies; shot, the weight falls on them.
    lv = Level("Normal", 7, "Chapter 1, level 7")
    lv.run(12).jump(pit=5).run(5)
    ph = lv.aim("AttackLv4_1")
    ph.place("spikeTrap", "k1", 10.0, 3.6, characters=["e1", "e2"])
    ph.enemy("e1", 9.6)
    ph.enemy("e2", 10.4)
    lv.reload().run(3).checkpoint().run(3).slide(5).run(4)
    ph = lv.aim("AttackLv6_2")
    ph.enemy("b1", 8.0, 2.6, kind="Bay")
    ph.place("spikeTrap", "k2", 11.0, 3.8, characters=["e3", "e4"])
    ph.enemy("e3", 10.6)
    ph.enemy("e4", 11.4)
    ph.place("hostage", "c1", 13.5, flip=True)
    lv.reload().run(3).checkpoint().climb(7, 1.4).run(4)
    ph = lv.aim("AttackLv4_1")
    top = lv.rock(ph.x0 + 9.0, ph.x0 + 13.0, ph.y0 + 1.0)
    ph.place("spikeTrap", "k3", 11.0, 4.6, characters=["e5", "e6"])
    ph.enemy("e5", 10.6, top - ph.y0)
    ph.enemy("e6", 11.4, top - ph.y0)
    ph.enemy("r1", 7.5, 2.6, kind="DuDay")
    lv.reload().run(3).jump(pit=5, dy=-1.4).run(4)
    lv.finish()
    return lv


def normal_8():
    # The archer trap: shot, its crossbow fires at the enemy it aims at.
    lv = Level("Normal", 8, "Chapter 1, level 8")
    lv.run(12).slide(5).run(4)
    ph = lv.aim("AttackLv4_1")
    top = lv.rock(ph.x0 + 6.0, ph.x0 + 8.0, ph.y0 + 1.8)
    ph.place("archerTrap", "a1", 7.0, top - ph.y0, target="e1", characters=["e1"])
    ph.enemy("e1", 12.5)
    lv.reload().run(3).checkpoint().run(3).jump(pit=6).run(5)
    ph = lv.aim("AttackLv6_2")
    top = lv.rock(ph.x0 + 6.0, ph.x0 + 8.0, ph.y0 + 2.2)
    ph.place("archerTrap", "a2", 7.0, top - ph.y0, target="e2", characters=["e2"])
    ph.enemy("e2", 11.5)
    ph.place("hostage", "c1", 12.6, flip=True)
    ph.enemy("b1", 10.0, 3.2, kind="Bay")
    lv.reload().run(3).checkpoint().climb(7, 1.2).run(4)
    ph = lv.aim("AttackLv4_1")
    top = lv.rock(ph.x0 + 5.5, ph.x0 + 7.5, ph.y0 + 2.4)
    ph.place("archerTrap", "a3", 6.5, top - ph.y0, target="e3", characters=["e3"])
    ph.enemy("e3", 12.0)
    ph.enemy("s1", 10.0, 2.8, kind="Nhen")
    lv.reload().run(3).slide(5).run(4)
    lv.finish()
    return lv


def normal_9():
    # A walking enemy started by a trigger, and the lightning enemy, whose strike cannot be dodged.
    lv = Level("Normal", 9, "Chapter 1, level 9")
    lv.run(16)
    x0 = lv.x
    ph = lv.aim("AttackLv4_1")
    y = ph.y0
    ph.enemy("w1", 16.0)
    lv.mover("m1", "w1", [(x0 + 16, y), (x0 + 14.5, y), (x0 + 12.5, y), (x0 + 10.5, y)], x0 - 7.0)
    lv.reload().run(3).checkpoint().run(3).slide(5).run(4)
    ph = lv.aim("AttackLv9_2")
    top = lv.rock(ph.x0 + 8.0, ph.x0 + 10.0, ph.y0 + 2.0)
    ph.enemy("l1", 9.0, top - ph.y0, fireType="Lightning")
    ph.enemy("b2", 7.5, 3.4, kind="Bay")
    lv.reload().run(3).checkpoint().jump(pit=6).run(4)
    x0, y = lv.x, lv.y
    ph = lv.aim("AttackLv6_2")
    ph.enemy("b1", 15.0, 3.0, kind="Bay")
    lv.mover("m2", "b1", [(x0 + 15, y + 3.0), (x0 + 13, y + 4.2), (x0 + 11, y + 3.6), (x0 + 9.5, y + 3.0)],
             x0 - 8.0, speed=3)
    ph.enemy("l2", 11.5, fireType="Lightning")
    ph.enemy("r1", 9.0, 2.0, kind="DuDay")
    lv.reload().run(3).climb(7, 1.2).run(4)
    lv.finish()
    return lv


def normal_10():
    # Everything of the chapter, with three checkpoints.
    lv = Level("Normal", 10, "Chapter 1, level 10")
    lv.run(12)
    ph = lv.aim("AttackLv4_1")
    ph.enemy("e1", 9.0)
    ph.enemy("b1", 11.0, 3.2, kind="Bay")
    lv.reload().run(3).slide(5).run(3).checkpoint().run(4)
    ph = lv.aim("AttackLv4_1")
    top = lv.rock(ph.x0 + 9.6, ph.x0 + 10.8, ph.y0 + 1.4)
    ph.enemy("e2", 9.0)
    ph.place("barrel", "t1", 10.2, top - ph.y0, characters=["e2", "e3"], barrels=[])
    ph.enemy("e3", 11.4)
    ph.enemy("b2", 7.0, 3.4, kind="Bay")
    lv.reload().run(2).jump(pit=6).run(3).checkpoint().run(4)
    ph = lv.aim("AttackLv4_1")
    ph.place("spikeTrap", "k1", 11.0, 3.8, characters=["e4", "e5"])
    ph.enemy("e4", 10.6)
    ph.enemy("e5", 11.4)
    ph.enemy("r1", 7.5, 2.6, kind="DuDay")
    lv.reload().run(3).checkpoint().climb(7, 1.2).run(3)
    x0, y = lv.x, lv.y
    ph = lv.aim("AttackLv6_2")
    top = lv.rock(ph.x0 + 5.5, ph.x0 + 7.5, ph.y0 + 2.2)
    ph.place("archerTrap", "a1", 6.5, top - ph.y0, target="w1", characters=["w1"])
    ph.enemy("s1", 9.0, 3.6, kind="Nhen")
    ph.enemy("w1", 16.0)
    lv.mover("m1", "w1", [(x0 + 16, y), (x0 + 14.5, y), (x0 + 13, y), (x0 + 11.5, y)], x0 - 7.0)
    ph.enemy("l1", 11.0, 3.3, kind="Bay", fireType="Lightning")
    ph.place("hostage", "c1", 13.0, flip=True)
    lv.reload().run(3).jump(pit=5, dy=-1.2).run(4)
    lv.finish()
    return lv


def headshot_1():
    # Heads only: the sweep comes down across one head, then across two.
    lv = Level("HeadShot", 1, "Head shot, level 1")
    lv.camera = {"size": 5.5}
    lv.listeners.append({"name": "Intro", "position": [6, 0], "followId": True, "id": 1,
                         "actions": ["log:Head shot, level 1"]})
    lv.run(10)
    ph = lv.aim("AttackLv4_1", after=1)
    ph.enemy("h1", 10.0)
    lv.reload()
    lv.climb(6, 1.5).run(3)
    lv.cinema(lv.x - 1, (lv.x + 14, lv.y), name="Cinema_Ridge")
    lv.checkpoint().run(3).climb(6, -1.5).slide(5).run(3)
    ph = lv.aim("AttackLv4_1", after=2)
    top = lv.rock(ph.x0 + 10.5, ph.x0 + 13.0, ph.y0 + 1.0)
    ph.enemy("h2", 8.5)
    ph.enemy("h3", 11.7, top - ph.y0)
    lv.reload().run(4)
    lv.finish()
    return lv


def headshot_2():
    lv = Level("HeadShot", 2, "Head shot, level 2")
    lv.camera = {"size": 5.5}
    lv.run(12)
    ph = lv.aim("AttackLv4_1")
    ph.enemy("h1", 9.0)
    ph.enemy("b1", 11.0, 2.6, kind="Bay")
    lv.reload().run(3).checkpoint().run(3).jump(pit=6).run(5)
    ph = lv.aim("AttackLv9_2")
    ph.enemy("b2", 6.5, 2.4, kind="Bay")
    top = lv.rock(ph.x0 + 8.5, ph.x0 + 10.5, ph.y0 + 2.2)
    ph.enemy("h2", 9.5, top - ph.y0)
    lv.reload().run(3).checkpoint().slide(5).run(4)
    lv.finish()
    return lv


def headshot_3():
    lv = Level("HeadShot", 3, "Head shot, level 3")
    lv.camera = {"size": 5.5}
    lv.run(12)
    ph = lv.aim("AttackLv9_2")
    ph.enemy("r1", 7.0, 2.0, kind="DuDay")
    ph.enemy("r2", 9.0, 3.4, kind="DuDay", ropeScale=0.8)
    lv.reload().run(3).checkpoint().slide(5).run(4)
    ph = lv.aim("AttackLv4_1")
    ph.enemy("s1", 10.0, 2.2, kind="Nhen")
    ph.enemy("h1", 9.0)
    lv.reload().run(3).checkpoint().climb(7, 1.2).run(4)
    ph = lv.aim("AttackLv6_2")
    ph.enemy("s2", 9.0, 3.2, kind="Nhen")
    ph.enemy("h2", 11.5)
    lv.reload().run(3).jump(pit=5, dy=-1.2).run(4)
    lv.finish()
    return lv


def headshot_4():
    lv = Level("HeadShot", 4, "Head shot, level 4")
    lv.camera = {"size": 5.5}
    lv.run(12).jump(pit=5).run(5)
    ph = lv.aim("AttackLv4_1")
    top1 = lv.rock(ph.x0 + 6.5, ph.x0 + 8.3, ph.y0 + 1.6)
    top2 = lv.rock(ph.x0 + 11.0, ph.x0 + 13.0, ph.y0 + 2.0)
    ph.enemy("h1", 7.4, top1 - ph.y0)
    ph.place("hostage", "c1", 9.6, flip=True)
    ph.enemy("h2", 12.0, top2 - ph.y0)
    lv.reload().run(3).checkpoint().run(3).slide(5).run(4)
    ph = lv.aim("AttackLv6_2")
    ph.place("hostage", "c2", 8.0, flip=True)
    ph.enemy("b1", 9.5, 2.8, kind="Bay")
    ph.enemy("r1", 11.5, 3.0, kind="DuDay")
    lv.reload().run(3).checkpoint().climb(7, 1.2).run(4)
    lv.finish()
    return lv


def headshot_5():
    lv = Level("HeadShot", 5, "Head shot, level 5")
    lv.camera = {"size": 5.5}
    lv.run(14)
    x0, y = lv.x, lv.y
    ph = lv.aim("AttackLv4_1")
    ph.enemy("w1", 16.0)
    lv.mover("m1", "w1", [(x0 + 16, y), (x0 + 14.5, y), (x0 + 12.5, y), (x0 + 10.5, y)], x0 - 7.0)
    ph.enemy("b1", 9.0, 3.0, kind="Bay")
    lv.reload().run(3).checkpoint().slide(5).run(3).jump(pit=6).run(5)
    ph = lv.aim("AttackLv6_2")
    ph.enemy("s1", 8.5, 3.0, kind="Nhen")
    ph.place("hostage", "c1", 10.0, flip=True)
    top = lv.rock(ph.x0 + 11.5, ph.x0 + 13.5, ph.y0 + 1.5)
    ph.enemy("h1", 12.5, top - ph.y0)
    lv.reload().run(3).checkpoint().climb(7, 1.2).run(4)
    ph = lv.aim("AttackLv4_1")
    ph.enemy("r1", 8.0, 2.6, kind="DuDay")
    ph.enemy("l1", 11.0, fireType="Lightning")
    ph.enemy("h2", 9.5)
    lv.reload().run(4)
    lv.finish()
    return lv


# --------------------------------------------------------------------------------------------
# Boss levels (Normal chapter 2 from level 11; Head_Shot ones numbered after chapter 1's levels)

def boss_run_in(lv, approach=10.0):
    """The short run before a boss fight."""
    lv.run(approach)
    return lv


def boss_fight_phases(lv, states, between=0.75):
    """Aiming phases one after another with a reload after each. A boss level is won by the boss's
    death only: the route's end with the boss standing is a loss."""
    for state in states:
        lv.aim(state, after=0.25)
        lv.reload()
        if between:
            lv.run(between)
    return lv


def boss_arena(lv, kind, ahead, rise=0.0, **fields):
    """The boss `ahead` of the route's end (on a rock `rise` high when above 0), framed with the
    player from `frame_from`; ground runs on well past it."""
    bx = lv.x + ahead
    end = lv.x
    lv.run(ahead + 12.0)  # ground under and behind the boss; the path is cut back below
    lv.segments[-1] = [p for p in lv.segments[-1] if p[0] <= end + 1e-6]
    lv.x = end
    y = lv.path_y(bx)
    if rise > 0:
        y = lv.rock(bx - 1.8, bx + 1.8, lv.y - PATH_OVER_GROUND + rise)
    return lv.place_boss(kind, bx, y, **fields)


def gunman_level(mode, title, delay=1, health=24):
    # The crossbow brute on a rock ahead, framed with the player: three volleys to bring him
    # down before the route ends.
    lv = Level(mode, 0, title, chapter=2)
    lv.camera = {"size": 8}
    boss_run_in(lv, 6.0)
    boss_fight_phases(lv, ["AttackLv4_1", "AttackLv9_2", "AttackLv4_1"])
    boss = boss_arena(lv, "gunman", 7.0, rise=1.2, health=health, flip=True, delayFire=delay)
    lv.cinema(2.0, (boss["position"][0], boss["position"][1] + 2.5), name="Cinema_Boss", hold=1.0)
    return lv


def boss_gunman():
    return gunman_level("Normal", "Chapter 2: the gunman")


def headshot_boss_gunman():
    # Heads are harder to find than bodies: one more sweep before each bolt.
    return gunman_level("HeadShot", "Head shot boss: the gunman", delay=2)


def staged_fight(lv, phases, between=1.0):
    """Aiming phases, each staged by a trigger just before it ("boss.state:N" for its wind-up),
    so the wind-up is on show when the slow motion begins."""
    x0 = lv.x
    for sweep, state in phases:
        lv.stage(lv.x, ["boss.state:%d" % state])
        lv.aim(sweep, after=1.0)
        lv.reload().run(between)
    lv.frame_boss(x0 - 3.0, lv.x + 6.0)
    return lv


def giant_fight(mode, level_id, title, kind, phases, opening=None):
    """A giant waiting at the end of the road, each aiming phase staged with one of its wind-ups:
    the far phases' slams smash the ground short of the player (learn them), the last ones reach.
    `opening`: a state staged as the boss comes into view."""
    lv = Level(mode, level_id, title, chapter=2)
    lv.camera = {"size": 7}
    boss_run_in(lv)
    start = lv.x
    if opening is not None:
        lv.stage(start, ["boss.state:%d" % opening], name="Stage_Opening")
    staged_fight(lv, phases)
    boss_x = lv.x + 2.0
    lv.place_boss(kind, boss_x, health=24, flip=True, delayFire=1)
    lv.cinema(start - 6.0, (boss_x, lv.y + 3.0), name="Cinema_Boss", hold=1.0)
    lv.node(lv.x, {"state": "Run", "loopState": True}, name="Node_Home")
    return lv


# Slam giant states: 0 smash, 4 sweep, 8 double hammer.
SLAM_PHASES = [("AttackLv4_1", 0), ("AttackLv9_2", 8), ("AttackLv4_1", 4), ("AttackLv6_2", 4)]
# Stone giant states: 1 smash, 8 sweep, 15 throw (it reaches far), 7 the roar.
STONE_PHASES = [("AttackLv4_1", 15), ("AttackLv9_2", 15), ("AttackLv4_1", 1), ("AttackLv6_2", 8)]


def boss_slam():
    return giant_fight("Normal", 14, "Chapter 2, level 14", "slam", SLAM_PHASES)


def headshot_boss_slam():
    return giant_fight("HeadShot", 0, "Head shot boss: the slam giant", "slam", SLAM_PHASES)


def boss_stone():
    return giant_fight("Normal", 16, "Chapter 2, level 16", "stone", STONE_PHASES, opening=7)


def headshot_boss_stone():
    return giant_fight("HeadShot", 0, "Head shot boss: the stone giant", "stone", STONE_PHASES, opening=7)




# A boss that backs away ahead of the player: each of its walks is a little slower than the
# player, so the player gains on it between its stops.
RETREAT_GAP = 11.0
RETREAT_PACE = 0.9


def retreat_phases(lv, start):
    """Five aiming phases, a reload after each, the boss framed from `start`; where each began."""
    marks = []
    for state in ["AttackLv4_1", "AttackLv9_2", "AttackLv4_1", "AttackLv6_2", "AttackLv4_1"]:
        marks.append(lv.x)
        lv.aim(state, after=1.0)
        lv.reload().run(1.5)
    lv.frame_boss(start - 3.0, lv.x + 2.0)
    return marks


def retreat_stops(marks):
    """Where a retreating boss stands at the first phase and stops after the third and fifth."""
    x0 = marks[0] + RETREAT_GAP
    x1 = x0 + RETREAT_PACE * (marks[2] - marks[0])
    x2 = x1 + RETREAT_PACE * (marks[4] - marks[2])
    return x0, x1, x2


def straight(a, b, y):
    """A straight Bezier path from x a to x b at height y."""
    return [pt(a, y), pt(a + (b - a) / 3, y), pt(a + 2 * (b - a) / 3, y), pt(b, y)]


def boss_spider():
    return spider_fight(Level("Normal", 15, "Chapter 2, level 15", chapter=2))


def headshot_boss_spider():
    # Every hit on the spider counts as a head hit, so its fight is the same in Head_Shot mode.
    return spider_fight(Level("HeadShot", 0, "Head shot boss: the spider", chapter=2))


def spider_fight(lv):
    # The giant spider waits crouched ahead at the end of the run-in. Its stinger shows itself once
    # on the way (a staged strike at a fixed point, harmless), then the spider rises and backs away
    # along its paths as the player comes on, stopping to rear and lash between volleys, and its
    # stinger strikes from under the ground wherever the player is about to be.
    lv.camera = {"size": 6}
    boss_run_in(lv, approach=12.0)
    start = lv.x
    lv.stage(start - 7.0, ["boss.strike:0"], name="Stage_Sting")
    lv.stage(start - 1.0, ["boss.action:0"], name="Stage_Rise")
    marks = retreat_phases(lv, start)
    x0, x1, x2 = retreat_stops(marks)
    y = lv.y
    lv.stage(marks[0] - 0.5, ["boss.move:0"], name="Stage_Back_Away")
    lv.stage(marks[2] - 0.5, ["boss.move:1"], name="Stage_Back_Away_Again")
    lv.stage(marks[4] - 0.5, ["boss.action:1"], name="Stage_Rear")
    lv.place_boss("spider", x0, health=240, flip=True, delayFire=1,
                  paths=[{"points": straight(x0, x1, y), "speed": SPEED * RETREAT_PACE,
                          "endStates": ["Attack_1_1", "Attack_1_2", "Attack_1_3", "Idle"],
                          "loops": [False, False, False, True]},
                         {"points": straight(x1, x2, y), "speed": SPEED * RETREAT_PACE,
                          "endStates": ["Attack_Duoi_1", "Attack_Duoi_2", "Attack_Duoi_3", "Idle"],
                          "loops": [False, False, False, True]}],
                  actions=[{"states": ["Xuat_Hien", "Idle"], "loops": [False, True]},
                           {"states": ["Attack_4_1", "Attack_4_2", "Attack_4_3", "Idle"],
                            "loops": [False, False, False, True]}],
                  strikes=[pt(start - 3.5, lv.path_y(start - 3.5) - PATH_OVER_GROUND)])
    lv.cinema(4.0, (x0, y + 2.0), name="Cinema_Boss", hold=1.0)
    lv.run(3)
    lv.node(lv.x, {"state": "Run", "loopState": True}, name="Node_Home")
    return lv


def boss_flying_stone():
    return flying_stone_fight(Level("Normal", 17, "Chapter 2, level 17", chapter=2))


def headshot_boss_flying_stone():
    # Every hit on the flying stone counts as a head hit, so its fight is the same in Head_Shot mode.
    return flying_stone_fight(Level("HeadShot", 0, "Head shot boss: the flying stone", chapter=2))


def flying_stone_fight(lv):
    # The rock giant sleeps in the air ahead; the camera's look wakes it. It flies back ahead of
    # the player, stopping to wind up its fists, and throws a stone at where the player will be
    # each time the aim line has passed it without a shot; a live throw holds it still.
    lv.camera = {"size": 6}
    boss_run_in(lv, approach=12.0)
    start = lv.x
    marks = retreat_phases(lv, start)
    x0, x1, x2 = retreat_stops(marks)
    y = lv.y + 3.5
    lv.stage(marks[0] - 0.5, ["boss.move:0"], name="Stage_Fly_Back")
    lv.stage(marks[2] - 0.5, ["boss.move:1"], name="Stage_Fly_Back_Again")
    lv.stage(marks[4] - 0.5, ["boss.action:0"], name="Stage_Spin")
    lv.place_boss("flyingStone", x0, y=y, health=240, flip=True, delayFire=1,
                  paths=[{"points": straight(x0, x1, y), "speed": SPEED * RETREAT_PACE, "anim": "idle",
                          "endStates": ["attack1", "idle"], "loops": [False, True]},
                         {"points": straight(x1, x2, y + 0.5), "speed": SPEED * RETREAT_PACE, "anim": "idle",
                          "endStates": ["attack1", "idle"], "loops": [False, True]}],
                  actions=[{"states": ["attack2", "idle"], "loops": [False, True]}])
    lv.cinema(4.0, (x0, y), name="Cinema_Boss", hold=1.0)
    lv.run(3)
    lv.node(lv.x, {"state": "Run", "loopState": True}, name="Node_Home")
    return lv


LASER_REACH = 2.5  # how far in front of the laser boss its raised left hand casts


def laser_fight(lv, health):
    # The hooded giant at the end of a straight run. Each attack is staged just before an aiming
    # phase, so the hand is rising as the sweep begins: the first beam falls short as a warning,
    # the second at the route's end, below the left hand; the route must not end with the giant
    # standing.
    lv.camera = {"size": 6}
    boss_run_in(lv)
    start = lv.x
    x0 = lv.x
    lv.aim("AttackLv4_1", after=1.0)
    lv.reload().run(1.5)
    lv.aim("AttackLv6_2", after=1.0)
    lv.reload().run(1.5)
    lv.stage(lv.x - 0.6, ["boss.state:2"], name="Stage_Warning")
    lv.aim("AttackLv9_2", after=0.8)
    lv.reload().run(1.2)
    lv.stage(lv.x - 0.6, ["boss.state:5"], name="Stage_Strike")
    lv.aim("AttackLv9_2", after=0.6)
    column = lv.x
    boss_x = column + LASER_REACH
    lv.frame_boss(x0 - 3.0, boss_x)
    lv.place_boss("laser", boss_x, health=health, flip=True, delayFire=1)
    lv.cinema(start - 6.0, (boss_x, lv.y + 2.5), name="Cinema_Boss", hold=1.0)
    lv.node(lv.x, {"state": "Run", "loopState": True}, name="Node_Home")
    return lv


def boss_laser():
    return laser_fight(Level("Normal", 12, "Chapter 2, level 12", chapter=2), health=20)


def headshot_boss_laser():
    return laser_fight(Level("HeadShot", 0, "Head shot boss: the laser giant", chapter=2), health=30)


def bat_fight(lv, health, delay_fire=1):
    # The giant bat hangs in the air ahead. Every sweep that reaches it wakes it; once the sweep
    # has passed, its lunge strikes at once unless an arrow is on its way or has just hit it.
    lv.camera = {"size": 6}
    boss_run_in(lv)
    start = lv.x
    boss_fight_phases(lv, ["AttackLv9_2", "AttackLv4_1", "AttackLv9_2", "AttackLv9_2"], between=0.5)
    boss_x = lv.x + 4.0
    lv.place_boss("bat", boss_x, y=lv.y + 1.2, health=health, flip=True, delayFire=delay_fire)
    lv.cinema(start - 6.0, (boss_x, lv.y + 2.5), name="Cinema_Boss", hold=1.0)
    lv.run(1)
    lv.node(lv.x, {"state": "Run", "loopState": True}, name="Node_Home")
    return lv


def boss_bat():
    return bat_fight(Level("Normal", 13, "Chapter 2, level 13", chapter=2), health=20)


def headshot_boss_bat():
    return bat_fight(Level("HeadShot", 0, "Head shot boss: the giant bat", chapter=2), health=15, delay_fire=2)


# One per boss, in level order from 11 (Normal) and after the Head_Shot chapter 1 levels.
BOSS_LEVELS_NORMAL = [boss_gunman, boss_laser, boss_bat, boss_slam, boss_spider, boss_stone, boss_flying_stone]
BOSS_LEVELS_HEADSHOT = [headshot_boss_gunman, headshot_boss_laser, headshot_boss_bat, headshot_boss_slam,
                        headshot_boss_spider, headshot_boss_stone, headshot_boss_flying_stone]


LEVELS_NORMAL = [normal_1, normal_2, normal_3, normal_4, normal_5, normal_6, normal_7, normal_8, normal_9,
                 normal_10]
LEVELS_HEADSHOT = [headshot_1, headshot_2, headshot_3, headshot_4, headshot_5]


def write(lv):
    path = os.path.join(ASSETS, "Maps", lv.mode, "Chapter%d" % lv.chapter, "Map_%d.json" % lv.id)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dumps(lv.to_json()) + "\n")
    return path


def dumps(doc):
    """One object of a list per line: the maps stay readable and their diffs small."""
    parts = []
    for k, v in doc.items():
        if isinstance(v, list) and v and isinstance(v[0], dict):
            items = ",\n".join("    " + json.dumps(e, separators=(", ", ": ")) for e in v)
            parts.append('  "%s": [\n%s\n  ]' % (k, items))
        else:
            parts.append('  "%s": %s' % (k, json.dumps(v, separators=(", ", ": "))))
    return "{\n" + ",\n".join(parts) + "\n}"


def catalogue(mode, root, icon, levels):
    """The level list: chapter 1's levels, then chapter 2's boss levels."""
    chapters = []
    for chapter, name, chapter_icon in ((1, "Chapter 1", icon), (2, "Chapter 2", icon)):
        maps = [{"name": "Map %d" % lv.id, "id": lv.id, "isBossMap": lv.boss is not None,
                 "path": "%s/Chapter%d/Map_%d" % (root, chapter, lv.id)} for lv in levels if lv.chapter == chapter]
        if maps:
            chapters.append({"name": name, "icon": chapter_icon, "id": len(chapters), "maps": maps})
    doc = {"rootPath": root, "reloadPath": False, "chapters": chapters}
    path = os.path.join(ASSETS, "ConfigData", "MapData_%s.json" % mode)
    with open(path, "w") as f:
        f.write(json.dumps(doc, indent=2) + "\n")
    return path


def all_levels(group, bosses):
    """Chapter 1's levels, then the boss levels numbered on from them."""
    levels = [make() for make in group]
    for make in bosses:
        lv = make()
        lv.id = len(levels) + 1
        levels.append(lv)
    return levels


def phase_frames(level, start=150, offsets=(1.5, 3.5)):
    """Headless frames (60 a second, the run started by a tap at `start`) a little after each
    aiming phase begins, for screenshots: slow motion stretches every sweep five times."""
    pts = level.path_points()
    frames, extra = [], 0.0
    cine = sum(5.5 for c in level.cinematics)
    for ph in level.phases:
        dist = 0.0
        for a, b in zip(pts, pts[1:]):
            if a[0] >= ph.x0:
                break
            dist += math.hypot(b[0] - a[0], b[1] - a[1])
        t0 = dist / SPEED + extra + cine
        frames += [int(start + 60 * (t0 + o)) for o in offsets]
        extra += (SWEEPS[ph.state][2] - 0.35) * (1 / SLOW_SCALE - 1) * 0.9
    return frames


def main():
    groups = (all_levels(LEVELS_NORMAL, BOSS_LEVELS_NORMAL), all_levels(LEVELS_HEADSHOT, BOSS_LEVELS_HEADSHOT))
    if "--frames" in sys.argv:
        for levels in groups:
            for lv in levels:
                print(lv.mode, lv.id, " ".join(str(f) for f in phase_frames(lv)))
        return
    show = "--report" in sys.argv
    written = []
    for levels in groups:
        for lv in levels:
            auto_delays(lv, lv.mode == "HeadShot")
            if "--harmless" in sys.argv:  # enemies that never fire: to look the levels over
                for o in lv.objects:
                    if o["type"] in ("enemy", "boss"):
                        o["delayFire"] = 99
            written.append(write(lv))
            if show:
                print("%s %d" % (lv.mode, lv.id))
                print("\n".join(report(lv, lv.mode == "HeadShot")))
    written.append(catalogue("Normal", "Maps/Normal", "chapter_1", groups[0]))
    written.append(catalogue("HeadShot", "Maps/HeadShot", "chapter_1_headshot", groups[1]))
    for p in written:
        print("wrote", os.path.relpath(p, ROOT))


if __name__ == "__main__":
    main()
