#!/usr/bin/env python3
"""Levels 45 to 76, as written by levelgen.

    python3 tools/levelgen/levels_45_76.py 45 46     # writes assets/levels/Level_45.tmj, _46
    python3 tools/levelgen/levels_45_76.py --all

Once a level has been edited in Tiled, take it out of this file: the script would overwrite it.
"""

import math
import sys

from levelgen import SELF, WIDTH, Level, LevelFile, gear

levels = LevelFile(__doc__)
level = levels.level

GRASS, SOIL = "#ff7cb342", "#ff6d4c41"


# --- the levels ------------------------------------------------------------------------------

@level(45)
def updraft():
    L = Level(45, "Updraft", skin="captain")
    L.sky(["#ff5c6bc0", "#ff7986cb", "#ff9fa8da", "#ffc5cae9"])
    L.layer("backdrop")
    L.skyline(-20, 1100, 1680, "#ff3949ab", "#ffc5cae9", 45, order=-80)
    L.clouds([(240, 260, 0.8), (820, 420, 0.6)])
    L.frame()
    L.ground(1680, "#ff37474f", edge="#ff78909c", name="Roof")
    L.layer("vent")
    L.block("Parapet", 440, 1500, 60, 180, "#ff455a64", edge="#ff78909c")
    L.block("Vent", 760, 1630, 320, 50, "#ff546e7a", edge="#ffb0bec5")
    for x in range(780, 1060, 40):
        L.deco("Grate slot", x, 1640, 18, 36, "#ff263238", -1)
    L.deco("Air", 760, 510, 320, 1120, "#33e3f2fd", -30)
    L.draft(760, 510, 320, 1120, 34.0, drag=0.4, name="Updraft")
    L.point("Draft streaks", 920, 1620, "ParticleSystem", loop=True, playOnAwake=True, duration=1.0,
            rateOverTime=14.0, startLifetime="1.2,1.8", startSpeed="5,8", startSize="0.05,0.1",
            startColor="#aaffffff", startColor2="#66e3f2fd", shape="Cone", radius=1.4, angle=4.0,
            gravityModifier=0.0, particleShape="Square", **{"ParticleSystem.sortingOrder": -29})
    L.layer("traps")
    L.block("Duct", 700, 440, 380, 70, "#ff455a64", edge=None)
    L.spikes(720, 440, 360, 80, rotation=0, name="Duct spikes")
    L.fan(840, 660)
    L.fan(990, 700)
    L.stickman(220, 1680)
    L.win_text("BLOWN AWAY!", size=1.0, color="#ffe3f2fd", outline="#ff1a237e")
    return L


@level(46)
def scrapyard_magnet():
    L = Level(46, "Scrapyard Magnet", skin="ironman")
    L.sky(["#ffffab91", "#ffffccbc", "#fffbe9e7"])
    L.layer("backdrop")
    L.sun(200, 320, 80, color="#fffff3e0", halo="#44ffccbc")
    L.deco("Crane mast", 940, 200, 50, 1480, "#ffffa000", -40)
    L.deco("Crane jib", 420, 200, 570, 40, "#ffffa000", -40)
    L.deco("Magnet cable", 537, 240, 6, 380, "#ff424242", -20)
    for cx, cy, w, h, c in ((150, 1640, 320, 160, "#ff8d6e63"), (820, 1630, 420, 190, "#ff78909c"),
                            (560, 1660, 260, 120, "#ffa1887f")):
        L.blob("Scrap heap", cx, cy, w, h, c, -30)
    L.frame()
    L.ground(1680, "#ff5d4037", edge="#ff8d6e63")
    L.layer("wrecks")
    L.block("Crushed car", 90, 1500, 260, 180, "#ff607d8b", edge="#ff90a4ae")
    L.deco("Crushed window", 120, 1530, 80, 40, "#ff263238", -2)
    L.block("Crushed car", 760, 1560, 220, 120, "#ffc62828", edge="#ffef5350")
    L.layer("magnet")
    L.box("Magnet", 540, 660, 220, 80, color="#ffd32f2f", sortingOrder=2)
    L.box("Magnet pole", 455, 720, 50, 60, color="#ffb0bec5", sortingOrder=2)
    L.box("Magnet pole", 625, 720, 50, 60, color="#ffb0bec5", sortingOrder=2)
    L.magnet(540, 820, 230, pull=55.0, drag=0.8, color=None, name="Magnetic field")
    L.blob("Field glow", 540, 820, 460, 460, "#1aff5252", -25)
    L.saw(540, 820, speed=0.0)
    L.layer("traps")
    L.spikes(780, 1560, 180, 50, name="Torn metal")
    L.bomb(560, 1680, implosionForce=3400.0, upwardsModifier=1.2)
    L.stickman(220, 1500)
    L.win_text("STUCK!", color="#ffffebee", outline="#ffb71c1c")
    return L


@level(47)
def birthday_cake():
    L = Level(47, "Birthday Cake", skin="capybara")
    L.sky(["#fff8bbd0", "#fffce4ec", "#fffff8e1"])
    L.layer("backdrop")
    for i, x in enumerate(range(-20, 1100, 120)):
        L.polygon("Bunting", x, 320 + (i % 2) * 10, [(0, 0), (100, 0), (50, 80)],
                  color="#ffff80ab" if i % 2 else "#ff80d8ff", collider=False, sortingOrder=-80)
    L.deco("Bunting string", -20, 316, WIDTH + 40, 6, "#ffad1457", -79)
    L.deco("Table cloth", -50, 1560, WIDTH + 100, 140, "#ffffffff", -20)
    L.frame()
    L.ground(1700, "#ffbcaaa4", edge="#ffd7ccc8", name="Table")
    L.layer("cake")
    # He waits on a stack of presents beside the cake, clear of every flame: the throw has to
    # land him on the cake, among the candles.
    L.block("Present", 20, 1500, 240, 200, "#ff4fc3f7", edge="#ffe1f5fe")
    L.deco("Ribbon", 125, 1500, 30, 200, "#ffff4081", 1)
    L.block("Bottom tier", 440, 1460, 620, 240, "#fff48fb1", edge="#fffce4ec")
    L.block("Top tier", 600, 1240, 320, 220, "#ffce93d8", edge="#fffce4ec")
    for x in range(460, 1060, 70):
        L.blob("Icing drop", x, 1486, 50, 40, "#fffce4ec", -1)
    for x in range(620, 920, 70):
        L.blob("Icing drop", x, 1266, 50, 40, "#fffce4ec", -1)
    L.layer("candles")
    for x, top in ((490, 1460), (560, 1460), (960, 1460), (1030, 1460), (650, 1240), (760, 1240), (870, 1240)):
        L.rect("Candle", x - 14, top - 120, 28, 120, color="#ff81d4fa" if x % 3 else "#fffff176", sortingOrder=1)
        L.flame(x, top - 120, w=60, h=90)
    L.stickman(140, 1500)
    L.win_text("HAPPY BIRTHDAY!", size=0.8, color="#fffff59d", outline="#ffc2185b")
    L.confetti(("#ffff4081", "#ff40c4ff"))
    return L


@level(48)
def chandelier_hall():
    L = Level(48, "Chandelier Hall", skin="thanos")
    L.sky(["#ff4a148c", "#ff6a1b9a"])
    L.layer("backdrop")
    L.deco("Wallpaper", 0, 0, WIDTH, 1680, "#ff7b1fa2", -90)
    for x in range(40, WIDTH, 160):
        L.deco("Stripe", x, 0, 40, 1680, "#ff8e24aa", -89)
    for x in (150, 540, 930):
        L.polygon("Window", x - 90, 1300, [(0, 0), (0, -420), (90, -500), (180, -420), (180, 0)],
                  color="#ff311b92", collider=False, sortingOrder=-80)
    L.frame()
    L.ground(1680, "#ff6d4c41", edge="#ffa1887f", name="Dance floor")
    L.layer("balcony")
    L.block("Balcony", 0, 1140, 300, 40, "#ffffd54f", edge="#ffffecb3")
    L.deco("Balcony rail", 0, 1060, 300, 10, "#ffffd54f", -2)
    L.layer("chandeliers")
    for cx, cy in ((620, 660), (900, 520)):
        L.deco("Chain", cx - 4, 0, 8, cy - 80, "#ffffd54f", -10)
        pts = [(-150, -20), (150, -20), (110, 40), (40, 80), (-40, 80), (-110, 40)]
        ch = L.polygon("Chandelier", cx, cy, pts, "Rigidbody2D,PolygonCollider2D,TrapKinematic", tag="Die",
                       bodyType="Kinematic", mass=40.0, color="#ffffca28", sortingOrder=2)
        for k in (-120, -40, 40, 120):
            L.rect("Candle", cx + k - 9, cy - 80, 18, 60, color="#fffff8e1", collider=False, sortingOrder=2,
                   parent=ch)
            L.blob("Candle light", cx + k, cy - 92, 16, 26, "#ffffab40", 3, parent=ch)
        for k in (-100, -30, 40, 100):
            L.polygon("Crystal", cx + k, cy + 30, [(-10, 0), (10, 0), (0, 60)], color="#ffe1f5fe",
                      collider=False, sortingOrder=3, parent=ch)
    L.layer("traps")
    L.spikes(880, 1680, 200, 50, name="Broken glass")
    L.stickman(150, 1140)
    L.win_text("SMASH!", color="#fffff59d", outline="#ff4a148c")
    return L


@level(49)
def pinball():
    L = Level(49, "Pinball", skin="spiderman")
    L.sky(["#ff0d47a1", "#ff1565c0"])
    L.layer("backdrop")
    L.deco("Playfield", 0, 380, WIDTH, 1300, "#ff1a237e", -90)
    for i, (x, y) in enumerate(((200, 520), (880, 480), (130, 1200), (540, 1300), (300, 860))):
        L.blob("Light", x, y, 40, 40, "#ffffeb3b" if i % 2 else "#ffff4081", -80)
    L.text("Score", 540, 430, "000 000", size=0.5, color="#ffff8a65", outline="#ff311b92", order=-70)
    L.frame()
    L.ground(1680, "#ff0d1137", edge="#ff3949ab")
    L.layer("table")
    L.polygon("Left slope", 0, 1680, [(0, 0), (0, -500), (380, -140), (380, 0)], "PolygonCollider2D",
              friction=0.3, color="#ff3949ab", sortingOrder=-2)
    L.polygon("Right slope", 1080, 1680, [(0, 0), (0, -500), (-380, -140), (-380, 0)], "PolygonCollider2D",
              friction=0.3, color="#ff3949ab", sortingOrder=-2)
    L.block("Plunger ledge", 820, 960, 260, 40, "#ff5c6bc0", edge="#ffb3e5fc")
    L.layer("bumpers")
    for cx, cy, d in ((620, 1130, 170), (360, 960, 150), (900, 1260, 140), (190, 1200, 130), (520, 700, 130)):
        b = L.ellipse("Bumper", cx, cy, d, d, "CircleCollider2D,AudioSource,AudioPlay", bounciness=1.0,
                      color="#ffff4081", sortingOrder=2, clip="Sounds/click", audioSource=SELF, collide=True)
        L.blob("Bumper cap", cx, cy, d * 0.6, d * 0.6, "#ffffeb3b", 3, parent=b)
    L.layer("drain")
    L.polygon("Flipper", 380, 1540, [(0, 0), (125, 50), (115, 70), (0, 24)], "PolygonCollider2D",
              bounciness=0.6, color="#ff40c4ff", sortingOrder=2)
    L.polygon("Flipper", 700, 1540, [(0, 0), (-125, 50), (-115, 70), (0, 24)], "PolygonCollider2D",
              bounciness=0.6, color="#ff40c4ff", sortingOrder=2)
    L.deco("Drain", 380, 1620, 320, 400, "#ff000000", -4)
    L.spikes(380, 1680, 320, 60, name="Drain spikes")
    L.fan(540, 1700)
    L.stickman(950, 960)
    L.win_text("TILT!", color="#ffffeb3b", outline="#ffd50000")
    return L


@level(50)
def revolving_door():
    L = Level(50, "Revolving Door", skin="deadpool")
    L.sky(["#ff263238", "#ff37474f"])
    L.layer("backdrop")
    L.deco("Lobby", 0, 300, 540, 1380, "#ffd7ccc8", -90)
    L.deco("Vault", 540, 300, 540, 1380, "#ff3e2723", -90)
    for x in (60, 260):
        L.deco("Pillar", x, 300, 70, 1380, "#ffbcaaa4", -85)
    L.deco("Carpet", 0, 1660, 540, 20, "#ffc62828", -4)
    L.text("Hotel", 300, 820, "HOTEL", size=0.7, color="#ffffd54f", outline="#ff4e342e", order=-80)
    L.frame()
    L.ground(1680, "#ff4e342e", edge="#ff8d6e63")
    L.layer("wall")
    L.block("Wall", 520, 300, 40, 660, "#ff8d6e63")
    L.block("Wall", 520, 1540, 40, 140, "#ff8d6e63")
    L.ellipse("Door post", 540, 1250, 40, 40, color="#ffffd54f", collider=False, sortingOrder=4)
    L.layer("door")
    # The door starts upright, shut; it opens twice a turn.
    L.polygon("Door", 540, 1250, [(-12, -195), (12, -195), (12, 195), (-12, 195)],
              "Rigidbody2D,PolygonCollider2D,HingeJoint2D", useMotor=True, motor=(-40.0, 1e6), gravityScale=0.0,
              mass=30.0, color="#aab3e5fc", sortingOrder=3)
    L.layer("traps")
    L.fan(850, 1000)
    L.fan(960, 1400)
    L.deco("Fan stand", 842, 1000, 16, 680, "#ff616161", -10)
    L.deco("Fan stand", 952, 1400, 16, 280, "#ff616161", -10)
    L.deco("Coal bed", 560, 1620, 520, 60, "#ff3e2723", 1)
    for x in range(650, 1080, 90):
        L.flame(x, 1640, w=90, h=80, name="Hot coals")
    L.spike_wall(WIDTH, 820, 1600, facing="left", color="#ffbcaaa4", name="Back wall spikes")
    L.stickman(200, 1680)
    L.win_text("CHECKED OUT!", size=0.9, color="#ffffd54f", outline="#ff4e342e")
    return L


@level(51)
def do_not_touch():
    L = Level(51, "Do Not Touch", skin="wolverrine", can_break=False)
    L.sky(["#ff212121", "#ff263238"])
    L.layer("backdrop")
    L.deco("Museum wall", 0, 200, WIDTH, 1480, "#ff455a64", -90)
    for x in (120, 380):
        L.deco("Painting frame", x - 10, 500, 200, 250, "#ffffb300", -80)
        L.deco("Painting", x, 510, 180, 230, "#ff81c784" if x < 200 else "#ff64b5f6", -79)
    L.frame()
    L.ground(1680, "#ff37474f", edge="#ff90a4ae")
    L.layer("vault")
    steel = "#ff78909c"
    L.block("Vault wall", 620, 860, 60, 380, steel)
    L.block("Vault wall", 620, 1540, 60, 140, steel)
    L.block("Vault roof", 620, 820, 460, 60, steel)
    L.deco("Vault inside", 680, 880, 400, 800, "#ff263238", -40)
    L.block("Pedestal", 880, 1540, 120, 140, "#ffb0bec5")
    L.polygon("Diamond", 940, 1540, [(-40, -50), (40, -50), (60, -30), (0, 20), (-60, -30)],
              "PolygonCollider2D,AudioTrap,AudioSource", tag="Trap", color="#ff80deea", sortingOrder=3,
              audioSource=SELF, clip="Sounds/hit")
    L.sign(640, 1000, "DO NOT TOUCH", w=380, h=90, color="#ffb71c1c")
    L.stickman(300, 1680)
    L.win_text("ALARM!", color="#ffff5252", outline="#ff212121")
    return L


@level(52)
def wormhole_nest():
    L = Level(52, "Wormhole Nest", skin="doge")
    L.sky(["#ff0d0221", "#ff1a0b3d", "#ff2a1459"])
    L.layer("backdrop")
    L.stars(60, 52, bottom=1900)
    L.blob("Planet", 860, 400, 260, 260, "#ff7e57c2", -92)
    L.blob("Planet ring", 860, 400, 420, 60, "#887e57c2", -91)
    L.frame()
    L.ground(1680, "#ff311b92", edge="#ff4527a0", name="Crater floor")
    L.layer("asteroid")
    L.polygon("Asteroid", 540, 1280, [(-130, 0), (130, 0), (110, 90), (40, 150), (-50, 140), (-115, 80)],
              color="#ff8d6e63", sortingOrder=-2)
    L.layer("portals")
    # Gaps between the wormholes: a throw has to be aimed at one.
    for d in (200, 250, 290, 340):
        a = math.radians(d)
        L.portal(540 + 400 * math.cos(a) * 1.1, 1130 + 400 * math.sin(a), radius=0.55)
    L.stickman(540, 1280)
    L.win_text("GONE!", color="#ffe1bee7", outline="#ff4a148c")
    return L


@level(53)
def power_lines():
    L = Level(53, "Power Lines", skin="hulk")
    L.sky(["#ff1b5e20", "#ff2e7d32", "#ff388e3c"])
    L.layer("backdrop")
    L.blob("Moon", 220, 260, 120, 120, "#fff1f8e9", -95)
    L.stars(30, 53, bottom=700)
    L.hills([(300, 1500, 1000, 400), (900, 1520, 800, 380)], "#ff1b5e20", order=-70)
    L.frame()
    L.ground(1680, "#ff33691e", edge="#ff558b2f")
    L.layer("field")
    L.block("Rubber mat", 430, 1640, 220, 40, "#ff212121", edge="#ff424242")
    L.sign(760, 1400, "DANGER", w=200, h=70, color="#ffffd600", text_color="#ff212121")
    L.deco("Sign post", 850, 1470, 20, 170, "#ff8d6e63", -1)
    L.layer("lines")
    # Live wires strung high over the field, nothing beside him: the lesson is to throw him up.
    for x in (60, 1020):
        L.deco("Pylon", x - 14, 810, 28, 870, "#ff8d6e63", -2)
        L.deco("Cross arm", x - 90, 830, 180, 20, "#ff6d4c41", -1)
    for k, y in enumerate((850, 960, 1060)):
        sag = 60 + 20 * k
        pts = [(i * 96, sag * 4 * (i / 10) * (1 - i / 10)) for i in range(11)]
        L.polyline("Live wire", 60, y, pts, tag="Heo", color="#ffffee58", sortingOrder=2)
    for x, y in ((60, 850), (1020, 960), (540, 1100)):
        L.point("Sparks", x, y, "ParticleSystem", loop=True, playOnAwake=True, duration=1.0,
                rateOverTime=10.0, startLifetime="0.2,0.5", startSpeed="1,3", startSize="0.04,0.09",
                startColor="#ffffff8d", startColor2="#ff80d8ff", shape="Circle", radius=0.3,
                **{"ParticleSystem.sortingOrder": 12})
    L.stickman(540, 1640)
    L.win_text("ZAP!", color="#ffffff8d", outline="#ff1b5e20")
    return L


@level(54)
def porcupine_pen():
    L = Level(54, "Porcupine Pen", skin="panda", can_break=False)
    L.sky(["#ffc8e6c9", "#ffe8f5e9", "#fff1f8e9"])
    L.layer("backdrop")
    L.sun(840, 260, 70)
    L.clouds([(240, 340, 0.9)])
    L.deco("Zoo fence", 0, 1300, WIDTH, 20, "#ff8d6e63", -60)
    for x in range(20, WIDTH, 90):
        L.deco("Fence picket", x, 1260, 24, 420, "#ffa1887f", -61)
    L.frame()
    L.ground(1680, "#ff8d6e63", edge="#ffaed581")
    L.layer("pen")
    L.block("Feeding stump", 440, 1560, 200, 120, "#ff795548", edge="#ffa1887f")

    def porcupine(cx, base, s=1.0, flip=False):
        d = -1 if flip else 1
        quills = [(-90, 0), (-100, -30), (-120, -40), (-92, -60), (-100, -95), (-66, -82), (-56, -122),
                  (-30, -96), (-6, -130), (10, -98), (40, -120), (44, -84), (76, -92), (66, -54), (92, -40),
                  (80, 0)]
        L.polygon("Porcupine", cx, base, [(d * x * s, y * s) for x, y in quills], tag="Trap",
                  color="#ff5d4037", sortingOrder=1)
        L.blob("Porcupine face", cx + d * 88 * s, base - 24 * s, 40 * s, 34 * s, "#ffd7ccc8", 2)
        L.blob("Porcupine eye", cx + d * 94 * s, base - 30 * s, 8 * s, 8 * s, "#ff212121", 3)
    # The porcupines sit up on the branches and on crates in the corners: he has to be thrown at
    # one, a tumble along the ground reaches none.
    for x, flip in ((0, False), (900, True)):
        L.block("Crate", x, 1420, 180, 260, "#ffa1887f", edge="#ffbcaaa4")
        porcupine(x + 90, 1420, 0.8, flip)
    L.block("Branch", 0, 1060, 260, 30, "#ff795548")
    porcupine(120, 1060, 0.8)
    L.block("Branch", 820, 1020, 260, 30, "#ff795548")
    porcupine(960, 1020, 0.8, True)
    L.sign(430, 1060, "NO HUGS", w=220, h=80, color="#ff6d4c41")
    L.stickman(540, 1560)
    L.win_text("OUCH!", color="#fffff9c4", outline="#ff5d4037")
    return L


@level(55)
def ski_jump():
    L = Level(55, "Ski Jump", skin="captain")
    L.sky(["#ff4fc3f7", "#ff81d4fa", "#ffb3e5fc", "#ffe1f5fe"])
    L.layer("backdrop")
    L.sun(860, 240, 60, color="#ffffffff", halo="#66ffffff")
    L.polygon("Mountain", 700, 1500, [(-700, 0), (-200, -1000), (100, -700), (400, -900), (800, 0)],
              color="#ff90a4ae", collider=False, sortingOrder=-85)
    L.polygon("Snow cap", 500, 500, [(-90, 180), (0, 0), (80, 150), (30, 130), (-30, 170)], color="#ffffffff",
              collider=False, sortingOrder=-84)
    L.trees([(780, 1680, 0.9), (900, 1680, 1.2)], trunk="#ff4e342e", crown="#ff1b5e20")
    L.frame()
    L.ground(1680, "#ffeceff1", edge="#ffffffff")
    L.layer("slope")
    L.block("Start", 0, 1060, 330, 40, "#ff8d6e63", edge="#ffffffff")
    for x in (40, 250):
        L.deco("Tower leg", x, 1100, 24, 580, "#ff6d4c41", -12)
    L.deco("Hut", 20, 900, 150, 160, "#ffa1887f", -10)
    L.polygon("Hut roof", 0, 900, [(0, 0), (95, -90), (190, 0)], color="#ffc62828", collider=False,
              sortingOrder=-9)
    pts = [(0, 0)] + [(x, 440 * (x / 460) ** 1.4) for x in range(40, 461, 40)]
    pts += [(540, 460), (610, 440), (660, 390), (660, 620), (0, 620)]
    L.polygon("Ramp", 330, 1060, pts, "PolygonCollider2D", friction=0.0, color="#fff5f5f5", sortingOrder=-2)
    L.polyline("Ramp edge", 330, 1060, pts[:-2], color="#ff4fc3f7", collider=False, sortingOrder=-1)
    L.layer("traps")
    # A dark crag studded with steel-blue ice spikes: the landing to aim the jump at.
    L.block("Crag", 1000, 760, 80, 400, "#ff37474f", edge="#ffffffff")
    L.spike_wall(1000, 790, 1130, facing="left", color="#ffe1f5fe", depth=80, name="Ice wall")
    L.tree(1010, 1680)
    L.stickman(130, 1060)
    L.win_text("TELEMARK!", size=1.0, color="#ffffffff", outline="#ff0277bd")
    return L


@level(56)
def piranha_pool():
    L = Level(56, "Piranha Pool", skin="luffy")
    L.sky(["#ff26c6da", "#ff4dd0e1", "#ff80deea"])
    L.layer("backdrop")
    L.sun(200, 240, 70)
    L.deco("Jungle", 0, 880, WIDTH, 300, "#ff2e7d32", -80)
    for x in range(0, WIDTH, 150):
        L.blob("Leaf", x + 60, 880, 220, 140, "#ff388e3c", -79)
    L.frame()
    L.ground(1760, "#ff4e342e")
    L.layer("pool")
    L.block("Bank", 0, 1180, 300, 580, "#ff6d4c41", edge="#ff7cb342")
    L.block("Diving board", 300, 1160, 200, 20, "#ffffffff")
    L.water(300, 1300, 780, 460, color="#9600838f")
    L.layer("fish")
    for y, a, b, speed in ((1520, 360, 1020, 1.6), (1660, 1020, 360, 2.1)):
        fish = L.polygon("Piranha", a, y, [(-60, -30), (30, -35), (60, 0), (30, 35), (-60, 30), (-40, 0),
                                           (-85, -30), (-85, 30), (-40, 0)][:6],
                         "Rigidbody2D,PolygonCollider2D", tag="Heo", bodyType="Kinematic",
                         color="#ffe53935", sortingOrder=6)
        L.polygon("Tail", a - 50, y, [(0, 0), (-40, -34), (-40, 34)], color="#ffc62828", collider=False,
                  sortingOrder=6, parent=fish)
        L.polygon("Teeth", a + 30, y, [(0, 0), (28, 4), (22, 12)], color="#ffffffff", collider=False,
                  sortingOrder=7, parent=fish)
        L.mover(fish, (a, y), (b, y), speed, name="Swim", scale=True)
    L.stickman(150, 1180)
    L.win_text("CHOMP!", color="#ffff8a80", outline="#ff006064")
    return L


@level(57)
def ferris_wheel():
    L = Level(57, "Ferris Wheel", skin="luffy")
    L.sky(["#ff311b92", "#ff512da8", "#ff7e57c2", "#ffb39ddb"])
    L.layer("backdrop")
    L.stars(40, 57, bottom=900)
    L.skyline(-20, 1100, 1680, "#ff4527a0", "#ffffe082", 57, order=-80)
    L.frame()
    L.ground(1680, "#ff4e342e", edge="#ffffb300", name="Fairground")
    L.layer("wheel")
    cx, cy, r = 690, 900, 300
    L.polygon("Wheel stand", cx, cy, [(-20, 0), (20, 0), (220, 780), (180, 780), (0, 60), (-180, 780),
                                     (-220, 780)], color="#ff9575cd", collider=False, sortingOrder=-20)
    hub = L.ellipse("Wheel hub", cx, cy, 70, 70, "Rigidbody2D,HingeJoint2D", useMotor=True, motor=(-28.0, 1e6),
                    gravityScale=0.0, mass=60.0, color="#ffffd54f", sortingOrder=3)
    L.ellipse("Wheel rim", cx, cy, 2 * r, 2 * r, color="#00000000", collider=False, parent=hub)
    for i in range(6):
        a = math.radians(60 * i)
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        L.rect("Spoke", cx, cy - 5, r, 10, color="#ffd1c4e9", collider=False, sortingOrder=-1, parent=hub,
               rotation=60 * i)
        L.box("Gondola", x, y, 110, 90, tag="Trap", color="#ffff4081" if i % 2 else "#ff40c4ff", sortingOrder=2,
              parent=hub)
        teeth = [(0, 10), (0, 0), (18, -30), (36, 0), (55, -30), (74, 0), (92, -30), (110, 0), (110, 10)]
        L.polygon("Gondola spikes", x - 55, y - 45, teeth, tag="Trap", color="#ffeceff1", sortingOrder=2,
                  parent=hub)
    for i in range(12):
        a = math.radians(30 * i + 15)
        L.blob("Bulb", cx + r * math.cos(a), cy + r * math.sin(a), 16, 16, "#ffffeb3b", 1, parent=hub)
    L.layer("stall")
    L.block("Ticket booth", 20, 1500, 230, 180, "#ffef5350", edge="#ffffffff")
    L.text("Tickets", 135, 1580, "RIDES", size=0.4, color="#ffffffff", outline="#ffb71c1c", order=1)
    L.stickman(135, 1500)
    L.win_text("WHEEE!", color="#ffffeb3b", outline="#ff4527a0")
    return L


@level(58)
def barbecue():
    L = Level(58, "Barbecue", skin="basic")
    L.sky(["#ff81d4fa", "#ffb3e5fc", "#ffe1f5fe"])
    L.layer("backdrop")
    L.sun(180, 240, 70)
    L.clouds([(760, 300, 0.9)])
    L.deco("House", 560, 860, 520, 820, "#ffffe0b2", -70)
    L.polygon("House roof", 520, 860, [(0, 0), (300, -240), (600, 0)], color="#ffbf360c", collider=False,
              sortingOrder=-69)
    L.deco("Patio door", 700, 1280, 200, 400, "#ff90caf9", -68)
    L.frame()
    L.ground(1680, SOIL, edge=GRASS)
    L.layer("grill")
    L.block("Grill", 660, 1420, 280, 40, "#ff424242", edge="#ff9e9e9e")
    for x in range(670, 940, 40):
        L.deco("Grill bar", x, 1380, 10, 40, "#ff757575", 1)
    L.deco("Grill leg", 690, 1460, 20, 220, "#ff424242", -3)
    L.deco("Grill leg", 890, 1460, 20, 220, "#ff424242", -3)
    flames = L.point("Grill flames", 800, 1420, active=False)
    for x in (730, 800, 870):
        L.flame(x, 1420, w=56, h=80, parent=flames)
    L.deco("Gas bottle", 980, 1540, 70, 140, "#ff1e88e5", -2)
    L.ellipse("Ignition knob", 1015, 1500, 60, 60, "ActiveTrap", activeObj=flames, color="#ffff1744",
              sortingOrder=2)
    L.text("Knob label", 1015, 1440, "ON", size=0.3, color="#ffffffff", outline="#ffb71c1c", order=3)
    L.layer("table")
    L.block("Picnic table", 20, 1480, 260, 40, "#ff8d6e63", edge="#ffa1887f")
    L.deco("Table leg", 40, 1520, 24, 160, "#ff6d4c41", -3)
    L.deco("Table leg", 236, 1520, 24, 160, "#ff6d4c41", -3)
    L.stickman(140, 1480)
    L.hint(hand=(1015, 1500), arrow_at=(330, 1100), arrow_size=220)
    L.win_text("WELL DONE!", size=1.0, color="#ffffe0b2", outline="#ffbf360c")
    return L


@level(59)
def honey_thief():
    L = Level(59, "Honey Thief", skin="panda")
    L.sky(["#ffffe082", "#ffffecb3", "#fffff8e1"])
    L.layer("backdrop")
    L.hills([(200, 1620, 900, 360), (900, 1640, 700, 320)], "#ffc5e1a5")
    for x in (120, 300, 860):
        L.blob("Flower", x, 1640, 40, 40, "#ffff80ab", -20)
    L.frame()
    L.ground(1680, SOIL, edge=GRASS)
    L.layer("tree")
    L.tree(720, 1680, duration=0.8, strength=0.3)
    L.deco("Branch", 720, 1180, 260, 24, "#ff6d4c41", -2)
    hive = L.ellipse("Hive", 930, 1280, 120, 160, tag="Heo", color="#ffffb300", sortingOrder=2)
    for y in (1230, 1270, 1310):
        L.deco("Hive band", 880, y, 100, 8, "#ffe65100", 3, parent=hive)
    L.deco("Hive rope", 926, 1190, 8, 30, "#ff5d4037", 1)
    L.layer("bees")
    for (ax, ay), (bx, by), speed in (((520, 900), (980, 1020), 1.5), ((980, 1460), (560, 1340), 1.9),
                                      ((640, 1120), (640, 1540), 1.3), ((860, 860), (860, 1200), 1.1)):
        bee = L.ellipse("Bee", ax, ay, 50, 40, "Rigidbody2D,CircleCollider2D", tag="Heo", bodyType="Kinematic",
                        color="#ffffd600", sortingOrder=6)
        L.deco("Bee stripe", ax - 6, ay - 20, 10, 40, "#ff212121", 7, parent=bee)
        L.blob("Bee wing", ax - 4, ay - 26, 30, 20, "#aaffffff", 7, parent=bee)
        L.mover(bee, (ax, ay), (bx, by), speed, name="Buzz", scale=True)
    L.layer("picnic")
    L.block("Honey crate", 80, 1540, 200, 140, "#ffa1887f", edge="#ffbcaaa4")
    L.deco("Honey jar", 130, 1460, 60, 80, "#ffffa000", -1)
    L.stickman(180, 1540)
    bell = L.rect("Bee sign", 330, 1380, 170, 60, "AudioTrap,AudioSource", audioSource=SELF, clip="Sounds/hit",
                  color="#ff6d4c41", sortingOrder=1, collider=True)
    L.text("Bee sign text", 415, 1410, "BEES!", size=0.3, color="#ffffd600", outline="#ff3e2723", order=3,
           parent=bell)
    L.deco("Sign post", 405, 1440, 12, 240, "#ff5d4037", -1)
    L.win_text("BZZZT!", color="#ffffd600", outline="#ff3e2723")
    return L


@level(60)
def cogworks():
    L = Level(60, "Cogworks", skin="ironman")
    L.sky(["#ff3e2723", "#ff4e342e"])
    L.layer("backdrop")
    L.deco("Wall", 0, 200, WIDTH, 1480, "#ff5d4037", -90)
    for x, y, r in ((160, 420, 140), (900, 500, 180), (980, 1500, 120)):
        L.polygon("Far gear", x, y, gear(r, r * 0.84, 10), color="#ff6d4c41", collider=False,
                  sortingOrder=-80)
    L.frame()
    L.ground(1680, "#ff3e2723", edge="#ffffb300")
    L.layer("gears")
    for cx, speed, color in ((500, -40.0, "#ffffb300"), (855, 40.0, "#ffffca28")):
        g = L.spinner("Gear", cx, 1480, gear(170, 138, 10), speed, tag="Trap", color=color, mass=80.0)
        L.blob("Gear hub", cx, 1480, 70, 70, "#ff5d4037", 3, parent=g)
    L.layer("ledge")
    L.block("Catwalk", 0, 1060, 280, 30, "#ff8d6e63", edge="#ffffb300")
    L.deco("Catwalk post", 240, 1090, 24, 590, "#ff6d4c41", -3)
    L.block("Catwalk", 820, 900, 260, 30, "#ff8d6e63", edge="#ffffb300")
    L.block("Guard", 320, 1260, 280, 30, "#ff90a4ae", edge="#ffffb300")
    L.block("Guard", 755, 1260, 325, 30, "#ff90a4ae", edge="#ffffb300")
    L.polygon("Funnel", 600, 1260, [(0, 0), (0, 30), (40, 30)], color="#ff90a4ae", sortingOrder=-2)
    L.polygon("Funnel", 755, 1260, [(0, 0), (0, 30), (-40, 30)], color="#ff90a4ae", sortingOrder=-2)
    L.stickman(130, 1060)
    L.win_text("GROUND UP!", size=1.0, color="#ffffe082", outline="#ff3e2723")
    return L


@level(61)
def balancing_act():
    L = Level(61, "Balancing Act", skin="deadpool")
    L.sky(["#ffb71c1c", "#ffc62828", "#ffd32f2f"])
    L.layer("backdrop")
    L.polygon("Big top", 540, 0, [(-700, 0), (700, 0), (700, 700), (-700, 700)], color="#ffc62828",
              collider=False, sortingOrder=-90)
    for x in range(-60, WIDTH + 60, 180):
        L.polygon("Tent stripe", x, 0, [(0, 0), (90, 0), (60, 700), (30, 700)], color="#fffff8e1",
                  collider=False, sortingOrder=-89)
    L.blob("Spotlight", 700, 1200, 500, 900, "#18ffffff", -70)
    L.deco("Ring floor", 0, 1500, WIDTH, 180, "#ffffcc80", -30)
    L.frame()
    L.ground(1680, "#ff8d6e63", edge="#ffffb300", name="Sawdust")
    L.layer("stands")
    L.block("Drum", 60, 1480, 200, 200, "#ff1e88e5", edge="#ffffeb3b")
    L.deco("Drum band", 60, 1570, 200, 20, "#ffffeb3b", -2)
    L.layer("tower")
    # A juggler's tower of stools with a bowl of fire balanced on top: knock the tower over
    # and the fire comes down on him.
    tx, h, y = 700, 90, 1680
    for i in range(8):
        w = 200 - i * 12
        stool = L.box("Stool", tx, y - h / 2, w, h, "Rigidbody2D", mass=2.0,
                      color="#ffffca28" if i % 2 else "#ff42a5f5", sortingOrder=2)
        L.deco("Stool stripe", tx - w / 2, y - h / 2 - 6, w, 12, "#ffffffff", 3, parent=stool)
        y -= h
    bowl = L.polygon("Fire bowl", tx, y, [(-60, -50), (60, -50), (40, 0), (-40, 0)],
                     "Rigidbody2D,PolygonCollider2D,CircleCollider2D", tag="Fire", mass=1.0, color="#ff616161",
                     sortingOrder=3, **{"CircleCollider2D.isTrigger": True, "CircleCollider2D.radius": 0.6,
                                        "CircleCollider2D.offset": (0.0, 0.75)})
    L.polygon("Outer flame", tx, y - 50, [(-50, 0), (-25, -60), (0, -100), (25, -55), (50, 0)],
              color="#ffff7043", collider=False, sortingOrder=4, parent=bowl)
    L.polygon("Inner flame", tx, y - 50, [(-25, 0), (0, -60), (25, 0)], color="#ffffca28", collider=False,
              sortingOrder=5, parent=bowl)
    L.stickman(160, 1480)
    L.win_text("TA-DA!", color="#ffffeb3b", outline="#ffb71c1c")
    return L


@level(62)
def recycling_plant():
    L = Level(62, "Recycling Plant", skin="doge")
    L.sky(["#ff546e7a", "#ff607d8b"])
    L.layer("backdrop")
    L.deco("Hall", 0, 200, WIDTH, 1480, "#ff78909c", -90)
    for x in range(0, WIDTH, 180):
        L.deco("Hall pillar", x, 200, 30, 1480, "#ff607d8b", -89)
    L.text("Plant sign", 540, 300, "RECYCLING", size=0.6, color="#ff66bb6a", outline="#ff1b5e20", order=-80)
    L.frame()
    L.ground(1680, "#ff37474f", edge="#ff66bb6a")
    L.layer("belts")

    def belt(x, y, w, angle):
        L.block("Belt", x, y, w, 36, "#ff263238")
        for rx in range(int(x + 18), int(x + w - 10), 56):
            L.blob("Roller", rx, y + 18, 28, 28, "#ff90a4ae", -1)
        L.draft(x, y - 110, w, 110, 60.0, angle=angle, drag=0.5, name="Belt pull")
        arrow = 1 if angle == 0.0 else -1
        for ax in range(int(x + 60), int(x + w - 40), 160):
            L.polygon("Belt arrow", ax, y + 18, [(-14 * arrow, -8), (14 * arrow, 0), (-14 * arrow, 8)],
                      color="#ffffeb3b", collider=False, sortingOrder=0)
    L.block("Hopper", 0, 1060, 240, 40, "#ff455a64", edge="#ff66bb6a")
    belt(300, 1220, 560, 0.0)
    belt(240, 1480, 780, 180.0)
    L.layer("shredder")
    L.block("Shredder", 210, 1560, 30, 120, "#ff455a64")
    for x, y in ((60, 1620), (170, 1620), (115, 1520)):
        L.saw(x, y, speed=0.0)
    L.deco("Bin", 620, 1520, 300, 160, "#ff43a047", -3)
    L.stickman(130, 1060)
    L.win_text("SHREDDED!", size=1.0, color="#ffc8e6c9", outline="#ff1b5e20")
    return L


@level(63)
def flyover():
    L = Level(63, "Flyover", skin="spiderman")
    L.sky(["#ff0d47a1", "#ff1976d2", "#ff42a5f5"])
    L.layer("backdrop")
    L.skyline(-20, 1100, 1300, "#ff0d3c7a", "#ffffe082", 63, order=-80)
    L.layer("frame")
    L.rect("Left wall", -100, -100, 100, 1000)
    L.rect("Right wall", WIDTH, -100, 100, 1000)
    L.rect("Ceiling", -100, -100, WIDTH + 200, 100)
    L.ground(1760, "#ff424242", reach=2000, name="Road")
    L.layer("roads")
    L.rect("Flyover", -2000, 1240, WIDTH + 4000, 40, color="#ff9e9e9e", sortingOrder=-2)
    L.deco("Flyover rail", -60, 1220, WIDTH + 120, 8, "#ffe0e0e0", -1)
    for x in (200, 880):
        L.deco("Flyover pillar", x, 1280, 60, 480, "#ff757575", -6)
    for x in range(-40, 1100, 160):
        L.deco("Lane mark", x, 1820, 80, 14, "#ffffffff", -4)
        L.deco("Lane mark", x + 40, 1250, 60, 8, "#ffffffff", -1)
    L.layer("gantry")
    L.block("Sign gantry", 360, 900, 360, 36, "#ff546e7a", edge="#ff90a4ae")
    L.deco("Gantry leg", 380, 936, 20, 304, "#ff546e7a", -3)
    L.deco("Gantry leg", 680, 936, 20, 304, "#ff546e7a", -3)
    L.deco("Road sign", 400, 950, 280, 90, "#ff2e7d32", -2)
    L.text("Road sign text", 540, 995, "EXIT 63", size=0.4, color="#ffffffff", outline="#ff1b5e20", order=-1)
    L.layer("traffic")
    L.car(-300, 1240)
    L.car(400, 1760)
    L.car(-900, 1760)
    L.stickman(540, 900)
    L.win_text("HIT AND RUN!", size=0.9, color="#ffffffff", outline="#ff0d47a1")
    return L


@level(64)
def flood_gate():
    L = Level(64, "Flood Gate", skin="captain")
    L.sky(["#ff90a4ae", "#ffb0bec5", "#ffcfd8dc"])
    L.layer("backdrop")
    L.deco("Dam", 0, 300, WIDTH, 400, "#ff78909c", -80)
    for x in range(40, WIDTH, 200):
        L.deco("Dam buttress", x, 300, 60, 400, "#ff607d8b", -79)
    L.frame()
    L.ground(1680, "#ff5d4037", edge="#ff8d6e63")
    L.layer("pit")
    L.block("Bank", 0, 1200, 540, 480, "#ff6d4c41", edge="#ff8d6e63")
    L.block("Bank", 880, 1200, 200, 480, "#ff6d4c41", edge="#ff8d6e63")
    L.deco("Dry pit", 540, 1200, 340, 480, "#ff4e342e", -20)
    pool = L.water(540, 820, 340, 860, color="#9642a5f5", active=False, forceMagnitude=40.0)
    L.fan(710, 920)
    L.block("Sluice beam", 500, 700, 420, 120, "#ff546e7a", edge=None)
    L.block("Sluice gate", 540, 820, 50, 160, "#ff607d8b")
    L.block("Sluice gate", 830, 820, 50, 160, "#ff607d8b")
    L.block("Lever box", 990, 1130, 90, 70, "#ff455a64")
    L.ellipse("Lever", 1035, 1100, 60, 60, "ActiveTrap", activeObj=pool, color="#ffffc107", sortingOrder=2)
    L.text("Lever label", 1035, 1040, "OPEN", size=0.28, color="#ffffffff", outline="#ff263238", order=3)
    L.stickman(160, 1200)
    L.hint(hand=(1035, 1100), arrow_at=(300, 880), arrow_size=200)
    L.win_text("WASHED UP!", size=1.0, color="#ffe3f2fd", outline="#ff0d47a1")
    return L


@level(65)
def laser_vault():
    L = Level(65, "Laser Vault", skin="wolverrine")
    L.sky(["#ff0d0d0d", "#ff1a1a1a"])
    L.layer("backdrop")
    L.deco("Bank hall", 0, 200, WIDTH, 1480, "#ff263238", -90)
    L.deco("Vault inside", 560, 700, 520, 980, "#ff101820", -60)
    L.blob("Vault door", 420, 1060, 240, 240, "#ff455a64", -50)
    L.blob("Vault wheel", 420, 1060, 120, 120, "#ff90a4ae", -49)
    L.frame()
    L.ground(1680, "#ff212121", edge="#ff616161")
    L.layer("vault")
    steel = "#ff546e7a"
    L.block("Vault roof", 540, 660, 540, 40, steel)
    L.block("Vault wall", 540, 700, 40, 200, steel)
    L.block("Vault wall", 540, 1200, 40, 480, steel)
    L.layer("lasers")
    for y0, y1, speed in ((760, 1620, 1.4), (1620, 760, 1.9)):
        beam = L.rect("Laser", 580, y0 - 4, 500, 8, "Rigidbody2D", tag="Heo", bodyType="Kinematic",
                      color="#ffff1744", sortingOrder=6)
        L.deco("Laser glow", 580, y0 - 12, 500, 24, "#44ff1744", 5, parent=beam)
        L.mover(beam, (830, y0), (830, y1), speed, name="Laser scanner")
    L.deco("Emitter", 1040, 700, 40, 980, "#ff37474f", 7)
    L.layer("loot")
    for x, y in ((700, 1620), (800, 1620), (750, 1560)):
        L.deco("Gold bar", x - 40, y, 80, 50, "#ffffc107", 2)
    L.block("Desk", 40, 1500, 260, 40, "#ff5d4037", edge="#ff8d6e63")
    L.deco("Desk leg", 60, 1540, 20, 140, "#ff3e2723", -2)
    L.deco("Desk leg", 260, 1540, 20, 140, "#ff3e2723", -2)
    L.stickman(170, 1500)
    L.clank(820, 900, every=1.0, delay=0.2, clip="Sounds/click")
    L.win_text("BUSTED!", color="#ffff8a80", outline="#ff212121")
    return L


@level(66)
def charcoal_works():
    L = Level(66, "Charcoal Works", skin="spiderman")
    L.sky(["#ff3e2723", "#ff4e342e"])
    L.layer("backdrop")
    L.deco("Works wall", 0, 200, WIDTH, 1480, "#ff4e342e", -90)
    for x in range(0, WIDTH, 180):
        L.deco("Brick course", x, 200, 8, 1480, "#ff3e2723", -89)
    L.deco("Chimney", 120, 200, 160, 700, "#ff5d4037", -80)
    L.blob("Smoke", 200, 260, 260, 160, "#33cfd8dc", -79)
    L.frame()
    L.ground(1680, "#ff263238", edge="#ff5d4037")
    L.layer("belt")
    L.belt(40, 1400, 640, force=25.0)
    L.deco("Belt leg", 80, 1440, 24, 240, "#ff37474f", -4)
    L.deco("Belt leg", 620, 1440, 24, 240, "#ff37474f", -4)
    # Wood rides the belt through the kiln, catches fire there and burns on in the hopper.
    for i in range(7):
        L.kindling("Log", 90 + i * 62, 1374, 50, 50, mass=1.5, reach=0.4, heat=20.0, moves=True)
    L.layer("kiln")
    L.block("Kiln", 500, 1180, 180, 120, "#ff6d4c41", edge="#ff8d6e63")
    L.block("Kiln wall", 470, 1180, 30, 130, "#ff6d4c41")
    L.deco("Kiln mouth", 500, 1300, 180, 100, "#ff1b0f0a", -3)
    L.block("Kiln wall", 680, 1180, 30, 160, "#ff6d4c41")
    L.flame(590, 1400, w=150, h=80, name="Kiln flame")
    L.layer("hopper")
    L.block("Hopper wall", 680, 1420, 30, 260, "#ff546e7a", edge="#ff78909c")
    L.block("Hopper wall", 880, 1300, 30, 380, "#ff546e7a", edge="#ff78909c")
    L.blob("Embers", 795, 1660, 200, 60, "#88ff6d00", 2)
    # A grate over the hopper, with one gap to drop through.
    L.block("Grate", 710, 1300, 48, 24, "#ff90a4ae")
    L.block("Grate", 834, 1300, 46, 24, "#ff90a4ae")
    L.block("Platform", 910, 1300, 170, 380, "#ff455a64", edge="#ff78909c")
    L.stickman(995, 1300)
    L.win_text("CHARRED!", color="#ffffcc80", outline="#ffbf360c")
    L.confetti(("#ffffab40", "#ffff3d00"))
    return L


@level(67)
def gold_mine():
    L = Level(67, "Gold Mine", skin="capybara")
    L.sky(["#ff3e2723", "#ff4e342e"])
    L.layer("backdrop")
    L.deco("Rock face", 0, 300, WIDTH, 1380, "#ff5d4037", -90)
    for x, y in ((140, 600), (820, 520), (420, 900), (960, 1000), (220, 1300)):
        L.blob("Gold vein", x, y, 60, 30, "#ffffc107", -85)
    for x in (120, 500, 880):
        L.deco("Prop beam", x, 300, 40, 1380, "#ff795548", -70)
    L.deco("Lamp", 520, 320, 40, 40, "#ffffee58", -60)
    L.frame()
    L.ground(1680, "#ff3e2723", edge="#ff6d4c41")
    L.layer("mine")
    L.block("Mine roof", 0, 260, WIDTH, 120, "#ff4e342e")
    L.block("Ledge", 0, 1300, 300, 40, "#ff795548", edge="#ffa1887f")
    L.deco("Ledge prop", 250, 1340, 30, 340, "#ff6d4c41", -3)
    L.polygon("Track", 480, 1240, [(0, 0), (600, 240), (600, 260), (0, 20)], color="#ff8d6e63",
              collider=False, sortingOrder=-5)
    for x in (600, 840):
        L.deco("Track prop", x, 1240 + (x - 480) * 2 // 5, 24, 1000, "#ff6d4c41", -6)
    L.layer("cart")
    x0, y0 = 560, 1222
    cart = L.polygon("Drill cart", x0, y0, [(-80, -60), (80, -60), (60, 20), (-60, 20)],
                     "Rigidbody2D,PolygonCollider2D", tag="Die", bodyType="Kinematic", color="#ff616161",
                     sortingOrder=3)
    L.polygon("Drill", x0 + 80, y0 - 20, [(0, -30), (70, 0), (0, 30)], "PolygonCollider2D", tag="Die",
              color="#ffcfd8dc", sortingOrder=3, parent=cart)
    L.blob("Cart wheel", x0 - 40, y0 + 25, 36, 36, "#ff212121", 4, parent=cart)
    L.blob("Cart wheel", x0 + 40, y0 + 25, 36, 36, "#ff212121", 4, parent=cart)
    L.mover(cart, (x0, y0), (1000, y0 + 176), 1.8, name="Cart run", scale=True)
    L.layer("rocks")
    for cx, cy, d in ((620, 440, 120), (780, 430, 100), (920, 450, 130)):
        L.boulder(cx, cy, d, mass=20.0, color="#ff795548", name="Loose rock")
    L.bomb(820, 1680, implosionForce=3600.0, upwardsModifier=1.5)
    L.sign(880, 1540, "TNT", w=110, h=60, color="#ffd32f2f")
    L.stickman(130, 1300)
    L.win_text("EUREKA!", color="#ffffd54f", outline="#ff3e2723")
    return L


@level(68)
def spider_web():
    L = Level(68, "Spider Web", skin="panda", can_break=False)
    L.sky(["#ff263238", "#ff37474f", "#ff455a64"])
    L.layer("backdrop")
    L.blob("Moon", 860, 260, 150, 150, "#ffeceff1", -95)
    L.trees([(100, 1680, 1.8), (980, 1680, 1.6)], trunk="#ff212121", crown="#ff263238")
    L.frame()
    L.ground(1680, "#ff212121", edge="#ff37474f")
    L.layer("web")
    cx, cy = 640, 940
    silk = "#ffeceff1"
    for a in range(0, 360, 45):
        r = math.radians(a)
        L.polyline("Web thread", cx, cy, [(0, 0), (330 * math.cos(r), 330 * math.sin(r))], color=silk,
                   collider=False, sortingOrder=1)
    for rr in (110, 220):
        ring = [(rr * math.cos(math.radians(a)), rr * math.sin(math.radians(a))) for a in range(0, 361, 45)]
        L.polyline("Web ring", cx, cy, ring, color=silk, collider=False, sortingOrder=1)
    # The outer ring is sticky silk: solid all round but for a gap on the lower left.
    outer = [(330 * math.cos(math.radians(a)), 330 * math.sin(math.radians(a))) for a in range(225, 496, 45)]
    L.polyline("Sticky silk", cx, cy, outer, color=silk, sortingOrder=1)
    L.polyline("Anchor thread", cx, cy - 330, [(0, 0), (0, -340)], color=silk, collider=False, sortingOrder=1)
    spider = L.ellipse("Spider", cx, cy, 90, 76, tag="Heo", color="#ff212121", sortingOrder=3)
    for k in (-1, 1):
        for dy in (-18, 0, 18):
            L.polyline("Spider leg", cx, cy + dy, [(0, 0), (k * 40, -12), (k * 60, 10)], color="#ff212121",
                       collider=False, sortingOrder=3, parent=spider)
    L.blob("Spider eye", cx - 12, cy - 10, 10, 10, "#ffff1744", 4, parent=spider)
    L.blob("Spider eye", cx + 12, cy - 10, 10, 10, "#ffff1744", 4, parent=spider)
    L.layer("ground")
    L.block("Stump", 60, 1500, 220, 180, "#ff4e342e", edge="#ff6d4c41")
    L.sign(320, 1460, "FEED ME", w=200, h=70, color="#ff4e342e")
    L.stickman(170, 1500)
    L.win_text("DINNER!", color="#ffeceff1", outline="#ff212121")
    return L


@level(69)
def axe_corridor():
    L = Level(69, "Axe Corridor", skin="thanos")
    L.sky(["#ff212121", "#ff2b2b2b"])
    L.layer("backdrop")
    L.deco("Dungeon wall", 0, 300, WIDTH, 1380, "#ff424242", -90)
    for y in range(340, 1680, 90):
        off = 0 if (y // 90) % 2 else 80
        for x in range(-80 + off, WIDTH, 160):
            L.deco("Stone", x + 4, y + 4, 152, 82, "#ff4e4e4e", -89)
    for x in (250, 830):
        L.deco("Torch", x - 8, 880, 16, 60, "#ff5d4037", -60)
        L.blob("Torch flame", x, 870, 30, 44, "#ffff9800", -59)
    L.frame()
    L.ground(1680, "#ff303030", edge="#ff616161")
    L.layer("ceiling")
    L.block("Ceiling beam", 0, 620, WIDTH, 60, "#ff5d4037", edge=None)
    L.layer("axes")
    for x in (480, 840):
        axe = L.polygon("Axe", x, 1000, [(-80, -60), (0, -30), (80, -60), (90, 20), (0, 50), (-90, 20)],
                        "Rigidbody2D,PolygonCollider2D,HingeJoint2D", tag="Die", mass=25.0, anchor=(0.0, 3.2),
                        angularDrag=0.0, drag=0.0, angularVelocity=30.0, color="#ffb0bec5", sortingOrder=3,
                        moves=True)
        L.deco("Axe handle", x - 6, 680, 12, 290, "#ff6d4c41", 2, parent=axe)
        L.blob("Axe pivot", x, 680, 30, 30, "#ff9e9e9e", 4)
    L.layer("floor")
    L.block("Plinth", 0, 1540, 230, 140, "#ff616161", edge="#ff9e9e9e")
    L.spikes(880, 1680, 200, 60, name="Spikes")
    L.stickman(110, 1540)
    L.win_text("CHOP!", color="#ffeeeeee", outline="#ffb71c1c")
    return L


@level(70)
def launch_pad():
    L = Level(70, "Launch Pad", skin="ironman")
    L.sky(["#ff0d1b2a", "#ff1b263b", "#ff415a77", "#ff778da9"])
    L.layer("backdrop")
    L.stars(40, 70, bottom=800)
    L.blob("Moon", 200, 240, 100, 100, "#ffe0e1dd", -95)
    L.frame()
    L.ground(1680, "#ff37474f", edge="#ff90a4ae")
    L.layer("gantry")
    L.block("Gantry deck", 0, 1180, 300, 30, "#ffd84315", edge="#ffff7043")
    for x in (20, 260):
        L.deco("Gantry leg", x, 1210, 24, 470, "#ffd84315", -3)
    for y in range(1240, 1680, 80):
        L.deco("Gantry brace", 20, y, 264, 8, "#ffbf360c", -4)
    L.layer("rocket")
    L.block("Pad", 560, 1600, 420, 80, "#ff546e7a", edge="#ffb0bec5")
    L.deco("Flame trench", 680, 1600, 180, 80, "#ff212121", -1)
    rx = 770
    L.polygon("Rocket", rx, 1340, [(-70, 0), (-70, -560), (0, -720), (70, -560), (70, 0)], color="#ffeceff1",
              sortingOrder=1)
    L.deco("Rocket stripe", rx - 70, 980, 140, 40, "#ffd32f2f", 2)
    L.blob("Rocket window", rx, 900, 60, 60, "#ff4fc3f7", 2)
    L.polygon("Fin", rx - 70, 1340, [(0, 0), (-70, 60), (-70, -20), (0, -140)], color="#ffd32f2f", sortingOrder=2)
    L.polygon("Fin", rx + 70, 1340, [(0, 0), (70, 60), (70, -20), (0, -140)], color="#ffd32f2f", sortingOrder=2)
    L.deco("Leg", rx - 140, 1400, 20, 200, "#ff90a4ae", 1)
    L.deco("Leg", rx + 120, 1400, 20, 200, "#ff90a4ae", 1)
    L.polygon("Nozzle", rx, 1340, [(-40, 0), (40, 0), (55, 50), (-55, 50)], color="#ff616161", sortingOrder=1)
    engine = L.point("Engine", rx, 1390, active=False)
    L.flame(rx, 1600, w=150, h=210, name="Exhaust", parent=engine)
    L.point("Exhaust smoke", rx, 1600, "ParticleSystem", loop=True, playOnAwake=True, duration=1.0,
            rateOverTime=30.0, startLifetime="0.8,1.6", startSpeed="1,3", startSize="0.3,0.6",
            startColor="#c8bdbdbd", startColor2="#a0757575", shape="Cone", radius=0.6, angle=70.0,
            parent=engine, **{"ParticleSystem.sortingOrder": 9})
    L.point("Countdown", rx, 1390, "AudioSource,AudioPlay", clip="Sounds/click", audioSource=SELF,
            **{"AudioPlay.loop": True}, delayStart=0.0, delayEachLoop=1.0, parent=engine)
    L.kindling("Fuel barrel", 858, 1555, 70, 90, mass=3.0, reach=0.55, color="#ff43a047", order=2)
    L.layer("console")
    L.block("Console", 900, 1500, 150, 180, "#ff455a64", edge="#ff78909c")
    L.ellipse("Launch button", 975, 1470, 70, 50, "ActiveTrap", activeObj=engine, color="#ffff1744",
              sortingOrder=2)
    L.text("Button label", 975, 1400, "LAUNCH", size=0.46, color="#ffffffff", outline="#ffb71c1c", order=3)
    # The hint: press the button first, then throw him into the exhaust.
    L.hint(hand=(975, 1490), arrow_at=(330, 1250), arrow_size=220, rotation=40)
    L.stickman(150, 1180)
    L.win_text("LIFT OFF!", color="#ffffab40", outline="#ff0d1b2a")
    return L


@level(71)
def storm_drain():
    L = Level(71, "Storm Drain", skin="hulk")
    L.sky(["#ff455a64", "#ff546e7a", "#ff607d8b"])
    L.layer("backdrop")
    L.clouds([(200, 260, 1.1), (700, 340, 1.3)], color="#ff78909c")
    for x in range(30, WIDTH, 70):
        L.deco("Rain", x, 420 + (x * 37) % 300, 3, 60, "#66b3e5fc", -80)
    L.skyline(-20, 1100, 1240, "#ff37474f", "#ffffe082", 71, order=-70)
    L.frame()
    L.ground(1780, "#ff263238")
    L.layer("channel")
    L.block("Bank", 0, 1240, 280, 540, "#ff616161", edge="#ff9e9e9e")
    L.block("Outlet roof", 800, 1180, 280, 110, "#ff616161", edge="#ff9e9e9e")
    L.deco("Outlet", 800, 1290, 280, 490, "#ff212121", -20)
    L.water(280, 1340, 800, 440, color="#96607d8b", forceMagnitude=28.0)
    L.draft(280, 1340, 800, 440, 9.0, angle=0.0, drag=0.3, name="Current")
    for x in range(320, 1000, 150):
        L.polygon("Current arrow", x, 1560, [(0, -10), (40, 0), (0, 10)], color="#88b3e5fc", collider=False,
                  sortingOrder=6)
    L.layer("grate")
    L.fan(990, 1420)
    for y in range(1300, 1780, 50):
        L.deco("Grate bar", 1040, y, 40, 14, "#ff90a4ae", 4)
    L.sign(420, 1060, "NO SWIMMING", w=240, h=70, color="#ffffd600", text_color="#ff212121")
    L.stickman(150, 1240)
    L.win_text("DOWN THE DRAIN!", size=0.8, color="#ffe3f2fd", outline="#ff263238")
    return L


@level(72)
def shooting_gallery():
    L = Level(72, "Shooting Gallery", skin="deadpool")
    L.sky(["#ff1a237e", "#ff283593"])
    L.layer("backdrop")
    L.deco("Stall", 60, 500, 960, 900, "#ff5d4037", -90)
    for i, x in enumerate(range(60, 1020, 120)):
        L.deco("Awning", x, 420, 120, 100, "#ffd32f2f" if i % 2 else "#fffff8e1", -80)
    L.deco("Stall back", 100, 560, 880, 800, "#ff1565c0", -85)
    L.frame()
    L.ground(1680, "#ff3e2723", edge="#ff8d6e63")
    L.layer("counter")
    L.block("Counter", 320, 1400, 760, 60, "#ff8d6e63", edge="#ffffca28")
    L.block("Counter front", 320, 1460, 760, 220, "#ff6d4c41")
    L.layer("ducks")
    for y, a, b, speed in ((720, 420, 960, 2.6), (960, 960, 420, 1.9)):
        duck = L.ellipse("Duck", a, y, 64, 48, "Rigidbody2D,CircleCollider2D", tag="Heo", bodyType="Kinematic",
                         color="#fffff176", sortingOrder=4)
        L.blob("Duck head", a + 28, y - 30, 34, 34, "#fffff176", 4, parent=duck)
        L.polygon("Duck beak", a + 42, y - 32, [(0, -6), (20, 0), (0, 6)], color="#ffff9800", collider=False,
                  sortingOrder=5, parent=duck)
        L.mover(duck, (a, y), (b, y), speed, name="Duck rail", scale=True)
    for y in (744, 984):
        L.deco("Target rail", 100, y, 880, 12, "#ffffca28", -70)
    L.text("Prize", 540, 600, "3 DUCKS = 1 PRIZE", size=0.45, color="#ffffffff", outline="#ffd32f2f", order=-60)
    L.stickman(150, 1680)
    L.win_text("BULLSEYE!", color="#fffff176", outline="#ffd32f2f")
    return L


@level(73)
def hot_air_balloon():
    L = Level(73, "Hot Air Balloon", skin="luffy")
    L.sky(["#ff4fc3f7", "#ff81d4fa", "#ffb3e5fc", "#ffe1f5fe"])
    L.layer("backdrop")
    L.sun(200, 240, 60)
    L.clouds([(760, 240, 1.0), (300, 620, 0.7), (900, 900, 0.8)])
    L.polygon("Canyon wall", 1080, 1920, [(0, 0), (-260, 0), (-200, -700), (-240, -1000), (0, -1100)],
              color="#ffd84315", collider=False, sortingOrder=-70)
    L.frame()
    L.ground(1900, "#ffbf360c", name="Canyon floor")
    L.layer("cliff")
    L.polygon("Cliff", 0, 1920, [(0, 0), (360, 0), (340, -500), (300, -820), (0, -820)], color="#ffe64a19",
              sortingOrder=-2)
    L.deco("Cliff top", 0, 1100, 300, 16, "#ffffab91", -1)
    L.layer("balloon")
    bx, by = 720, 900
    balloon = L.box("Basket", bx, by + 260, 150, 90, "Rigidbody2D", bodyType="Kinematic", color="#ff8d6e63",
                    sortingOrder=3)
    L.deco("Basket weave", bx - 75, by + 230, 150, 10, "#ff6d4c41", 4, parent=balloon)
    L.ellipse("Envelope", bx, by - 110, 360, 420, color="#ffe53935", sortingOrder=2, parent=balloon)
    for k, h, c in ((-105, 280, "#ffffeb3b"), (0, 410, "#ff1e88e5"), (105, 280, "#ffffeb3b")):
        L.ellipse("Envelope stripe", bx + k, by - 110, 60, h, color=c, collider=False, sortingOrder=2,
                  parent=balloon)
    for k in (-70, 70):
        L.polyline("Rope", bx + k, by + 60, [(0, 0), (0, 155)], color="#ff5d4037", collider=False, sortingOrder=2,
                   parent=balloon)
    L.deco("Burner", bx - 25, by + 180, 50, 20, "#ff424242", 3, parent=balloon)
    L.flame(bx, by + 180, w=130, h=120, name="Burner flame", parent=balloon)
    L.mover(balloon, (bx, by + 260), (bx, by + 640), 0.8, name="Drift")
    L.stickman(150, 1100)
    L.win_text("UP, UP AND AWAY!", size=0.8, color="#ffffffff", outline="#ffe53935")
    return L


@level(74)
def frozen_cave():
    L = Level(74, "Frozen Cave", skin="panda")
    L.sky(["#ff102027", "#ff1c313a"])
    L.layer("backdrop")
    L.deco("Cave", 0, 300, WIDTH, 1380, "#ff263238", -90)
    for x, y, w, h in ((100, 600, 300, 200), (700, 800, 380, 260), (300, 1200, 400, 220)):
        L.blob("Crystal glow", x + w / 2, y + h / 2, w, h, "#2280deea", -85)
    L.frame()
    L.ground(1680, "#ffb3e5fc", edge="#ffe1f5fe", name="Ice floor")
    L.layer("cave")
    L.polygon("Cave roof", 0, 300, [(0, 0), (1080, 0), (1080, 260), (700, 200), (400, 300), (0, 220)],
              color="#ff37474f", sortingOrder=-2)
    L.polygon("Ice ramp", 0, 1680, [(0, 0), (0, -520), (300, -520), (700, -60), (700, 0)], "PolygonCollider2D",
              friction=0.0, color="#ff80deea", sortingOrder=-2)
    L.layer("icicles")
    for x, y, h in ((560, 560, 160), (700, 520, 200), (840, 500, 170), (980, 520, 190)):
        L.polygon("Icicle", x, y, [(-26, 0), (26, 0), (0, h)], "Rigidbody2D,PolygonCollider2D,TrapKinematic",
                  tag="Trap", bodyType="Kinematic", mass=8.0, color="#ffe1f5fe", sortingOrder=2)
    L.stickman(150, 1160)
    L.win_text("BRRR!", color="#ffe1f5fe", outline="#ff0277bd")
    return L


@level(75)
def labyrinth():
    L = Level(75, "Labyrinth", skin="wolverrine", can_break=False)
    L.sky(["#ff1b5e20", "#ff2e7d32"])
    L.layer("backdrop")
    L.deco("Hedge shadow", 0, 400, WIDTH, 1280, "#ff1b5e20", -90)
    L.frame()
    L.ground(1680, "#ff33691e", edge="#ff558b2f")
    L.layer("hedges")
    hedge = "#ff2e7d32"
    top = "#ff43a047"
    L.block("Hedge", 360, 700, 720, 50, hedge, edge=top)
    L.block("Hedge", 360, 750, 50, 470, hedge)
    L.block("Hedge", 540, 960, 540, 50, hedge, edge=top)
    L.block("Hedge", 360, 1220, 560, 50, hedge, edge=top)
    L.block("Hedge", 1030, 1010, 50, 670, hedge)
    L.block("Start hedge", 0, 1540, 260, 140, hedge, edge=top)
    L.layer("goal")
    L.polygon("Golden rose", 800, 1680, [(-40, 0), (40, 0), (32, -54), (0, -80), (-32, -54)], tag="Trap",
              color="#ffffd600", sortingOrder=3)
    L.sign(440, 640, "FIND THE ROSE", w=300, h=80, color="#ff5d4037")
    L.stickman(130, 1500)
    L.win_text("FOUND IT!", color="#ffffd600", outline="#ff1b5e20")
    return L


@level(76)
def contraption():
    L = Level(76, "The Contraption", skin="doge")
    L.sky(["#ff311b92", "#ff4527a0"])
    L.layer("backdrop")
    L.deco("Workshop", 0, 200, WIDTH, 1480, "#ff4e342e", -90)
    for x in range(0, WIDTH, 120):
        L.deco("Plank", x, 200, 6, 1480, "#ff3e2723", -89)
    L.polygon("Far gear", 200, 460, gear(120, 100, 9), color="#ff5d4037", collider=False, sortingOrder=-80)
    L.frame()
    L.ground(1680, "#ff3e2723", edge="#ff8d6e63")
    L.layer("machine")
    L.block("Start bench", 0, 1300, 260, 40, "#ff8d6e63", edge="#ffa1887f")
    L.deco("Bench leg", 20, 1340, 20, 340, "#ff5d4037", -3)
    L.deco("Bench leg", 220, 1340, 20, 340, "#ff5d4037", -3)
    L.block("Machine wall", 600, 700, 40, 340, "#ff78909c")
    L.block("Machine wall", 600, 1400, 40, 280, "#ff78909c")
    L.block("Machine roof", 600, 660, 480, 40, "#ff78909c", edge="#ffb0bec5")
    L.deco("Machine inside", 640, 700, 440, 980, "#ff263238", -40)
    L.layer("door")
    # The door starts open and closes: a throw soon after the start finds the way in.
    door = L.rect("Door", 600, 770, 40, 260, "Rigidbody2D", bodyType="Kinematic", color="#ffffb300",
                  sortingOrder=3)
    L.mover(door, (620, 900), (620, 1220), 0.8, name="Door winch")
    L.clank(620, 860, every=2 * 3.2 / 0.8, delay=0.2)
    L.layer("inside")
    L.saw(760, 800, to=(760, 1560), speed=2.0)
    L.portal(960, 1580, radius=0.5)
    L.block("Shelf", 860, 1200, 220, 30, "#ff616161")
    burner = L.point("Burner", 970, 1200, active=False)
    L.flame(970, 1200, w=160, h=60, name="Burner flame", parent=burner)
    L.kindling("Crate", 970, 1160, 80, 80, mass=2.0, reach=0.55)
    L.layer("switch")
    L.block("Control box", 300, 1560, 120, 120, "#ff455a64", edge="#ff78909c")
    L.ellipse("Burner switch", 360, 1530, 60, 44, "ActiveTrap", activeObj=burner, color="#ffff6d00",
              sortingOrder=2)
    L.text("Switch label", 360, 1460, "HEAT", size=0.46, color="#ffffffff", outline="#ffbf360c", order=3)
    # The hint: light the burner first, then throw him through the door while it is open.
    L.hint(hand=(360, 1550), arrow_at=(300, 840), arrow_size=220, rotation=-20)
    L.stickman(130, 1300)
    L.win_text("MASTERPIECE!", size=0.9, color="#ffffd54f", outline="#ff311b92")
    L.confetti(("#ffffd54f", "#ffb388ff"))
    return L


if __name__ == "__main__":
    sys.exit(levels.main(sys.argv[1:]))
