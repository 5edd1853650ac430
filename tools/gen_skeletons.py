#!/usr/bin/env python3
"""Writes the characters' skeletons and ragdoll files into assets/Skeletons/.

The skeletons are drawn with coloured shapes. Shapes are written here in the skeleton's setup
space (facing +x, y up, feet at y = -0.5) and turned into each bone's own frame; poses are
written as world angles of limbs where that is easier, and the two-bone reach of the drawing arm
is solved here so the hand sits on the string. The JSON is what ships; run this after changing it:

    python3 tools/gen_skeletons.py
"""

import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "Skeletons")
CONFIG = os.path.join(ROOT, "assets", "ConfigData")

EASE = {"cx1": 0.3, "cy1": 0.0, "cx2": 0.7, "cy2": 1.0}
EASE_OUT = {"cx1": 0.1, "cy1": 0.6, "cx2": 0.4, "cy2": 1.0}
EASE_IN = {"cx1": 0.6, "cy1": 0.0, "cx2": 0.9, "cy2": 0.4}
LINEAR = "linear"


def rnd(v):
    r = round(v, 4)
    return 0.0 if r == 0 else r


# --------------------------------------------------------------------------------------------
# 2D affine helpers: (a, b, c, d, tx, ty) maps (x, y) to (a x + b y + tx, c x + d y + ty).


def affine(x, y, rot, sx=1.0, sy=1.0):
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    return (c * sx, -s * sy, s * sx, c * sy, x, y)


def mul(m, n):
    a, b, c, d, tx, ty = m
    e, f, g, h, ux, uy = n
    return (a * e + b * g, a * f + b * h, c * e + d * g, c * f + d * h, a * ux + b * uy + tx, c * ux + d * uy + ty)


def apply(m, p):
    a, b, c, d, tx, ty = m
    return (a * p[0] + b * p[1] + tx, c * p[0] + d * p[1] + ty)


def inverse(m):
    a, b, c, d, tx, ty = m
    det = a * d - b * c
    ia, ib, ic, id_ = d / det, -b / det, -c / det, a / det
    return (ia, ib, ic, id_, -(ia * tx + ib * ty), -(ic * tx + id_ * ty))


def wrap(deg):
    return deg - 360.0 * math.floor((deg + 180.0) / 360.0)


def hexc(c):
    return c.lstrip("#").lower()


def shade(c, k):
    """Darker (k < 1) or lighter (k > 1) version of a colour."""
    c = hexc(c)
    rgb = [int(c[i : i + 2], 16) for i in (0, 2, 4)]
    if k <= 1:
        rgb = [int(v * k) for v in rgb]
    else:
        rgb = [int(v + (255 - v) * (k - 1)) for v in rgb]
    return "".join("%02x" % max(0, min(255, v)) for v in rgb) + c[6:]


# --------------------------------------------------------------------------------------------
# Pose values: W world angle, L local rotation, D rotation offset from setup, T translate offset,
# S scale. A pose maps bone names to one of these or a tuple of them.


class W:
    def __init__(self, a):
        self.a = a


class L:
    def __init__(self, a):
        self.a = a


class D:
    def __init__(self, a):
        self.a = a


class T:
    def __init__(self, x=0.0, y=0.0):
        self.x, self.y = x, y


class S:
    def __init__(self, x=1.0, y=1.0):
        self.x, self.y = x, y


# A pose may carry slot colours under this key; they become stepped colour keys.
COLORS = "_colors"


def merge(*poses):
    out = {}
    for p in poses:
        for k, v in p.items():
            if k == COLORS:
                out[k] = dict(out.get(k, {}), **v)
                continue
            old = out.get(k)
            vals = list(old if isinstance(old, tuple) else ([old] if old is not None else []))
            new = list(v if isinstance(v, tuple) else [v])
            # A later value of the same kind replaces an earlier one.
            kinds = {type(n) if type(n) not in (W, L, D) else "rot" for n in new}
            vals = [o for o in vals if (type(o) if type(o) not in (W, L, D) else "rot") not in kinds]
            out[k] = tuple(vals + new)
    return out


class Rig:
    def __init__(self, name):
        self.name = name
        self.bones = []
        self.by_name = {}
        self.slots = []
        self.skins = {"default": {}}
        self.events = {}
        self.animations = {}
        self.full = set()  # animations that key every property any animation keys
        self.anim_list = []

    # --- structure
    def bone(self, name, parent=None, x=0.0, y=0.0, rot=0.0, length=0.0, world=None):
        """A bone under `parent`. With world=(x, y, angle) the setup is given in skeleton space."""
        if world is not None:
            pw = self.setup_world(parent) if parent else affine(0, 0, 0)
            wx, wy, wa = world
            lx, ly = apply(inverse(pw), (wx, wy))
            x, y = lx, ly
            rot = wa - (self.world_angle_setup(parent) if parent else 0.0)
        b = {"name": name, "parent": parent, "x": x, "y": y, "rotation": wrap(rot), "length": length}
        self.bones.append(b)
        self.by_name[name] = b
        return b

    def setup_world(self, name):
        b = self.by_name[name]
        m = affine(b["x"], b["y"], b["rotation"])
        return mul(self.setup_world(b["parent"]), m) if b["parent"] else m

    def world_angle_setup(self, name):
        b = self.by_name[name]
        return b["rotation"] + (self.world_angle_setup(b["parent"]) if b["parent"] else 0.0)

    def slot(self, name, bone, attachment=None, color=None):
        s = {"name": name, "bone": bone}
        if attachment:
            s["attachment"] = attachment
        if color:
            s["color"] = color
        self.slots.append(s)

    def slot_bone(self, slot):
        return next(s["bone"] for s in self.slots if s["name"] == slot)

    def event(self, name, **payload):
        self.events[name] = payload

    # --- attachments, given in skeleton setup space
    def att(self, slot, name, shape, skin="default"):
        bone = self.slot_bone(slot)
        inv = inverse(self.setup_world(bone))
        ang = self.world_angle_setup(bone)
        kind = shape["type"]
        a = {"type": kind, "color": hexc(shape["color"])}
        if kind == "polygon":
            pts = []
            for p in shape["points"]:
                q = apply(inv, p)
                pts += [rnd(q[0]), rnd(q[1])]
            a["points"] = pts
        else:
            q = apply(inv, (shape.get("x", 0.0), shape.get("y", 0.0)))
            a["x"], a["y"] = rnd(q[0]), rnd(q[1])
            if kind == "circle":
                a["radius"] = rnd(shape["radius"])
            else:
                a["width"], a["height"] = rnd(shape["width"]), rnd(shape["height"])
                r = wrap(shape.get("rotation", 0.0) - ang)
                if abs(r) > 1e-6:
                    a["rotation"] = rnd(r)
        self.skins.setdefault(skin, {}).setdefault(slot, {})[name] = a

    def att_local(self, slot, name, shape, skin="default"):
        """An attachment given in its bone's own frame."""
        a = dict(shape)
        a["color"] = hexc(a["color"])
        if "points" in a:
            a["points"] = [rnd(v) for p in a["points"] for v in p]
        for k in ("x", "y", "radius", "width", "height", "rotation"):
            if k in a:
                a[k] = rnd(a[k])
        self.skins.setdefault(skin, {}).setdefault(slot, {})[name] = a

    # --- poses
    def resolve(self, pose):
        """Local values of every bone the pose names: rot (absolute), tx, ty (offsets), sx, sy."""
        out = {}
        world = {}
        for b in self.bones:
            n = b["name"]
            parent_world = world.get(b["parent"], 0.0) if b["parent"] else 0.0
            local = b["rotation"]
            entry = {}
            for v in pose.get(n, ()) if isinstance(pose.get(n, ()), tuple) else (pose[n],):
                if isinstance(v, W):
                    local = v.a - parent_world
                    entry["rot"] = local
                elif isinstance(v, L):
                    local = v.a
                    entry["rot"] = local
                elif isinstance(v, D):
                    local = b["rotation"] + v.a
                    entry["rot"] = local
                elif isinstance(v, T):
                    entry["tx"], entry["ty"] = v.x, v.y
                elif isinstance(v, S):
                    entry["sx"], entry["sy"] = v.x, v.y
            world[n] = parent_world + local
            if entry:
                out[n] = entry
        return out

    def fk(self, pose):
        """Skeleton-space transform of every bone in `pose`."""
        res = self.resolve(pose)
        mats = {}
        for b in self.bones:
            e = res.get(b["name"], {})
            m = affine(b["x"] + e.get("tx", 0.0), b["y"] + e.get("ty", 0.0), e.get("rot", b["rotation"]),
                       e.get("sx", 1.0), e.get("sy", 1.0))
            mats[b["name"]] = mul(mats[b["parent"]], m) if b["parent"] else m
        return mats

    # --- animations
    def anim(self, name, keys, bones=None, events=(), colors=None, attachments=None, full=False, curve=EASE,
             curves=None):
        """keys: [(time, pose)]. bones: which bones to key (default: those any key names)."""
        resolved = [(t, self.resolve(p)) for t, p in keys]
        kinds = {}
        for _, p in keys:
            for n, v in p.items():
                if n == COLORS:
                    continue
                for item in (v if isinstance(v, tuple) else (v,)):
                    kinds.setdefault(n, set()).add("tr" if isinstance(item, T) else ("sc" if isinstance(item, S) else "rot"))
        if bones is not None:  # only these bones, each with its rotation
            kinds = {n: kinds.get(n, set()) | {"rot"} for n in bones}
        a = {}
        for b in self.bones:
            n = b["name"]
            if n not in kinds:
                continue
            tl = {}
            rot, tr, sc = [], [], []
            prev = None
            for i, (t, r) in enumerate(resolved):
                e = r.get(n, {})
                off = wrap(e.get("rot", b["rotation"]) - b["rotation"])
                if prev is not None:
                    while off - prev > 180:
                        off -= 360
                    while off - prev < -180:
                        off += 360
                prev = off
                c = (curves[i] if curves else curve) if i + 1 < len(resolved) else None
                rot.append((t, off, c))
                tr.append((t, e.get("tx", 0.0), e.get("ty", 0.0), c))
                sc.append((t, e.get("sx", 1.0), e.get("sy", 1.0), c))
            if "rot" in kinds[n]:
                tl["rotate"] = keyed(rot, lambda v: {"angle": rnd(v[1])})
            if "tr" in kinds[n]:
                tl["translate"] = keyed(tr, lambda v: {"x": rnd(v[1]), "y": rnd(v[2])})
            if "sc" in kinds[n]:
                tl["scale"] = keyed(sc, lambda v: {"x": rnd(v[1]), "y": rnd(v[2])})
            a.setdefault("bones", {})[n] = tl
        slots = {}
        pose_slots = []
        for _, p in keys:
            for sl in p.get(COLORS, {}):
                if sl not in pose_slots:
                    pose_slots.append(sl)
        for sl in pose_slots:
            ks = [(t, p.get(COLORS, {}).get(sl, slot_color(self, sl))) for t, p in keys]
            tl = [{"time": rnd(t), "color": hexc(c)} for t, c in ks]
            for k in tl[:-1]:
                k["curve"] = "stepped"
            if all(k["color"] == tl[0]["color"] for k in tl):
                tl = [{"time": tl[0]["time"], "color": tl[0]["color"]}]
            slots.setdefault(sl, {})["color"] = tl
        for slot, ks in (colors or {}).items():
            slots.setdefault(slot, {})["color"] = [
                dict({"time": rnd(t), "color": hexc(c)}, **({"curve": LINEAR} if i + 1 < len(ks) else {}))
                for i, (t, c) in enumerate(ks)
            ]
        for slot, ks in (attachments or {}).items():
            slots.setdefault(slot, {})["attachment"] = [{"time": rnd(t), "name": nm} for t, nm in ks]
        if slots:
            a["slots"] = slots
        if events:
            a["events"] = [dict({"time": rnd(t), "name": e}, **p) for t, e, p in
                           [(ev[0], ev[1], ev[2] if len(ev) > 2 else {}) for ev in events]]
        if not a:
            a["bones"] = {}
        self.animations[name] = a
        if full:
            self.full.add(name)
        return a

    def finish(self):
        """Body animations key every property some animation keys, so a cleared upper track
        leaves no bone where the cleared animation put it."""
        keyed_props = {}
        slot_colors = set()
        for a in self.animations.values():
            for bn, tl in a.get("bones", {}).items():
                keyed_props.setdefault(bn, set()).update(tl.keys())
            for sn, st in a.get("slots", {}).items():
                if "color" in st:
                    slot_colors.add(sn)
        for name in self.full:
            a = self.animations[name]
            bones = a.setdefault("bones", {})
            for bn, props in keyed_props.items():
                tl = bones.setdefault(bn, {})
                for p in props:
                    if p not in tl:
                        tl[p] = [{"time": 0, "angle": 0}] if p == "rotate" else (
                            [{"time": 0, "x": 0, "y": 0}] if p == "translate" else [{"time": 0, "x": 1, "y": 1}])
            slots = a.setdefault("slots", {})
            for sn in slot_colors:
                st = slots.setdefault(sn, {})
                if "color" not in st:
                    st["color"] = [{"time": 0, "color": slot_color(self, sn)}]
            if not slots:
                del a["slots"]

    def states(self, entries):
        """entries: [(index, state, animation)]."""
        for i, s, an in entries:
            assert not an or an in self.animations, (self.name, s, an)
            self.anim_list.append({"index": i, "state": s, "animation": an})

    def prune(self):
        """Drops slots no skin draws anything in, and setup attachments no skin has."""
        used = {}
        for skin in self.skins.values():
            for sl, atts in skin.items():
                used.setdefault(sl, set()).update(atts)
        keyed = set()
        for a in self.animations.values():
            keyed.update(a.get("slots", {}).keys())
        self.slots = [sl for sl in self.slots if sl["name"] in used]
        for sl in self.slots:
            if sl.get("attachment") and sl["attachment"] not in used[sl["name"]]:
                del sl["attachment"]
        names = {sl["name"] for sl in self.slots}
        for a in self.animations.values():
            for sl in list(a.get("slots", {})):
                if sl not in names:
                    del a["slots"][sl]

    def write(self):
        self.prune()
        self.finish()
        doc = {
            "bones": [
                {k: (rnd(v) if isinstance(v, float) else v) for k, v in b.items() if v is not None and
                 not (k in ("x", "y", "rotation", "length") and abs(v) < 1e-9)}
                for b in self.bones
            ],
            "slots": self.slots,
            "skins": self.skins,
            "events": self.events,
            "animations": self.animations,
            "animAssets": self.anim_list,
        }
        path = os.path.join(OUT, self.name + ".json")
        with open(path, "w") as f:
            f.write(dumps(doc) + "\n")
        return path


def dumps(v, depth=0):
    """JSON with one line per key or bone, and small objects and number lists kept on one line."""
    flat = json.dumps(v, separators=(", ", ": "))
    if len(flat) + depth * 2 <= 110 or not isinstance(v, (dict, list)):
        return flat
    pad = "  " * (depth + 1)
    if isinstance(v, dict):
        items = [pad + json.dumps(k) + ": " + dumps(x, depth + 1) for k, x in v.items()]
        return "{\n" + ",\n".join(items) + "\n" + "  " * depth + "}"
    if all(isinstance(x, (int, float)) for x in v):
        return flat
    return "[\n" + ",\n".join(pad + dumps(x, depth + 1) for x in v) + "\n" + "  " * depth + "]"


def slot_color(rig, slot):
    s = next(s for s in rig.slots if s["name"] == slot)
    return s.get("color", "ffffffff")


def keyed(values, body):
    out = []
    for v in values:
        k = {"time": rnd(v[0])}
        k.update(body(v))
        if v[-1] is not None:
            k["curve"] = v[-1]
        out.append(k)
    # A timeline whose keys all hold one value needs only its first key.
    same = all({kk: vv for kk, vv in o.items() if kk not in ("time", "curve")} ==
               {kk: vv for kk, vv in out[0].items() if kk not in ("time", "curve")} for o in out)
    if same:
        first = {kk: vv for kk, vv in out[0].items() if kk != "curve"}
        return [first]
    return out


# --------------------------------------------------------------------------------------------
# Shapes in skeleton space.


def poly(points, color):
    return {"type": "polygon", "points": points, "color": color}


def circle(x, y, r, color):
    return {"type": "circle", "x": x, "y": y, "radius": r, "color": color}


def rect(x, y, w, h, color, rot=0.0):
    return {"type": "rect", "x": x, "y": y, "width": w, "height": h, "rotation": rot, "color": color}


def limb(p0, p1, w0, w1, ext=0.6, n=4):
    """Outline of a limb from p0 (width w0) to p1 (width w1) with rounded ends."""
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    ln = math.hypot(dx, dy)
    ux, uy = dx / ln, dy / ln
    nx, ny = -uy, ux
    pts = []
    for k in range(n + 1):
        t = math.radians(90 + 180 * k / n)
        pts.append((p0[0] + ux * math.cos(t) * w0 / 2 * ext + nx * math.sin(t) * w0 / 2,
                    p0[1] + uy * math.cos(t) * w0 / 2 * ext + ny * math.sin(t) * w0 / 2))
    for k in range(n + 1):
        t = math.radians(-90 + 180 * k / n)
        pts.append((p1[0] + ux * math.cos(t) * w1 / 2 * ext + nx * math.sin(t) * w1 / 2,
                    p1[1] + uy * math.cos(t) * w1 / 2 * ext + ny * math.sin(t) * w1 / 2))
    return pts


def arc_points(cx, cy, rx, ry, a0, a1, n):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / (n - 1))),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / (n - 1)))) for i in range(n)]


def ik(target, a, b, elbow_sign):
    """Angles (degrees) of a two-bone chain from the origin reaching `target`."""
    tx, ty = target
    d = math.hypot(tx, ty)
    d = max(abs(a - b) + 1e-4, min(a + b - 1e-4, d))
    phi = math.atan2(ty, tx)
    cos_al = (a * a + d * d - b * b) / (2 * a * d)
    al = math.acos(max(-1.0, min(1.0, cos_al)))
    t1 = phi + elbow_sign * al
    ex, ey = a * math.cos(t1), a * math.sin(t1)
    t2 = math.atan2(ty - ey, tx - ex)
    return math.degrees(t1), math.degrees(t2)


# --------------------------------------------------------------------------------------------
# The humanoid rig: player, ground, rope and flying enemies, hostage and boss share it.


class Build:
    """Proportions of a humanoid (world units)."""

    def __init__(self, **kw):
        self.hip_y = 0.40
        self.pelvis = 0.10
        self.torso = 0.48
        self.head = 0.44  # bone length; the head circle sits on its middle
        self.head_r = 0.21
        self.shoulder = 0.40  # along the torso
        self.thigh = 0.44
        self.shin = 0.42
        self.foot = 0.16
        self.upper_arm = 0.26
        self.forearm = 0.24
        self.hand = 0.08
        self.arm_w = 0.10
        self.leg_w = 0.15
        self.waist = 0.13
        self.shoulders = 0.16
        self.draw = 0.40  # string length when drawn: the nock sits this far behind the bow's tips
        for k, v in kw.items():
            setattr(self, k, v)
        self.neck_y = self.hip_y + self.pelvis + self.torso
        self.shoulder_y = self.hip_y + self.pelvis + self.shoulder
        self.head_c = self.neck_y + self.head / 2


ARM_LIFT = 5.0  # the bow arm rises this much over the aim, so the nock sits over the shoulder


def humanoid(rig, bd, weapon=True, origin=False, muzzle=("gun1", "gun2"), body_parent="root", extra_bones=None):
    rig.bone("root")
    if extra_bones:
        extra_bones(rig)
    rig.bone("body", body_parent, world=(0.0, bd.hip_y, 90.0), length=bd.pelvis)
    rig.bone("chest", "body", world=(0.0, bd.hip_y + bd.pelvis, 90.0), length=bd.torso)
    if origin:
        rig.bone("origin", "chest", world=(0.0, bd.hip_y + bd.pelvis + bd.torso * 0.35, 0.0))
    rig.bone("head", "chest", world=(0.0, bd.neck_y, 90.0), length=bd.head)
    sy = bd.shoulder_y
    rig.bone("arms", "chest", world=(0.0, sy, 0.0), length=0.05)
    ua, fa, hd = bd.upper_arm, bd.forearm, bd.hand
    lift = ARM_LIFT if weapon else 0.0
    c, s = math.cos(math.radians(lift)), math.sin(math.radians(lift))
    rig.bone("arm_f", "arms", world=(0.0, sy, lift), length=ua)
    rig.bone("forearm_f", "arm_f", world=(ua * c, sy + ua * s, lift), length=fa)
    hx, hy = (ua + fa) * c, sy + (ua + fa) * s
    rig.bone("hand_f", "forearm_f", world=(hx, hy, lift), length=hd)
    if weapon:
        gx, gy = hx + hd / 2 * c, hy + hd / 2 * s
        rig.bone("cung", "hand_f", world=(gx, gy, 0.0))
        if len(muzzle) == 2:
            rig.bone(muzzle[0], "cung", world=(gx - 0.10 - bd.draw, gy, 0.0))
        rig.bone(muzzle[-1], "cung", world=(gx + 0.34, gy, 0.0))
        rig.bone("string", "cung", world=(gx - 0.10, gy, 180.0), length=bd.draw)
        rig.bone("ten", "cung", world=(gx, gy, 0.0))
        rig.bow_grip = (gx, gy)
    # The drawing arm: its setup holds the string at full draw.
    rig.bone("arm_b", "arms", world=(0.0, sy, -90.0), length=ua)
    rig.bone("forearm_b", "arm_b", x=ua, length=fa)
    rig.bone("hand_b", "forearm_b", x=fa, length=hd)
    for side, dx in (("b", -0.03), ("f", 0.03)):
        rig.bone("thigh_" + side, "body", world=(dx, bd.hip_y, -90.0), length=bd.thigh)
        rig.bone("shin_" + side, "thigh_" + side, world=(dx, bd.hip_y - bd.thigh, -90.0), length=bd.shin)
        rig.bone("foot_" + side, "shin_" + side, world=(dx, bd.hip_y - bd.thigh - bd.shin, 0.0), length=bd.foot)
    rig.build = bd
    if weapon:
        set_setup(rig, draw_arm(rig, 1.0))


def set_setup(rig, pose):
    """Makes a pose the setup pose of the bones it names (local rotations only)."""
    res = rig.resolve(pose)
    for n, e in res.items():
        if "rot" in e:
            rig.by_name[n]["rotation"] = wrap(e["rot"])


def nock_in_arms(rig, draw):
    """Where the drawing hand holds the string, in the shoulder (arms) frame."""
    bd = rig.build
    gx, gy = rig.bow_grip
    sy = bd.shoulder_y
    return (gx - 0.10 - bd.draw * draw, gy - sy)


def reach(rig, target, elbow=1.0, hand_dir=None):
    """Local rotations of the drawing arm putting the hand's centre at `target` (arms frame)."""
    bd = rig.build
    hd = bd.hand / 2
    t1, t2 = ik((target[0] - hd, target[1]), bd.upper_arm, bd.forearm, elbow)
    for _ in range(3):  # the hand points along the forearm: aim its centre, not its root
        tx = target[0] - hd * math.cos(math.radians(t2 if hand_dir is None else hand_dir))
        ty = target[1] - hd * math.sin(math.radians(t2 if hand_dir is None else hand_dir))
        t1, t2 = ik((tx, ty), bd.upper_arm, bd.forearm, elbow)
    h = t2 if hand_dir is None else hand_dir
    return {"arm_b": L(t1), "forearm_b": L(t2 - t1), "hand_b": L(h - t2)}


MIN_DRAW = 0.35  # below this the V of the string is too thin to draw: the straight string shows


def string_colors(rig, drawn, arrow=True):
    if not getattr(rig, "string_slot", None):
        return {}
    c = {rig.string_slot: "ffffffff" if drawn else "ffffff00", rig.loose_slot: "ffffff00" if drawn else "ffffffff"}
    if rig.arrow_slot:
        c[rig.arrow_slot] = "ffffffff" if arrow else "ffffff00"
    return {COLORS: c}


def draw_arm(rig, draw, aim=None, arrow=True):
    """The arms holding the bow with the string drawn by `draw` (0 loose .. 1 full)."""
    # A full draw folds the elbow back over the shoulder; a light hold lets it hang below.
    p = reach(rig, nock_in_arms(rig, draw), elbow=1.0 if draw > 0.6 else -1.0)
    p["string"] = S(max(MIN_DRAW, draw), 1.0)
    p["arm_f"] = L(ARM_LIFT)
    p["forearm_f"] = L(0.0)
    p["hand_f"] = L(0.0)
    p["cung"] = L(-ARM_LIFT)
    if aim is not None:
        p["arms"] = W(aim)
    p.update(string_colors(rig, draw >= MIN_DRAW, arrow))
    return p


def loose_arm(rig, aim, back=(-0.22, 0.04), arrow=False):
    """Just after the release: the string straight, the hand flung back."""
    p = reach(rig, back)
    p["string"] = S(MIN_DRAW, 1.0)
    if aim is not None:
        p["arms"] = W(aim)
    p.update(string_colors(rig, False, arrow))
    return p


def human_skin(rig, bd, skin, pal, weapon=True):
    """Body attachments of one skin. pal: skin, hair, shirt, pants, boots, accent, gear..."""
    hy, ny, sy = bd.hip_y, bd.neck_y, bd.shoulder_y
    sk, shirt, pants, boots = pal["skin"], pal["shirt"], pal["pants"], pal["boots"]
    sleeve = pal.get("sleeve", shade(shirt, 0.8))
    glove = pal.get("glove", sk)
    dark = shade(pants, 0.8)
    # legs: the far leg a shade darker
    for side, k in (("b", 0.78), ("f", 1.0)):
        x = -0.03 if side == "b" else 0.03
        rig.att("thigh_" + side, "thigh", poly(limb((x, hy + 0.02), (x, hy - bd.thigh), bd.leg_w, bd.leg_w * 0.85),
                                               shade(pants, k)), skin)
        rig.att("shin_" + side, "shin", poly(limb((x, hy - bd.thigh), (x, hy - bd.thigh - bd.shin + 0.02),
                                                  bd.leg_w * 0.85, bd.leg_w * 0.7), shade(pal.get("socks", pants), k)),
                skin)
        ay = hy - bd.thigh - bd.shin
        rig.att("foot_" + side, "foot", poly([(x - 0.07, ay + 0.05), (x - 0.08, -0.5), (x + 0.17, -0.5),
                                             (x + 0.17, ay - 0.005), (x + 0.06, ay + 0.06)], shade(boots, k)), skin)
    # torso and hips
    w, wa = bd.shoulders, bd.waist
    rig.att("body", "body", poly([(-wa - 0.01, hy + bd.pelvis + 0.02), (wa + 0.01, hy + bd.pelvis + 0.02),
                                  (wa + 0.02, hy - 0.06), (-wa - 0.02, hy - 0.06)], dark), skin)
    rig.att("chest", "chest", poly([(-wa, hy + bd.pelvis - 0.02), (wa + 0.01, hy + bd.pelvis - 0.02),
                                    (w + 0.01, sy - 0.02), (w - 0.03, ny + 0.02), (-w + 0.03, ny + 0.02),
                                    (-w, sy - 0.06)], shirt), skin)
    rig.att("belt", "belt", rect(0.0, hy + bd.pelvis, wa * 2 + 0.05, 0.05, pal.get("belt", shade(pants, 0.55))), skin)
    # head: face circle, eye, hair or headgear
    hc = bd.head_c
    r = bd.head_r
    rig.att("head", "head", circle(0.02, hc, r, sk), skin)
    rig.att("neck", "neck", rect(0.0, ny + 0.01, 0.1, 0.1, shade(sk, 0.85)), skin)
    eye = pal.get("eye", "222222")
    rig.att("eye", "eye", circle(0.02 + r * 0.55, hc + r * 0.12, r * 0.13, eye), skin)
    hair = pal.get("hair", "3b2416")
    gear = pal.get("gear", "hair")
    hair_pts = arc_points(0.02, hc, r * 1.05, r * 1.05, 40, 235, 12) + [(0.02 - r * 0.3, hc - r * 0.2),
                                                                          (0.02 + r * 0.1, hc + r * 0.55)]
    if gear == "hood":
        hair_pts = arc_points(0.02, hc + 0.01, r * 1.2, r * 1.2, 25, 250, 14) + [
            (0.02 - r * 0.9, hc - r * 1.35), (0.02 - r * 0.1, hc - r * 0.75), (0.02 + r * 0.6, hc - r * 0.1),
            (0.02 + r * 0.75, hc + r * 0.5)]
    elif gear == "helmet":
        hair_pts = arc_points(0.02, hc + 0.01, r * 1.12, r * 1.12, 0, 190, 12) + [
            (0.02 - r * 1.15, hc - r * 0.6), (0.02 - r * 0.6, hc - r * 0.5), (0.02 - r * 0.5, hc - 0.0),
            (0.02 + r * 1.15, hc + r * 0.05)]
    elif gear == "mask":  # a full mask: the face colour is the hair colour
        hair_pts = arc_points(0.02, hc, r * 1.04, r * 1.04, 0, 360, 20)
    elif gear == "long":
        hair_pts = arc_points(0.02, hc, r * 1.06, r * 1.06, 40, 235, 12) + [
            (0.02 - r * 1.3, hc - r * 2.2), (0.02 - r * 0.5, hc - r * 1.6), (0.02 - r * 0.2, hc - r * 0.3),
            (0.02 + r * 0.1, hc + r * 0.55)]
    elif gear == "pumpkin":
        hair_pts = arc_points(0.02, hc, r * 1.18, r * 1.08, 0, 360, 22)
    rig.att("hair", "hair", poly(hair_pts, hair), skin)
    if pal.get("eye_mask"):
        rig.att("eye", "eye", poly([(0.02 + r * 0.3, hc + r * 0.32), (0.02 + r * 0.95, hc + r * 0.28),
                                    (0.02 + r * 0.9, hc - r * 0.02), (0.02 + r * 0.35, hc + r * 0.05)],
                                   pal["eye_mask"]), skin)
    extra_gear(rig, bd, skin, pal)
    # arms: the bow arm straight ahead, the drawing arm bent at the string
    fm = rig.fk({})
    for side, k in (("f", 0.9), ("b", 1.08)):
        p0 = apply(fm["arm_" + side], (0, 0))
        p1 = apply(fm["forearm_" + side], (0, 0))
        p2 = apply(fm["hand_" + side], (0, 0))
        rig.att("arm_" + side, "arm", poly(limb(p0, p1, bd.arm_w * 1.15, bd.arm_w), shade(sleeve, k)), skin)
        rig.att("forearm_" + side, "forearm", poly(limb(p1, p2, bd.arm_w, bd.arm_w * 0.85),
                                                   shade(pal.get("cuff", sk), k)), skin)
        hc2 = apply(fm["hand_" + side], (bd.hand / 2, 0))
        rig.att("hand_" + side, "hand", circle(hc2[0], hc2[1], bd.arm_w * 0.55, shade(glove, k)), skin)


def extra_gear(rig, bd, skin, pal):
    """Headbands, ears, horns, capes, plumes: only the skins that wear them list them."""
    hc, r = bd.head_c, bd.head_r
    x0 = 0.02
    if pal.get("band"):
        rig.att("band", "band", poly([(x0 - r * 1.02, hc + r * 0.35), (x0 + r * 1.0, hc + r * 0.42),
                                      (x0 + r * 1.0, hc + r * 0.18), (x0 - r * 0.95, hc + r * 0.08),
                                      (x0 - r * 1.9, hc - r * 0.55), (x0 - r * 1.75, hc - r * 0.2),
                                      (x0 - r * 2.1, hc - r * 0.1), (x0 - r * 1.5, hc + r * 0.25)], pal["band"]), skin)
    ears = pal.get("ears")
    if ears == "cat":
        pts = [(x0 - r * 0.75, hc + r * 0.6), (x0 - r * 0.55, hc + r * 1.55), (x0 - r * 0.05, hc + r * 0.95),
               (x0 + r * 0.25, hc + r * 1.0), (x0 + r * 0.6, hc + r * 1.55), (x0 + r * 0.75, hc + r * 0.6)]
        rig.att("ears", "ears", poly(pts, pal.get("ears_color", pal.get("hair", "000000"))), skin)
    elif ears == "round":
        rig.att("ears", "ears", circle(x0 - r * 0.35, hc + r * 0.92, r * 0.42, pal.get("ears_color", "111111")), skin)
    elif ears == "bat":
        pts = [(x0 - r * 0.7, hc + r * 0.5), (x0 - r * 0.6, hc + r * 1.7), (x0 - r * 0.25, hc + r * 0.9),
               (x0 + r * 0.25, hc + r * 0.9), (x0 + r * 0.6, hc + r * 1.7), (x0 + r * 0.7, hc + r * 0.5)]
        rig.att("ears", "ears", poly(pts, pal.get("ears_color", pal.get("hair", "000000"))), skin)
    elif ears == "horns":
        pts = [(x0 - r * 0.6, hc + r * 0.7), (x0 - r * 1.2, hc + r * 1.9), (x0 - r * 0.2, hc + r * 0.95),
               (x0 + r * 0.35, hc + r * 0.98), (x0 + r * 0.9, hc + r * 1.95), (x0 + r * 0.75, hc + r * 0.75)]
        rig.att("ears", "ears", poly(pts, pal.get("ears_color", "e8e0c8")), skin)
    elif ears == "plume":
        pts = [(x0 - r * 0.1, hc + r * 1.0), (x0 - r * 0.5, hc + r * 1.7), (x0 - r * 1.6, hc + r * 1.5),
               (x0 - r * 2.0, hc + r * 0.6), (x0 - r * 1.1, hc + r * 1.05), (x0 + r * 0.3, hc + r * 1.1)]
        rig.att("ears", "ears", poly(pts, pal.get("ears_color", "c0302a")), skin)
    elif ears == "stem":
        rig.att("ears", "ears", poly([(x0 - 0.03, hc + r * 1.0), (x0 - 0.05, hc + r * 1.45),
                                      (x0 + 0.06, hc + r * 1.5), (x0 + 0.04, hc + r * 1.0)], "3d6b22"), skin)
    if pal.get("cape"):
        sy = bd.shoulder_y
        rig.att("cape", "cape", poly([(-0.05, sy + 0.08), (0.08, sy + 0.06), (-0.06, bd.hip_y - 0.35),
                                      (-0.28, bd.hip_y - 0.42), (-0.42, bd.hip_y - 0.3), (-0.2, sy - 0.05)],
                                     pal["cape"]), skin)


# --------------------------------------------------------------------------------------------
# Body poses of the humanoid (legs, hips, chest, head). Angles are world directions of the bones.

ANKLE_GROUND = -0.46


def legs(tf, sf, tb, sb, ff=0.0, fb=0.0):
    return {"thigh_f": W(tf), "shin_f": W(sf), "foot_f": W(ff), "thigh_b": W(tb), "shin_b": W(sb), "foot_b": W(fb)}


def body_pose(rig, lg, chest=90.0, head=None, plant="low", lift=0.0, dx=0.0, hip=90.0):
    """A body pose with the planted foot on the ground (or lifted by `lift`)."""
    p = dict(lg)
    p["body"] = W(hip)
    p["chest"] = W(chest)
    p["head"] = W(head if head is not None else chest + (90 - chest) * 0.5)
    if plant is not None:
        m = rig.fk(p)
        ys = {s: apply(m["foot_" + s], (0, 0))[1] for s in ("f", "b")}
        y = min(ys.values()) if plant == "low" else ys[plant]
        p["body"] = (W(hip), T(dx, ANKLE_GROUND - y + lift))
    else:
        p["body"] = (W(hip), T(dx, lift))
    return p


def stand(rig, chest=90.0, head=None, spread=1.0, lift=0.0):
    return body_pose(rig, legs(-90 + 7 * spread, -91 + 2 * spread, -90 - 8 * spread, -92 - 2 * spread), chest, head,
                     lift=lift)


def mirror_legs(p):
    q = dict(p)
    for a, b in (("thigh_f", "thigh_b"), ("shin_f", "shin_b"), ("foot_f", "foot_b")):
        q[a], q[b] = p.get(b), p.get(a)
    return {k: v for k, v in q.items() if v is not None}


def run_keys(rig, period=0.6, lean=80.0, aim=0.0, bob=1.0, arms=None):
    """A run cycle: contact, passing, the other contact, passing, back to the start."""
    contact = legs(-52, -70, -128, -168, 8, -70)
    passing = legs(-93, -108, -40, -163, -10, -75)
    k = []
    for i, (lg, lift, plant) in enumerate(((contact, 0.0, "f"), (passing, 0.035 * bob, "f"),
                                            (mirror_legs(contact), 0.0, "b"), (mirror_legs(passing), 0.035 * bob, "b"),
                                            (contact, 0.0, "f"))):
        p = body_pose(rig, lg, chest=lean + (1.5 if i % 2 else 0), head=86 + (1 if i % 2 else 0), plant=plant,
                      lift=lift)
        if arms is not None:
            p.update(arms(i))
        k.append((period * i / 4, p))
    return k


def walk_keys(rig, period=0.9, arms=None, chest=89.0):
    contact = legs(-68, -78, -112, -118, 5, -20)
    passing = legs(-90, -96, -70, -118, 0, -25)
    k = []
    for i, (lg, plant) in enumerate(((contact, "low"), (passing, "f"), (mirror_legs(contact), "low"),
                                     (mirror_legs(passing), "b"), (contact, "low"))):
        p = body_pose(rig, lg, chest=chest + (1 if i % 2 else 0), plant=plant, lift=0.02 if i % 2 else 0.0)
        if arms is not None:
            p.update(arms(i))
        k.append((period * i / 4, p))
    return k


def crouch(rig, chest=72.0, depth=1.0):
    return body_pose(rig, legs(-90 + 55 * depth, -90 - 35 * depth, -90 + 35 * depth, -90 - 45 * depth), chest)


def tuck(rig, chest=84.0, lift=0.1):
    return body_pose(rig, legs(-15, -105, -40, -150, -20, -60), chest, plant=None, lift=lift)


def spread_air(rig, chest=86.0, lift=0.08):
    return body_pose(rig, legs(-48, -88, -85, -128, 0, -40), chest, plant=None, lift=lift)


def reach_land(rig, chest=86.0, lift=0.04):
    return body_pose(rig, legs(-62, -78, -102, -112, 5, -20), chest, plant=None, lift=lift)


def slide_pose(rig, jitter=0.0):
    return body_pose(rig, legs(-12 + jitter, -8 + jitter, -15, -172 - jitter, 60, 10), chest=116 - jitter * 0.5,
                     head=100, plant="low", lift=0.02)


# --------------------------------------------------------------------------------------------
# Weapons of the player: one bow, its string and its arrow per weapon, named after the weapon.

BULLET_COLORS = {
    "Bullets/Arrow": "c9a26b", "Bullets/ArrowBlue": "66b8ff", "Bullets/ArrowPearl": "f3e4ff",
    "Bullets/ArrowCrystal": "8af3ff", "Bullets/ArrowFire": "ff7b2e", "Bullets/ArrowBone": "ece5d3",
    "Bullets/ArrowLeaf": "7fd450", "Bullets/Bolt": "ffd84a", "Bullets/BoltDemon": "e0413a",
    "Bullets/ArrowSuper": "ffe56e", "Bullets/ArrowUltimate": "fffbe8",
}

# weapon id: (style, bow colour, string colour, half height)
WEAPON_LOOKS = {
    "WEAPON_SINGLE_STEEL_BOW": ("long", "9aa3ad", "e8e8e8", 0.52),
    "WEAPON_SINGLE_IRON_BOW": ("long", "5b6068", "d8d8d8", 0.54),
    "WEAPON_SINGLE_BLUE_SKY_BOW": ("recurve", "3f8fe0", "dff1ff", 0.55),
    "WEAPON_SINGLE_WONDER_BOW": ("recurve", "9a5ad6", "f2e6ff", 0.56),
    "WEAPON_SINGLE_PEARL_EYE": ("recurve", "f0e8f4", "ffd6f0", 0.56),
    "WEAPON_SINGLE_ANCIENT_VESTIGE": ("winged", "c9a23a", "fff2c0", 0.58),
    "WEAPON_BURST_GIANT_CRYSTAL": ("winged", "5ee0ea", "e6ffff", 0.57),
    "WEAPON_BURST_BRILLIANT_HEAVEN": ("winged", "f2d35e", "fff7d8", 0.58),
    "WEAPON_BURST_DRAGON_BREATH": ("winged", "d8452e", "ffd2a0", 0.58),
    "WEAPON_BURST_BONE_MONARCH": ("winged", "e6dfcc", "9c968a", 0.57),
    "WEAPON_BURST_DARK_NIGHT": ("winged", "3a2f55", "b9a8ff", 0.58),
    "WEAPON_BURST_GOLDEN_GREEN": ("recurve", "5fb83c", "f7e68a", 0.57),
    "WEAPON_BURST_NATURE_POWER": ("winged", "3f9a3a", "d7f5a8", 0.59),
    "WEAPON_AUTOMATIC_STEEL_TEMPEST": ("compound", "4a4f57", "ff4040", 0.5),
    "WEAPON_AUTOMATIC_UNDERWORLD": ("compound", "5a2f2f", "ff9a40", 0.5),
    "WEAPON_AUTOMATIC_FLAMING_PHOENIX": ("compound", "e0642a", "ffe08a", 0.52),
    "WEAPON_AUTOMATIC_WAR_LORD": ("compound", "7a6a3a", "ffd84a", 0.52),
    "WEAPON_AUTOMATIC_DEMON_KING": ("compound", "6a1a2a", "ff3a5a", 0.53),
    "WEAPON_SUPER_1": ("winged", "4a6cff", "c8f0ff", 0.6),
    "WEAPON_SUPER_2": ("compound", "2f9ad8", "c8f0ff", 0.54),
    "WEAPON_ULTIMATE_1": ("winged", "ffd23a", "ffffff", 0.62),
    "WEAPON_ULTIMATE_2": ("winged", "f4f4ff", "ffe06a", 0.62),
    "WEAPON_BASE_1": ("long", "a0703a", "e8dcc0", 0.5),
    "WEAPON_BASE_2": ("recurve", "7a4f2a", "e8dcc0", 0.52),
}

TIP_X = -0.10  # the bow's tips, in the bow's frame: where the string is tied


def bow_points(style, h, belly=0.2, thick=0.055, n=13):
    """Outline of a bow in its own frame: grip at the origin, tips at (TIP_X, +-h), back towards +x."""
    front, back = [], []
    for i in range(n):
        s = -1 + 2 * i / (n - 1)
        if style == "compound":
            x = TIP_X + belly * 0.9 * (1 - abs(s)) ** 0.7
        else:
            x = TIP_X + belly * (1 - s * s)
        t = thick * (1 - 0.55 * s * s)
        if abs(s) < 0.16:
            t += 0.035  # the grip
        front.append((x, h * s))
        back.append((x - t, h * s))
    pts = front[:]
    if style == "recurve":
        pts = [(TIP_X + 0.07, -h - 0.07)] + front + [(TIP_X + 0.07, h + 0.07)]
    elif style == "winged":
        wing = []
        for (x, y), i in zip(front, range(n)):
            wing.append((x, y))
            if 0 < i < n - 1 and i % 3 == 0 and abs(y) > 0.1:
                wing.append((x + 0.09, y + 0.04 * (1 if y > 0 else -1)))
        pts = [(TIP_X + 0.05, -h - 0.05)] + wing + [(TIP_X + 0.05, h + 0.05)]
    elif style == "compound":
        pts = [(TIP_X - 0.03, -h - 0.05), (TIP_X + 0.05, -h - 0.05)] + front[1:-1] + [(TIP_X + 0.05, h + 0.05),
                                                                                      (TIP_X - 0.03, h + 0.05)]
        # the magazine over the grip
        mag = [(0.02, 0.06), (0.02, 0.2), (-0.14, 0.2), (-0.14, 0.06)]
        back = back[: n // 2 + 1] + mag + back[n // 2 + 1:]
    return pts + list(reversed(back))


def string_points(h, length):
    """A V string in the string bone's frame (x backwards from the tips), nock at (length, 0)."""
    w = 0.011
    return [(0.0, h), (length, w), (length, -w), (0.0, -h), (0.0, -h + 0.02), (length - 0.025, 0.0),
            (0.0, h - 0.02)]


def arrow_points(nock=-0.52, tip=0.34, head=0.075, w=0.013):
    return [(nock, 0.045), (nock + 0.12, w), (tip - head, w), (tip - head, 0.04), (tip, 0.0), (tip - head, -0.04),
            (tip - head, -w), (nock + 0.12, -w), (nock, -0.045), (nock + 0.04, 0.0)]


BOW_H = 0.55  # every bow's tips sit this far over and under its grip, where the string bone expects them


def add_weapon(rig, name, look, arrow_color, slots=("cung1", "cung2", "ten"), draw=0.40):
    style, color, string_color, _ = look
    h = BOW_H
    rig.att_local(slots[0], name, {"type": "polygon", "points": bow_points(style, h), "color": color})
    rig.att_local(slots[1], name, {"type": "polygon", "points": string_points(h, draw), "color": string_color})
    rig.att_local(slots[2], name, {"type": "polygon", "points": arrow_points(nock=TIP_X - draw - 0.02),
                                   "color": arrow_color})


# --------------------------------------------------------------------------------------------
# Player

SKIN_TONE = "f1c6a0"
OUTFITS = {
    # name in the outfit catalogue: palette
    "Warrior": dict(shirt="c8a070", pants="6b4a2e", boots="3a2a1e", hair="3b2416", band="d23b2f", belt="4a3020"),
    "Justice Warrior": dict(shirt="f0f0f4", pants="2f4f9a", boots="20305a", hair="e8c858", band="e8b830",
                            sleeve="2f4f9a"),
    "Dark Power": dict(shirt="3a2a4a", pants="201828", boots="141018", hair="5a2a7a", gear="hood", cuff="3a2a4a",
                       eye="c05aff"),
    "Natural Power": dict(shirt="6aa040", pants="6a4a2a", boots="4a3a22", hair="4a7a2a", band="9ad050"),
    "Super Warrior": dict(cuff="2f5ad8", shirt="2f5ad8", pants="2f5ad8", boots="c8302a", hair="1a1a1a", cape="d8302a",
                          belt="f0c830", glove="c8302a"),
    "Kana": dict(shirt="f4c8d8", pants="f8f0f4", boots="c85a7a", hair="1a1418", gear="long", sleeve="f8f0f4"),
    "Katama": dict(shirt="2a3a6a", pants="1a2240", boots="141418", hair="3a4a7a", gear="helmet", band="c8a040"),
    "Katama II": dict(shirt="8a2020", pants="3a1414", boots="1a1010", hair="a02a2a", gear="helmet", band="e0c050"),
    "Ghost": dict(skin="e8eef4", shirt="c8d0dc", pants="a8b0bc", boots="8890a0", hair="dfe6ee", gear="hood",
                  cuff="c8d0dc", eye="4a5aa0"),
    "Hunter": dict(shirt="4a6a32", pants="5a4428", boots="3a2a1a", hair="3a5a28", gear="hood", cuff="4a6a32"),
    "Frozen Man": dict(skin="d8ecff", shirt="8ac8f0", pants="4a8ac0", boots="e8f6ff", hair="f0f8ff", band="bfe6ff",
                       eye="1a4a8a"),
    "Dragon Man": dict(shirt="c84020", pants="5a1a10", boots="2a1a10", hair="e06a20", ears="horns",
                       ears_color="f0d8a0", belt="e0a030"),
    "Kyudo": dict(shirt="f4f4f0", pants="1a1a24", boots="f4f4f0", hair="141414", belt="1a1a24", sleeve="f4f4f0"),
    "Magic Cat": dict(shirt="f09a3a", pants="7a4a2a", boots="5a3a2a", hair="f09a3a", ears="cat", ears_color="f09a3a",
                      cape="5a3a8a"),
    "Water Man": dict(shirt="2ab0d0", pants="1a6a9a", boots="14486a", hair="6ae0f0", band="e0fbff"),
    "Dusk Warden": dict(cuff="3a4a5a", shirt="3a4a5a", pants="243040", boots="161c24", hair="c8ccd0", gear="hood",
                        cape="5a3a6a", belt="8a9aa8", glove="161c24", eye="a8e0ff"),
    "Crimson Jester": dict(cuff="f0c030", shirt="a0202a", pants="2a2a3a", boots="2a1a1a", hair="a0202a", gear="helmet",
                           ears="plume", ears_color="f0c030", sleeve="f0c030", belt="f0c030"),
    "Velmiro": dict(cuff="2a1424", skin="ece4ea", shirt="2a1424", pants="1a0e16", boots="100a10", hair="100a10", cape="8a1428",
                    eye="c8142a"),
    "Halloween": dict(shirt="3a2a44", pants="2a1e30", boots="1a141e", hair="f08a1a", gear="pumpkin", ears="stem",
                      eye="ffe040", cape="3a2a44"),
    "Ash Revenant": dict(skin="c8c4bc", cuff="4a4640", shirt="6a645c", pants="3a3630", boots="24201c", hair="e8e4dc",
                         band="8a3a1a", cape="4a4640", eye="ff8a3a"),
    "Dark Side": dict(cuff="1e1e24", shirt="1e1e24", pants="141418", boots="0e0e10", hair="1e1e24", gear="helmet", eye="ff3030",
                      cape="1e1e24", glove="1e1e24"),
    "Panda Poo": dict(shirt="f4f4f4", pants="1a1a1a", boots="1a1a1a", hair="f4f4f4", gear="mask", ears="round",
                      ears_color="1a1a1a", eye_mask="1a1a1a", eye="ffffff", sleeve="1a1a1a"),
    "Demon Hunter": dict(shirt="5a1a1a", pants="2a1010", boots="1a0a0a", hair="2a1010", gear="hood", ears="horns",
                         ears_color="3a3030", cuff="5a1a1a", eye="ff5a2a"),
    "Brave Warrior": dict(cuff="d8b040", shirt="d8b040", pants="8a6a2a", boots="5a4418", hair="c8a040", gear="helmet", ears="plume",
                          ears_color="d83030", cape="a02a2a"),
    "Recruit": dict(shirt="9a9488", pants="5a5448", boots="3a342a", hair="5a3a20"),
    "Veteran": dict(shirt="5a6a3a", pants="3a4428", boots="2a2a1a", hair="2a2418", band="3a4428"),
}


def palette(p):
    q = dict(skin=SKIN_TONE)
    q.update(p)
    return q


def load_json(name):
    with open(os.path.join(CONFIG, name + ".json")) as f:
        return json.load(f)


def player_weapons():
    """(id, bullet) of every weapon the player can hold: all groups but the enemies' and bosses'."""
    out = []
    for g in load_json("WeaponConfig")["weaponGroups"]:
        if g["groupID"] in ("EnemyBow", "BossBow"):
            continue
        for w in g["weaponDataCollection"]:
            out.append((w["id"], w["bullet"]))
    return out


def outfit_names():
    return [o["name"] for g in load_json("OutfitConfig")["outfitGroups"] for o in g["outfitDataCollection"]]


def human_slots(rig, weapon_slots, cape=True, quiver=True, extra_front=()):
    if cape:
        rig.slot("cape", "chest", "cape")
    if quiver:
        rig.slot("quiver", "chest", "quiver")
    for s in ("thigh_b", "shin_b", "foot_b"):
        rig.slot(s, s, s.split("_")[0])
    rig.slot("body", "body", "body")
    rig.slot("chest", "chest", "chest")
    rig.slot("belt", "body", "belt")
    rig.slot("neck", "chest", "neck")
    rig.slot("ears", "head", "ears")
    rig.slot("head", "head", "head")
    rig.slot("hair", "head", "hair")
    rig.slot("eye", "head", "eye")  # over the hair: helmets and masks leave the eye showing
    rig.slot("band", "head", "band")
    for s in ("thigh_f", "shin_f", "foot_f"):
        rig.slot(s, s, s.split("_")[0])
    rig.slot("arm_f", "arm_f", "arm")
    rig.slot("forearm_f", "forearm_f", "forearm")
    for ws in weapon_slots:
        rig.slot(*ws)
    rig.slot("hand_f", "hand_f", "hand")
    rig.slot("arm_b", "arm_b", "arm")
    rig.slot("forearm_b", "forearm_b", "forearm")
    rig.slot("hand_b", "hand_b", "hand")
    for name, bone, att, color in extra_front:
        rig.slot(name, bone, att, color)


PLAYER_BUILD = Build()

# Roles of the level choreography states: a take-off, the flight after it, a landing, a slide,
# or a jump with an aiming window.
JUMP, AIR, LAND, SLIDE, AIM_JUMP = "jump", "jump-air", "land", "slide", "jump-aim"
CHOREOGRAPHY = {
    "JumpBossLv5_1_1": JUMP, "JumpBossLv5_1_2": AIR, "JumpBossLv5_1_3": JUMP, "JumpBossLv5_2": AIR,
    "JumpBossLv5_3_1": JUMP, "JumpBossLv5_3_2": AIR, "JumpBossLv5_3_3": JUMP, "JumpBossLv5_4": AIR,
    "JumpBossLv5_5": LAND,
    "Jumplv1_1_1": JUMP, "Jumplv1_1_2": AIR, "Jumplv1_1_3": LAND,
    "JumpLv6_3_1": JUMP, "JumpLv6_3_2": AIR, "JumpLv6_3_3": LAND,
    "JumpLv7_1_1": JUMP, "JumpLv7_1_2": AIR, "JumpLv7_1_3": JUMP, "JumpLv7_1_4": AIR, "JumpLv7_1_5": LAND,
    "JumpLv7_2_1": JUMP, "JumpLv7_2_2": AIR, "JumpLv7_2_3": LAND,
    "JumpLv8_2_1": JUMP, "JumpLv8_2_2": AIR, "JumpLv8_2_3": LAND,
    "JumpLv9_1_1": JUMP, "JumpLv9_1_2": AIR, "JumpLv9_1_3": LAND,
    "JumpLv10_1_4": JUMP, "JumpLv10_1_5": AIR, "JumpLv10_1_6": LAND,
    "JumpBossLv15_1": JUMP, "JumpBossLv15_3": AIR, "JumpBossLv15_4": LAND, "JumpBossLv15_6": JUMP,
    "JumpBossLv15_7": LAND,
    "JumpLv11_1_1": JUMP, "JumpLv11_1_2": AIR, "JumpLv11_1_3": LAND,
    "JumpLv11_2_1": JUMP, "JumpLv11_2_2": AIR, "JumpLv11_2_3": LAND,
    "JumpLv12_2": SLIDE,
    "JumpLv13_1_1": JUMP, "JumpLv13_1_2": AIR, "JumpLv13_1_3": LAND,
    "JumpLv16_1": JUMP,
    "JumpLv16_2_1": JUMP, "JumpLv16_2_2": AIR, "JumpLv16_2_3": LAND, "JumpLv16_2_4": JUMP, "JumpLv16_2_6": LAND,
    "JumpLv16_2_7": LAND,
    "JumpLv18_1_1": SLIDE, "JumpLv18_1_2": JUMP, "JumpLv18_1_3": LAND,
    "JumpLv18_2_1": JUMP, "JumpLv18_2_2": LAND, "JumpLv18_2_3": LAND, "JumpLv18_2_4": JUMP, "JumpLv18_2_5": LAND,
    "JumpLv20_2": JUMP, "JumpLv20_3": LAND,
    "JumpLv19_1_1": JUMP, "JumpLv19_1_2": SLIDE, "JumpLv19_1_3": LAND, "JumpLv19_2": LAND,
    "JumpLv19_3_1": JUMP, "JumpLv19_3_2": AIR, "JumpLv19_3_3": LAND, "JumpLv19_4": LAND, "JumpLv19_5": LAND,
    "JumpLv21_2": JUMP, "JumpLv21_4": SLIDE,
    "JumpLv24_2_1": JUMP, "JumpLv24_2_2": SLIDE, "JumpLv24_2_3": LAND,
    "JumpLv57": AIM_JUMP,
}
PLAYER_STATES = {
    "Idle": "idle", "Attack": "shoot", "AttackLv4_1": "lv4-1", "AttackLv6_1": "lv6_1", "Run": "run",
    "Reload": "thay-ten", "AttackLv6_2": "lv6_2", "AttackLv9_2": "lv9_2", "Idle2": "idle2",
}


def player_state_list():
    """(value, name) of every PlayerEState member but None, read from the code that defines them."""
    path = os.path.join(ROOT, "level", "player_e_state.h")
    out = []
    import re
    for m in re.finditer(r"^\s+(\w+) = (-?\d+),", open(path).read(), re.M):
        if m.group(1) != "None":
            out.append((int(m.group(2)), m.group(1)))
    return sorted(out)


def loose_string(rig, slot, color="e6e6e6"):
    rig.att_local(slot, slot, {"type": "rect", "x": TIP_X, "y": 0.0, "width": 0.018, "height": BOW_H * 2,
                               "color": color})


def quiver_and_hand_arrow(rig, bd, quiver_color="7a4a2a"):
    sy = bd.shoulder_y
    rig.att("quiver", "quiver", poly([(-0.14, sy - 0.45), (-0.06, sy - 0.42), (-0.16, sy + 0.12), (-0.2, sy + 0.2),
                                      (-0.26, sy + 0.24), (-0.23, sy + 0.14), (-0.27, sy + 0.1)], quiver_color))
    # the arrow taken from the quiver, in the drawing hand's frame
    rig.att_local("ten_hand", "ten_hand", {"type": "polygon", "points": [(p[0] * 0.9, p[1]) for p in arrow_points()],
                                           "color": "c9a26b"})


def aim_arms(rig, aim, draw=1.0):
    p = draw_arm(rig, draw)
    p["arms"] = W(aim)
    return p


def sweep_anim(rig, name, start, end, length, extra=None):
    """An aiming sweep of the arms for the upper tracks: the aim window opens ("one") as the sweep
    starts and closes ("off") when it ends; then the arms come back level."""
    keys = [(0.0, aim_arms(rig, start)), (0.1, aim_arms(rig, start)), (length - 0.25, aim_arms(rig, end)),
            (length, aim_arms(rig, 0.0))]
    head = lambda a: {"head": W(90 + a * 0.4)}
    keys = [(t, merge(p, head(a))) for (t, p), a in zip(keys, (start, start, end, 0.0))]
    rig.anim(name, keys, events=[(0.1, "one"), (length - 0.25, "off")],
             curves=[EASE, LINEAR, EASE])


def build_player():
    rig = Rig("player")
    bd = PLAYER_BUILD
    humanoid(rig, bd, weapon=True, origin=True)
    rig.string_slot, rig.loose_slot, rig.arrow_slot = "cung2", "string_loose", "ten"
    human_slots(rig, [("cung1", "cung", "WEAPON_SINGLE_STEEL_BOW"), ("cung2", "string", "WEAPON_SINGLE_STEEL_BOW"),
                      ("string_loose", "cung", "string_loose", "ffffff00"), ("ten", "ten", "WEAPON_SINGLE_STEEL_BOW")],
                extra_front=[("ten_hand", "hand_b", "ten_hand", "ffffff00")])
    loose_string(rig, "string_loose")
    # The default skin holds only what every outfit has: pieces some outfits wear (bands, capes, ears)
    # live in those outfits' skins, or every other outfit would fall back to them.
    base = {k: v for k, v in palette(OUTFITS["Warrior"]).items() if k not in ("band", "cape", "ears")}
    human_skin(rig, bd, "default", base)
    quiver_and_hand_arrow(rig, bd)
    names = outfit_names()
    missing = [n for n in names if n not in OUTFITS]
    assert not missing, "outfits without a look: %s" % missing
    for n in names:
        human_skin(rig, bd, n, palette(OUTFITS[n]))
    for wid, bullet in player_weapons():
        add_weapon(rig, wid, WEAPON_LOOKS[wid], BULLET_COLORS.get(bullet, "c9a26b"))
    for e in ("one", "off", "bui"):
        rig.event(e)

    # --- body animations (track 0): they key everything, so a cleared upper track leaves nothing behind
    rig.anim("idle", [(0.0, merge(stand(rig), aim_arms(rig, -35, 0.4))),
                      (1.0, merge(stand(rig, chest=92, head=93), aim_arms(rig, -33, 0.4))),
                      (2.0, merge(stand(rig), aim_arms(rig, -35, 0.4)))], full=True)
    rig.anim("idle2", [(0.0, merge(stand(rig, chest=86, head=76, spread=0.6), aim_arms(rig, -62, 0.0))),
                       (1.2, merge(stand(rig, chest=87, head=79, spread=0.6), aim_arms(rig, -60, 0.0))),
                       (2.4, merge(stand(rig, chest=86, head=76, spread=0.6), aim_arms(rig, -62, 0.0)))], full=True)
    rig.anim("run", run_keys(rig, arms=lambda i: aim_arms(rig, (1.5, 0, -1.5, 0, 1.5)[i])), events=[(0.0, "bui")],
             full=True, curve=EASE)
    take_off = [(0.0, merge(crouch(rig, depth=0.8), aim_arms(rig, -5))),
                (0.12, merge(body_pose(rig, legs(-80, -100, -110, -128, -30, -70), 80), aim_arms(rig, 2))),
                (0.35, merge(tuck(rig), aim_arms(rig, 8)))]
    rig.anim(JUMP, take_off, full=True, curves=[EASE_OUT, EASE_OUT])
    rig.anim(AIR, [(0.0, merge(tuck(rig), aim_arms(rig, 8))), (0.45, merge(spread_air(rig), aim_arms(rig, 3))),
                   (0.8, merge(reach_land(rig), aim_arms(rig, -2)))], full=True)
    run_ready = body_pose(rig, legs(-93, -108, -48, -140, -10, -60), 80, 86, plant="f")
    rig.anim(LAND, [(0.0, merge(reach_land(rig), aim_arms(rig, -2))),
                    (0.08, merge(crouch(rig, depth=0.9), aim_arms(rig, -8))),
                    (0.36, merge(run_ready, aim_arms(rig, 0)))], full=True, curves=[EASE_IN, EASE])
    rig.anim(SLIDE, [(0.0, merge(run_ready, aim_arms(rig, 0))), (0.12, merge(slide_pose(rig), aim_arms(rig, 4))),
                     (0.36, merge(slide_pose(rig, 3), aim_arms(rig, 3))), (0.6, merge(slide_pose(rig), aim_arms(rig, 4)))],
             events=[(0.12, "bui"), (0.4, "bui")], full=True, curves=[EASE_OUT, EASE, EASE])
    rig.anim(AIM_JUMP, [(0.0, merge(crouch(rig, depth=0.8), aim_arms(rig, -5))),
                        (0.12, merge(body_pose(rig, legs(-80, -100, -110, -128, -30, -70), 80), aim_arms(rig, -10))),
                        (0.35, merge(tuck(rig, lift=0.12), aim_arms(rig, -25))),
                        (1.1, merge(spread_air(rig, lift=0.1), aim_arms(rig, 30))),
                        (1.4, merge(reach_land(rig), aim_arms(rig, 35))),
                        (1.52, merge(crouch(rig, depth=0.9), aim_arms(rig, 0))),
                        (1.8, merge(run_ready, aim_arms(rig, 0)))],
             events=[(0.35, "one"), (1.4, "off")], full=True,
             curves=[EASE_OUT, EASE_OUT, LINEAR, EASE, EASE_IN, EASE])
    for n, aim in (("ui_hold_single", 12), ("ui_hold_burst", 32), ("ui_hold_automatic", -8)):
        st = stand(rig, spread=1.8, chest=88)
        st2 = stand(rig, spread=1.8, chest=90, head=92)
        rig.anim(n, [(0.0, merge(st, aim_arms(rig, aim))), (0.8, merge(st2, aim_arms(rig, aim + 3))),
                     (1.6, merge(st, aim_arms(rig, aim)))], full=True)
    fall = [(0.0, merge(stand(rig), aim_arms(rig, 0))),
            (0.15, merge(stand(rig, chest=112, head=125), aim_arms(rig, 25), {"arm_f": L(25)})),
            (0.55, merge(body_pose(rig, legs(-40, -175, -60, -170, -40, -90), chest=115, head=130),
                         aim_arms(rig, -20, 0.2))),
            (1.0, merge(body_pose(rig, legs(-5, -10, 10, -5, 80, 80), chest=178, head=182, hip=178, lift=0.07),
                        aim_arms(rig, 150, 0.0)))]
    rig.anim("die", fall, full=True, curves=[EASE_OUT, EASE_IN, EASE_OUT])

    # --- the shot (track 2): only the drawing arm, the string, the arrow and a kick of the bow
    drawn = draw_arm(rig, 1.0)
    arm_keys = lambda p: {k: v for k, v in p.items() if k in ("arm_b", "forearm_b", "hand_b", "string", COLORS)}
    rig.anim("shoot", [(0.0, merge(arm_keys(drawn), {"cung": T(0, 0)})),
                       (0.04, merge(arm_keys(loose_arm(rig, None)), {"cung": T(-0.05, 0)})),
                       (0.16, merge(arm_keys(loose_arm(rig, None, back=(-0.12, 0.0))), {"cung": T(0, 0)})),
                       (0.24, merge(arm_keys(draw_arm(rig, 0.4)), {"cung": T(0, 0)})),
                       (0.3, merge(arm_keys(drawn), {"cung": T(0, 0)}))],
             curves=[EASE_OUT, EASE, EASE, EASE])
    # --- reload (an upper track): reach over the shoulder for a new arrow and nock it
    hand_arrow = lambda on: {COLORS: {"ten_hand": "ffffffff" if on else "ffffff00"}}
    quiver = merge(reach(rig, (-0.26, 0.26), elbow=-1.0, hand_dir=100), {"string": S(MIN_DRAW, 1)},
                   {COLORS: string_colors(rig, False, False)[COLORS]}, hand_arrow(True))
    rig.anim("thay-ten", [(0.0, merge(arm_keys(drawn), hand_arrow(False))),
                          (0.06, merge(arm_keys(loose_arm(rig, None)), hand_arrow(False))),
                          (0.28, quiver),
                          (0.5, merge(arm_keys(draw_arm(rig, MIN_DRAW, arrow=False)), hand_arrow(True))),
                          (0.52, merge(arm_keys(draw_arm(rig, MIN_DRAW)), hand_arrow(False))),
                          (0.72, merge(arm_keys(drawn), hand_arrow(False)))],
             curves=[EASE_OUT, EASE, EASE, LINEAR, EASE])
    # --- level attack sweeps (upper tracks): aim windows
    sweep_anim(rig, "lv4-1", 35, -25, 1.5)
    sweep_anim(rig, "lv6_1", -30, 25, 1.3)
    sweep_anim(rig, "lv6_2", 50, -40, 1.7)
    sweep_anim(rig, "lv9_2", 10, 65, 1.5)

    entries = []
    for value, state in player_state_list():
        anim = PLAYER_STATES.get(state) or CHOREOGRAPHY.get(state, "")
        entries.append((value, state, anim))
    rig.states(entries)
    return rig


def main():
    os.makedirs(OUT, exist_ok=True)
    written = []
    for build in BUILDERS:
        rig = build()
        written.append(rig.write())
        ragdoll = RAGDOLLS.get(rig.name)
        if ragdoll:
            written.append(write_ragdoll(rig, ragdoll))
    for p in written:
        print("wrote", os.path.relpath(p, ROOT))


def write_ragdoll(rig, doc):
    for b in doc.get("bones", {}):
        assert b in rig.by_name, (rig.name, b)
    path = os.path.join(OUT, rig.name + "_ragdoll.json")
    with open(path, "w") as f:
        f.write(dumps(doc) + "\n")
    return path


HUMAN_RAGDOLL = {
    "defaults": {"shape": "box", "thickness": 0.12, "mass": 0.5, "limit": True, "lower": -35, "upper": 35},
    "bones": {
        "body": {"thickness": 0.26, "mass": 2.0, "lower": -20, "upper": 20},
        "chest": {"thickness": 0.28, "mass": 3.0, "lower": -25, "upper": 35},
        "head": {"shape": "circle", "radius": 0.2, "mass": 1.0, "lower": -35, "upper": 35},
        "arms": {"thickness": 0.14, "mass": 1.0, "lower": -60, "upper": 60},
        "arm_f": {"lower": -70, "upper": 70}, "arm_b": {"lower": -70, "upper": 70},
        "forearm_f": {"lower": -10, "upper": 120}, "forearm_b": {"lower": -120, "upper": 10},
        "hand_f": {"shape": "circle", "radius": 0.05, "mass": 0.2},
        "hand_b": {"shape": "circle", "radius": 0.05, "mass": 0.2},
        "thigh_f": {"thickness": 0.14, "mass": 0.8, "lower": -60, "upper": 70},
        "thigh_b": {"thickness": 0.14, "mass": 0.8, "lower": -60, "upper": 70},
        "shin_f": {"lower": -110, "upper": 5}, "shin_b": {"lower": -110, "upper": 5},
        "foot_f": {"thickness": 0.07, "mass": 0.2, "lower": -30, "upper": 30},
        "foot_b": {"thickness": 0.07, "mass": 0.2, "lower": -30, "upper": 30},
        "origin": {"body": False},
        "cung": {"body": False},
    },
    "layer": "Ragdoll",
    "gravityScale": 1,
    "linearDrag": 0.1,
    "angularDrag": 1.0,
    "pinStartBones": False,
}


def ragdoll_for(rig, base=HUMAN_RAGDOLL, extra=None, scale=1.0):
    doc = json.loads(json.dumps(base))
    doc["bones"] = {k: v for k, v in doc["bones"].items() if k in rig.by_name}
    for k, v in (extra or {}).items():
        doc["bones"][k] = v
    if scale != 1.0:
        for v in list(doc["bones"].values()) + [doc["defaults"]]:
            for f in ("thickness", "radius"):
                if f in v:
                    v[f] = round(v[f] * scale, 3)
            if "mass" in v:
                v["mass"] = round(v["mass"] * scale * scale, 3)
    return doc


BUILDERS = []
RAGDOLLS = {}


# --------------------------------------------------------------------------------------------
# Enemies that shoot a bow: standing, hanging from a rope, flying.

ENEMY_BOW = ("long", "6a4a2a", "d8d0b8", BOW_H)
ENEMY_LOOKS = {
    "default": dict(skin="d9a982", shirt="5a3a3a", pants="3a3032", boots="221c1c", hair="7a2626", gear="hood",
                    cuff="5a3a3a", eye="e8d040", eye_mask="1c1418", belt="201818"),
    "ninja": dict(skin="e0b898", shirt="24242c", pants="1c1c22", boots="101014", hair="24242c", gear="mask",
                  eye="ffffff", eye_mask="e0b898", band="b02020", belt="b02020"),
    "savage": dict(skin="b07a50", shirt="6a5a2a", pants="4a3a1a", boots="3a2a14", hair="1a1410", band="c8c0a0",
                   ears="horns", ears_color="d8d0b8", belt="3a2a14"),
}
ENEMY_BUILD = Build()


def enemy_bow_rig(name, bd=ENEMY_BUILD, body_parent="root", extra_bones=None, back_slots=(), looks=ENEMY_LOOKS,
                  quiver=True):
    rig = Rig(name)
    def bones(r):
        r.bone("aim", "root", world=(3.0, bd.shoulder_y, 0.0))
        if extra_bones:
            extra_bones(r)
    humanoid(rig, bd, weapon=True, muzzle=("bullet",), body_parent=body_parent, extra_bones=bones)
    rig.string_slot, rig.loose_slot, rig.arrow_slot = "string", "string_loose", "ten"
    for sl in back_slots:
        rig.slot(*sl)
    human_slots(rig, [("cung", "cung", "bow"), ("string", "string", "bow"), ("string_loose", "cung", "string_loose",
                                                                               "ffffff00"), ("ten", "ten", "bow")],
                cape=True, quiver=quiver)
    for skin, pal in looks.items():
        human_skin(rig, bd, skin, palette(pal))
    if quiver:
        sy = bd.shoulder_y
        rig.att("quiver", "quiver", poly([(-0.14, sy - 0.45), (-0.06, sy - 0.42), (-0.16, sy + 0.12),
                                          (-0.24, sy + 0.14)], "4a3422"))
    add_weapon(rig, "bow", ENEMY_BOW, "b89a70", slots=("cung", "string", "ten"))
    loose_string(rig, "string_loose", "d8d0b8")
    return rig


def arms_only(p):
    keep = ("arms", "arm_b", "forearm_b", "hand_b", "string", "arm_f", "forearm_f", "hand_f", "cung", COLORS)
    return {k: v for k, v in p.items() if k in keep}


def enemy_shot_anims(rig, idle_arms, idle2_arms, head=True):
    """The raise (track 1), the aim (track 1) and the shot (track 2) every bow enemy shares."""
    ready = arms_only(draw_arm(rig, 0.4, aim=0.0))
    full = arms_only(draw_arm(rig, 1.0, aim=0.0))
    look = (lambda a: {"head": W(90 + a)}) if head else (lambda a: {})
    rig.anim("start-Idle", [(0.0, merge(arms_only(idle_arms), look(-6))), (0.35, merge(ready, look(0)))],
             curves=[EASE_OUT])
    rig.anim("start-Idle2", [(0.0, merge(arms_only(idle2_arms), look(8))), (0.4, merge(ready, look(0)))],
             curves=[EASE_OUT])
    rig.anim("Aim", [(0.0, merge(ready, look(0))), (0.4, merge(full, look(-2)))])
    keys = lambda p: {k: v for k, v in p.items() if k in ("arm_b", "forearm_b", "hand_b", "string", COLORS)}
    rig.anim("shoot", [(0.0, merge(keys(draw_arm(rig, 1.0)), {"cung": T(0, 0)})),
                       (0.05, merge(keys(loose_arm(rig, None)), {"cung": T(-0.05, 0)})),
                       (0.2, merge(keys(loose_arm(rig, None, back=(-0.12, -0.02))), {"cung": T(0, 0)})),
                       (0.5, merge(keys(draw_arm(rig, 0.45)), {"cung": T(0, 0)}))],
             curves=[EASE_OUT, EASE, EASE])


def enemy_states(rig, table):
    rig.states([(i, st, table[st]) for i, st in enumerate(ENEMY_STATES)])


ENEMY_STATES = ["Aim", "Fx", "Die", "Idle", "Idle2", "StartIdle", "StartIdle2", "DiTien", "DiLui"]


def build_enemy_ground():
    rig = enemy_bow_rig("enemy_ground")
    idle_arms = draw_arm(rig, 0.0, aim=-55)
    idle2_arms = draw_arm(rig, 0.0, aim=-75)
    rig.anim("Idle", [(0.0, merge(stand(rig, spread=1.2), idle_arms)),
                      (1.0, merge(stand(rig, chest=92, head=94, spread=1.2), draw_arm(rig, 0.0, aim=-53))),
                      (2.0, merge(stand(rig, spread=1.2), idle_arms))], full=True)
    rig.anim("Idle2", [(0.0, merge(stand(rig, chest=87, head=98, spread=0.5), idle2_arms)),
                       (1.2, merge(stand(rig, chest=88, head=82, spread=0.5), draw_arm(rig, 0.0, aim=-73))),
                       (2.4, merge(stand(rig, chest=87, head=98, spread=0.5), idle2_arms))], full=True)
    enemy_shot_anims(rig, idle_arms, idle2_arms)
    rig.anim("die", [(0.0, merge(stand(rig), draw_arm(rig, 1.0, aim=0))),
                     (0.15, merge(stand(rig, chest=115, head=128), draw_arm(rig, 0.0, aim=30))),
                     (0.55, merge(body_pose(rig, legs(-40, -175, -60, -170, -40, -90), chest=118, head=130),
                                  draw_arm(rig, 0.0, aim=-10))),
                     (1.0, merge(body_pose(rig, legs(-5, -10, 10, -5, 80, 80), chest=178, head=182, hip=178,
                                           lift=0.07), draw_arm(rig, 0.0, aim=150)))],
             full=True, curves=[EASE_OUT, EASE_IN, EASE_OUT])
    walk = walk_keys(rig, arms=lambda i: draw_arm(rig, 0.0, aim=-55 + (2 if i % 2 else 0)))
    rig.anim("walk", walk, full=True)
    rig.anim("walk-back", [(walk[-1][0] - t, p) for t, p in reversed(walk)], full=True)
    enemy_states(rig, {"Aim": "Aim", "Fx": "shoot", "Die": "die", "Idle": "Idle", "Idle2": "Idle2",
                       "StartIdle": "start-Idle", "StartIdle2": "start-Idle2", "DiTien": "walk",
                       "DiLui": "walk-back"})
    return rig


ROPE = 3.24  # a rope of vertical scale 1
ROPE_TOP = ENEMY_BUILD.hip_y + 0.06 + ROPE


def build_enemy_rope():
    bd = ENEMY_BUILD
    def bones(r):
        r.bone("rope", "root", world=(0.0, ROPE_TOP, -90.0), length=ROPE)
    rig = enemy_bow_rig("enemy_rope", body_parent="rope", extra_bones=bones,
                        back_slots=[("rope", "rope", "rope")], looks={"default": ENEMY_LOOKS["default"]})
    rig.att("rope", "rope", rect(0.0, ROPE_TOP - ROPE / 2, 0.05, ROPE, "b8955a"))
    # the harness round the waist
    rig.att("belt", "belt", rect(0.0, bd.hip_y + bd.pelvis, bd.waist * 2 + 0.07, 0.08, "8a6a3a"))
    hang = lambda a, b, sway=0.0, chest=90.0: merge(
        body_pose(rig, legs(-96 + a, -100 + a * 1.5, -84 - b, -92 - b * 1.5, -60, -70), chest=chest, plant=None),
        {"rope": W(-90 + sway)})
    idle_arms = draw_arm(rig, 0.0, aim=-60)
    idle2_arms = draw_arm(rig, 0.0, aim=-80)
    rig.anim("Idle", [(0.0, merge(hang(0, 0, -2.0), idle_arms)), (1.2, merge(hang(6, 4, 2.0, 92), idle_arms)),
                      (2.4, merge(hang(0, 0, -2.0), idle_arms))], full=True)
    rig.anim("Idle2", [(0.0, merge(hang(10, -6, 1.5, 88), idle2_arms)), (1.4, merge(hang(-4, 10, -1.5), idle2_arms)),
                       (2.8, merge(hang(10, -6, 1.5, 88), idle2_arms))], full=True)
    enemy_shot_anims(rig, idle_arms, idle2_arms)
    rig.anim("die", [(0.0, merge(hang(0, 0), draw_arm(rig, 1.0, aim=0))),
                     (0.2, merge(hang(20, 20, 4, 100), {"head": W(120)}, draw_arm(rig, 0.0, aim=20))),
                     (0.8, merge(hang(-5, -5, -3, 80), {"head": W(40)}, draw_arm(rig, 0.0, aim=-95)))],
             full=True, curves=[EASE_OUT, EASE])
    enemy_states(rig, {"Aim": "Aim", "Fx": "shoot", "Die": "die", "Idle": "Idle", "Idle2": "Idle2",
                       "StartIdle": "start-Idle", "StartIdle2": "start-Idle2", "DiTien": "Idle", "DiLui": "Idle"})
    return rig


FLYER_LOOK = dict(skin="7ab04a", shirt="5a3a6a", pants="3a2a4a", boots="2a2030", hair="2a3a1a", ears="cat",
                  ears_color="6a9a3a", eye="ff3a2a", cuff="7ab04a", belt="2a2030")
FLYER_BUILD = Build(thigh=0.34, shin=0.3, hip_y=0.18, leg_w=0.13)


def build_enemy_flying():
    bd = FLYER_BUILD
    rig = enemy_bow_rig("enemy_flying", bd=bd, looks={"default": FLYER_LOOK}, quiver=False)
    sy = bd.shoulder_y
    # wings hang from the upper back and flap on the body track, under whatever the arms do
    for side in ("b", "f"):
        rig.bone("wing_" + side, "chest", world=(-0.08, sy + 0.02, 160.0), length=0.9)
    # the far wing behind everything, the near one in front of the body, behind the arms
    rig.slots.insert(0, {"name": "wing_b", "bone": "wing_b", "attachment": "wing"})
    idx = next(i for i, sl in enumerate(rig.slots) if sl["name"] == "thigh_f")
    rig.slots.insert(idx, {"name": "wing_f", "bone": "wing_f", "attachment": "wing"})
    # a bat's wing in the bone's frame: the leading edge along x, the scalloped membrane on +y
    # (below the bone while it points backwards)
    wing = [(0.0, -0.05), (0.38, -0.09), (0.42, -0.06), (0.92, 0.0), (0.78, 0.2), (0.66, 0.14), (0.56, 0.36),
            (0.44, 0.22), (0.3, 0.4), (0.18, 0.24), (0.04, 0.3)]
    for side, k in (("b", 0.6), ("f", 1.0)):
        rig.att_local("wing_" + side, "wing", {"type": "polygon", "points": wing, "color": shade("6a2a4a", k)})
    def hover(phase, lean=90.0, legs_swing=0.0):
        up = phase < 0.5
        wa = 118.0 if up else 200.0
        lift = 0.06 if up else -0.02
        p = body_pose(rig, legs(-70 + legs_swing, -110 + legs_swing, -85 - legs_swing, -120, -40, -50), chest=lean,
                      plant=None, lift=lift)
        for side, off in (("b", 10.0), ("f", 0.0)):
            p["wing_" + side] = (W(wa + off + (lean - 90)), S(1.0, 1.0 if up else 0.8))
        return p
    def flap_keys(period, arms, lean=90.0, swing=0.0):
        return [(0.0, merge(hover(0.0, lean, swing), arms)), (period / 2, merge(hover(0.5, lean, -swing), arms)),
                (period, merge(hover(0.0, lean, swing), arms))]
    idle_arms = draw_arm(rig, 0.0, aim=-50)
    idle2_arms = draw_arm(rig, 0.0, aim=-70)
    rig.anim("Idle", flap_keys(0.42, idle_arms), full=True)
    rig.anim("Idle2", flap_keys(0.5, idle2_arms, lean=94, swing=8), full=True)
    rig.anim("fly", flap_keys(0.34, idle_arms, lean=78, swing=5), full=True)
    rig.anim("fly-back", flap_keys(0.38, idle_arms, lean=102, swing=-5), full=True)
    enemy_shot_anims(rig, idle_arms, idle2_arms)
    fold = merge(body_pose(rig, legs(-60, -100, -80, -110), chest=60, head=40, plant=None, lift=-0.1),
                 {"wing_b": (W(100), S(0.6, 0.5)), "wing_f": (W(95), S(0.6, 0.5))},
                 draw_arm(rig, 0.0, aim=-100))
    rig.anim("die", [(0.0, merge(hover(0.0), draw_arm(rig, 1.0, aim=0))),
                     (0.2, merge(hover(0.5, 110), {"head": W(135)}, draw_arm(rig, 0.0, aim=30))), (0.7, fold)],
             full=True, curves=[EASE_OUT, EASE_IN])
    enemy_states(rig, {"Aim": "Aim", "Fx": "shoot", "Die": "die", "Idle": "Idle", "Idle2": "Idle2",
                       "StartIdle": "start-Idle", "StartIdle2": "start-Idle2", "DiTien": "fly",
                       "DiLui": "fly-back"})
    return rig


# --------------------------------------------------------------------------------------------
# Spider: hangs head down from its thread and spits.

SPIDER_TOP = 3.6


def build_enemy_spider():
    rig = Rig("enemy_spider")
    rig.bone("root")
    rig.bone("aim", "root", world=(3.0, 0.3, 0.0))
    rig.bone("thread", "root", world=(0.0, SPIDER_TOP, -90.0), length=SPIDER_TOP - 0.95)
    rig.bone("body", "thread", world=(0.0, 0.95, -90.0), length=0.36)  # the abdomen, on top
    rig.bone("thorax", "body", world=(0.0, 0.5, -90.0), length=0.2)
    rig.bone("head", "thorax", world=(0.0, 0.3, -90.0), length=0.26)
    rig.bone("bullet", "head", world=(0.05, 0.0, -90.0))
    rig.bone("fang_f", "head", world=(0.07, 0.1, -80.0), length=0.1)
    rig.bone("fang_b", "head", world=(-0.05, 0.1, -100.0), length=0.1)
    # four legs a side, from the thorax; the near side brighter
    legs_ = []
    for side, sx in (("b", -1.0), ("f", 1.0)):
        for i, up in enumerate((68, 34, 2, -32)):
            # each leg rises to its knee and comes down: the "( )" of a hanging spider
            ang = up if sx > 0 else 180 - up
            y = 0.44 - i * 0.03
            n = "leg_%s%d" % (side, i + 1)
            rig.bone(n, "thorax", world=(0.03 * sx, y, ang), length=0.3)
            ex = 0.03 * sx + 0.3 * math.cos(math.radians(ang))
            ey = y + 0.3 * math.sin(math.radians(ang))
            knee = ang - 78 * sx
            rig.bone("shin_%s%d" % (side, i + 1), n, world=(ex, ey, knee), length=0.4)
            legs_.append((side, i + 1))
    rig.slot("thread", "thread", "thread")
    for side in ("b", "f"):
        for i in range(1, 5):
            rig.slot("leg_%s%d" % (side, i), "leg_%s%d" % (side, i), "leg")
            rig.slot("shin_%s%d" % (side, i), "shin_%s%d" % (side, i), "shin")
    rig.slot("body", "body", "body")
    rig.slot("mark", "body", "mark")
    rig.slot("thorax", "thorax", "thorax")
    rig.slot("fang_b", "fang_b", "fang")
    rig.slot("head", "head", "head")
    rig.slot("fang_f", "fang_f", "fang")
    rig.slot("eye1", "head", "eye")
    rig.slot("eye2", "head", "eye")
    body_c, leg_c = "3a2c3a", "2a2030"
    rig.att("thread", "thread", rect(0.0, (SPIDER_TOP + 0.95) / 2, 0.025, SPIDER_TOP - 0.95, "e8e8f0"))
    rig.att("body", "body", poly(arc_points(0.0, 0.78, 0.27, 0.33, 0, 360, 24), body_c))
    rig.att("mark", "mark", poly([(0.0, 0.95), (0.09, 0.8), (0.0, 0.62), (-0.09, 0.8)], "c8302a"))
    rig.att("thorax", "thorax", poly(arc_points(0.0, 0.4, 0.16, 0.14, 0, 360, 18), shade(body_c, 1.15)))
    rig.att("head", "head", poly(arc_points(0.02, 0.18, 0.13, 0.12, 0, 360, 16), shade(body_c, 1.3)))
    rig.att("eye1", "eye", circle(0.08, 0.16, 0.03, "ff3020"))
    rig.att("eye2", "eye", circle(0.0, 0.13, 0.025, "ff3020"))
    for n, x in (("fang_f", 0.07), ("fang_b", -0.05)):
        rig.att(n, "fang", poly([(x - 0.025, 0.1), (x + 0.025, 0.1), (x + 0.01, -0.01)], "e8e0c8"))
    fm = rig.fk({})
    for side, i in legs_:
        k = 1.25 if side == "f" else 0.8
        for part, w0, w1 in (("leg", 0.065, 0.055), ("shin", 0.055, 0.02)):
            bn = "%s_%s%d" % (part, side, i)
            p0 = apply(fm[bn], (0, 0))
            p1 = apply(fm[bn], (rig.by_name[bn]["length"], 0))
            rig.att(bn, part, poly(limb(p0, p1, w0, w1), shade(leg_c if part == "leg" else "4a3a4a", k)))

    def pose(sway=0.0, twitch=0.0, tilt=0.0, head=0.0, fang=0.0, curl=0.0):
        p = {"thread": W(-90 + sway), "body": D(tilt * 0.3), "thorax": D(tilt * 0.7), "head": D(head),
             "fang_f": D(fang), "fang_b": D(-fang)}
        for side, i in legs_:
            sgn = 1.0 if side == "f" else -1.0
            wave = math.sin(i * 1.7 + twitch) * 6.0 * (1 if twitch else 0)
            p["leg_%s%d" % (side, i)] = D(sgn * (wave - curl * 35))
            p["shin_%s%d" % (side, i)] = D(sgn * (-wave * 0.5 - curl * 55))
        return p
    rig.anim("Idle", [(0.0, pose(-2, 0.0)), (0.8, pose(0, 1.5)), (1.6, pose(2, 3.0)), (2.4, pose(0, 4.5)),
                      (3.2, pose(-2, 0.0))], full=True)
    rig.anim("Idle2", [(0.0, pose(1, 0.5, tilt=6)), (1.0, pose(-1, 2.5, tilt=-4)), (2.0, pose(1, 0.5, tilt=6))],
             full=True)
    # The raise and the shot play over the body track: they turn the thorax and head, not the body.
    raised = lambda **kw: {k: v for k, v in pose(tilt=28, head=20, **kw).items()
                           if k.startswith(("thorax", "head", "fang"))}
    rest = lambda t: {k: v for k, v in pose(tilt=t).items() if k.startswith(("thorax", "head", "fang"))}
    rig.anim("start-Idle", [(0.0, rest(0)), (0.35, raised())], curves=[EASE_OUT])
    rig.anim("start-Idle2", [(0.0, rest(6)), (0.35, raised())], curves=[EASE_OUT])
    rig.anim("Aim", [(0.0, raised()), (0.2, raised(fang=25)), (0.4, raised(fang=18))])
    fire = {k: v for k, v in pose(tilt=40, head=35, fang=30).items() if k.startswith(("head", "fang"))}
    rig.anim("shoot", [(0.0, {k: v for k, v in raised(fang=18).items() if k.startswith(("head", "fang"))}),
                       (0.06, fire),
                       (0.4, {k: v for k, v in raised(fang=5).items() if k.startswith(("head", "fang"))})],
             curves=[EASE_OUT, EASE])
    rig.anim("die", [(0.0, pose()), (0.25, pose(4, 0, tilt=-20, curl=0.6)), (0.8, pose(0, 0, tilt=-35, curl=1.0))],
             full=True, curves=[EASE_OUT, EASE])
    rig.anim("climb", [(0.0, pose(0, 0.0)), (0.2, pose(0, 3.0)), (0.4, pose(0, 0.0))], full=True)
    enemy_states(rig, {"Aim": "Aim", "Fx": "shoot", "Die": "die", "Idle": "Idle", "Idle2": "Idle2",
                       "StartIdle": "start-Idle", "StartIdle2": "start-Idle2", "DiTien": "climb", "DiLui": "climb"})
    return rig


SPIDER_RAGDOLL = {
    "defaults": {"shape": "box", "thickness": 0.05, "mass": 0.1, "limit": True, "lower": -30, "upper": 30},
    "bones": {
        "body": {"shape": "circle", "radius": 0.28, "mass": 1.5},
        "thorax": {"shape": "circle", "radius": 0.14, "mass": 0.8, "lower": -20, "upper": 20},
        "head": {"shape": "circle", "radius": 0.12, "mass": 0.4, "lower": -25, "upper": 25},
        "bullet": {"body": False},
        "fang_f": {"body": False},
        "fang_b": {"body": False},
    },
    "layer": "Ragdoll", "gravityScale": 1, "linearDrag": 0.2, "angularDrag": 1.5, "pinStartBones": False,
}


# --------------------------------------------------------------------------------------------
# Hostage: no weapon; cowers, then calls for help.

HOSTAGE_LOOK = dict(skin="f0c8a8", shirt="f2f2ee", pants="4a6a9a", boots="5a3a2a", hair="8a5a2a", belt="3a2a1a",
                    sleeve="e4e4de", cuff="f0c8a8")


def build_hostage():
    rig = Rig("hostage")
    bd = Build()
    humanoid(rig, bd, weapon=False)
    human_slots(rig, [], cape=False, quiver=False, extra_front=[("help", "head", "help", "ffffff00"),
                                                               ("help_mark", "head", "help_mark", "ffffff00"),
                                                               ("help_dot", "head", "help_dot", "ffffff00")])
    human_skin(rig, bd, "default", palette(HOSTAGE_LOOK))
    # ropes round the wrists and the waist
    rig.slot("rope", "body", "rope")
    rig.att("rope", "rope", rect(0.0, bd.hip_y + bd.pelvis + 0.05, bd.waist * 2 + 0.06, 0.06, "b8955a"))
    hc, r = bd.head_c, bd.head_r
    rig.att("help", "help", poly(arc_points(0.32, hc + 0.42, 0.17, 0.15, 0, 360, 18) + [], "ffffff"))
    rig.att("help_mark", "help_mark", rect(0.32, hc + 0.45, 0.045, 0.14, "d83030"))
    rig.att("help_dot", "help_dot", circle(0.32, hc + 0.34, 0.025, "d83030"))

    def arms(ua_f, fa_f, ua_b, fa_b):
        return {"arms": L(-90), "arm_f": W(ua_f), "forearm_f": W(fa_f), "hand_f": W(fa_f),
                "arm_b": W(ua_b), "forearm_b": W(fa_b), "hand_b": W(fa_b)}
    bubble = lambda on: {COLORS: {n: ("ffffffff" if on else "ffffff00") for n in ("help", "help_mark", "help_dot")}}
    # Idle: hands up, "don't shoot", shaking a little
    cower = lambda k: merge(stand(rig, chest=88 - k, head=84 - 2 * k, spread=0.6), arms(12 + k, 98, 28 - k, 108),
                            bubble(False))
    rig.anim("Idle", [(0.0, cower(0)), (0.12, cower(2)), (0.24, cower(0)), (0.9, cower(1)), (1.2, cower(0))],
             full=True)
    # Help: waving both arms over the head, hopping
    wave = lambda a, hop: merge(stand(rig, chest=90, head=96, spread=1.0, lift=hop),
                                arms(100 + a, 110 + 2 * a, 80 - a, 70 - 2 * a), bubble(True))
    rig.anim("Help", [(0.0, wave(-15, 0.0)), (0.2, wave(15, 0.06)), (0.4, wave(-15, 0.0)), (0.6, wave(15, 0.06)),
                      (0.8, wave(-15, 0.0))], full=True)
    rig.anim("die", [(0.0, cower(0)), (0.15, merge(stand(rig, chest=112, head=125), arms(120, 160, 100, 150))),
                     (0.6, merge(body_pose(rig, legs(-40, -175, -60, -170, -40, -90), chest=118, head=130),
                                 arms(-60, -90, -80, -100))),
                     (1.0, merge(body_pose(rig, legs(-5, -10, 10, -5, 80, 80), chest=178, head=182, hip=178, lift=0.07),
                                 arms(160, 170, 150, 160)))], full=True, curves=[EASE_OUT, EASE_IN, EASE_OUT])
    rig.states([(0, "Idle", "Idle"), (1, "Help", "Help")])
    return rig


# --------------------------------------------------------------------------------------------
# Archer trap: a crossbow on a post that shoots its bolt at a target when hit.

TRAP_PROD_X = 0.28  # the prod's tips, in the crossbow's frame
TRAP_PROD_H = 0.32
TRAP_DRAW = 0.32


def build_archer_trap():
    rig = Rig("archer_trap")
    rig.bone("root")
    rig.bone("target", "root", world=(3.0, 0.4, 0.0))
    rig.bone("body", "root", world=(0.0, -0.5, 90.0), length=0.95)  # the post
    rig.bone("pivot", "body", world=(0.0, 0.45, 0.0))
    rig.bone("gear", "pivot", world=(0.0, 0.45, 0.0))
    rig.bone("cung", "pivot", world=(0.02, 0.52, 0.0))
    rig.bone("string", "cung", world=(0.02 + TRAP_PROD_X, 0.52, 180.0), length=TRAP_DRAW)
    rig.bone("ten", "cung", world=(0.02, 0.52, 0.0))
    rig.bone("bullet", "cung", world=(0.02 + 0.62, 0.52, 0.0))
    rig.string_slot, rig.loose_slot, rig.arrow_slot = "string", "string_loose", "ten"
    for sl in (("base", "body", "base"), ("post", "body", "post"), ("gear", "gear", "gear"),
               ("cung", "cung", "crossbow"), ("prod", "cung", "prod"), ("string", "string", "string"),
               ("string_loose", "cung", "string_loose", "ffffff00"), ("ten", "ten", "bolt"), ("lamp", "cung", "lamp")):
        rig.slot(*sl)
    wood, iron = "7a5430", "6a6e76"
    rig.att("base", "base", poly([(-0.42, -0.5), (0.42, -0.5), (0.3, -0.34), (-0.3, -0.34)], "5a5650"))
    rig.att("post", "post", rect(0.0, -0.05, 0.16, 0.9, wood))
    rig.att("gear", "gear", poly([(0.0 + 0.16 * math.cos(math.radians(a)) * (1.0 if i % 2 else 0.75),
                                   0.45 + 0.16 * math.sin(math.radians(a)) * (1.0 if i % 2 else 0.75))
                                  for i, a in enumerate(range(0, 360, 30))], iron))
    rig.att_local("cung", "crossbow", {"type": "polygon", "color": shade(wood, 0.85), "points": [
        (-0.36, -0.07), (-0.36, 0.05), (-0.1, 0.05), (0.3, 0.035), (0.3, -0.035), (-0.05, -0.04), (-0.12, -0.16),
        (-0.2, -0.16), (-0.16, -0.06)]})
    rig.att_local("prod", "prod", {"type": "polygon", "color": iron, "points": [
        (TRAP_PROD_X - 0.03, -TRAP_PROD_H), (TRAP_PROD_X + 0.06, -0.1), (TRAP_PROD_X + 0.07, 0.1),
        (TRAP_PROD_X - 0.03, TRAP_PROD_H), (TRAP_PROD_X + 0.0, 0.1), (TRAP_PROD_X - 0.01, -0.1)]})
    rig.att_local("string", "string", {"type": "polygon", "points": string_points(TRAP_PROD_H, TRAP_DRAW),
                                       "color": "d8d0b8"})
    rig.att_local("string_loose", "string_loose", {"type": "rect", "x": TRAP_PROD_X, "y": 0.0, "width": 0.018,
                                                   "height": TRAP_PROD_H * 2, "color": "d8d0b8"})
    rig.att_local("ten", "bolt", {"type": "polygon", "points": arrow_points(nock=TRAP_PROD_X - TRAP_DRAW - 0.02,
                                                                            tip=0.62), "color": "c8c8c8"})
    rig.att_local("lamp", "lamp", {"type": "circle", "x": -0.28, "y": 0.1, "radius": 0.045, "color": "ffffff"})
    rig.event("cungten")
    ready = lambda: merge({"string": S(1.0, 1.0), "cung": T(0, 0), "gear": D(0)}, string_colors(rig, True, True),
                          {COLORS: {"lamp": "60e060ff"}})
    rig.anim("idle", [(0.0, ready()), (0.8, merge(ready(), {"gear": D(-30)})), (1.6, merge(ready(), {"gear": D(-60)}))],
             full=True, curves=[LINEAR, LINEAR])
    rig.anim("aim", [(0.0, merge(ready(), {"string": S(0.6, 1.0)})),
                     (0.35, merge(ready(), {"gear": D(-90), "cung": T(-0.03, 0)})),
                     (0.5, merge(ready(), {"gear": D(-90)}))], full=True)
    fired = lambda: merge({"string": S(MIN_DRAW, 1.0)}, string_colors(rig, False, False),
                          {COLORS: {"lamp": "e04040ff"}})
    rig.anim("shoot", [(0.0, merge(ready(), {"cung": T(0, 0)})), (0.06, merge(ready(), {"cung": T(0.02, 0)})),
                       (0.1, merge(fired(), {"cung": T(-0.08, 0), "gear": D(40)})),
                       (0.5, merge(fired(), {"cung": T(0, 0), "gear": D(0)}))],
             events=[(0.1, "cungten")], full=True, curves=[EASE, "stepped", EASE])
    rig.states([(0, "Aim", "aim"), (1, "Idle", "idle"), (2, "Shoot", "shoot")])
    return rig


TRAP_RAGDOLL = {
    "defaults": {"shape": "box", "thickness": 0.16, "mass": 2.0, "limit": True, "lower": -10, "upper": 10},
    "bones": {"pivot": {"body": False}},
    "layer": "Ragdoll", "gravityScale": 1, "linearDrag": 0.2, "angularDrag": 1.0, "pinStartBones": False,
}


# --------------------------------------------------------------------------------------------
# The first boss: a big armoured brute with a heavy crossbow held in both hands.

BOSS_BUILD = Build(hip_y=0.62, pelvis=0.16, torso=0.82, head=0.5, head_r=0.25, shoulder=0.7, thigh=0.56,
                   shin=0.52, foot=0.26, upper_arm=0.44, forearm=0.42, hand=0.16, arm_w=0.28, leg_w=0.34,
                   waist=0.4, shoulders=0.5)
BOSS_LOOK = dict(skin="c89878", shirt="5a5e68", pants="3a2e2a", boots="2a2220", hair="4a4e58", gear="helmet",
                 ears="horns", ears_color="e8e0c8", eye="ff4020", cuff="6a6e78", sleeve="4a4e58", glove="3a3230",
                 belt="8a6a2a")
BOSS_SCALE = 2.0
BOSS_GRIP = (-0.62, -0.12)  # the rear hand on the stock, in the crossbow's frame
BOSS_PROD_X = 0.42
BOSS_PROD_H = 0.5
BOSS_DRAW = 0.5


def boss_arms(rig, aim):
    """Both hands on the crossbow: the front one at the fore-grip, the rear one on the stock."""
    bd = rig.build
    gx, gy = rig.bow_grip
    p = reach(rig, (gx + BOSS_GRIP[0], gy - bd.shoulder_y + BOSS_GRIP[1]), elbow=-1.0, hand_dir=-10)
    p["arm_f"] = L(ARM_LIFT)
    p["cung"] = L(-ARM_LIFT)
    if aim is not None:
        p["arms"] = W(aim)
    return p


def build_boss():
    bd = BOSS_BUILD
    rig = Rig("boss")
    def bones(r):
        r.bone("aim", "root", world=(4.0, bd.shoulder_y, 0.0))
    humanoid(rig, bd, weapon=True, muzzle=("bullet",), extra_bones=bones)
    # the crossbow: bolt tip at the muzzle, string from the prod's tips back to the latch
    gx, gy = rig.bow_grip
    rig.by_name["bullet"].update({"x": 0.72})
    rig.by_name["string"].update({"x": BOSS_PROD_X, "length": BOSS_DRAW})
    rig.bone("pauldron_f", "arm_f", x=0.02, y=0.0)
    rig.bone("pauldron_b", "arm_b", x=0.02, y=0.0)
    rig.string_slot, rig.loose_slot, rig.arrow_slot = "string", "string_loose", "ten"
    human_slots(rig, [("cung", "cung", "crossbow"), ("prod", "cung", "prod"), ("string", "string", "string"),
                      ("string_loose", "cung", "string_loose", "ffffff00"), ("ten", "ten", "bolt")],
                cape=True, quiver=False)
    # pauldrons over each arm, the near one last
    idx = next(i for i, sl in enumerate(rig.slots) if sl["name"] == "forearm_f")
    rig.slots.insert(idx, {"name": "pauldron_f", "bone": "pauldron_f", "attachment": "pauldron"})
    rig.slots.insert(next(i for i, sl in enumerate(rig.slots) if sl["name"] == "forearm_b"),
                     {"name": "pauldron_b", "bone": "pauldron_b", "attachment": "pauldron"})
    set_setup(rig, boss_arms(rig, None))
    human_skin(rig, bd, "default", palette(BOSS_LOOK))
    # a barrel chest and a belly
    hy, sy, ny = bd.hip_y + bd.pelvis, bd.shoulder_y, bd.neck_y
    rig.att("chest", "chest", poly([(-0.36, hy - 0.04), (0.3, hy - 0.04), (0.48, hy + 0.22), (0.5, sy - 0.12),
                                    (0.38, sy + 0.12), (0.16, ny + 0.04), (-0.22, ny + 0.02), (-0.44, sy - 0.02),
                                    (-0.42, hy + 0.3)], "5a5e68"))
    rig.att("belt", "belt", rect(0.05, hy, 0.86, 0.1, "8a6a2a"))
    hc, r = bd.head_c, bd.head_r
    rig.att("band", "beard", poly([(0.02 - r * 0.1, hc - r * 0.05), (0.02 + r * 1.0, hc - r * 0.02),
                                   (0.02 + r * 0.9, hc - r * 0.95), (0.02 + r * 0.25, hc - r * 1.45),
                                   (0.02 - r * 0.35, hc - r * 0.8)], "5a3420"))
    next(sl for sl in rig.slots if sl["name"] == "band")["attachment"] = "beard"
    for side, k in (("f", 0.85), ("b", 1.0)):
        rig.att_local("pauldron_" + side, "pauldron", {"type": "polygon", "color": shade("7a7e88", k), "points": [
            (-0.3, 0.0), (-0.26, 0.22), (-0.2, 0.4), (-0.1, 0.26), (0.06, 0.34), (0.12, 0.22), (0.3, 0.18),
            (0.34, -0.06), (0.16, -0.2), (-0.16, -0.2)]})
    wood, iron = "5a3a22", "7a7e86"
    rig.att_local("cung", "crossbow", {"type": "polygon", "color": wood, "points": [
        (-0.95, -0.2), (-0.95, 0.06), (-0.4, 0.08), (0.5, 0.06), (0.5, -0.06), (-0.3, -0.07), (-0.5, -0.3),
        (-0.68, -0.3), (-0.6, -0.1)]})
    rig.att_local("prod", "prod", {"type": "polygon", "color": iron, "points": [
        (BOSS_PROD_X - 0.04, -BOSS_PROD_H), (BOSS_PROD_X + 0.1, -0.14), (BOSS_PROD_X + 0.12, 0.14),
        (BOSS_PROD_X - 0.04, BOSS_PROD_H), (BOSS_PROD_X + 0.01, 0.12), (BOSS_PROD_X - 0.01, -0.12)]})
    rig.att_local("string", "string", {"type": "polygon", "points": string_points(BOSS_PROD_H, BOSS_DRAW),
                                       "color": "d8d0b8"})
    rig.att_local("string_loose", "string_loose", {"type": "rect", "x": BOSS_PROD_X, "y": 0.0, "width": 0.025,
                                                   "height": BOSS_PROD_H * 2, "color": "d8d0b8"})
    rig.att_local("ten", "bolt", {"type": "polygon", "color": "d0c8b8",
                                  "points": arrow_points(nock=BOSS_PROD_X - BOSS_DRAW - 0.02, tip=0.72, head=0.12,
                                                         w=0.022)})

    loaded = lambda on: merge({"string": S(1.0 if on else MIN_DRAW, 1.0)}, string_colors(rig, on, on))
    heavy = lambda chest=88, head=90, lift=0.0, spread=1.6: stand(rig, chest=chest, head=head, spread=spread, lift=lift)
    # Idle (track 0): heavy breathing, the crossbow held low
    rig.anim("Idle", [(0.0, merge(heavy(), boss_arms(rig, -35), loaded(True))),
                      (1.2, merge(heavy(chest=92, head=95, lift=0.02), boss_arms(rig, -31), loaded(True))),
                      (2.4, merge(heavy(), boss_arms(rig, -35), loaded(True)))], full=True)
    # Start (track 2): a roar, then the crossbow comes up
    rig.anim("start", [(0.0, merge(heavy(), boss_arms(rig, -35))),
                       (0.3, merge(heavy(chest=100, head=118), boss_arms(rig, -20))),
                       (0.7, merge(heavy(chest=84, head=88), boss_arms(rig, 0)))],
             bones=["chest", "head", "arms", "arm_b", "forearm_b", "hand_b"], curves=[EASE_OUT, EASE])
    aim_pose = lambda a, c=84: merge({"chest": W(c), "head": W(88)}, boss_arms(rig, a))
    rig.anim("Aim", [(0.0, aim_pose(0)), (0.25, aim_pose(-3, 83)), (0.5, aim_pose(-2, 84))])
    # Fx (track 1): recoil of the crossbow, the string and the bolt; the arms are the upper track's
    rig.anim("shoot", [(0.0, merge({"cung": T(0, 0)}, loaded(True))),
                       (0.05, merge({"cung": T(-0.12, 0.02)}, loaded(False))),
                       (0.3, merge({"cung": T(0, 0)}, loaded(False))),
                       (0.45, merge({"cung": T(0, 0)}, loaded(True)))], curves=[EASE_OUT, EASE, "stepped"])
    # Hit reactions (track 2) rock the upper body only, so the feet stay planted by the body track.
    def hit(name, length, chest, head, aim):
        mid = merge({"chest": W(chest), "head": W(head)}, boss_arms(rig, aim))
        end = merge({"chest": W(84), "head": W(88)}, boss_arms(rig, 0))
        rig.anim(name, [(0.0, end), (length * 0.3, mid), (length, end)], curves=[EASE_OUT, EASE])
    hit("hit", 0.4, 100, 112, 12)
    hit("hit-attack", 0.6, 110, 125, 25)
    hit("hit-attack1", 0.5, 80, 70, -15)
    hit("hit-attack2", 0.8, 114, 138, 35)
    hit("hit-attack3", 0.7, 106, 120, 40)
    rig.anim("die", [(0.0, merge(heavy(), boss_arms(rig, 0), loaded(True))),
                     (0.3, merge(heavy(chest=110, head=130), boss_arms(rig, 20), loaded(False))),
                     (0.8, merge(body_pose(rig, legs(-30, -175, -50, -172, -40, -90), chest=70, head=40),
                                 boss_arms(rig, -80), loaded(False))),
                     (1.3, merge(body_pose(rig, legs(-30, -175, -50, -172, -40, -90), chest=15, head=0, lift=-0.05),
                                 boss_arms(rig, -60), loaded(False)))],
             full=True, curves=[EASE_OUT, EASE_IN, EASE_IN])
    rig.states([(0, "Aim", "Aim"), (1, "Fx", "shoot"), (2, "HitAttack", "hit-attack"), (3, "HitAttack1", "hit-attack1"),
                (4, "HitAttack2", "hit-attack2"), (5, "HitAttack3", "hit-attack3"), (6, "Hit", "hit"), (7, "Idle", "Idle"),
                (8, "Start", "start")])
    # Twice an archer's size, whole: bones, attachments and the aim all scale with the root.
    # The root is raised so the feet stay on the ground line half a unit below the origin.
    rig.by_name["root"].update({"y": 0.5 * (BOSS_SCALE - 1.0), "scaleX": BOSS_SCALE, "scaleY": BOSS_SCALE})
    return rig


# --------------------------------------------------------------------------------------------
# Giants: the slam boss (a bark-skinned giant) and the stone boss share one long-armed rig. The
# hands are what strike: the game probes around the hand bones while a slam plays.

GIANT_FOOT = -0.5  # standing characters' feet: the path runs half a unit over the ground
GIANT_HIP = GIANT_FOOT + 2.1
GIANT_TRUNK = 1.1   # body: hip to waist
GIANT_CHEST = 1.4   # chest: waist to shoulders
GIANT_UPPER = 1.8
GIANT_FORE = 1.8
GIANT_HAND = 0.55
GIANT_THIGH = 1.05
GIANT_SHIN = 1.05


def giant_shoulder(rig, pose, side):
    """Skeleton-space position of a shoulder under `pose` (the arms hang from the chest's end)."""
    m = rig.fk(pose)
    b = rig.by_name["arm_" + side]
    return apply(m["chest"], (b["x"], b["y"]))


def giant_arm(rig, pose, side, hand, elbow=1.0, hand_dir=None):
    """World rotations of one arm putting its hand bone's root at `hand` (given over the feet)."""
    sx, sy = giant_shoulder(rig, pose, side)
    t1, t2 = ik((hand[0] - sx, hand[1] + GIANT_FOOT - sy), GIANT_UPPER, GIANT_FORE, elbow)
    return {"arm_" + side: W(t1), "forearm_" + side: W(t2), "hand_" + side: W(t2 if hand_dir is None else hand_dir)}


def giant_pose(rig, lean=0.0, chest=0.0, head=0.0, dx=0.0, dy=0.0, hand_l=None, hand_r=None, stride=1.0,
               elbow_l=1.0, elbow_r=1.0, dir_l=None, dir_r=None):
    """Trunk leaning `lean` degrees forward, chest `chest` more, feet planted, hands placed."""
    p = {"body": (W(90 - lean), T(dx, dy)), "chest": W(90 - lean - chest), "head": W(90 - lean * 0.5 - chest * 0.5 + head)}
    # feet stay where they stand: legs solved from the moved hip
    hip = (dx, GIANT_HIP + dy)
    for side, foot in (("l", (0.75 * stride, GIANT_FOOT)), ("r", (-0.65 * stride, GIANT_FOOT))):
        t1, t2 = ik((foot[0] - hip[0], foot[1] - hip[1]), GIANT_THIGH, GIANT_SHIN, 1.0 if side == "l" else 1.0)
        p["thigh_" + side] = W(t1)
        p["shin_" + side] = W(t2)
    hang_l = hand_l or (0.9, 1.2)
    hang_r = hand_r or (-0.6, 1.25)
    p.update(giant_arm(rig, p, "l", hang_l, elbow_l, dir_l))
    p.update(giant_arm(rig, p, "r", hang_r, elbow_r, dir_r))
    return p


def giant_rig(name, look, extra_bones=None):
    rig = Rig(name)
    rig.bone("root")
    rig.bone("body", "root", world=(0.0, GIANT_HIP, 90.0), length=GIANT_TRUNK)
    rig.bone("chest", "body", world=(0.0, GIANT_HIP + GIANT_TRUNK, 90.0), length=GIANT_CHEST)
    top = GIANT_HIP + GIANT_TRUNK + GIANT_CHEST
    rig.bone("head", "chest", world=(0.25, top - 0.1, 90.0), length=0.8)
    for side, sx in (("l", 0.55), ("r", -0.45)):
        rig.bone("arm_" + side, "chest", world=(sx, top - 0.2, -90.0), length=GIANT_UPPER)
        rig.bone("forearm_" + side, "arm_" + side, world=(sx, top - 0.2 - GIANT_UPPER, -90.0), length=GIANT_FORE)
        rig.bone("hand_" + side, "forearm_" + side, world=(sx, top - 0.2 - GIANT_UPPER - GIANT_FORE, -90.0),
                 length=GIANT_HAND)
    for side, sx in (("l", 0.3), ("r", -0.3)):
        rig.bone("thigh_" + side, "body", world=(sx, GIANT_HIP, -90.0), length=GIANT_THIGH)
        rig.bone("shin_" + side, "thigh_" + side, world=(sx, GIANT_HIP - GIANT_THIGH, -90.0), length=GIANT_SHIN)
    if extra_bones:
        extra_bones(rig)
    # back limbs first, then the trunk, the head, the near limbs
    order = [("arm_r", "arm"), ("forearm_r", "forearm"), ("hand_r", "hand"), ("thigh_r", "thigh"), ("shin_r", "shin"),
             ("body", "body"), ("chest", "chest"), ("thigh_l", "thigh"), ("shin_l", "shin"), ("head", "head"),
             ("eyes", "eyes"), ("crown", "crown"), ("arm_l", "arm"), ("forearm_l", "forearm"), ("hand_l", "hand")]
    for slot, att in order:
        rig.slot(slot, "head" if slot in ("eyes", "crown") else slot, att)
    fm = rig.fk({})
    def seg(bone, w0, w1, color, k=1.0):
        b = rig.by_name[bone]
        p0 = apply(fm[bone], (0, 0))
        p1 = apply(fm[bone], (b["length"], 0))
        rig.att(bone, bone.split("_")[0], poly(limb(p0, p1, w0, w1, ext=0.8, n=5), shade(color, k)))
    for side, k in (("r", 0.72), ("l", 1.0)):
        seg("arm_" + side, 0.62, 0.5, look["limb"], k)
        seg("forearm_" + side, 0.5, 0.56, look["limb"], k)
        seg("thigh_" + side, 0.7, 0.55, look["leg"], k)
        seg("shin_" + side, 0.55, 0.7, look["leg"], k)
        hx, hy = apply(fm["hand_" + side], (GIANT_HAND * 0.5, 0))
        rig.att("hand_" + side, "hand", poly(arc_points(hx, hy, 0.42, 0.5, 0, 360, 14), shade(look["hand"], k)))
    w = 0.95
    rig.att("body", "body", poly([(-w, GIANT_HIP - 0.25), (w, GIANT_HIP - 0.25), (w * 1.05, GIANT_HIP + GIANT_TRUNK),
                                  (-w * 1.05, GIANT_HIP + GIANT_TRUNK)], look["trunk"]))
    c0 = GIANT_HIP + GIANT_TRUNK - 0.1
    rig.att("chest", "chest", poly([(-1.05, c0), (1.1, c0), (1.35, top - 0.45), (1.0, top + 0.1), (-0.9, top + 0.12),
                                    (-1.3, top - 0.5)], look["chest"]))
    hc = top + 0.45
    rig.att("head", "head", poly(arc_points(0.3, hc, 0.6, 0.55, 0, 360, 18), look["head"]))
    rig.att("eyes", "eyes", poly([(0.55, hc + 0.05), (0.85, hc + 0.12), (0.82, hc - 0.04), (0.56, hc - 0.06)], look["eye"]))
    rig.att("crown", "crown", poly(look["crown"](0.3, hc), look["crown_color"]))
    return rig


def giant_common(rig, prefix=""):
    """Idle, hit and die, the same for both giants."""
    rest = giant_pose(rig)
    breathe = giant_pose(rig, lean=-2, chest=-3, head=4, dy=0.03, hand_l=(0.95, 1.3), hand_r=(-0.55, 1.35))
    rig.anim("idle", [(0.0, rest), (1.3, breathe), (2.6, rest)], full=True)
    # hit (track of its own): the head and chest rock back
    rig.anim("hit", [(0.0, {"chest": D(0), "head": D(0)}), (0.1, {"chest": D(10), "head": D(18)}),
                     (0.45, {"chest": D(0), "head": D(0)})], bones=["chest", "head"], curves=[EASE_OUT, EASE])
    fall = giant_pose(rig, lean=-25, chest=-15, head=-25, dx=-0.4, dy=-0.6, stride=1.4, hand_l=(1.3, 2.5), hand_r=(-1.6, 2.4))
    down = giant_pose(rig, lean=-80, chest=-10, head=-20, dx=-1.0, dy=-1.7, stride=1.9, hand_l=(1.0, 0.3), hand_r=(-3.0, 0.3))
    rig.anim("die", [(0.0, rest), (0.35, fall), (1.1, down)], full=True, curves=[EASE_OUT, EASE_IN])
    return rest


def giant_attack(rig, name, windup, hold, strike, rest, impact_events=()):
    """One attack: name-1 wind-up, name-2 hold (looping tremble), name-3 strike (short: played at 5
    times speed, the impact held a moment), name-2-1 the interrupted ending."""
    rig.anim(name + "-1", [(0.0, rest), (0.7, windup)], full=True, curves=[EASE_OUT])
    rig.anim(name + "-2", [(0.0, windup), (0.3, hold), (0.6, windup)], full=True)
    # the strike: the hand comes down in the first fifth, stays on the ground, then back up
    rig.anim(name + "-3", [(0.0, windup), (0.35, strike), (1.6, strike), (2.6, rest)], full=True,
             curves=[EASE_IN, LINEAR, EASE], events=[(0.35, "sound")] + list(impact_events))
    rig.anim(name + "-2-1", [(0.0, windup), (0.25, merge(windup, {"head": W(130), "chest": W(105)})), (0.9, rest)],
             full=True, curves=[EASE_OUT, EASE])


def build_boss_slam():
    look = dict(limb="6a4a2c", leg="5a3e24", hand="7a5a34", trunk="5e4226", chest="6e5030", head="7a5c38",
                eye="b8f060", crown_color="4e8a3a",
                crown=lambda cx, cy: [(cx - 0.7, cy + 0.2), (cx - 0.9, cy + 0.9), (cx - 0.4, cy + 0.55), (cx - 0.2, cy + 1.2),
                                      (cx + 0.1, cy + 0.6), (cx + 0.5, cy + 1.1), (cx + 0.55, cy + 0.5),
                                      (cx + 1.0, cy + 0.75), (cx + 0.8, cy + 0.15)])
    rig = giant_rig("boss_slam", look)
    rig.event("sound")
    rest = giant_common(rig)
    giant_slam_attacks(rig, rest, "attack1", "attack2", "attack3")
    rig.states([(0, "ATK_1_1", "attack1-1"), (1, "ATK_1_2_1", "attack1-2-1"), (2, "ATK_1_2", "attack1-2"),
                (3, "ATK_1_3", "attack1-3"), (4, "ATK_2_1", "attack2-1"), (5, "ATK_2_2_1", "attack2-2-1"),
                (6, "ATK_2_2", "attack2-2"), (7, "ATK_2_3", "attack2-3"), (8, "ATK_3_1", "attack3-1"),
                (9, "ATK_3_2_1", "attack3-2-1"), (10, "ATK_3_2", "attack3-2"), (11, "ATK_3_3", "attack3-3"),
                (12, "Die", "die"), (13, "Hit", "hit"), (14, "Idle", "idle")])
    return rig


def giant_slam_attacks(rig, rest, smash, sweep, hammer):
    """The three hand attacks both giants share: the near hand's smash, the far hand's sweep and
    the double hammer, each named by the caller (wind-up, hold, slam, interrupted ending)."""
    w1 = giant_pose(rig, lean=-12, chest=-10, head=10, dx=-0.3, hand_l=(-0.6, 6.8), elbow_l=-1.0, dir_l=120)
    h1 = giant_pose(rig, lean=-14, chest=-12, head=12, dx=-0.35, hand_l=(-0.75, 6.9), elbow_l=-1.0, dir_l=125)
    s1 = giant_pose(rig, lean=45, chest=15, head=-10, dx=0.6, dy=-0.3, stride=1.3, hand_l=(5.0, 0.6), dir_l=-20)
    giant_attack(rig, smash, w1, h1, s1, rest)
    w2 = giant_pose(rig, lean=5, chest=-20, head=0, dx=-0.4, hand_r=(-3.4, 1.0), elbow_r=-1.0, dir_r=-170)
    h2 = giant_pose(rig, lean=6, chest=-22, head=2, dx=-0.45, hand_r=(-3.5, 0.9), elbow_r=-1.0, dir_r=-172)
    s2 = giant_pose(rig, lean=40, chest=20, head=-5, dx=0.7, dy=-0.3, stride=1.3, hand_r=(5.6, 0.7), dir_r=0)
    giant_attack(rig, sweep, w2, h2, s2, rest)
    if hammer:
        w3 = giant_pose(rig, lean=-10, chest=-8, head=20, dx=-0.2, hand_l=(0.2, 7.0), hand_r=(0.0, 6.9), dir_l=90,
                        dir_r=90)
        h3 = giant_pose(rig, lean=-12, chest=-10, head=22, dx=-0.25, hand_l=(0.15, 7.05), hand_r=(-0.05, 6.95),
                        dir_l=92, dir_r=92)
        s3 = giant_pose(rig, lean=50, chest=15, head=-15, dx=0.6, dy=-0.4, stride=1.3, hand_l=(4.4, 0.6),
                        hand_r=(4.6, 0.9), dir_l=-30, dir_r=-30)
        giant_attack(rig, hammer, w3, h3, s3, rest)


def build_boss_stone():
    look = dict(limb="6e6a64", leg="5e5a54", hand="7e7a72", trunk="5a5650", chest="6a665e", head="787470",
                eye="ff8a30", crown_color="4a4640",
                crown=lambda cx, cy: [(cx - 0.75, cy + 0.1), (cx - 0.6, cy + 0.7), (cx - 0.1, cy + 0.85), (cx + 0.5, cy + 0.75),
                                      (cx + 0.85, cy + 0.3), (cx + 0.7, cy + 0.05), (cx + 0.1, cy + 0.45),
                                      (cx - 0.4, cy + 0.35)])
    def bones(r):
        b = r.by_name["hand_r"]
        r.bone("bullet", "hand_r", x=GIANT_HAND * 0.6, y=0.0)
    rig = giant_rig("boss_stone", look, extra_bones=bones)
    idx = next(i for i, sl in enumerate(rig.slots) if sl["name"] == "hand_r") + 1
    rig.slots.insert(idx, {"name": "boulder", "bone": "bullet", "attachment": "boulder", "color": "ffffff00"})
    fm = rig.fk({})
    bx, by = apply(fm["bullet"], (0, 0))
    rig.att("boulder", "boulder", poly([(bx - 0.5, by - 0.3), (bx - 0.45, by + 0.35), (bx + 0.05, by + 0.6),
                                        (bx + 0.55, by + 0.3), (bx + 0.5, by - 0.35), (bx, by - 0.55)], "8a8278"))
    rig.event("sound")
    rest = giant_common(rig)
    aim = giant_pose(rig, lean=15, chest=5, head=5, hand_l=(2.0, 2.2), hand_r=(1.2, 2.4), elbow_l=-1.0, elbow_r=-1.0)
    rig.anim("aim", [(0.0, rest), (0.5, aim), (1.0, aim)], full=True, curves=[EASE_OUT, LINEAR])
    giant_slam_attacks(rig, rest, "attack1", "attack4", "attack5")
    # attack 2: fists beaten on the chest (a taunt); attack 3: a roar, arms thrown wide
    beat_a = giant_pose(rig, lean=-6, chest=-6, head=15, hand_l=(0.9, 3.9), hand_r=(0.5, 4.1), elbow_l=-1.0, elbow_r=-1.0)
    beat_b = giant_pose(rig, lean=-6, chest=-8, head=18, hand_l=(1.3, 3.7), hand_r=(0.9, 3.9), elbow_l=-1.0, elbow_r=-1.0)
    rig.anim("attack2-1", [(0.0, rest), (0.5, beat_a)], full=True, curves=[EASE_OUT])
    rig.anim("attack2-2", [(0.0, beat_a), (0.2, beat_b), (0.4, beat_a)], full=True)
    roar = giant_pose(rig, lean=-15, chest=-15, head=35, hand_l=(3.0, 5.5), hand_r=(-2.8, 5.3))
    rig.anim("attack3", [(0.0, rest), (0.4, roar), (1.4, roar), (2.0, rest)], full=True,
             curves=[EASE_OUT, LINEAR, EASE])
    # attack 6: a boulder raised behind the head in the far hand, then thrown
    held = {COLORS: {"boulder": "ffffffff"}}
    w6 = merge(giant_pose(rig, lean=-15, chest=-15, head=10, dx=-0.3, hand_r=(-1.8, 6.0), elbow_r=-1.0, dir_r=140), held)
    h6 = merge(giant_pose(rig, lean=-17, chest=-17, head=12, dx=-0.35, hand_r=(-1.95, 6.05), elbow_r=-1.0, dir_r=142), held)
    t6 = giant_pose(rig, lean=30, chest=20, head=0, dx=0.5, dy=-0.2, stride=1.2, hand_r=(4.2, 3.4), dir_r=10)
    rig.anim("attack6-1", [(0.0, rest), (0.7, w6)], full=True, curves=[EASE_OUT])
    rig.anim("attack6-2", [(0.0, w6), (0.3, h6), (0.6, w6)], full=True)
    rig.anim("attack6-3", [(0.0, w6), (0.18, t6), (1.2, rest)], full=True, curves=[EASE_IN, EASE])
    rig.states([(0, "Aim", "aim"), (1, "ATK_1_1", "attack1-1"), (2, "ATK_1_2", "attack1-2"), (3, "ATK_1_2_1", "attack1-2-1"),
                (4, "ATK_1_3", "attack1-3"), (5, "ATK_2_1", "attack2-1"), (6, "ATK_2_2", "attack2-2"), (7, "ATK_3", "attack3"),
                (8, "ATK_4_1", "attack4-1"), (9, "ATK_4_2", "attack4-2"), (10, "ATK_4_2_1", "attack4-2-1"),
                (11, "ATK_4_3", "attack4-3"), (12, "ATK_5_1", "attack5-1"), (13, "ATK_5_2", "attack5-2"),
                (14, "ATK_5_3", "attack5-3"), (15, "ATK_6_1", "attack6-1"), (16, "ATK_6_2", "attack6-2"),
                (17, "ATK_6_3", "attack6-3"), (18, "Die", "die"), (19, "Hit", "hit"), (20, "Idle", "idle")])
    return rig


GIANT_RAGDOLL = {
    "defaults": {"shape": "box", "thickness": 0.45, "mass": 2.0, "limit": True, "lower": -30, "upper": 30},
    "bones": {
        "body": {"thickness": 1.6, "mass": 12.0, "lower": -15, "upper": 15},
        "chest": {"thickness": 1.9, "mass": 14.0, "lower": -25, "upper": 25},
        "head": {"shape": "circle", "radius": 0.55, "mass": 4.0, "lower": -30, "upper": 30},
        "hand_l": {"shape": "circle", "radius": 0.4, "mass": 1.5},
        "hand_r": {"shape": "circle", "radius": 0.4, "mass": 1.5},
        "arm_l": {"lower": -80, "upper": 80}, "arm_r": {"lower": -80, "upper": 80},
        "forearm_l": {"lower": -100, "upper": 20}, "forearm_r": {"lower": -100, "upper": 20},
        "thigh_l": {"thickness": 0.6, "mass": 3.0, "lower": -50, "upper": 50},
        "thigh_r": {"thickness": 0.6, "mass": 3.0, "lower": -50, "upper": 50},
        "shin_l": {"lower": -100, "upper": 5}, "shin_r": {"lower": -100, "upper": 5},
    },
    "layer": "Ragdoll", "gravityScale": 1, "linearDrag": 0.1, "angularDrag": 1.0, "pinStartBones": False,
}


# Laser boss: a hooded giant of the void, both hands casting beams straight down.

LASER_BUILD = Build(hip_y=1.49, pelvis=0.25, torso=1.1, head=0.8, head_r=0.36, shoulder=0.95, thigh=1.0,
                    shin=0.95, foot=0.3, upper_arm=1.25, forearm=1.2, hand=0.26, arm_w=0.24, leg_w=0.3,
                    waist=0.32, shoulders=0.44)
LASER_LOOK = dict(skin="7a8aa8", shirt="34265a", pants="261c40", boots="161226", hair="4a3478", gear="hood",
                  eye="60f0ff", cuff="34265a", sleeve="2c2050", glove="b8f4ff", belt="c8a040")


def build_boss_laser():
    bd = LASER_BUILD
    rig = Rig("boss_laser")
    def bones(r):
        r.bone("aim_r", "root", world=(3.0, bd.shoulder_y + 1.0, 0.0))
        r.bone("aim_l", "root", world=(2.0, bd.shoulder_y + 0.6, 0.0))
    humanoid(rig, bd, weapon=False, extra_bones=bones)
    rig.bone("robe", "body", world=(0.0, bd.hip_y, -90.0), length=bd.thigh)
    rig.bone("orb_f", "hand_f", x=bd.hand * 0.6)
    rig.bone("orb_b", "hand_b", x=bd.hand * 0.6)
    human_slots(rig, [], cape=True, quiver=False)
    idx = next(i for i, sl in enumerate(rig.slots) if sl["name"] == "thigh_f") + 3
    rig.slots.insert(idx, {"name": "robe", "bone": "robe", "attachment": "robe"})
    rig.slot("orb_f", "orb_f", "orb", "ffffff00")
    rig.slot("orb_b", "orb_b", "orb", "ffffff00")
    human_skin(rig, bd, "default", palette(dict(LASER_LOOK, cape="1e1436")), weapon=False)
    hy = bd.hip_y
    rig.att("robe", "robe", poly([(-0.36, hy + 0.05), (0.36, hy + 0.05), (0.62, -0.42), (0.3, -0.5), (0.0, -0.44),
                                  (-0.3, -0.5), (-0.6, -0.42)], "2c2050"))
    for side in ("f", "b"):
        rig.att_local("orb_" + side, "orb", {"type": "circle", "x": 0.0, "y": 0.0, "radius": 0.22,
                                             "color": "80f8ff"})
    glow = lambda f, b: {COLORS: {"orb_f": "ffffffff" if f else "ffffff00", "orb_b": "ffffffff" if b else "ffffff00"}}

    def pose(chest=88.0, head=None, f=(-70.0, -80.0), b=(-100.0, -95.0), lift=0.0, spread=1.0):
        p = stand(rig, chest=chest, head=head, spread=spread, lift=lift)
        p.update({"arms": W(0.0), "arm_f": W(f[0]), "forearm_f": W(f[1]), "hand_f": W(f[1]),
                  "arm_b": W(b[0]), "forearm_b": W(b[1]), "hand_b": W(b[1])})
        return p
    rest = lambda: pose()
    # Idle (track 0): a slow sway, the hands hanging open
    rig.anim("idle", [(0.0, merge(rest(), glow(False, False))),
                      (1.4, merge(pose(chest=92, head=96, f=(-64, -72), b=(-106, -100), lift=0.03), glow(False, False))),
                      (2.8, merge(rest(), glow(False, False)))], full=True)
    # Start: the hood rises, both hands spread in a greeting roar; start-2 a crouch before the fight
    rig.anim("start", [(0.0, merge(rest(), glow(False, False))),
                       (0.5, merge(pose(chest=100, head=125, f=(40, 70), b=(140, 110), spread=1.6), glow(True, True))),
                       (1.3, merge(pose(chest=98, head=118, f=(35, 60), b=(145, 120), spread=1.6), glow(True, True))),
                       (1.8, merge(rest(), glow(False, False)))], full=True, curves=[EASE_OUT, EASE, EASE])
    rig.anim("start-2", [(0.0, merge(pose(chest=70, head=60, f=(-95, -90), b=(-100, -95)), glow(False, False))),
                         (1.0, merge(pose(chest=74, head=64, f=(-92, -88), b=(-98, -92), lift=0.02), glow(False, False))),
                         (2.0, merge(pose(chest=70, head=60, f=(-95, -90), b=(-100, -95)), glow(False, False)))],
             full=True)
    # The aims: the hand of the coming attack lifts a little (read as a tell)
    rig.anim("aim-1", [(0.0, rest()), (0.4, pose(f=(-20, -30)))], full=True)
    rig.anim("aim-2", [(0.0, rest()), (0.4, pose(b=(-30, -40)))], full=True)
    # Attack 1 (track 1): the near (right) hand swings up and far forward, glowing, then holds
    # high over the ground in front; attack 2 the same with the far (left) hand, lower and closer.
    up_f = lambda: pose(chest=66, head=68, f=(10, 0), b=(-115, -105), spread=1.5)
    up_b = lambda: pose(chest=85, head=80, f=(-80, -85), b=(30, 10), spread=1.2)
    rig.anim("attak1-1", [(0.0, merge(rest(), glow(False, False))),
                          (0.35, merge(pose(chest=100, head=110, f=(120, 150), b=(-120, -110)), glow(True, False))),
                          (0.75, merge(up_f(), glow(True, False)))], full=True, curves=[EASE_OUT, EASE_IN])
    rig.anim("attak1-2", [(0.0, merge(up_f(), glow(True, False))),
                          (0.6, merge(pose(chest=67, head=68, f=(12, 2), b=(-113, -103), spread=1.5), glow(True, False))),
                          (1.2, merge(up_f(), glow(True, False)))], full=True)
    rig.anim("attak1-3", [(0.0, merge(up_f(), glow(False, False))), (0.5, merge(rest(), glow(False, False)))],
             full=True)
    rig.anim("attak2-1", [(0.0, merge(rest(), glow(False, False))),
                          (0.35, merge(pose(chest=102, head=112, f=(-120, -110), b=(130, 160)), glow(False, True))),
                          (0.75, merge(up_b(), glow(False, True)))], full=True, curves=[EASE_OUT, EASE_IN])
    rig.anim("attak2-2", [(0.0, merge(up_b(), glow(False, True))),
                          (0.6, merge(pose(chest=86, head=80, f=(-78, -83), b=(32, 12), spread=1.2), glow(False, True))),
                          (1.2, merge(up_b(), glow(False, True)))], full=True)
    rig.anim("attak2-3", [(0.0, merge(up_b(), glow(False, False))), (0.5, merge(rest(), glow(False, False)))],
             full=True)
    # Hits (track 2): the upper body only, so an attack's arms stay where they are
    def hit(name, chest, head):
        rig.anim(name, [(0.0, {"chest": W(88), "head": W(90)}), (0.12, {"chest": W(chest), "head": W(head)}),
                        (0.45, {"chest": W(88), "head": W(90)})], curves=[EASE_OUT, EASE])
    hit("hit-tp", 104, 128)
    hit("hit-tt", 98, 118)
    rig.anim("die", [(0.0, merge(rest(), glow(False, False))),
                     (0.4, merge(pose(chest=110, head=140, f=(60, 90), b=(130, 100)), glow(True, True))),
                     (1.2, merge(body_pose(rig, legs(-30, -175, -50, -172, -40, -90), chest=40, head=20),
                                 {"arm_f": W(-20), "forearm_f": W(-10), "arm_b": W(-40), "forearm_b": W(-30)},
                                 glow(False, False)))], full=True, curves=[EASE_OUT, EASE_IN])
    rig.states([(0, "Aim_1", "aim-1"), (1, "Aim_2", "aim-2"), (2, "ATK_1_1", "attak1-1"), (3, "ATK_1_2", "attak1-2"),
                (4, "ATK_1_3", "attak1-3"), (5, "ATK_2_1", "attak2-1"), (6, "ATK_2_2", "attak2-2"),
                (7, "ATK_2_3", "attak2-3"), (8, "Die", "die"), (9, "Hit_TP", "hit-tp"), (10, "Hit_TT", "hit-tt"),
                (11, "Idle", "idle"), (12, "Start", "start"), (13, "Start_2", "start-2")])
    return rig


# --------------------------------------------------------------------------------------------
# Bat boss: a giant bat hanging in the air on huge wings; its claw strikes in one lunge.

BAT_FUR, BAT_WING, BAT_EAR = "3a2436", "5a2a4a", "c87a96"


def build_boss_bat():
    rig = Rig("boss_bat")
    rig.bone("root")
    rig.bone("aim", "root", x=3.0, y=1.2)
    rig.bone("body", "root", x=0.0, y=1.0, rot=90.0, length=1.2)
    rig.bone("head", "body", world=(0.1, 2.3, 90.0), length=0.8)
    for side in ("b", "f"):
        rig.bone("wing_" + side, "body", world=(-0.05, 1.9, 150.0), length=1.6)
        rig.bone("wingtip_" + side, "wing_" + side, x=1.6, rot=40.0, length=1.4)
        rig.bone("leg_" + side, "body", world=(0.1 if side == "f" else -0.15, 1.0, -100.0), length=0.8)
    rig.bone("claw", "leg_f", x=0.8, rot=10.0, length=0.3)
    rig.bone("bullet", "claw", x=0.3)
    for sl in ("wing_b", "wingtip_b", "leg_b", "body", "head", "ears", "eye", "fang", "leg_f", "claw",
               "wing_f", "wingtip_f"):
        bone = {"ears": "head", "eye": "head", "fang": "head"}.get(sl, sl)
        rig.slot(sl, bone, sl)
    membrane = [(0.0, -0.1), (1.6, -0.12), (1.5, 0.5), (1.1, 0.3), (0.8, 0.75), (0.45, 0.4), (0.1, 0.6)]
    tip = [(0.0, -0.1), (1.4, 0.0), (1.0, 0.35), (0.75, 0.2), (0.45, 0.6), (0.2, 0.3), (0.0, 0.5)]
    for side, k in (("b", 0.65), ("f", 1.0)):
        rig.att_local("wing_" + side, "wing_" + side, {"type": "polygon", "points": membrane, "color": shade(BAT_WING, k)})
        rig.att_local("wingtip_" + side, "wingtip_" + side, {"type": "polygon", "points": tip,
                                                             "color": shade(BAT_WING, k * 0.9)})
        rig.att_local("leg_" + side, "leg_" + side, {"type": "polygon", "color": shade(BAT_FUR, k),
                                                     "points": limb((0.0, 0.0), (0.8, 0.0), 0.18, 0.1)})
    rig.att("body", "body", poly(arc_points(0.0, 1.65, 0.62, 0.8, 0, 360, 20), BAT_FUR))
    rig.att("head", "head", circle(0.15, 2.55, 0.42, shade(BAT_FUR, 1.15)))
    rig.att("ears", "ears", poly([(-0.2, 2.7), (-0.35, 3.55), (0.05, 2.9), (0.3, 2.9), (0.55, 3.5), (0.5, 2.7)],
                                 BAT_EAR))
    rig.att("eye", "eye", poly([(0.3, 2.62), (0.52, 2.66), (0.5, 2.56), (0.32, 2.55)], "ff3030"))
    rig.att("fang", "fang", poly([(0.35, 2.35), (0.42, 2.18), (0.47, 2.35), (0.52, 2.2), (0.58, 2.36)], "f0f0e0"))
    rig.att_local("claw", "claw", {"type": "polygon", "color": "d8d0c0",
                                   "points": [(0.0, -0.08), (0.3, -0.02), (0.12, 0.1), (0.25, 0.2), (0.0, 0.1)]})

    def pose(up, bob=0.0, lean=90.0, head=90.0, leg=-100.0, claw=10.0, spread=1.0):
        p = {"body": (W(lean), T(0.0, bob)), "head": W(head), "leg_f": W(leg), "leg_b": W(leg - 15),
             "claw": L(claw)}
        for side, off in (("b", 12.0), ("f", 0.0)):
            p["wing_" + side] = (W((130.0 if up else 200.0) + off), S(spread, 1.0))
            p["wingtip_" + side] = L(30.0 if up else -20.0)
        return p

    def flap(period, **kw):
        return [(0.0, pose(True, 0.1, **kw)), (period / 2, pose(False, -0.08, **kw)), (period, pose(True, 0.1, **kw))]
    rig.anim("idle", flap(0.7), full=True)
    # start (track 0 / 1): wakes with a shriek, wings thrown wide
    rig.anim("start", [(0.0, pose(False, -0.2, lean=70, head=40)), (0.4, pose(True, 0.3, lean=100, head=130, spread=1.3)),
                       (0.8, pose(False, 0.0)), (1.1, pose(True, 0.1))], full=True, curves=[EASE_OUT, EASE, EASE])
    # aim (track 2): the head drops to glare at the player
    rig.anim("aim", [(0.0, {"head": W(90)}), (0.4, {"head": W(70)})], bones=["head"])
    # attack1 (track 1): hovering tense, claw drawn back, a fast flap - the tell
    rig.anim("attack1", flap(0.4, lean=100, leg=-150, claw=-40), full=True)
    # attack2 (track 1): rears up, then lunges claw first; the strike lands at the event
    rig.anim("attack2", [(0.0, pose(True, 0.1, lean=100, leg=-150, claw=-40)),
                         (0.35, pose(True, 0.4, lean=115, head=110, leg=-170, claw=-60, spread=1.3)),
                         (0.5, pose(False, -0.3, lean=55, head=60, leg=-40, claw=40)),
                         (0.9, pose(True, 0.0))], events=[(0.5, "attack2")], full=True,
             curves=[EASE, EASE_IN, EASE])
    rig.event("attack2")
    # hit (track 3): a jolt of body and head only
    rig.anim("hit", [(0.0, {"body": W(90), "head": W(90)}), (0.1, {"body": W(112), "head": W(130)}),
                     (0.4, {"body": W(90), "head": W(90)})], curves=[EASE_OUT, EASE])
    rig.anim("die", [(0.0, pose(True, 0.0)), (0.3, pose(True, 0.3, lean=130, head=160, spread=1.2)),
                     (0.9, pose(False, -0.6, lean=20, head=0, spread=0.5))], full=True, curves=[EASE_OUT, EASE_IN])
    rig.states([(0, "Aim", "aim"), (1, "Attack1", "attack1"), (2, "Attack2", "attack2"), (3, "Die", "die"),
                (4, "Hit", "hit"), (5, "Idle", "idle"), (6, "Start", "start")])
    return rig


BAT_RAGDOLL = {
    "defaults": {"shape": "box", "thickness": 0.2, "mass": 0.6, "limit": True, "lower": -40, "upper": 40},
    "bones": {
        "body": {"shape": "circle", "radius": 0.6, "mass": 3.0},
        "head": {"shape": "circle", "radius": 0.42, "mass": 1.0, "lower": -30, "upper": 30},
        "wing_f": {"thickness": 0.3}, "wing_b": {"thickness": 0.3},
        "aim": {"body": False}, "bullet": {"body": False},
    },
    "layer": "Ragdoll", "gravityScale": 1, "linearDrag": 0.1, "angularDrag": 1.0, "pinStartBones": False,
}



# --------------------------------------------------------------------------------------------
# The spider boss: a giant spider on eight legs, and its stinger tail, a skeleton of its own that
# bursts out of the ground under the player.

SPIDER_BOSS_HIPS = ((0.95, 3.3), (0.6, 2.0), (0.25, 0.2), (-0.1, -1.7))  # (hip x, foot x), front to back
SPIDER_BOSS_KNEE_Y = 4.0


def spider_boss_leg_angles(hx, hy, fx, fy, ky):
    kx = hx + (fx - hx) * 0.45
    up = math.degrees(math.atan2(ky - hy, kx - hx))
    down = math.degrees(math.atan2(fy - ky, fx - kx))
    return (kx, ky), up, down, math.hypot(kx - hx, ky - hy), math.hypot(fx - kx, fy - ky)


def build_boss_spider():
    rig = Rig("boss_spider")
    rig.bone("root")
    rig.bone("body", "root", world=(0.0, 2.1, 0.0), length=0.4)
    rig.bone("abdomen", "body", world=(-0.4, 2.3, 165.0), length=2.2)
    rig.bone("spinner", "abdomen", world=(-2.55, 2.85, 165.0))
    rig.bone("thorax", "body", world=(0.5, 2.1, 10.0), length=0.9)
    rig.bone("head", "thorax", world=(1.45, 2.3, 0.0), length=0.5)
    rig.bone("fang_f", "head", world=(1.85, 1.95, -95.0), length=0.4)
    rig.bone("fang_b", "head", world=(1.6, 1.95, -85.0), length=0.4)
    legs_ = []
    for side, dy, fdx in (("b", 0.08, -0.25), ("f", -0.05, 0.0)):
        for i, (hx, fx) in enumerate(SPIDER_BOSS_HIPS):
            hy = 2.05 + dy
            knee, up, down, l1, l2 = spider_boss_leg_angles(hx, hy, fx + fdx, -0.5, SPIDER_BOSS_KNEE_Y - i * 0.12 + dy)
            n = "leg_%s%d" % (side, i + 1)
            rig.bone(n, "thorax", world=(hx, hy, up), length=l1)
            rig.bone("shin_%s%d" % (side, i + 1), n, world=(knee[0], knee[1], down), length=l2)
            legs_.append((side, i + 1))
    for side in ("b",):
        for i in range(1, 5):
            rig.slot("leg_%s%d" % (side, i), "leg_%s%d" % (side, i), "leg")
            rig.slot("shin_%s%d" % (side, i), "shin_%s%d" % (side, i), "shin")
    rig.slot("abdomen", "abdomen", "abdomen")
    rig.slot("stripes", "abdomen", "stripes")
    rig.slot("spinner", "spinner", "spinner")
    rig.slot("thorax", "thorax", "thorax")
    rig.slot("fang_b", "fang_b", "fang")
    rig.slot("head", "head", "head")
    rig.slot("eyes", "head", "eyes")
    rig.slot("fang_f", "fang_f", "fang")
    for i in range(1, 5):
        rig.slot("leg_f%d" % i, "leg_f%d" % i, "leg")
        rig.slot("shin_f%d" % i, "shin_f%d" % i, "shin")
    body_c, leg_c, mark_c = "2e2436", "241c2a", "d8a020"
    rig.att("abdomen", "abdomen", poly(arc_points(-1.55, 2.65, 1.35, 1.05, 0, 360, 32), body_c))
    rig.att("stripes", "stripes", poly([(-0.9, 3.55), (-0.6, 3.3), (-1.0, 2.1), (-1.3, 2.2)] +
                                       [(-1.9, 1.8), (-2.1, 2.0), (-1.7, 3.4), (-1.45, 3.65)], mark_c))
    rig.att("spinner", "spinner", poly([(-2.8, 3.0), (-2.45, 2.55), (-2.95, 2.6)], "e8d8a0"))
    rig.att("thorax", "thorax", poly(arc_points(0.55, 2.15, 0.85, 0.62, 0, 360, 24), shade(body_c, 1.2)))
    rig.att("head", "head", poly(arc_points(1.55, 2.3, 0.5, 0.42, 0, 360, 20), shade(body_c, 1.4)))
    eyes = []
    for (x, y, r) in ((1.85, 2.45, 0.09), (1.7, 2.55, 0.07), (1.95, 2.3, 0.06), (1.6, 2.42, 0.05)):
        eyes += arc_points(x, y, r, r, 0, 360, 8)[::-1]
    rig.att("eyes", "eyes", poly(eyes, "ff2a1a"))
    for n, x in (("fang_f", 1.85), ("fang_b", 1.6)):
        rig.att(n, "fang", poly([(x - 0.09, 1.98), (x + 0.09, 1.98), (x + 0.04, 1.55), (x - 0.06, 1.62)], "e8e0c8"))
    fm = rig.fk({})
    for side, i in legs_:
        k = 1.35 if side == "f" else 0.75
        for part, w0, w1 in (("leg", 0.24, 0.2), ("shin", 0.2, 0.05)):
            bn = "%s_%s%d" % (part, side, i)
            p0 = apply(fm[bn], (0, 0))
            p1 = apply(fm[bn], (rig.by_name[bn]["length"], 0))
            rig.att(bn, part, poly(limb(p0, p1, w0, w1), shade(leg_c if part == "leg" else "3a2e40", k)))
    rig.event("sound")

    def pose(lift=0.0, dx=0.0, tilt=0.0, abd=0.0, head=0.0, fang=0.0, front=0.0, stride=0.0, curl=0.0, sway=0.0):
        p = {"body": (T(dx, lift), D(tilt)), "abdomen": D(abd + sway), "head": D(head),
             "fang_f": D(fang), "fang_b": D(-fang * 0.8)}
        for side, i in legs_:
            phase = (i + (0 if side == "f" else 1)) % 2
            swing = stride * (1 if phase else -1)
            raise_ = front if i <= 1 else 0.0
            p["leg_%s%d" % (side, i)] = D(swing * 10 + raise_ * 38 - curl * 30 * (1 if i <= 2 else -1))
            p["shin_%s%d" % (side, i)] = D(swing * 6 + raise_ * 55 + curl * 70 * (1 if i <= 2 else -1))
        return p
    rig.anim("idle", [(0.0, pose(sway=-3)), (0.9, pose(sway=3, head=4, fang=8)), (1.8, pose(sway=-3))],
             full=True)
    rig.anim("ket thuc", [(0.0, pose()), (0.5, pose(lift=-1.1, abd=-6, head=-8, curl=0.5))], full=True,
             curves=[EASE_OUT])
    rig.anim("appear", [(0.0, pose(lift=-1.1, abd=-6, head=-8, curl=0.5)), (0.5, pose(lift=0.2, head=18, fang=30)),
                        (0.8, pose(lift=0.25, head=22, fang=38, sway=4)), (1.2, pose())],
             full=True, events=[(0.5, "sound")], curves=[EASE_OUT, EASE, EASE])
    run = [(t, pose(lift=0.06 * (1 - abs(s)), stride=s, sway=2 * s)) for t, s in
           ((0.0, -1.0), (0.15, 0.0), (0.3, 1.0), (0.45, 0.0), (0.6, -1.0))]
    rig.anim("run", run, full=True, curves=[LINEAR] * 4)
    rig.anim("run2", [(t, p) for (t, _), (_, p) in zip(run, reversed(run))], full=True, curves=[LINEAR] * 4)
    # The tail's wind-up: the abdomen curls high over the back, quivers, then plunges.
    curled = dict(lift=-0.3, abd=-48, head=-6)
    rig.anim("attack-duoi-1", [(0.0, pose()), (0.5, pose(**curled))], full=True, curves=[EASE_OUT])
    rig.anim("attack-duoi-2", [(0.0, pose(**curled)), (0.15, pose(lift=-0.3, abd=-52, head=-6)),
                               (0.3, pose(**curled))], full=True)
    rig.anim("attack-duoi-3", [(0.0, pose(**curled)), (0.12, pose(lift=-0.5, abd=20, head=-10)), (0.5, pose())],
             full=True, events=[(0.12, "sound")], curves=[EASE_IN, EASE])
    rig.anim("attack-nhen", [(0.0, pose()), (0.35, pose(dx=-0.4, lift=0.2, head=14, fang=35)),
                             (0.5, pose(dx=0.9, lift=-0.3, head=-18, fang=-10)), (0.9, pose())],
             full=True, events=[(0.5, "sound")], curves=[EASE_OUT, EASE_IN, EASE])
    raised = dict(lift=0.3, tilt=8, front=1.0, head=10, fang=25)
    rig.anim("attack1-1", [(0.0, pose()), (0.5, pose(**raised))], full=True, curves=[EASE_OUT])
    rig.anim("attack1-2", [(0.0, pose(**raised)), (0.15, pose(lift=0.34, tilt=9, front=1.1, head=10, fang=30)),
                           (0.3, pose(**raised))], full=True)
    rig.anim("attack1-3", [(0.0, pose(**raised)), (0.12, pose(lift=-0.3, tilt=-6, front=-0.3, head=-12)),
                           (0.55, pose())], full=True, events=[(0.12, "sound")], curves=[EASE_IN, EASE])
    reared = dict(lift=0.9, tilt=22, front=0.6, abd=18, head=16, fang=30)
    rig.anim("attack4-1", [(0.0, pose()), (0.6, pose(**reared))], full=True, curves=[EASE_OUT])
    rig.anim("attack4-2", [(0.0, pose(**reared)), (0.2, pose(lift=0.95, tilt=24, front=0.7, abd=20, head=18,
                                                                 fang=34)), (0.4, pose(**reared))], full=True)
    rig.anim("attack4-3", [(0.0, pose(**reared)), (0.15, pose(lift=-0.6, tilt=-8, front=-0.2, head=-14)),
                           (0.6, pose())], full=True, events=[(0.15, "sound")], curves=[EASE_IN, EASE])
    upper = lambda **kw: {k: v for k, v in pose(**kw).items() if k in ("abdomen", "head", "fang_f", "fang_b")}
    rig.anim("hit", [(0.0, upper()), (0.08, upper(abd=10, head=-16, fang=-12)), (0.35, upper())],
             curves=[EASE_OUT, EASE])
    rig.anim("die", [(0.0, pose()), (0.3, pose(lift=0.3, head=20, fang=40, abd=10)),
                     (1.0, pose(lift=-1.6, tilt=-6, head=-20, abd=-10, curl=1.0))],
             full=True, curves=[EASE_OUT, EASE_IN])
    rig.states([(0, "Attack_Duoi_1", "attack-duoi-1"), (1, "Attack_Duoi_2", "attack-duoi-2"),
                (2, "Attack_Duoi_3", "attack-duoi-3"), (3, "Attack_Nhen", "attack-nhen"),
                (4, "Attack_1_1", "attack1-1"), (5, "Attack_1_2", "attack1-2"), (6, "Attack_1_3", "attack1-3"),
                (7, "Attack_4_1", "attack4-1"), (8, "Attack_4_2", "attack4-2"), (9, "Attack_4_3", "attack4-3"),
                (10, "Die", "die"), (11, "Hit", "hit"), (12, "Idle", "idle"), (13, "End", "ket thuc"),
                (14, "Run", "run"), (15, "Run2", "run2"), (16, "Xuat_Hien", "appear")])
    return rig


BOSS_SPIDER_RAGDOLL = {
    "defaults": {"shape": "box", "thickness": 0.2, "mass": 0.4, "limit": True, "lower": -25, "upper": 25},
    "bones": {
        "body": {"shape": "circle", "radius": 0.5, "mass": 4.0},
        "abdomen": {"shape": "circle", "radius": 1.0, "mass": 3.0},
        "thorax": {"shape": "circle", "radius": 0.6, "mass": 2.0, "lower": -15, "upper": 15},
        "head": {"shape": "circle", "radius": 0.4, "mass": 1.0},
        "spinner": {"body": False}, "fang_f": {"body": False}, "fang_b": {"body": False},
        # The long legs fold with the body instead of flailing on their own.
        **{"%s_%s%d" % (part, side, i): {"body": False} for part in ("leg", "shin") for side in "bf"
           for i in range(1, 5)},
    },
    "layer": "Ragdoll", "gravityScale": 1, "linearDrag": 0.2, "angularDrag": 1.5, "pinStartBones": False,
}


def build_boss_spider_tail():
    """The stinger: hidden under the ground until it strikes; origin on the ground where it bursts out."""
    rig = Rig("boss_spider_tail")
    rig.bone("root")
    rig.bone("body", "root")
    rig.bone("tail1", "body", world=(0.0, -0.3, 90.0), length=0.6)
    prev, y, x = "tail1", 0.3, 0.0
    for i, bend in enumerate((4, 8, 12, 18, 26)):
        n = "tail%d" % (i + 2)
        x += 0.02 * i
        rig.bone(n, prev, world=(x, y, 90.0 + bend), length=0.55)
        y += 0.55 * math.cos(math.radians(bend))
        x -= 0.55 * math.sin(math.radians(bend))
        prev = n
    rig.bone("sting", prev, world=(x, y, 150.0), length=0.5)
    rig.slot("crack", "root", "crack")
    for i in range(1, 7):
        rig.slot("tail%d" % i, "tail%d" % i, "segment")
    rig.slot("sting", "sting", "sting")
    rig.slot("dirt", "root", "dirt")
    fm = rig.fk({})
    for i in range(1, 7):
        bn = "tail%d" % i
        p0 = apply(fm[bn], (0, 0))
        p1 = apply(fm[bn], (rig.by_name[bn]["length"] + 0.08, 0))
        w = 0.42 - i * 0.045
        rig.att(bn, "segment", poly(limb(p0, p1, w, w * 0.8), shade("3a2c40", 1.0 + 0.08 * (i % 2))))
    s0 = apply(fm["sting"], (0, 0))
    s1 = apply(fm["sting"], (0.5, 0))
    rig.att("sting", "sting", poly([(s0[0] - 0.12, s0[1] + 0.1), (s1[0], s1[1]), (s0[0] + 0.1, s0[1] - 0.14)], "d83020"))
    rig.att("crack", "crack", poly([(-1.0, 0.02), (-0.5, 0.08), (-0.1, -0.02), (0.3, 0.09), (0.9, 0.0),
                                    (0.3, -0.05), (-0.1, -0.1), (-0.5, -0.02)], "1a1008"))
    rig.att("dirt", "dirt", poly([(-0.75, -0.1), (-0.55, 0.3), (-0.3, 0.12), (-0.15, 0.42), (0.1, 0.15),
                                  (0.35, 0.38), (0.5, 0.1), (0.8, 0.22), (0.7, -0.1)], "6a5238"))
    rig.event("attack")
    hidden = {"tail1": S(0.02, 0.02)}
    out = {"tail1": S(1.0, 1.0)}
    bent = lambda k: {"tail4": D(-8 * k), "tail5": D(-14 * k), "tail6": D(-20 * k), "sting": D(-25 * k)}
    rig.anim("start-attack1", [(0.0, merge(hidden, bent(0)))], full=True,
             colors={"crack": [(0.0, "1a100800")], "dirt": [(0.0, "6a523800")]})
    # The ground cracks and shakes first (the warning), then the stinger bursts out and strikes.
    rig.anim("attack-1", [(0.0, merge(hidden, bent(0))), (0.22, merge(hidden, bent(0))),
                          (0.32, merge(out, bent(-0.4))), (0.5, merge(out, bent(1.0))), (0.7, merge(out, bent(0.8)))],
             full=True, events=[(0.3, "attack")], curves=["stepped", EASE_OUT, EASE, EASE],
             colors={"crack": [(0.0, "1a100800"), (0.12, "1a1008ff")],
                     "dirt": [(0.0, "6a523800"), (0.22, "6a523800"), (0.3, "6a5238ff")]})
    rig.anim("attack-2", [(0.0, merge(out, bent(0.8))), (0.35, merge(hidden, bent(0)))], full=True,
             curves=[EASE_IN], colors={"crack": [(0.0, "1a1008ff"), (0.5, "1a100800")],
                                       "dirt": [(0.0, "6a5238ff"), (0.5, "6a523800")]})
    rig.states([(0, "StartAttack", "start-attack1"), (1, "Attack1", "attack-1"), (2, "Attack2", "attack-2")])
    return rig


# The tail never falls: no bone of it takes a body.
BOSS_SPIDER_TAIL_RAGDOLL = {
    "defaults": {"shape": "box", "thickness": 0.2, "mass": 0.4, "limit": True, "lower": -20, "upper": 20, "body": False},
    "bones": {"body": {"shape": "circle", "radius": 0.3, "mass": 1.0, "body": True}},
    "layer": "Ragdoll", "gravityScale": 1, "linearDrag": 0.2, "angularDrag": 1.5, "pinStartBones": False,
}



# --------------------------------------------------------------------------------------------
# The flying stone boss: a floating rock giant, its fists and head held together by glowing runes.

def build_boss_stone_flying():
    rig = Rig("boss_stone_flying")
    rig.bone("root")
    rig.bone("body", "root", world=(0.0, 0.0, 90.0), length=1.2)
    rig.bone("head", "body", world=(0.0, 1.95, 90.0), length=0.7)
    rig.bone("hand_f", "body", world=(1.75, 0.1, 0.0), length=0.5)
    rig.bone("hand_b", "body", world=(-1.65, 0.3, 180.0), length=0.5)
    rig.bone("bullet", "hand_f", world=(2.0, 0.25, 0.0))
    for i, (x, y) in enumerate(((1.2, 1.55), (-1.3, 1.4), (0.35, -2.05))):
        rig.bone("shard%d" % (i + 1), "body", world=(x, y, 0.0))
    for sl in (("hand_b", "hand_b", "fist"), ("shard2", "shard2", "shard"), ("body", "body", "body"),
               ("cracks", "body", "cracks"), ("core", "body", "core"), ("head", "head", "head"),
               ("eyes", "head", "eyes"), ("shard1", "shard1", "shard"), ("shard3", "shard3", "shard"),
               ("hand_f", "hand_f", "fist"), ("rune_f", "hand_f", "rune")):
        rig.slot(*sl)
    rock, dark, glow = "8a8078", "5e5650", "50e0ff"
    rig.att("body", "body", poly([(-1.15, -1.55), (-1.35, -0.3), (-1.05, 1.0), (-0.45, 1.45), (0.55, 1.4),
                                  (1.2, 0.85), (1.3, -0.5), (0.85, -1.45), (0.0, -1.8)], rock))
    rig.att("cracks", "cracks", poly([(-0.7, 0.9), (-0.3, 0.3), (-0.55, -0.4), (-0.45, -0.42), (-0.2, 0.28),
                                      (-0.6, 0.92)], dark))
    rig.att("core", "core", poly(arc_points(0.15, 0.2, 0.32, 0.32, 0, 360, 6), glow))
    rig.att("head", "head", poly([(-0.6, 1.75), (-0.55, 2.45), (-0.1, 2.75), (0.5, 2.65), (0.7, 2.1),
                                  (0.45, 1.7)], shade(rock, 1.1)))
    rig.att("eyes", "eyes", poly([(0.05, 2.25), (0.55, 2.3), (0.5, 2.15), (0.1, 2.12)], glow))
    for n, (x, y), k in (("hand_f", (2.0, 0.1), 1.15), ("hand_b", (-1.9, 0.3), 0.8)):
        rig.att(n, "fist", poly([(x - 0.5, y - 0.35), (x - 0.45, y + 0.35), (x, y + 0.55), (x + 0.5, y + 0.35),
                                 (x + 0.55, y - 0.3), (x + 0.1, y - 0.55)], shade(rock, k)))
    rig.att("rune_f", "rune", poly([(1.95, 0.35), (2.2, 0.1), (1.95, -0.15), (1.8, 0.1)], glow))
    for i, (x, y) in enumerate(((1.2, 1.55), (-1.3, 1.4), (0.35, -2.05))):
        rig.att("shard%d" % (i + 1), "shard", poly([(x - 0.22, y - 0.1), (x, y + 0.25), (x + 0.2, y - 0.05),
                                                    (x + 0.02, y - 0.25)], shade(rock, 0.9)))
    rig.event("attack-1-on")
    rig.event("attack-2")
    lit, dim = glow + "ff", "20303aff"

    def up(dx, dy):
        """A world offset (dx, dy) in the frame of the body, which points up."""
        return T(dy, -dx)

    def pose(bob=0.0, tilt=0.0, head=0.0, f=(0.0, 0.0, 0.0), b=(0.0, 0.0, 0.0), spread=0.0, drop=0.0):
        p = {"body": (T(0.0, bob - drop), D(tilt)), "head": (D(head), up(0.0, spread * 0.4)),
             "hand_f": (up(f[0] + spread, f[1]), D(f[2])), "hand_b": (up(b[0] - spread, b[1]), D(b[2]))}
        for i, (dx, dy) in enumerate(((0.3, 0.3), (-0.3, 0.25), (0.1, -0.35))):
            p["shard%d" % (i + 1)] = up(dx * spread * 2, dy * spread * 2 + bob * 0.5)
        return p
    lights = lambda c: {COLORS: {"eyes": c, "core": c, "rune_f": c}}
    rig.anim("idle", [(0.0, merge(pose(0.0), lights(lit))), (0.8, merge(pose(0.18, f=(0, 0.12, 4), b=(0, -0.1, -4)),
                                                                         lights(lit))),
                      (1.6, merge(pose(0.0), lights(lit)))], full=True)
    folded = merge(pose(-0.3, head=-12, f=(-1.0, -0.6, 40), b=(1.0, -0.5, -40), spread=-0.2), lights(dim))
    rig.anim("start_open", [(0.0, folded), (0.5, folded)], full=True)
    rig.anim("start", [(0.0, folded), (0.4, merge(pose(-0.1, head=-6, f=(-0.5, -0.3, 20), b=(0.5, -0.2, -20)),
                                                   lights(lit))),
                       (0.7, merge(pose(0.35, head=12, spread=0.35), lights(lit))), (1.1, merge(pose(), lights(lit)))],
             full=True, curves=["stepped", EASE_OUT, EASE])
    raised = pose(0.2, tilt=-6, head=8, f=(-0.6, 1.6, 70), b=(0.6, 1.5, -70))
    rig.anim("attack1", [(0.0, merge(pose(), lights(lit))), (0.5, merge(raised, lights(lit))),
                         (0.9, merge(raised, lights("ffffffff")))], full=True, events=[(0.5, "attack-1-on")])
    rig.anim("attack2", [(0.0, merge(pose(), lights(lit))), (0.3, merge(pose(spread=0.5, f=(0, 0.5, 180)), lights(lit))),
                         (0.6, merge(pose(spread=0.7, f=(0, -0.3, 360), b=(0, 0.4, -180)), lights(lit))),
                         (1.0, merge(pose(), lights(lit)))], full=True, events=[(0.6, "attack-2")])
    rig.anim("attack3", [(0.0, merge(pose(tilt=-8, f=(-0.9, 0.8, 60)), lights("ffffffff"))),
                         (0.15, merge(pose(tilt=10, f=(0.7, -0.1, -20)), lights(lit))),
                         (0.6, merge(pose(), lights(lit)))], full=True, curves=[EASE_IN, EASE])
    rig.anim("hit", [(0.0, {"body": D(0), "head": D(0)}), (0.08, {"body": D(-8), "head": D(-14)}),
                     (0.35, {"body": D(0), "head": D(0)})], curves=[EASE_OUT, EASE])
    rig.anim("die", [(0.0, merge(pose(), lights(lit))), (0.3, merge(pose(0.2, spread=0.5), lights("ffffffff"))),
                     (1.2, merge(pose(drop=2.0, tilt=20, head=-30, spread=0.8), lights(dim)))],
             full=True, curves=[EASE_OUT, EASE_IN])
    rig.states([(0, "attack1", "attack1"), (1, "attack2", "attack2"), (2, "attack3", "attack3"), (3, "die", "die"),
                (4, "hit", "hit"), (5, "idle", "idle"), (6, "start", "start"), (7, "start_open", "start_open")])
    return rig


BOSS_STONE_FLYING_RAGDOLL = {
    "defaults": {"shape": "box", "thickness": 0.5, "mass": 2.0, "limit": True, "lower": -30, "upper": 30},
    "bones": {
        "body": {"shape": "circle", "radius": 1.2, "mass": 10.0},
        "head": {"shape": "circle", "radius": 0.5, "mass": 2.0},
        "hand_f": {"shape": "circle", "radius": 0.45, "mass": 2.0, "lower": -60, "upper": 60},
        "hand_b": {"shape": "circle", "radius": 0.45, "mass": 2.0, "lower": -60, "upper": 60},
        "bullet": {"body": False},
        "shard1": {"shape": "circle", "radius": 0.2, "mass": 0.3},
        "shard2": {"shape": "circle", "radius": 0.2, "mass": 0.3},
        "shard3": {"shape": "circle", "radius": 0.2, "mass": 0.3},
    },
    "layer": "Ragdoll", "gravityScale": 1, "linearDrag": 0.2, "angularDrag": 1.0, "pinStartBones": False,
}


def register_player():
    def build():
        rig = build_player()
        RAGDOLLS[rig.name] = ragdoll_for(rig)
        return rig
    BUILDERS.append(build)


register_player()


def register(build, ragdoll=None):
    def run():
        rig = build()
        if ragdoll is not None:
            RAGDOLLS[rig.name] = ragdoll(rig)
        return rig
    BUILDERS.append(run)


register(build_enemy_ground, lambda rig: ragdoll_for(rig))
register(build_enemy_flying, lambda rig: ragdoll_for(rig, extra={
    "wing_b": {"thickness": 0.08, "mass": 0.2, "lower": -40, "upper": 40},
    "wing_f": {"thickness": 0.08, "mass": 0.2, "lower": -40, "upper": 40}}))
register(build_enemy_rope, lambda rig: ragdoll_for(rig))
register(build_enemy_spider, lambda rig: json.loads(json.dumps(SPIDER_RAGDOLL)))
register(build_hostage, lambda rig: ragdoll_for(rig))
register(build_archer_trap, lambda rig: json.loads(json.dumps(TRAP_RAGDOLL)))
register(build_boss, lambda rig: ragdoll_for(rig, scale=1.6, extra={
    "pauldron_f": {"body": False}, "pauldron_b": {"body": False}}))
register(build_boss_slam, lambda rig: json.loads(json.dumps(GIANT_RAGDOLL)))
register(build_boss_stone, lambda rig: dict(json.loads(json.dumps(GIANT_RAGDOLL)),
                                            bones=dict(GIANT_RAGDOLL["bones"], bullet={"body": False})))
register(build_boss_spider, lambda rig: json.loads(json.dumps(BOSS_SPIDER_RAGDOLL)))
register(build_boss_spider_tail, lambda rig: json.loads(json.dumps(BOSS_SPIDER_TAIL_RAGDOLL)))
register(build_boss_stone_flying, lambda rig: json.loads(json.dumps(BOSS_STONE_FLYING_RAGDOLL)))
register(build_boss_bat, lambda rig: json.loads(json.dumps(BAT_RAGDOLL)))
register(build_boss_laser, lambda rig: ragdoll_for(rig, scale=2.0, extra={
    "robe": {"body": False}, "orb_f": {"body": False}, "orb_b": {"body": False},
    "aim_r": {"body": False}, "aim_l": {"body": False}}))

if __name__ == "__main__":
    main()
