#!/usr/bin/env python3
"""Writes the shipped configuration assets of assets/ConfigData/ (weapons, outfits, icons, ...).

Run from anywhere: python3 tools/gen_config_data.py <repo root>. Edit the tables here, not the JSON."""
import json, math, os, re, sys

ROOT = sys.argv[1]
OUT = os.path.join(ROOT, "assets", "ConfigData")
ids = dict((n, int(v)) for n, v in re.findall(r'^\s+(\w+) = (\d+),', open(os.path.join(ROOT, "common/item_id.h")).read(), re.M))

def r3(v): return round(v, 3)
def pt(x, y): return [r3(max(-1, min(1, x))), r3(max(-1, min(1, y)))]

# ---------------------------------------------------------------- weapons
def gun(name, id_, bullet, kind, speed, dmg, per, tnb, tns, cap, cur, price):
    return dict(name=name, id=id_, bullet=bullet, typeBullet=kind, speed=speed, damage=dmg,
                bulletPerShot=per, timeNextBullet=tnb, timeNextShot=tns, maxCapacity=cap,
                priceItem=cur, price=price)

simple = [
    gun("Steel Bow", "WEAPON_SINGLE_STEEL_BOW", "Bullets/Arrow", "SINGLE", 38, 10, 1, 0, 0.45, 6, "COIN", 0),
    gun("Iron Bow", "WEAPON_SINGLE_IRON_BOW", "Bullets/Arrow", "SINGLE", 40, 12, 1, 0, 0.42, 7, "COIN", 500),
    gun("Blue Sky Bow", "WEAPON_SINGLE_BLUE_SKY_BOW", "Bullets/ArrowBlue", "SINGLE", 44, 14, 1, 0, 0.40, 7, "COIN", 1000),
    gun("Wonder Bow", "WEAPON_SINGLE_WONDER_BOW", "Bullets/ArrowBlue", "SINGLE", 46, 16, 1, 0, 0.38, 8, "COIN", 1500),
    gun("Pearl Eye", "WEAPON_SINGLE_PEARL_EYE", "Bullets/ArrowPearl", "SINGLE", 50, 19, 1, 0, 0.36, 8, "COIN", 2500),
    gun("Ancient Vestige", "WEAPON_SINGLE_ANCIENT_VESTIGE", "Bullets/ArrowPearl", "SINGLE", 54, 22, 1, 0, 0.34, 9, "GEM", 60),
]
power = [
    gun("Giant Crystal", "WEAPON_BURST_GIANT_CRYSTAL", "Bullets/ArrowCrystal", "BURST", 40, 8, 3, 0.12, 0.60, 5, "COIN", 2000),
    gun("Brilliant Heaven", "WEAPON_BURST_BRILLIANT_HEAVEN", "Bullets/ArrowCrystal", "BURST", 42, 9, 3, 0.10, 0.60, 5, "COIN", 3000),
    gun("Dragon Breath", "WEAPON_BURST_DRAGON_BREATH", "Bullets/ArrowFire", "BURST", 44, 9, 4, 0.10, 0.65, 5, "COIN", 4000),
    gun("Bone Monarch", "WEAPON_BURST_BONE_MONARCH", "Bullets/ArrowBone", "BURST", 46, 10, 4, 0.09, 0.65, 6, "COIN", 5000),
    gun("Dark Night", "WEAPON_BURST_DARK_NIGHT", "Bullets/ArrowBone", "BURST", 48, 11, 4, 0.09, 0.60, 6, "GEM", 80),
    gun("Golden Green", "WEAPON_BURST_GOLDEN_GREEN", "Bullets/ArrowLeaf", "BURST", 50, 11, 5, 0.08, 0.70, 6, "GEM", 100),
    gun("Nature Power", "WEAPON_BURST_NATURE_POWER", "Bullets/ArrowLeaf", "BURST", 52, 12, 5, 0.08, 0.70, 7, "GEM", 120),
]
legendary = [
    gun("Steel Tempest", "WEAPON_AUTOMATIC_STEEL_TEMPEST", "Bullets/Bolt", "AUTOMATIC", 45, 6, 1, 0, 0.16, 18, "COIN", 6000),
    gun("Underworld", "WEAPON_AUTOMATIC_UNDERWORLD", "Bullets/Bolt", "AUTOMATIC", 47, 7, 1, 0, 0.15, 20, "COIN", 7500),
    gun("Flaming Phoenix", "WEAPON_AUTOMATIC_FLAMING_PHOENIX", "Bullets/ArrowFire", "AUTOMATIC", 50, 7, 1, 0, 0.14, 22, "COIN", 9000),
    gun("War Lord", "WEAPON_AUTOMATIC_WAR_LORD", "Bullets/Bolt", "AUTOMATIC", 52, 8, 1, 0, 0.13, 25, "GEM", 150),
    gun("Demon King", "WEAPON_AUTOMATIC_DEMON_KING", "Bullets/BoltDemon", "AUTOMATIC", 55, 9, 1, 0, 0.12, 28, "GEM", 200),
]
super_ = [
    gun("Storm Caller", "WEAPON_SUPER_1", "Bullets/ArrowSuper", "BURST", 56, 14, 5, 0.07, 0.60, 8, "GEM", 250),
    gun("Thunder Rain", "WEAPON_SUPER_2", "Bullets/ArrowSuper", "AUTOMATIC", 58, 11, 1, 0, 0.10, 30, "GEM", 300),
]
ultimate = [
    gun("Sun Piercer", "WEAPON_ULTIMATE_1", "Bullets/ArrowUltimate", "SINGLE", 65, 45, 1, 0, 0.30, 10, "GEM", 400),
    gun("Starfall", "WEAPON_ULTIMATE_2", "Bullets/ArrowUltimate", "BURST", 62, 16, 6, 0.06, 0.55, 10, "GEM", 500),
]
base = [
    gun("Training Bow", "WEAPON_BASE_1", "Bullets/Arrow", "SINGLE", 36, 8, 1, 0, 0.50, 5, "COIN", 300),
    gun("Hunter's Bow", "WEAPON_BASE_2", "Bullets/Arrow", "BURST", 38, 8, 2, 0.15, 0.60, 5, "COIN", 800),
]
# Enemies and traps shoot once per life and never reload; their bullets are slow enough to read.
enemy = [
    gun("Enemy Bow", "WEAPON_ENEMY", "Bullets/EnemyArrow", "SINGLE", 15, 1, 1, 0, 1.0, 1, "COIN", 0),
    gun("Lightning Staff", "WEAPON_ENEMY_LIGHTNING", "Bullets/EnemyLightning", "SINGLE", 30, 1, 1, 0, 1.0, 1, "COIN", 0),
    gun("Spirit Orb", "WEAPON_ENEMY_GOBLIN", "Bullets/EnemyOrb", "SINGLE", 12, 1, 1, 0, 1.0, 1, "COIN", 0),
    gun("Twin Bow", "WEAPON_ENEMY_6_7", "Bullets/EnemyArrow", "BURST", 17, 1, 2, 0.15, 1.0, 1, "COIN", 0),
    gun("Spider Web", "WEAPON_ENEMY_SPIDER", "Bullets/EnemyWeb", "SINGLE", 11, 1, 1, 0, 1.0, 1, "COIN", 0),
    gun("Shuriken", "WEAPON_ENEMY_NINJA", "Bullets/EnemyShuriken", "SINGLE", 20, 1, 1, 0, 1.0, 1, "COIN", 0),
    gun("Trap Bow", "WEAPON_TRAP_BOW", "Bullets/TrapBolt", "SINGLE", 18, 1, 1, 0, 1.5, 1, "COIN", 0),
]
# Bosses fire real shots and decoy volleys; bursts and rapid fire tell their attack patterns apart.
boss = [
    gun("Boss 1 Bow", "WEAPON_BOSS_1_1", "Bullets/BossArrow", "SINGLE", 16, 1, 1, 0, 0.8, 99, "COIN", 0),
    gun("Boss 1 Volley", "WEAPON_BOSS_1_B", "Bullets/BossArrow", "BURST", 16, 1, 3, 0.15, 1.0, 99, "COIN", 0),
    gun("Boss 2 Laser Bow", "WEAPON_BOSS_2_A", "Bullets/BossLaser", "SINGLE", 24, 1, 1, 0, 0.9, 99, "COIN", 0),
    gun("Boss 2 Laser Volley", "WEAPON_BOSS_2_B", "Bullets/BossLaser", "BURST", 22, 1, 4, 0.12, 1.1, 99, "COIN", 0),
    gun("Bat Fang", "WEAPON_BOSS_3_A", "Bullets/BossFang", "SINGLE", 15, 1, 1, 0, 0.7, 99, "COIN", 0),
    gun("Bat Swarm", "WEAPON_BOSS_3_B", "Bullets/BossFang", "AUTOMATIC", 14, 1, 1, 0, 0.2, 99, "COIN", 0),
    gun("Bat Screech", "WEAPON_BOSS_3_C", "Bullets/BossFang", "BURST", 18, 1, 5, 0.1, 1.2, 99, "COIN", 0),
    gun("Slam Bow", "WEAPON_BOSS_4_A", "Bullets/BossArrow", "SINGLE", 20, 1, 1, 0, 0.8, 99, "COIN", 0),
    gun("Slam Volley", "WEAPON_BOSS_4_B", "Bullets/BossArrow", "BURST", 20, 1, 3, 0.12, 1.0, 99, "COIN", 0),
    gun("Spider Queen Fang", "WEAPON_BOSS_5_A", "Bullets/BossFireball", "SINGLE", 22, 1, 1, 0, 0.7, 99, "COIN", 0),
    gun("Spider Queen Spray", "WEAPON_BOSS_5_B", "Bullets/BossFireball", "AUTOMATIC", 18, 1, 1, 0, 0.18, 99, "COIN", 0),
    gun("Stone Throw", "WEAPON_BOSS_FLYING_STONE", "Bullets/BossStone", "SINGLE", 12, 1, 1, 0, 1.2, 99, "COIN", 0),
]
groups = [("Simple", simple), ("Power", power), ("Legendary", legendary), ("Super", super_),
          ("Ultimate", ultimate), ("Base", base), ("EnemyBow", enemy), ("BossBow", boss)]
weapon_config = {
    "freeGroupIDs": ["Simple", "Power"],
    "buyCoinGroupIDs": ["Legendary"],
    "spinGemGroupIDs": ["Super", "Ultimate"],
    # The starter bow is owned from the start; Dark Night is the fixed reward of levels 16 to 24.
    "ignoreItems": ["WEAPON_SINGLE_STEEL_BOW", "WEAPON_BURST_DARK_NIGHT"],
    "weaponGroups": [{"name": n, "groupID": n, "weaponDataCollection": g} for n, g in groups],
}

# ---------------------------------------------------------------- outfits
classic_names = ["Warrior", "Justice Warrior", "Dark Power", "Natural Power", "Super Warrior", "Kana", "Katama",
                 "Katama II", "Ghost", "Hunter", "Frozen Man", "Dragon Man", "Kyudo", "Magic Cat", "Water Man"]
classic_ids = [n for n, v in ids.items() if 10 <= v <= 24]
classic_prices = [0, 500, 800, 1000, 1200, 1500, 1800, 2000, 2400, 2800, 3200, 3600, 4000, 4500, 5000]
ultimate_names = ["Dusk Warden", "Crimson Jester", "Velmiro", "Halloween", "Ash Revenant", "Dark Side", "Panda Poo", "Demon Hunter",
                  "Brave Warrior"]
ultimate_ids = [n for n, v in ids.items() if 100 <= v <= 108]
ultimate_prices = [6000, 6500, 7000, 7500, 8000, 9000, 10000, 11000, 12000]
outfit_groups = [
    ("Classic", [dict(name=n, id=i, coin_price=p) for n, i, p in zip(classic_names, classic_ids, classic_prices)]),
    ("Ultimate", [dict(name=n, id=i, coin_price=p) for n, i, p in zip(ultimate_names, ultimate_ids, ultimate_prices)]),
    ("Base", [dict(name="Recruit", id="OUTFIT_BASE_1", coin_price=1000),
              dict(name="Veteran", id="OUTFIT_BASE_2", coin_price=2000)]),
]
outfit_config = {
    "levelRewardIDs": ["Classic"],
    "spinGemIDs": ["Ultimate"],
    "ignoreItems": ["OUTFIT_CLASSIC_WARRIOR"],
    "outfitGroups": [{"name": n, "groupID": n, "outfitDataCollection": g} for n, g in outfit_groups],
}

# ---------------------------------------------------------------- icons
def poly(points, color): return {"polygon": [pt(*p) for p in points], "color": color}
def line(points, width, color): return {"line": [pt(*p) for p in points], "width": r3(width), "color": color}
def circle(c, radius, color, ring=None):
    s = {"circle": pt(*c), "radius": r3(radius), "color": color}
    if ring: s["ring"] = r3(ring)
    return s

def arc(cx, cy, rx, ry, a0, a1, n=10):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * k / n)), cy + ry * math.sin(math.radians(a0 + (a1 - a0) * k / n))) for k in range(n + 1)]

def star(cx, cy, ro, ri, n, rot=90):
    pts = []
    for k in range(2 * n):
        a = math.radians(rot + 180.0 * k / n)
        rr = ro if k % 2 == 0 else ri
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts

def arrow(x0, y0, x1, y1, shaft, head, width=0.06):
    dx, dy = x1 - x0, y1 - y0
    L = math.hypot(dx, dy); ux, uy = dx / L, dy / L; nx, ny = -uy, ux
    hx, hy = x1 - ux * 0.18, y1 - uy * 0.18
    return [line([(x0, y0), (hx, hy)], width, shaft),
            poly([(x1, y1), (hx + nx * 0.09, hy + ny * 0.09), (hx - nx * 0.09, hy - ny * 0.09)], head),
            poly([(x0, y0), (x0 + ux * 0.16 + nx * 0.08, y0 + uy * 0.16 + ny * 0.08), (x0 + ux * 0.1, y0 + uy * 0.1),
                  (x0 + ux * 0.16 - nx * 0.08, y0 + uy * 0.16 - ny * 0.08)], head)]

def bow(limb, string, accent, deco, bulge=0.55, thick=0.11):
    shapes = [line([(-0.35, 0.85), (-0.35, -0.85)], 0.03, string),
              line(arc(-0.35, 0, bulge, 0.85, 90, -90, 14), thick, limb),
              poly([(bulge - 0.45, 0.16), (bulge - 0.23, 0.16), (bulge - 0.23, -0.16), (bulge - 0.45, -0.16)], accent)]
    tip = (-0.35, 0.85), (-0.35, -0.85)
    if deco == 1:
        shapes += [circle(t, 0.09, accent) for t in tip]
    elif deco == 2:
        shapes += [poly([(t[0] - 0.1, t[1]), (t[0] + 0.12, t[1] + (0.12 if t[1] > 0 else -0.12)), (t[0] + 0.1, t[1])], accent) for t in tip]
    elif deco == 3:
        shapes += [poly(star(t[0], t[1] * 0.92, 0.13, 0.05, 4), accent) for t in tip]
    elif deco == 4:
        shapes.append(circle((bulge - 0.34, 0), 0.13, accent))
    elif deco == 5:
        shapes.append(circle((bulge - 0.34, 0), 0.2, accent, ring=0.05))
    return shapes

def crossbow(body, limb, accent, deco):
    shapes = [poly([(-0.9, -0.1), (0.4, -0.1), (0.4, 0.1), (-0.6, 0.1), (-0.9, 0.3)], body),
              line(arc(0.25, 0, 0.25, 0.8, 90, -90, 12), 0.1, limb),
              line([(0.25, 0.8), (-0.1, 0.0), (0.25, -0.8)], 0.025, "#e8e8e8"),
              poly([(-0.35, 0.1), (0.05, 0.1), (0.05, 0.35), (-0.35, 0.35)], accent)]
    if deco == 1: shapes.append(poly(star(-0.15, -0.4, 0.2, 0.08, 5), accent))
    elif deco == 2: shapes.append(circle((-0.15, -0.4), 0.16, accent))
    elif deco == 3: shapes += [poly([(-0.5, -0.1), (-0.3, -0.5), (-0.1, -0.1)], accent)]
    elif deco == 4: shapes += [poly([(0.3, 0.8), (0.6, 0.95), (0.45, 0.65)], accent), poly([(0.3, -0.8), (0.6, -0.95), (0.45, -0.65)], accent)]
    return shapes

wicon = {}
simple_cols = [("#9aa3ad", "#d0d4d8", "#5b6470", 0), ("#6d6a66", "#cfcac2", "#3a3835", 1), ("#4aa3e8", "#e6f4ff", "#1d5fa3", 2),
               ("#b063e0", "#f1e3ff", "#ffd23c", 3), ("#f0eada", "#ffffff", "#7fd3e6", 4), ("#8a6b3c", "#f0d9a8", "#3fbf7f", 5)]
for g, (l, s, a, d) in zip(simple, simple_cols):
    wicon[g["id"]] = bow(l, s, a, d) + arrow(-0.8, 0, 0.85, 0, "#c9a36b", a)
power_cols = [("#7fe0ff", "#3cb0e0", 1), ("#ffe38a", "#ffb347", 3), ("#e0442c", "#ff9d2e", 2), ("#e8e2cf", "#6b6b6b", 4),
              ("#3b2f63", "#9b7bff", 5), ("#d6b432", "#3fae49", 1), ("#2f8f3a", "#a5e05a", 3)]
for g, (l, a, d) in zip(power, power_cols):
    shapes = bow(l, "#f4f4f4", a, d, bulge=0.5)
    for ang in (-18, 0, 18):
        t = math.radians(ang)
        shapes += arrow(-0.75, 0, -0.75 + 1.6 * math.cos(t), 1.6 * math.sin(t) * 0.9, "#d8c08a", a, 0.05)
    wicon[g["id"]] = shapes
legend_cols = [("#444a52", "#9aa3ad", "#e03b3b", 1), ("#2b1f3a", "#7e4fb8", "#b6ff5c", 2), ("#b23a16", "#ff8a1f", "#ffd23c", 4),
               ("#5a4631", "#c7a36a", "#d63a3a", 3), ("#2a0d0d", "#9b1c1c", "#ff5a1f", 1)]
for g, (b, l, a, d) in zip(legendary, legend_cols):
    wicon[g["id"]] = crossbow(b, l, a, d)
wicon["WEAPON_SUPER_1"] = bow("#2d6cdf", "#ffffff", "#ffe14d", 3) + [circle((0, 0), 0.9, "#8fd0ff80", ring=0.06)] + arrow(-0.8, 0, 0.85, 0, "#ffe14d", "#ffffff")
wicon["WEAPON_SUPER_2"] = crossbow("#1d2b5c", "#3f8cff", "#ffe14d", 1) + [poly([(0.55, 0.95), (0.35, 0.45), (0.5, 0.45), (0.3, 0.0), (0.7, 0.55), (0.55, 0.55), (0.75, 0.95)], "#ffe14d")]
wicon["WEAPON_ULTIMATE_1"] = bow("#ffb400", "#fff6d0", "#ff4d00", 4) + [poly(star(0.55, 0.55, 0.3, 0.12, 8), "#ffd84dcc")] + arrow(-0.8, 0, 0.85, 0, "#fff6d0", "#ff4d00")
wicon["WEAPON_ULTIMATE_2"] = bow("#6b2fd6", "#f2e6ff", "#ffffff", 3) + [poly(star(x, y, 0.14, 0.05, 5), "#fff3a0") for x, y in ((0.6, 0.6), (0.75, 0.1), (0.55, -0.5))]
wicon["WEAPON_BASE_1"] = bow("#a0703c", "#efe3c8", "#6b4a28", 0, thick=0.09) + arrow(-0.8, 0, 0.85, 0, "#c9a36b", "#8c8c8c")
wicon["WEAPON_BASE_2"] = bow("#7a5230", "#efe3c8", "#3e7d3a", 1, thick=0.1) + arrow(-0.8, 0.1, 0.85, 0.1, "#c9a36b", "#8c8c8c") + arrow(-0.8, -0.1, 0.85, -0.1, "#c9a36b", "#8c8c8c")
# Enemy, trap and boss weapons: dark, crude shapes that read as hostile.
wicon["WEAPON_ENEMY"] = bow("#5a3b2a", "#bfae95", "#2a1a12", 0) + arrow(-0.8, 0, 0.85, 0, "#8b6b4a", "#3a3a3a")
wicon["WEAPON_ENEMY_LIGHTNING"] = [line([(-0.6, -0.9), (0.2, 0.6)], 0.1, "#4a3a6a"), poly([(0.1, 0.95), (-0.25, 0.2), (0.05, 0.2), (-0.3, -0.6), (0.45, 0.35), (0.12, 0.35), (0.4, 0.95)], "#ffe640")]
wicon["WEAPON_ENEMY_GOBLIN"] = [circle((0, 0), 0.62, "#7df0c8"), circle((0, 0), 0.4, "#e6fff5"), circle((0, 0), 0.8, "#7df0c880", ring=0.08)]
wicon["WEAPON_ENEMY_6_7"] = bow("#6b2a2a", "#d9c3a8", "#2a1010", 2) + arrow(-0.8, 0.15, 0.85, 0.15, "#8b6b4a", "#3a3a3a") + arrow(-0.8, -0.15, 0.85, -0.15, "#8b6b4a", "#3a3a3a")
wicon["WEAPON_ENEMY_SPIDER"] = [circle((0, 0), 0.8, "#dcdcdc", ring=0.04), circle((0, 0), 0.5, "#dcdcdc", ring=0.04), circle((0, 0), 0.2, "#dcdcdc", ring=0.04)] + \
    [line([(0, 0), (0.9 * math.cos(math.radians(a)), 0.9 * math.sin(math.radians(a)))], 0.035, "#f2f2f2") for a in range(0, 360, 45)]
wicon["WEAPON_ENEMY_NINJA"] = [poly(star(0, 0, 0.9, 0.25, 4, 45), "#8c96a0"), circle((0, 0), 0.15, "#2a2f35")]
wicon["WEAPON_TRAP_BOW"] = [poly([(-0.9, -0.9), (0.9, -0.9), (0.9, -0.4), (-0.9, -0.4)], "#5c5247")] + bow("#3f3a34", "#a89e90", "#c23b22", 0, bulge=0.45)
boss_cols = {"WEAPON_BOSS_1_1": ("#7a1f1f", "#ff5555", 0), "WEAPON_BOSS_1_B": ("#7a1f1f", "#ff5555", 2),
             "WEAPON_BOSS_2_A": ("#1f3c7a", "#55e0ff", 4), "WEAPON_BOSS_2_B": ("#1f3c7a", "#55e0ff", 5),
             "WEAPON_BOSS_4_A": ("#5c4a2a", "#ffb030", 1), "WEAPON_BOSS_4_B": ("#5c4a2a", "#ffb030", 3)}
for i, (l, a, d) in boss_cols.items():
    wicon[i] = bow(l, "#2a2a2a", a, d, thick=0.15) + arrow(-0.8, 0, 0.85, 0, "#3a3a3a", a)
bat = [poly([(0, 0.2), (-0.9, 0.6), (-0.6, 0.1), (-0.9, -0.2), (-0.3, -0.1), (0, -0.5), (0.3, -0.1), (0.9, -0.2), (0.6, 0.1), (0.9, 0.6)], "#3a2346")]
wicon["WEAPON_BOSS_3_A"] = bat + [poly([(-0.15, -0.1), (0, -0.6), (0.15, -0.1)], "#f5f5f5")]
wicon["WEAPON_BOSS_3_B"] = bat + [circle((-0.2, 0.1), 0.08, "#ff3030"), circle((0.2, 0.1), 0.08, "#ff3030")]
wicon["WEAPON_BOSS_3_C"] = bat + [circle((0, 0), 0.85, "#c070ff", ring=0.06)]
wicon["WEAPON_BOSS_5_A"] = [circle((0.1, 0), 0.55, "#ff6a00"), circle((0.2, 0.05), 0.3, "#ffd000"), poly([(-0.9, 0.0), (-0.3, 0.45), (-0.3, -0.45)], "#ff6a00cc")]
wicon["WEAPON_BOSS_5_B"] = [circle((x, y), 0.25, "#ff6a00") for x, y in ((-0.45, 0.4), (0.45, 0.4), (0, -0.4))] + [circle((x, y), 0.12, "#ffd000") for x, y in ((-0.45, 0.4), (0.45, 0.4), (0, -0.4))]
wicon["WEAPON_BOSS_FLYING_STONE"] = [poly([(-0.7, -0.5), (-0.8, 0.2), (-0.3, 0.75), (0.4, 0.7), (0.85, 0.1), (0.6, -0.6), (0.0, -0.8)], "#7d756b"),
                                  line([(-0.3, 0.3), (0.1, -0.1), (0.4, 0.1)], 0.05, "#4f4942")]

def outfit_icon(body, trim, skin, hat, k):
    shapes = [poly([(-0.85, -1), (-0.75, -0.45), (-0.35, -0.2), (0.35, -0.2), (0.75, -0.45), (0.85, -1)], body),
              poly([(-0.15, -0.2), (0, -0.55), (0.15, -0.2)], trim),
              circle((0, 0.2), 0.42, skin)]
    if k == 0:   shapes.append(poly([(-0.5, 0.25), (0, 0.95), (0.5, 0.25), (0.42, 0.45), (-0.42, 0.45)], hat))     # hood
    elif k == 1: shapes.append(poly(arc(0, 0.28, 0.46, 0.46, 0, 180, 10), hat))                                     # helmet
    elif k == 2: shapes += [poly([(-0.35, 0.5), (-0.65, 0.95), (-0.15, 0.58)], hat), poly([(0.35, 0.5), (0.65, 0.95), (0.15, 0.58)], hat)]  # horns
    elif k == 3: shapes += [poly([(-0.42, 0.4), (-0.38, 0.9), (-0.08, 0.6)], hat), poly([(0.42, 0.4), (0.38, 0.9), (0.08, 0.6)], hat)]      # ears
    elif k == 4: shapes.append(poly([(-0.44, 0.32), (0.44, 0.32), (0.44, 0.12), (-0.44, 0.12)], hat))              # mask band
    elif k == 5: shapes += [poly(arc(0, 0.3, 0.45, 0.45, 0, 180, 10), hat), poly([(-0.6, 0.3), (0.6, 0.3), (0.6, 0.22), (-0.6, 0.22)], hat)]  # brimmed hat
    elif k == 6: shapes.append(poly(star(0, 0.72, 0.28, 0.12, 5), hat))                                            # crown star
    shapes += [circle((-0.14, 0.2), 0.06, "#1a1a1a"), circle((0.14, 0.2), 0.06, "#1a1a1a")]
    return shapes

oicon = {}
classic_looks = [("#b03a2e", "#e6c35c", 0), ("#2e6bb0", "#f2f2f2", 1), ("#3b2459", "#a05cff", 2), ("#3f8f3a", "#b6e05a", 0),
                 ("#c9a227", "#b03a2e", 1), ("#d65c8a", "#ffffff", 5), ("#2a2a2a", "#d63a3a", 4), ("#4a4a4a", "#3ab0d6", 4),
                 ("#dcdcf0", "#8fa0c8", 0), ("#6b5232", "#3f8f3a", 5), ("#7fd0f0", "#ffffff", 1), ("#a0301c", "#ff9d2e", 2),
                 ("#f2f2f2", "#2a2a2a", 5), ("#8a4fc9", "#ffd23c", 3), ("#1f6fc9", "#7fe0ff", 0)]
ultimate_looks = [("#1a1a1a", "#ffd23c", 3), ("#b01c1c", "#1a1a1a", 4), ("#6a1f8f", "#ffd23c", 6), ("#ff7a1a", "#2a2a2a", 0),
                  ("#101010", "#c81c1c", 2), ("#202040", "#ff3030", 1), ("#f2f2f2", "#1a1a1a", 3), ("#4a1010", "#ff8a1f", 2),
                  ("#c0c0c8", "#1f6fc9", 6)]
skins = ["#f1c9a5", "#e0ac7e", "#c68a5a", "#f5d6b8"]
for n, (b, t, k) in zip(classic_ids, classic_looks):
    oicon[n] = outfit_icon(b, t, skins[ids[n] % 4], t, k)
for n, (b, t, k) in zip(ultimate_ids, ultimate_looks):
    oicon[n] = outfit_icon(b, t, skins[ids[n] % 4], t, k) + [circle((0, 0), 0.97, t + "99", ring=0.05)]
oicon["OUTFIT_BASE_1"] = outfit_icon("#8c7a5a", "#5a4a32", "#f1c9a5", "#5a4a32", 1)
oicon["OUTFIT_BASE_2"] = outfit_icon("#5a6a3a", "#c9a227", "#e0ac7e", "#3a4a22", 5)

cicon = {
    "COIN": [circle((0, 0), 0.9, "#f5b800"), circle((0, 0), 0.68, "#ffd84d", ring=0.08), poly(star(0, 0, 0.42, 0.18, 5), "#f5b800")],
    "GEM": [poly([(0, -0.95), (-0.85, 0.2), (-0.45, 0.7), (0.45, 0.7), (0.85, 0.2)], "#2fd0e0"),
            poly([(0, -0.95), (-0.3, 0.2), (0.3, 0.2)], "#9af4ff"), poly([(-0.45, 0.7), (-0.3, 0.2), (0.3, 0.2), (0.45, 0.7)], "#c8fbff")],
    "VIDEO_ADS": [poly([(-0.9, -0.6), (0.9, -0.6), (0.9, 0.6), (-0.9, 0.6)], "#d63a3a"), poly([(-0.25, -0.35), (-0.25, 0.35), (0.4, 0)], "#ffffff")],
    "DAY": [poly([(-0.8, -0.85), (0.8, -0.85), (0.8, 0.6), (-0.8, 0.6)], "#f2f2f2"), poly([(-0.8, 0.35), (0.8, 0.35), (0.8, 0.75), (-0.8, 0.75)], "#d63a3a"),
            line([(-0.4, 0.9), (-0.4, 0.55)], 0.1, "#4a4a4a"), line([(0.4, 0.9), (0.4, 0.55)], 0.1, "#4a4a4a"),
            poly(star(0, -0.25, 0.4, 0.16, 5), "#f5b800")],
}

def dim(color):
    """The locked look: the same shapes as dark greys, so the silhouette still tells items apart."""
    h = color.lstrip("#")
    rr, gg, bb = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    a = h[6:8] if len(h) == 8 else ""
    lum = 0.3 * rr + 0.59 * gg + 0.11 * bb
    v = int(52 + lum * 0.25)
    return "#%02x%02x%02x%s" % (v, v, v + 6, a)

def locked(shapes):
    out = [dict(s, color=dim(s["color"])) for s in shapes]
    out += [circle((0.52, -0.36), 0.2, "#e6e6e6", ring=0.07),
            poly([(0.24, -0.95), (0.8, -0.95), (0.8, -0.42), (0.24, -0.42)], "#e6e6e6"),
            circle((0.52, -0.66), 0.07, "#3a3a3a")]
    return out

items = dict(cicon); items.update(oicon); items.update(wicon)
order = [n for n in ids if n != "None"]
missing = [n for n in order if n not in items]
assert not missing, missing
sprite_manager = {
    "itemSprites": [{"ID": n, "sprite": {"shapes": items[n]}} for n in order],
    "lockedItemSprites": [{"ID": n, "sprite": {"shapes": locked(items[n])}} for n in order if 10 <= ids[n] < 1200],
}

# ---------------------------------------------------------------- the rest
game_config = {"ShowShopEndGameLevels": 10, "OutfitProgressPerLevel": 10, "OutfitProgressPerBossLevel": 20,
               "OutfitProgressPerLevelHeadShoot": 5, "OutfitProgressPerBossLevelHeadShoot": 10,
               "RebornCountPerLevel": 1, "slowTimeScale": 0.2, "BossRewardCoinNormal": 250,
               "BossRewardCoinHeadShoot": 350, "EnemyRewardCoinNormal": 10, "EnemyRewardCoinHeadShoot": 15}
feature_unlock = {"featureUnlocks": [
    {"name": "Story", "featureID": "Story", "unlockLevel": 1},
    {"name": "Base", "featureID": "Base", "unlockLevel": 10},
    {"name": "Missions", "featureID": "Missions", "unlockLevel": 4},
    {"name": "Outfits", "featureID": "Outfits", "unlockLevel": 3},
    {"name": "Weapons", "featureID": "Weapons", "unlockLevel": 2},
    {"name": "Daily Gift", "featureID": "DailyGift", "unlockLevel": 2},
    {"name": "Shop", "featureID": "Shop", "unlockLevel": 5},
    {"name": "Leaderboard", "featureID": "LeaderBoard", "unlockLevel": 8},
]}
daily_gift = {"dailyGiftDataCollection": [
    {"items": ["COIN"], "values": [200]},
    {"items": ["GEM"], "values": [10]},
    {"items": ["COIN", "OUTFIT_CLASSIC_JUSTICE_WARRIOR"], "values": [500, 1]},
    {"items": ["COIN"], "values": [800]},
    {"items": ["GEM"], "values": [25]},
    {"items": ["COIN", "WEAPON_SINGLE_BLUE_SKY_BOW"], "values": [1000, 1]},
    {"items": ["GEM", "OUTFIT_ULTIMATE_DUSK_WARDEN"], "values": [50, 1]},
]}
pose = {"SINGLE": "ui_hold_single", "BURST": "ui_hold_burst", "AUTOMATIC": "ui_hold_automatic"}
ui_gun = {"listUIGunValues": [{"name": g["name"], "gunId": g["id"], "anim": pose[g["typeBullet"]]}
                              for _, grp in groups[:6] for g in grp]}

def write(name, data, compact=False):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        if compact:
            # One entry per line keeps the icon table reviewable in diffs.
            f.write("{\n")
            keys = list(data)
            for ki, k in enumerate(keys):
                f.write('  "%s": [\n' % k)
                for i, e in enumerate(data[k]):
                    f.write("    " + json.dumps(e, separators=(",", ":")) + ("," if i + 1 < len(data[k]) else "") + "\n")
                f.write("  ]" + ("," if ki + 1 < len(keys) else "") + "\n")
            f.write("}\n")
        else:
            json.dump(data, f, indent=2)
            f.write("\n")

os.makedirs(OUT, exist_ok=True)
write("WeaponConfig", weapon_config)
write("OutfitConfig", outfit_config)
write("SpriteManager", sprite_manager, compact=True)
write("GameConfig", game_config)
write("FeatureUnlockConfig", feature_unlock)
write("DailyGiftDataManager", daily_gift)
write("UIGunData", ui_gun)
print("ok")
