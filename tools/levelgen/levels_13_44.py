#!/usr/bin/env python3
"""Levels 13 to 44, as written by levelgen.

    python3 tools/levelgen/levels_13_44.py 13 14     # writes assets/levels/Level_13.tmj, _14
    python3 tools/levelgen/levels_13_44.py --all

Once a level has been edited in Tiled, take it out of this file: the script would overwrite it.
"""

import math
import sys

from levelgen import WIDTH, Level, LevelFile, star

levels = LevelFile(__doc__)
level = levels.level


GRASS, SOIL = "#ff7cb342", "#ff6d4c41"


@level(13)
def trapdoor_show():
    L = Level(13, "Trapdoor Show", skin="hulk")
    L.sky(["#ff311b92", "#ff4527a0", "#ff512da8"])
    L.layer("backdrop")
    for x in range(-60, WIDTH + 60, 150):
        L.polygon("Curtain fold", x, 160, [(0, 0), (150, 0), (120, 1060), (30, 1060)],
                  color="#ffc62828" if (x // 150) % 2 else "#ffb71c1c", collider=False, sortingOrder=-90)
    L.deco("Pelmet", -50, 120, WIDTH + 100, 90, "#ffffb300", -89)
    for x in range(40, WIDTH, 120):
        L.blob("Bulb", x, 165, 34, 34, "#fffff59d", -88)
    for x, c in ((220, "#22fff59d"), (860, "#22fff59d")):
        L.polygon("Spotlight beam", x, 210, [(-30, 0), (30, 0), (260 if x < 540 else -100, 1160),
                                             (100 if x < 540 else -260, 1160)], color=c, collider=False,
                  sortingOrder=-70)
    L.frame()
    L.ground(1680, "#ff1a1a2e", edge="#ff311b92")
    L.layer("stage")
    floor = 1380
    L.deco("Under the stage", 0, floor + 24, WIDTH, 1680 - floor - 24, "#ff1a1a2e", -20)
    L.block("Podium", 470, floor, 140, 1680 - floor, "#ffffca28", edge="#ffffe082")
    L.text("Podium star", 540, floor + 120, "*", size=0.9, color="#ffff6f00", outline="#ffffe082", order=-1)
    L.block("Stage edge", 0, floor, 30, 300, "#ff4527a0")
    L.block("Stage edge", 1050, floor, 30, 300, "#ff4527a0")
    L.layer("trapdoors")
    # Each door hangs on a hinge at its outer end; a weak motor holds its own weight up
    # against the limit, but not his: whatever he lands on drops him into the pit.
    for x0, x1 in ((30, 470), (610, 1050)):
        w = (x1 - x0) / 2
        for k, (lim, speed) in enumerate((((-90.0, 0.0), 60.0), ((0.0, 90.0), -60.0))):
            dx0 = x0 + k * w
            L.rect("Trapdoor", dx0, floor, w, 24, "Rigidbody2D,HingeJoint2D", mass=1.0, color="#ffff7043",
                   sortingOrder=2, anchor=((-1 if k == 0 else 1) * w / 200, 0.0), useLimits=True, limits=lim,
                   useMotor=True, motor=(speed, 16.0))
            hx = dx0 + (8 if k == 0 else w - 8)
            L.blob("Hinge", hx, floor + 12, 22, 22, "#ff4e342e", 3)
    L.layer("traps")
    L.spikes(30, 1680, 440, 90, tag="Heo", name="Pit blades")
    L.spikes(610, 1680, 440, 90, tag="Heo", name="Pit blades")
    L.sign(340, 780, "MIND THE DOORS", w=400, h=80, color="#ffffb300", text_color="#ff4a148c")
    L.stickman(540, floor)
    L.win_text("TA-DA!", color="#ffffeb3b", outline="#ff4a148c")
    L.confetti(("#ffffeb3b", "#ffff4081"))
    return L

@level(14)
def chimney_sweep():
    L = Level(14, "Chimney Sweep", skin="spiderman")
    L.sky(["#ff1a237e", "#ff283593", "#ff3949ab"])
    L.layer("backdrop")
    L.stars(40, 14, bottom=800)
    L.blob("Moon", 200, 230, 130, 130, "#fffff9c4", -95)
    L.skyline(-40, 1120, 1500, "#ff1e2a5a", "#ffffe082", 14, order=-70)
    L.frame()
    L.ground(1680, "#ff5d4037", edge="#ff8d6e63", name="Roof")
    L.layer("chimney")
    brick = "#ffb5533c"
    L.block("Chimney wall", 330, 1060, 60, 620, brick, order=-2)
    L.block("Chimney wall", 690, 1060, 60, 620, brick, order=-2)
    L.deco("Soot", 390, 1060, 300, 620, "#ff3e2723", -6)
    for y in range(1100, 1660, 90):
        L.deco("Mortar", 330, y, 60, 6, "#ff8d3a2a", -1)
        L.deco("Mortar", 690, y, 60, 6, "#ff8d3a2a", -1)
    L.layer("traps")
    L.saw(400, 900, to=(680, 900), speed=1.5)
    L.saw(680, 780, to=(400, 780), speed=1.5, rail=False)
    L.saw(360, 1040, speed=0.0)
    L.saw(720, 1040, speed=0.0)
    L.saw(130, 1100, to=(130, 1560), speed=1.2)
    L.saw(950, 1560, to=(950, 1100), speed=1.2)
    L.stickman(540, 1680)
    L.confetti(("#ffffeb3b", "#ffff7043"))
    return L


@level(15)
def fireworks_factory():
    L = Level(15, "Fireworks Factory", skin="deadpool")
    L.sky(["#ff4a148c", "#ff6a1b9a", "#ff8e24aa"])
    L.layer("backdrop")
    L.deco("Back wall", 0, 700, WIDTH, 980, "#ff5d4037", -80)
    for x in (80, 380, 680, 980):
        L.deco("Post", x - 15, 700, 30, 980, "#ff4e342e", -79)
    L.deco("Shelf", 60, 1150, 300, 20, "#ff795548", -70)
    L.deco("Shelf", 720, 1150, 300, 20, "#ff795548", -70)
    for x in (90, 150, 210, 270, 750, 810, 870, 930):
        L.deco("Rocket", x, 1060, 26, 90, "#ffef5350" if x % 120 < 60 else "#ff42a5f5", -69)
    L.frame()
    L.ground(1680, "#ff3e2723", edge="#ff6d4c41")
    L.layer("traps")
    L.spike_wall(0, 700, 1680, facing="right", name="Spike wall")
    L.spike_wall(WIDTH, 700, 1680, facing="left", name="Spike wall")
    for x in (170, 330, 750, 910):
        L.bomb(x, 1680, implosionForce=3200.0)
    L.block("Crate stack", 430, 1560, 220, 120, "#ffa1887f", edge="#ffbcaaa4")
    L.bomb(250, 1420)
    L.bomb(830, 1420)
    L.spikes(300, 700, 480, 100, rotation=0, name="Ceiling spikes")
    L.stickman(540, 1560)
    L.win_text("BANG!", color="#ffffeb3b", outline="#ffd84315")
    L.confetti(("#ffff1744", "#ffffea00"))
    return L


@level(16)
def windmill():
    L = Level(16, "Windmill", skin="luffy")
    L.sky(["#ff4fc3f7", "#ff81d4fa", "#ffb3e5fc"])
    L.layer("backdrop")
    L.sun(160, 220, 60)
    L.clouds([(800, 260, 0.9), (420, 420, 0.6)])
    L.hills([(300, 1600, 1100, 420), (950, 1560, 700, 460)], "#ff9ccc65")
    L.frame()
    L.ground(1680, SOIL, edge=GRASS)
    L.layer("mill")
    L.polygon("Mill tower", 700, 1680, [(-110, 0), (-60, -620), (60, -620), (110, 0)], color="#ffd7ccc8",
              collider=False, sortingOrder=-20)
    L.deco("Mill door", 660, 1560, 80, 120, "#ff6d4c41", -19)
    L.block("Hill", 0, 1480, 300, 200, "#ff689f38", edge=GRASS)
    L.layer("blades")
    for angle, name in ((0.0, "Blade"), (120.0, "Blade"), (240.0, "Blade")):
        L.box(name, 700 + 230, 1060, 460, 40, "Rigidbody2D,HingeJoint2D", tag="Die", color="#ffeceff1",
              useMotor=True, motor=(-70.0, 20000.0), anchor=(-2.3, 0.0), gravityScale=0.0, mass=6.0,
              sortingOrder=2, rotation=angle)
    L.blob("Hub", 700, 1060, 70, 70, "#ff795548", 3)
    L.layer("traps")
    L.spikes(880, 1680, 200, 60, name="Spikes")
    L.stickman(150, 1480)
    L.confetti()
    return L


@level(17)
def crucible():
    L = Level(17, "Crucible", skin="ironman")
    L.sky(["#ff90a4ae", "#ffb0bec5", "#ffcfd8dc"])
    L.layer("backdrop")
    for x in (150, 450, 750):
        L.deco("Girder", x, 0, 40, 1680, "#ff78909c", -80)
    L.deco("Girder", 0, 380, WIDTH, 36, "#ff78909c", -80)
    L.deco("Furnace", 780, 1240, 300, 440, "#ff5d4037", -60)
    L.deco("Furnace mouth", 860, 1480, 180, 200, "#ff3e2723", -59)
    L.blob("Furnace glow", 950, 1600, 160, 100, "#ffff6d00", -58)
    L.deco("Ingot", 60, 1630, 140, 50, "#ffffb300", -10)
    L.deco("Ingot", 90, 1580, 110, 50, "#ffffca28", -10)
    L.frame()
    L.ground(1680, "#ff37474f", edge="#fffdd835")
    L.layer("crane")
    px, py, anchor = 620, 1140, -0.8
    L.deco("Crane rail", 0, 700, WIDTH, 36, "#ff455a64", -10)
    L.deco("Crane trolley", px - 70, 690, 140, 60, "#fffdd835", -9)
    pivot = py - anchor * 100
    L.deco("Crane rope", px - 5, 750, 10, 200, "#ff263238", -8)
    L.polyline("Bail", px - 150, pivot, [(0, 0), (0, -240), (150, -pivot + 950), (300, -240), (300, 0)],
               color="#ff263238", collider=False, sortingOrder=5)
    for tx in (px - 150, px + 150):
        L.blob("Trunnion", tx, pivot, 30, 30, "#ff263238", 5)
    L.layer("crucible")
    # The pot swings on trunnions a little above its middle: it hangs upright, but a knock tips
    # it and the molten metal runs out over whoever is below.
    w, d = 260, 200
    cup = [(-w / 2, 0), (-w / 2 + 24, 0), (-w / 2 + 34, d - 24), (w / 2 - 34, d - 24), (w / 2 - 24, 0), (w / 2, 0),
           (w / 2 - 16, d), (-w / 2 + 16, d)]
    pot = L.polygon("Crucible", px, py, cup, "Rigidbody2D,PolygonCollider2D,HingeJoint2D", mass=2.0,
                    anchor=(0.0, anchor), angularDrag=0.3, color="#ff424242", sortingOrder=3)
    L.polyline("Crucible lip", px, py, [(-w / 2, 0), (w / 2, 0)], color="#ffff9100", collider=False,
               sortingOrder=4, parent=pot)
    r = 20
    for row in range(3):
        for col in range(5 if row < 2 else 4):
            bx = px - 80 + col * 40 + (row % 2) * 20
            by = py + d - 24 - r - row * 38
            L.ellipse("Molten metal", bx, by, 2 * r, 2 * r, "Rigidbody2D,BoxCollider2D,CircleCollider2D", tag="Fire",
                      mass=0.4, color="#ffff6d00", sortingOrder=4, moves=True,
                      **{"BoxCollider2D.size": (0.28, 0.28), "CircleCollider2D.isTrigger": True,
                         "CircleCollider2D.radius": 0.24})
    L.point("Heat shimmer", px, py - 10, "ParticleSystem", loop=True, playOnAwake=True, duration=1.0,
            rateOverTime=6.0, startLifetime="0.6,1.2", startSpeed="0.3,0.8", startSize="0.05,0.12",
            startColor="#ffffab40", startColor2="#ffff6d00", shape="Circle", radius=0.8,
            **{"ParticleSystem.sortingOrder": 12})
    L.stickman(300, 1680)
    L.win_text("TOASTY!", color="#ffffcc80", outline="#ffbf360c")
    return L


@level(18)
def lava_floor():
    L = Level(18, "Lava Floor", skin="thanos")
    L.sky(["#ff3e2723", "#ff4e342e", "#ff6d4c41", "#ffbf360c"])
    L.layer("backdrop")
    L.polygon("Volcano", 540, 1500, [(-700, 0), (-150, -900), (150, -900), (700, 0)], color="#ff4e342e",
              collider=False, sortingOrder=-80)
    L.polygon("Crater glow", 540, 600, [(-150, 0), (150, 0), (90, -60), (-90, -60)], color="#ffff6f00",
              collider=False, sortingOrder=-79)
    L.frame()
    L.ground(1700, "#ff212121", edge=None)
    L.layer("lava")
    L.rect("Lava", -100, 1560, WIDTH + 200, 140, "BoxCollider2D", tag="Fire", isTrigger=True,
           color="#ffff6d00", sortingOrder=6)
    L.deco("Lava glow", -100, 1560, WIDTH + 200, 26, "#ffffab40", 7)
    for x in (120, 330, 610, 880):
        L.blob("Bubble", x, 1600, 40, 30, "#ffffd180", 7)
    L.layer("rocks")
    L.block("Rock", 430, 1420, 220, 280, "#ff5d4037", edge="#ff795548", order=8)
    L.block("Stepping stone", 80, 1160, 150, 40, "#ff5d4037", edge="#ff795548")
    L.block("Stepping stone", 850, 1240, 150, 40, "#ff5d4037", edge="#ff795548")
    L.stickman(540, 1420)
    L.confetti(("#ffff3d00", "#ffffea00"))
    return L


@level(19)
def twin_presses():
    L = Level(19, "Twin Presses", skin="captain")
    L.sky(["#ff263238", "#ff37474f", "#ff455a64"])
    L.layer("backdrop")
    L.deco("Back wall", 0, 300, WIDTH, 1380, "#ff546e7a", -90)
    for y in range(360, 1680, 160):
        L.deco("Panel line", 0, y, WIDTH, 8, "#ff607d8b", -89)
    L.frame()
    L.ground(1680, "#ff212121", edge="#ffffc107")
    L.layer("pit")
    L.block("Left floor", 0, 1480, 360, 200, "#ff37474f", edge="#ffffc107")
    L.block("Right floor", 720, 1480, 360, 200, "#ff37474f", edge="#ffffc107")
    L.spikes(360, 1680, 360, 90, name="Pit spikes")
    L.layer("presses")
    L.press(450, 700, 1380, speed=3.5)
    L.press(630, 1380, 700, speed=3.5)
    L.deco("Press frame", 360, 520, 360, 50, "#ff263238", 1)
    L.layer("traps")
    L.spike_wall(WIDTH, 900, 1480, facing="left")
    L.stickman(170, 1480)
    L.confetti()
    return L


@level(20)
def lift_shaft():
    L = Level(20, "Lift Shaft", skin="wolverrine")
    L.sky(["#ff0d47a1", "#ff1565c0", "#ff1976d2"])
    L.layer("backdrop")
    L.skyline(-20, 1100, 1680, "#ff0d2b5e", "#ff90caf9", 20, order=-80)
    L.deco("Shaft", 620, 200, 260, 1480, "#ff263238", -50)
    for y in range(240, 1680, 120):
        L.deco("Shaft rung", 620, y, 260, 6, "#ff37474f", -49)
    L.frame()
    L.ground(1680, "#ff424242", edge="#ff757575")
    L.layer("floors")
    L.block("Balcony", 0, 1240, 380, 40, "#ff607d8b", edge="#ff90a4ae")
    L.block("Ledge", 900, 760, 180, 36, "#ff607d8b", edge="#ff90a4ae")
    L.layer("traps")
    L.saw(750, 320, to=(750, 1600), speed=2.6)
    L.spikes(900, 760, 180, 50, name="Ledge spikes")
    L.spikes(380, 1680, 240, 70, name="Floor spikes")
    L.stickman(170, 1240)
    L.confetti()
    return L

@level(21)
def dune_crest():
    L = Level(21, "Dune Crest", skin="wolverrine")
    L.sky(["#ffffb74d", "#ffffcc80", "#ffffe0b2"])
    L.layer("backdrop")
    L.sun(800, 300, 90, color="#fffff3e0", halo="#66ffe0b2")
    L.polygon("Mesa", -40, 1400, [(0, 0), (80, -300), (330, -300), (420, 0)], color="#ffd84315", collider=False,
              sortingOrder=-70)
    L.polygon("Mesa", 700, 1400, [(0, 0), (60, -220), (300, -220), (420, 0)], color="#ffe64a19", collider=False,
              sortingOrder=-71)
    L.frame()
    L.ground(1680, "#ffd7a86e", edge="#ffe0b97a")
    L.layer("dune")
    # He stands on the crest of a steep dune: wherever he lands, he slides and tumbles down to
    # the cacti at its feet.
    crest = 1180
    L.polygon("Dune", 540, 1680, [(-470, 0), (-300, -260), (-110, -(1680 - crest)), (110, -(1680 - crest)),
                                   (300, -260), (470, 0)], "PolygonCollider2D", friction=0.4, color="#ffe0b97a",
              sortingOrder=-2)
    L.polygon("Dune shade", 540, 1680, [(110, -(1680 - crest)), (300, -260), (470, 0), (200, 0)], color="#ffd7a86e",
              collider=False, sortingOrder=-1)
    for x, y in ((330, 1500), (420, 1380), (700, 1420), (780, 1560)):
        L.blob("Ripple", x, y, 90, 12, "#ffc8965c", -1)
    L.layer("traps")
    for x, h in ((110, 300), (970, 300)):
        L.cactus(x, 1680, h)
    L.cactus(250, 1680, 150)
    L.cactus(830, 1680, 150)
    L.stickman(540, crest)
    L.win_text("PRICKLY!", color="#ffdcedc8", outline="#ff33691e")
    L.confetti(("#ff66bb6a", "#ffffca28"))
    return L


@level(22)
def ice_slide():
    L = Level(22, "Ice Slide", skin="panda")
    L.sky(["#ffe3f2fd", "#ffbbdefb", "#ff90caf9"])
    L.layer("backdrop")
    L.polygon("Mountain", 300, 1400, [(-500, 0), (0, -900), (500, 0)], color="#ffcfd8dc", collider=False,
              sortingOrder=-80)
    L.polygon("Snow cap", 300, 500, [(-130, 234), (0, 0), (130, 234), (40, 200), (-40, 230)], color="#ffffffff",
              collider=False, sortingOrder=-79)
    L.polygon("Mountain", 900, 1400, [(-400, 0), (0, -700), (400, 0)], color="#ffb0bec5", collider=False,
              sortingOrder=-81)
    L.frame()
    L.ground(1680, "#ffeceff1", edge="#ffffffff")
    L.layer("slopes")
    ice = "#ffb3e5fc"
    L.block("Summit", 400, 1000, 280, 680, "#ffe1f5fe", edge="#ffffffff")
    L.polygon("Left ice", 0, 1680, [(0, 0), (400, 0), (400, -640), (0, -140)], "PolygonCollider2D",
              friction=0.0, color=ice, sortingOrder=-2)
    L.polygon("Right ice", 680, 1680, [(0, 0), (400, 0), (400, -140), (0, -640)], "PolygonCollider2D",
              friction=0.0, color=ice, sortingOrder=-2)
    L.layer("traps")
    # The ice runs out into spikes: big steel strips and blue teeth, dark against the snow.
    L.spikes(0, 1540, 260, 110, name="Icicles")
    L.spikes(820, 1540, 260, 110, name="Icicles")
    L.spike_wall(0, 1060, 1430, facing="right", color="#ff0288d1", depth=80, name="Ice teeth")
    L.spike_wall(WIDTH, 1060, 1430, facing="left", color="#ff0288d1", depth=80, name="Ice teeth")
    L.stickman(540, 1000)
    L.confetti(("#ffffffff", "#ff80d8ff"))
    return L


@level(23)
def saw_ring():
    L = Level(23, "Saw Ring", skin="doge")
    L.sky(["#ff311b92", "#ff4527a0", "#ff512da8"])
    L.layer("backdrop")
    L.stars(30, 23, bottom=1200)
    L.blob("Ring glow", 540, 1120, 760, 760, "#33b388ff", -80)
    L.frame()
    L.ground(1680, "#ff1a237e", edge="#ff7c4dff")
    L.layer("arena")
    L.block("Plinth", 440, 1480, 200, 200, "#ff283593", edge="#ff7c4dff")
    L.layer("traps")
    import math
    for i in range(7):
        a = math.radians(180 + 30 * i)
        L.saw(540 + 330 * math.cos(a), 1260 + 330 * math.sin(a), speed=0.0)
    L.saw(140, 1560, to=(360, 1560), speed=1.0)
    L.saw(940, 1560, to=(720, 1560), speed=1.0)
    L.stickman(540, 1480)
    L.confetti(("#ffb388ff", "#ff18ffff"))
    return L


@level(24)
def ghost_train():
    L = Level(24, "Ghost Train", skin="hulk")
    L.sky(["#ff1a237e", "#ff283593", "#ff3949ab"])
    L.layer("backdrop")
    L.stars(40, 24, bottom=700)
    L.blob("Moon", 200, 220, 120, 120, "#fffff9c4", -95)
    L.hills([(540, 1650, 1500, 400)], "#ff1b2a5a", order=-70)
    L.frame()
    L.ground(1680, "#ff263238", edge="#ff37474f")
    L.layer("ride")
    L.block("Platform", 0, 1000, 260, 680, "#ff6a1b9a", edge="#ffffca28")
    L.text("Ride sign", 130, 1100, "RIDE", size=0.46, color="#ffffca28", outline="#ff4a148c", order=-1)
    # The track runs down from the platform into the ghost house; inside, blades hang at the
    # height of a rider sitting up in the car.
    slope = math.radians(20.0)
    x0, y0, x1 = 260, 1160, WIDTH
    k = math.tan(slope)
    y1 = y0 + k * (x1 - x0)
    L.polygon("Track", x0, y0, [(0, 0), (x1 - x0, y1 - y0), (x1 - x0, y1 - y0 + 30), (0, 30)], "PolygonCollider2D",
              friction=1.0, color="#ff5d4037", sortingOrder=-2)
    for x in range(320, WIDTH, 120):
        y = y0 + k * (x - x0)
        L.deco("Track post", x - 8, y + 30, 16, 1680 - y, "#ff4e342e", -6)
    clear, tx = 400, 760
    ty = y0 + k * (tx - x0) - clear
    L.polygon("Ghost house", tx, ty, [(0, 0), (x1 - tx, k * (x1 - tx)), (x1 - tx, 420 - ty), (0, 420 - ty)],
              color="#ff4a148c", sortingOrder=-1)
    L.polygon("Ghost house roof", tx - 30, 420, [(0, 0), (200, -160), (x1 - tx + 60, 0)], color="#ff311b92",
              collider=False, sortingOrder=-1)
    L.blob("Ghost", 880, 640, 110, 130, "#ffeceff1", 0)
    L.blob("Ghost eye", 860, 620, 18, 24, "#ff212121", 1)
    L.blob("Ghost eye", 900, 620, 18, 24, "#ff212121", 1)
    L.text("Ghost house sign", 900, 520, "BOO!", size=0.46, color="#ffffeb3b", outline="#ff311b92", order=1)
    sx, n = 960, 4
    step = (x1 - sx) / n
    for i in range(n):
        bx = sx + i * step
        by = y0 + k * (bx - x0) - clear
        L.polygon("Hanging blade", bx, by, [(0, 0), (step, k * step), (step / 2, k * step / 2 + 90)], tag="Heo",
                  color="#ffcfd8dc", sortingOrder=0)
    L.layer("car")
    # A brake on the wheels (motors held at rest with a small torque) keeps the empty car at the
    # top; with him in it the car is too heavy for the brake and rolls down into the house.
    cx, cy = x0 + 170, y0 + k * 170

    def turned(x, y):
        return (x * math.cos(slope) - y * math.sin(slope), x * math.sin(slope) + y * math.cos(slope))
    ox, oy = turned(0, -50)
    tub = [(-110, -70), (-95, -70), (-95, -20), (95, -20), (95, -70), (110, -70), (110, 0), (-110, 0)]
    car = L.polygon("Ride car", cx + ox, cy + oy, [turned(x, y) for x, y in tub], "Rigidbody2D,PolygonCollider2D",
                    mass=10.0, color="#ffe53935", sortingOrder=3)
    for wx in (-70, 70):
        px, py = turned(wx, 22)
        L.ellipse("Wheel", cx + ox + px, cy + oy + py, 56, 56, "Rigidbody2D,CircleCollider2D,HingeJoint2D", mass=1.0,
                  friction=1.0, connectedBody=car, useMotor=True, motor=(0.0, 6.0), color="#ff263238",
                  sortingOrder=4)
    L.stickman(130, 1000)
    L.win_text("BOO!", color="#ffeceff1", outline="#ff4a148c")
    L.confetti(("#ffb388ff", "#ffffeb3b"))
    return L


@level(25)
def seesaw():
    L = Level(25, "Seesaw", skin="ironman")
    L.sky(["#ffff8a65", "#ffffab91", "#ffffccbc"])
    L.layer("backdrop")
    L.sun(540, 900, 140, color="#ffffe0b2", halo="#55ffccbc")
    L.skyline(-20, 1100, 1400, "#ff6d4c41", "#ffffe082", 25, order=-70)
    L.trees([(150, 1680, 1.0), (960, 1680, 1.2)])
    L.frame()
    L.ground(1680, "#ff8d6e63", edge="#ff7cb342")
    L.layer("playground")
    L.block("Slide deck", 0, 1360, 200, 320, "#ff1e88e5", edge="#ffffca28")
    L.deco("Ladder", 170, 1360, 14, 320, "#ffffca28", -2)
    # The seesaw rests with its right end down under a spiked ball; his weight on the raised end
    # tips it the other way, and the ball rolls down the plank to him.
    px, py, half, tilt = 640, 1560, 420, math.radians(-10.0)

    def turned(x, y):
        return (x * math.cos(tilt) + y * math.sin(tilt), -x * math.sin(tilt) + y * math.cos(tilt))
    L.polygon("Fulcrum", px, 1680, [(-70, 0), (70, 0), (0, -(1680 - py))], color="#ff5d4037", sortingOrder=-2)
    plank = L.polygon("Plank", px, py, [turned(x, y) for x, y in ((-half, -28), (half, -28), (half, 0), (-half, 0))],
                      "Rigidbody2D,PolygonCollider2D,HingeJoint2D", mass=6.0, angularDrag=0.5, useLimits=True,
                      limits=(0.0, 20.0), color="#ffffb300", sortingOrder=3)
    for side in (-1, 1):
        ex, ey = turned(side * (half - 12), -28)
        L.polygon("Plank stop", px + ex, py + ey, [turned(x, y) for x, y in ((-12, 0), (12, 0), (12, -50), (-12, -50))],
                  color="#ffffb300", sortingOrder=3, parent=plank)
    L.blob("Pivot", px, py - 14, 30, 30, "#ff4e342e", 4)
    bx, by = turned(half - 80, -83)
    ball = L.ellipse("Spiked ball", px + bx, py + by, 110, 110, "Rigidbody2D", tag="Heo", mass=4.0, color="#ff37474f",
                     sortingOrder=4)
    L.polygon("Ball spikes", px + bx, py + by, star(76, 50, 10), color="#ffcfd8dc", collider=False, sortingOrder=3,
              parent=ball)
    L.stickman(100, 1360)
    L.win_text("WHEEE!", color="#fffff59d", outline="#ffbf360c")
    L.confetti()
    return L


@level(26)
def coconut_island():
    L = Level(26, "Coconut Island", skin="luffy")
    L.sky(["#ff29b6f6", "#ff4fc3f7", "#ff81d4fa"])
    L.layer("backdrop")
    L.sun(860, 240, 70)
    L.clouds([(260, 300, 1.0)])
    L.deco("Sea", -50, 1280, WIDTH + 100, 400, "#ff0288d1", -80)
    L.deco("Surf", -50, 1280, WIDTH + 100, 16, "#ffe1f5fe", -79)
    L.frame()
    L.ground(1680, "#ffffe082", edge="#fffff8e1", name="Beach")
    L.layer("palms")

    def palm(x, ground, h, lean):
        # A bump on the trunk shakes the crown (DoShakeTrap), and the coconuts in it tumble down.
        top = ground - h
        crown = L.point("Crown", x + lean, top)
        L.polygon("Palm trunk", x, ground, [(-30, 0), (30, 0), (lean + 18, -h), (lean - 18, -h)], color="#ff8d6e63",
                  collider=False, sortingOrder=-3)
        for y in range(int(ground - 80), int(top + 40), -90):
            f = (ground - y) / h
            L.deco("Trunk ring", x + lean * f - 26, y, 52, 8, "#ff6d4c41", -2)
        for ang in (-170, -130, -50, -10, 200, -20):
            a = math.radians(ang)
            L.polygon("Frond", x + lean, top, [(0, -10), (math.cos(a) * 240, math.sin(a) * 120 + 50), (0, 14)],
                      color="#ff2e7d32" if ang % 20 else "#ff388e3c", collider=False, sortingOrder=-1, parent=crown)
        L.polygon("Frond cup", x + lean, top, [(-110, -20), (-90, 30), (90, 30), (110, -20), (120, -20), (100, 45),
                                               (-100, 45), (-120, -20)], color="#ff33691e", sortingOrder=-2,
                  parent=crown)
        for dx in (-50, 0, 50):
            L.ellipse("Coconut", x + lean + dx, top - 2, 56, 56, "Rigidbody2D", tag="Heo", mass=2.0, color="#ff5d4037",
                      sortingOrder=2)
        L.rect("Palm", x - 40, top + 60, 80, h - 60, "BoxCollider2D,DoShakeTrap", isTrigger=True, shake=crown,
               duration=1.0, strength=0.6)

    palm(280, 1680, 740, -40)
    palm(820, 1680, 680, 40)
    L.stickman(540, 1680)
    L.win_text("BONK!", color="#fffff59d", outline="#ff5d4037")
    L.confetti(("#ff18ffff", "#ffffff00"))
    return L


@level(27)
def library_portal():
    L = Level(27, "Magic Library", skin="thanos")
    L.sky(["#ff3e2723", "#ff4e342e", "#ff5d4037"])
    L.layer("backdrop")
    for x in (60, 300, 540, 780):
        L.deco("Bookcase", x, 400, 220, 1280, "#ff6d4c41", -80)
        for y in range(460, 1640, 130):
            L.deco("Shelf", x, y + 100, 220, 14, "#ff4e342e", -79)
            for i, c in enumerate(("#ffc62828", "#ff2e7d32", "#ff1565c0", "#fff9a825", "#ff6a1b9a")):
                L.deco("Book", x + 14 + i * 40, y + 30, 30, 70, c, -78)
    L.frame()
    L.ground(1680, "#ff3e2723", edge="#ff8d6e63")
    L.layer("stacks")
    L.block("Book stack", 600, 1300, 90, 380, "#ff8d6e63", edge="#ffbcaaa4")
    L.block("Reading desk", 60, 1500, 280, 40, "#ff795548", edge="#ffa1887f")
    L.deco("Desk leg", 80, 1540, 24, 140, "#ff5d4037", -2)
    L.deco("Desk leg", 300, 1540, 24, 140, "#ff5d4037", -2)
    L.layer("magic")
    L.portal(880, 820, radius=0.8)
    L.portal(880, 1480, radius=0.8)
    L.end_point(880, 1000)
    L.stickman(200, 1500)
    L.win_text("POOF!", color="#ffe1bee7", outline="#ff4a148c")
    return L


@level(28)
def woodpile():
    L = Level(28, "Woodpile", skin="capybara")
    L.sky(["#ff0d1b2a", "#ff1b263b", "#ff274060"])
    L.layer("backdrop")
    L.stars(40, 28, bottom=900)
    L.blob("Moon", 860, 220, 120, 120, "#fffff8e1", -95)
    L.trees([(100, 1680, 1.6), (260, 1680, 1.2), (1000, 1680, 1.5)], trunk="#ff3e2723", crown="#ff1b5e20")
    L.frame()
    L.ground(1680, "#ff3e2723", edge="#ff33691e")
    L.layer("camp")
    L.block("Rock", 40, 1460, 260, 220, "#ff546e7a", edge="#ff78909c")
    L.fire(900, 1680)
    for row, count in ((0, 3), (1, 2), (2, 1)):
        for i in range(count):
            cx = 470 + i * 84 + row * 42
            cy = 1680 - 40 - row * 82
            L.kindling("Crate", cx, cy, 80, 80, mass=2.0, reach=0.55)
    L.stickman(170, 1460)
    L.confetti(("#ffffab40", "#ffff3d00"))
    return L


@level(29)
def big_top():
    L = Level(29, "Big Top", skin="spiderman")
    L.sky(["#ff4a148c", "#ff6a1b9a"])
    L.layer("backdrop")
    for x in range(-60, WIDTH + 60, 120):
        L.polygon("Tent stripe", x, 200, [(0, 0), (60, 0), (120, 1480), (0, 1480)],
                  color="#ffd32f2f" if (x // 120) % 2 else "#fffff8e1", collider=False, sortingOrder=-90)
    L.blob("Spotlight", 560, 1100, 700, 900, "#18ffffff", -70)
    L.frame()
    L.ground(1680, "#ffa1887f", edge="#ffffd54f", name="Sawdust")
    L.layer("ring")
    L.block("Pedestal", 0, 1480, 250, 200, "#ff1565c0", edge="#ffffd54f")
    L.block("Drum", 860, 1480, 180, 200, "#ffd32f2f", edge="#ffffd54f")
    L.layer("cannon")
    # A mortar standing on end: whoever drops into its mouth sets off the charge at the bottom
    # and is fired straight up at the hoop.
    metal = "#ff37474f"
    L.block("Cannon wall", 400, 1320, 34, 320, metal, edge="#ff78909c")
    L.block("Cannon wall", 586, 1320, 34, 320, metal, edge="#ff78909c")
    L.block("Cannon breech", 380, 1600, 260, 80, metal, edge="#ff78909c")
    L.deco("Cannon bore", 434, 1320, 152, 280, "#ff263238", -3)
    for y in (1360, 1480):
        L.deco("Cannon band", 394, y, 232, 22, "#ffffd54f", 1)
    L.text("Cannon star", 510, 1640, "*", size=0.5, color="#ffffd54f", outline="#ff263238", order=2)
    L.bomb(510, 1600, implosionForce=3200.0, upwardsModifier=1.5)
    L.layer("hoop")
    cx, cy, r = 540, 840, 130
    L.deco("Hoop rope", cx - 4, 200, 8, cy - r - 200, "#ff5d4037", -2)
    L.blob("Hoop", cx, cy, 2 * r + 24, 2 * r + 24, "#ffff6d00", 1)
    L.blob("Hoop inside", cx, cy, 2 * r - 24, 2 * r - 24, "#ff6a1b9a", 2)
    # The hoop burns all round its rim.
    for a in range(0, 360, 30):
        t = math.radians(a)
        x, y = cx + r * math.cos(t), cy + r * math.sin(t)
        L.blob("Hoop flame", x, y - 20, 44, 64, "#ffffca28", 3)
        L.ellipse("Hoop heat", x, y, 50, 50, "CircleCollider2D", tag="Fire", isTrigger=True)
    L.stickman(130, 1480)
    L.win_text("THE CROWD ROARS!", size=0.8, color="#ffffd54f", outline="#ffd32f2f")
    L.confetti(("#ffffd54f", "#ffd32f2f"))
    return L


@level(30)
def one_touch():
    L = Level(30, "One Touch", skin="captain", can_break=False)
    L.sky(["#ff212121", "#ff303030", "#ff424242"])
    L.layer("backdrop")
    L.deco("Lab wall", 0, 300, WIDTH, 1380, "#ff37474f", -90)
    for x in range(0, WIDTH, 120):
        L.deco("Tile line", x, 300, 4, 1380, "#ff455a64", -89)
    L.frame()
    L.ground(1680, "#ff263238", edge="#ff00e5ff")
    L.layer("cage")
    glass = "#6680deea"
    L.rect("Cage wall", 680, 1260, 30, 420, color=glass, sortingOrder=4)
    L.rect("Cage wall", 1050, 1260, 30, 420, color=glass, sortingOrder=4)
    L.rect("Cage lid", 990, 1260, 90, 30, color=glass, sortingOrder=4)
    L.layer("traps")
    L.spikes(740, 1680, 280, 60, name="Caged spikes")
    L.rule_sign(60, 1000, "touch the spikes", "#ff00838f", outline="#ff006064")
    L.stickman(300, 1680)
    L.confetti(("#ff00e5ff", "#ffffffff"))
    return L


@level(31)
def bouncy_castle():
    L = Level(31, "Bouncy Castle", skin="deadpool")
    L.sky(["#fff8bbd0", "#fffce4ec", "#ffffffff"])
    L.layer("backdrop")
    L.clouds([(260, 260, 1.0), (800, 380, 0.8)])
    L.frame()
    L.ground(1700, "#ff7cb342", edge="#ff9ccc65")
    L.layer("castle")
    L.rect("Bouncy floor", 0, 1600, WIDTH, 100, "BoxCollider2D", bounciness=1.0, friction=0.2, color="#ffec407a",
           sortingOrder=-2)
    for x in (0, 270, 540, 810):
        L.deco("Stripe", x, 1600, 135, 100, "#fff48fb1", -1)
    L.polygon("Turret", 0, 1600, [(0, 0), (0, -700), (90, -700), (90, 0)], "PolygonCollider2D", bounciness=0.9,
              color="#ff42a5f5", sortingOrder=-2)
    L.polygon("Turret", 990, 1600, [(0, 0), (0, -700), (90, -700), (90, 0)], "PolygonCollider2D", bounciness=0.9,
              color="#ff42a5f5", sortingOrder=-2)
    L.layer("traps")
    L.spike_wall(90, 900, 1600, facing="right")
    L.spike_wall(990, 900, 1600, facing="left")
    L.spikes(200, 700, 680, 110, rotation=0, name="Bunting spikes")
    L.block("Bunting rail", 200, 700, 680, 20, "#ffffca28")
    L.stickman(540, 1600)
    L.confetti(("#ffff4081", "#ff40c4ff"))
    return L


@level(32)
def grinder():
    L = Level(32, "Grinder", skin="basic")
    L.sky(["#ff5d4037", "#ff6d4c41", "#ff795548"])
    L.layer("backdrop")
    L.deco("Hopper", 140, 300, 800, 500, "#ff4e342e", -80)
    L.polygon("Hopper mouth", 140, 800, [(0, 0), (800, 0), (560, 300), (240, 300)], color="#ff4e342e",
              collider=False, sortingOrder=-80)
    L.frame()
    L.ground(1680, "#ff3e2723", edge="#ff8d6e63")
    L.layer("grinder")
    L.block("Pedestal", 450, 1300, 180, 380, "#ff616161", edge="#ff9e9e9e")
    for x in (90, 250, 830, 990):
        L.saw(x, 1640, speed=0.0)
    L.saw(120, 1200, to=(120, 1560), speed=1.4)
    L.saw(960, 1560, to=(960, 1200), speed=1.4)
    L.stickman(540, 1300)
    L.win_text("MINCED!", color="#ffffccbc", outline="#ffbf360c")
    return L

@level(33)
def big_red_button():
    L = Level(33, "Big Red Button", skin="ironman")
    L.sky(["#ff263238", "#ff37474f"])
    L.layer("backdrop")
    L.deco("Control room", 0, 200, WIDTH, 1480, "#ff455a64", -90)
    for x, y in ((80, 320), (330, 320), (580, 320)):
        L.deco("Screen", x, y, 200, 130, "#ff1de9b6", -80)
        L.deco("Screen frame", x - 10, y - 10, 220, 150, "#ff263238", -81)
    L.frame()
    L.ground(1680, "#ff263238", edge="#ffff1744")
    L.layer("machine")
    L.block("Console", 780, 1120, 300, 60, "#ff546e7a", edge="#ff90a4ae")
    L.deco("Console leg", 900, 1180, 60, 500, "#ff37474f", -3)
    L.layer("traps")
    fan = L.fan(540, 1120, active=False)
    saw = L.saw(140, 850, to=(700, 850), speed=2.0, active=False, rail=False)
    L.deco("Fan mount", 530, 1120, 20, 560, "#ff37474f", -4)
    L.layer("switch")
    L.button(950, 1070, fan)
    L.button(820, 1070, saw)
    L.blob("Fan cap", 540, 1120, 40, 40, "#ff90a4ae", -3)
    L.text("Press", 885, 990, "PRESS", size=0.34, color="#ffffffff", outline="#ffd50000", order=3)
    L.stickman(240, 1680)
    L.hint(hand=(950, 1090), arrow_at=(330, 1330), arrow_size=220)
    L.confetti(("#ffff1744", "#ff1de9b6"))
    return L


@level(34)
def rope_bridge():
    L = Level(34, "Rope Bridge", skin="wolverrine")
    L.sky(["#ffffcc80", "#ffffe0b2", "#fffff3e0"])
    L.layer("backdrop")
    L.polygon("Mountain", 800, 1300, [(-600, 0), (0, -1000), (500, 0)], color="#ffa1887f", collider=False,
              sortingOrder=-80)
    L.polygon("Mountain", 150, 1300, [(-400, 0), (50, -700), (400, 0)], color="#ffbcaaa4", collider=False,
              sortingOrder=-81)
    L.frame()
    L.ground(1680, "#ff4e342e", edge="#ff5d4037")
    L.layer("gorge")
    top = 1180
    L.block("Cliff", 0, top, 260, 1680 - top, "#ff795548", edge="#ffa1887f")
    L.block("Cliff", 860, top, 220, 1680 - top, "#ff795548", edge="#ffa1887f")
    L.rect("Lava", 260, 1560, 600, 140, "BoxCollider2D", tag="Fire", isTrigger=True, color="#ffff6d00",
           sortingOrder=6)
    L.deco("Lava glow", 260, 1560, 600, 24, "#ffffab40", 7)
    for x in (330, 520, 740):
        L.blob("Lava bubble", x, 1600, 40, 28, "#ffffd180", 7)
    L.layer("bridge")
    # Planks hang on hinges, each from the one before; they hold their own weight but snap
    # (`breakForce`) under a firm landing, and he drops into the lava.
    x0, x1, n, sag = 260, 860, 6, 40.0

    def at(t):
        return (x0 + (x1 - x0) * t, top + 4 * sag * t * (1 - t))
    prev = None
    for i in range(n):
        ax, ay = at(i / n)
        bx, by = at((i + 1) / n)
        dx, dy = bx - ax, by - ay
        ln = math.hypot(dx, dy)
        nx, ny = -dy / ln * 22, dx / ln * 22
        prev = L.polygon("Plank", ax, ay, [(0, 0), (dx, dy), (dx + nx, dy + ny), (nx, ny)],
                         "Rigidbody2D,PolygonCollider2D,HingeJoint2D", mass=1.5, breakForce=2500.0,
                         connectedBody=prev, color="#ffd7a86e", sortingOrder=2, moves=True)
    L.point("Bridge end", x1, top, "Rigidbody2D,HingeJoint2D", bodyType="Static", connectedBody=prev,
            breakForce=2500.0)
    L.polyline("Hand rope", x0, top - 90, [(0, 0), (300, 60), (600, 0)], color="#ff6d4c41", collider=False,
               sortingOrder=1)
    for x in (x0, x1):
        L.deco("Rope post", x - 10, top - 110, 20, 110, "#ff5d4037", 1)
    L.stickman(130, top)
    L.win_text("SNAP!", color="#fffff3e0", outline="#ff5d4037")
    return L


@level(35)
def pendulum():
    L = Level(35, "Pendulum", skin="luffy")
    L.sky(["#ff4e342e", "#ff5d4037", "#ff6d4c41"])
    L.layer("backdrop")
    L.deco("Clock face", 290, 260, 500, 500, "#ffd7ccc8", -80)
    L.blob("Clock dial", 540, 510, 440, 440, "#ffefebe9", -79)
    L.deco("Hand", 535, 330, 10, 180, "#ff3e2723", -78)
    L.deco("Hand", 540, 505, 140, 10, "#ff3e2723", -78)
    L.frame()
    L.ground(1680, "#ff3e2723", edge="#ff8d6e63")
    L.layer("floors")
    L.block("Left floor", 0, 1480, 380, 200, "#ff6d4c41", edge="#ffa1887f")
    L.block("Right floor", 700, 1480, 380, 200, "#ff6d4c41", edge="#ffa1887f")
    L.layer("pendulum")
    bob = L.ellipse("Pendulum", 540, 1300, 160, 160, "Rigidbody2D,HingeJoint2D", tag="Die", mass=20.0,
                    anchor=(0.0, 5.4), color="#ffffb300", sortingOrder=2, angularDrag=0.0, drag=0.0,
                    angularVelocity=27.0, velocity=(2.55, 0.0), moves=True)
    L.deco("Pendulum rod", 535, 760, 10, 460, "#ff8d6e63", 1, parent=bob)
    L.layer("traps")
    L.spikes(380, 1680, 320, 80, name="Pit spikes")
    L.stickman(190, 1480)
    L.confetti()
    return L


@level(36)
def sky_islands():
    L = Level(36, "Sky Islands", skin="doge")
    L.sky(["#ff4fc3f7", "#ff81d4fa", "#ffb3e5fc", "#ffe1f5fe"])
    L.layer("backdrop")
    L.clouds([(150, 300, 1.2), (700, 200, 0.9), (900, 1500, 1.4), (250, 1700, 1.1)])
    L.frame()
    L.layer("islands")
    def island(x, y, w):
        L.block("Island", x, y, w, 60, "#ff8d6e63", edge=GRASS, order=-2)
        L.polygon("Island root", x, y + 60, [(0, 0), (w, 0), (w * 0.6, 120), (w * 0.35, 110)], color="#ff6d4c41",
                  collider=False, sortingOrder=-3)
    island(60, 1400, 280)
    island(760, 900, 260)
    island(820, 1500, 200)
    L.layer("traps")
    L.spikes(780, 900, 220, 60, name="Island spikes")
    L.spikes(830, 1500, 180, 50, name="Island spikes")
    L.ground(1900, "#fff5f5f5", edge="#ffffffff", name="Cloud floor")
    L.stickman(150, 1400)
    L.confetti()
    return L

@level(37)
def furnace_door():
    L = Level(37, "Furnace Door", skin="hulk")
    L.sky(["#ff3e2723", "#ff4e342e"])
    L.layer("backdrop")
    L.deco("Brick wall", 0, 200, WIDTH, 1480, "#ff6d4c41", -90)
    for y in range(240, 1680, 80):
        off = 0 if (y // 80) % 2 else 60
        for x in range(-60 + off, WIDTH, 120):
            L.deco("Mortar", x, y, 110, 4, "#ff5d4037", -89)
    L.frame()
    L.ground(1680, "#ff3e2723", edge="#ff8d6e63")
    L.layer("furnace")
    L.block("Furnace roof", 620, 1240, 460, 60, "#ff424242", edge="#ff616161")
    L.block("Furnace back", 1020, 1300, 60, 380, "#ff424242")
    L.deco("Furnace inside", 680, 1300, 340, 380, "#ff212121", -20)
    L.blob("Furnace glow", 860, 1610, 320, 160, "#ccff8f00", -19)
    L.fire(800, 1680)
    L.fire(930, 1680)
    L.deco("Door frame", 600, 1280, 100, 20, "#ff212121", 2)
    L.text("Furnace sign", 850, 1180, "FURNACE", size=0.5, color="#ffffab40", outline="#ff3e2723", order=2)
    # An iron door with rivets and a glowing peephole: it slides up and down in front of the fire.
    door = L.rect("Door", 620, 1300, 60, 380, "Rigidbody2D", bodyType="Kinematic", color="#ff37474f", sortingOrder=3)
    for y in (1320, 1480, 1640):
        for dx in (12, 48):
            L.blob("Rivet", 620 + dx, y, 12, 12, "#ff90a4ae", 4, parent=door)
    L.deco("Door handle", 626, 1470, 48, 14, "#ffb0bec5", 4, parent=door)
    L.blob("Peephole", 650, 1400, 34, 34, "#ffff9100", 4, parent=door)
    up = L.point("Door open", 650, 1100)
    down = L.point("Door shut", 650, 1490)
    L.point("Door winch", 650, 1490, "MoveTrap", trapMove=door, pos1=up, pos2=down, speed=1.2)
    L.clank(650, 1200, every=2 * 3.9 / 1.2, delay=3.25)
    L.block("Stool", 140, 1560, 200, 120, "#ff795548", edge="#ffa1887f")
    L.stickman(240, 1560)
    L.win_text("WELL DONE!", size=1.0, color="#ffffe0b2", outline="#ffbf360c")
    return L


@level(38)
def spin_cycle():
    L = Level(38, "Spin Cycle", skin="panda")
    L.sky(["#ffe0f7fa", "#ffb2ebf2"])
    L.layer("backdrop")
    L.deco("Tiles", 0, 200, WIDTH, 1480, "#ffe0f2f1", -90)
    for x in range(0, WIDTH, 90):
        L.deco("Tile line", x, 200, 3, 1480, "#ffb2dfdb", -89)
    L.deco("Machine", 340, 680, 720, 1000, "#ffeceff1", -50)
    L.blob("Porthole", 700, 1080, 620, 620, "#ff90a4ae", -49)
    L.blob("Porthole glass", 700, 1080, 560, 560, "#ffb3e5fc", -48)
    L.frame()
    L.ground(1680, "#ff90a4ae", edge="#ffcfd8dc")
    L.layer("drum")
    drum = L.ellipse("Drum", 700, 1080, 120, 120, "Rigidbody2D,HingeJoint2D", useMotor=True,
                     motor=(-80.0, 50000.0), gravityScale=0.0, mass=30.0, color="#ff607d8b", sortingOrder=2)
    import math
    for i in range(4):
        a = 90 * i
        r = math.radians(a)
        L.rect("Paddle", 700 + 60 * math.cos(r), 1080 + 60 * math.sin(r) - 15, 200, 30, tag="Trap",
               color="#ffeceff1", sortingOrder=2, parent=drum, rotation=a)
    L.block("Laundry basket", 60, 1500, 220, 180, "#ffffcc80", edge="#ffffe0b2")
    L.stickman(170, 1500)
    L.confetti(("#ff80deea", "#ffffffff"))
    return L


@level(39)
def bomb_relay():
    L = Level(39, "Bomb Relay", skin="deadpool")
    L.sky(["#ffc5e1a5", "#ffdcedc8", "#fff1f8e9"])
    L.layer("backdrop")
    L.hills([(200, 1640, 900, 380), (880, 1620, 700, 420)], "#ffaed581")
    L.frame()
    L.ground(1680, "#ff8d6e63", edge="#ff9ccc65")
    L.layer("field")
    L.block("Bunker", 0, 1480, 260, 200, "#ff9e9e9e", edge="#ffbdbdbd")
    L.layer("traps")
    L.bomb(420, 1680, implosionForce=3000.0, upwardsModifier=0.3)
    L.bomb(640, 1300, implosionForce=3000.0, upwardsModifier=0.2)
    L.block("Watch tower", 900, 700, 180, 40, "#ff795548", edge="#ffa1887f")
    L.deco("Tower leg", 930, 740, 20, 940, "#ff6d4c41", -10)
    L.deco("Tower leg", 1030, 740, 20, 940, "#ff6d4c41", -10)
    L.spike_wall(WIDTH, 740, 1380, facing="left")
    L.spikes(900, 700, 180, 50, name="Tower spikes")
    L.stickman(130, 1480)
    L.win_text("BOOM!", color="#ffffeb3b", outline="#ffd84315")
    return L


@level(40)
def crusher_corridor():
    L = Level(40, "Crusher Corridor", skin="capybara")
    L.sky(["#ff212121", "#ff303030"])
    L.layer("backdrop")
    L.deco("Tunnel", 0, 900, WIDTH, 780, "#ff424242", -90)
    for x in range(0, WIDTH, 200):
        L.deco("Lamp", x + 90, 920, 20, 20, "#ffffee58", -89)
    # Above the corridor: the works, a control room, pipes and a fan in the wall.
    L.deco("Works wall", 0, 300, WIDTH, 600, "#ff37474f", -95)
    for y in range(340, 900, 100):
        L.deco("Wall seam", 0, y, WIDTH, 4, "#ff455a64", -94)
    L.deco("Control room", 420, 430, 420, 260, "#ff263238", -92)
    L.deco("Control window", 440, 450, 380, 140, "#ff4fc3f7", -91)
    for x in (520, 640, 760):
        L.deco("Window bar", x, 450, 8, 140, "#ff263238", -90)
    for x, c in ((470, "#ff66bb6a"), (530, "#ffff5252"), (590, "#ffffca28"), (650, "#ff66bb6a")):
        L.blob("Panel light", x, 640, 22, 22, c, -90)
    L.deco("Pipe", 0, 760, WIDTH, 36, "#ff8d6e63", -93)
    L.deco("Pipe", 60, 300, 36, 480, "#ff8d6e63", -93)
    L.deco("Pipe", 960, 300, 36, 480, "#ff607d8b", -93)
    for x in (60, 960):
        L.blob("Valve", x + 18, 700, 60, 60, "#ffd32f2f", -92)
    L.blob("Wall fan", 230, 560, 170, 170, "#ff263238", -92)
    L.polygon("Wall fan blades", 230, 560, [(0, 0), (70, -20), (70, 20), (0, 0), (-20, 70), (20, 70), (0, 0),
                                             (-70, 20), (-70, -20), (0, 0), (20, -70), (-20, -70)],
              color="#ff78909c", collider=False, sortingOrder=-91)
    for x in range(0, WIDTH, 120):
        L.polygon("Hazard stripe", x, 1000, [(0, 0), (60, 0), (20, 60), (-40, 60)], color="#ffffc107",
                  collider=False, sortingOrder=-88)
    L.text("Corridor sign", 540, 960, "CRUSHER CORRIDOR", size=0.5, color="#ffffc107", outline="#ff212121",
           order=-80)
    L.frame()
    L.ground(1680, "#ff212121", edge="#ffffc107")
    L.layer("corridor")
    L.block("Tunnel roof", 0, 1060, WIDTH, 60, "#ff616161", edge="#ff757575")
    L.block("Step", 0, 1600, 240, 80, "#ff616161", edge="#ffffc107")
    L.layer("traps")
    L.press(640, 1210, 1590, speed=1.6)
    L.saw(990, 1620, speed=0.0)
    L.stickman(110, 1600)
    L.confetti()
    return L

@level(41)
def spike_pit():
    L = Level(41, "Spike Pit", skin="captain")
    L.sky(["#ff9575cd", "#ffb39ddb", "#ffd1c4e9"])
    L.layer("backdrop")
    L.sun(200, 260, 60, color="#fffff8e1")
    L.polygon("Ruin", 760, 1100, [(0, 0), (0, -380), (60, -420), (120, -380), (120, 0)], color="#ff7e57c2",
              collider=False, sortingOrder=-70)
    L.polygon("Ruin", 120, 1100, [(0, 0), (0, -260), (80, -300), (160, -260), (160, 0)], color="#ff7e57c2",
              collider=False, sortingOrder=-70)
    L.frame()
    L.ground(1680, "#ff4527a0", edge=None)
    L.layer("pit")
    L.block("Left rim", 0, 1100, 300, 580, "#ff5e35b1", edge="#ffb39ddb")
    L.block("Right rim", 900, 1100, 180, 580, "#ff5e35b1", edge="#ffb39ddb")
    L.spikes(300, 1680, 600, 130, name="Pit spikes")
    L.spike_wall(300, 1300, 1560, facing="right")
    L.spike_wall(900, 1300, 1560, facing="left")
    L.spikes(920, 1100, 140, 50, name="Rim spikes")
    L.stickman(170, 1100)
    L.confetti(("#ffb388ff", "#ffffd740"))
    return L


@level(42)
def guillotine():
    L = Level(42, "Guillotine", skin="thanos")
    L.sky(["#ff263238", "#ff37474f", "#ff455a64"])
    L.layer("backdrop")
    L.deco("Castle wall", 0, 500, WIDTH, 1180, "#ff616161", -90)
    for x in range(0, WIDTH, 140):
        L.deco("Battlement", x, 440, 80, 60, "#ff616161", -90)
    L.blob("Moon", 860, 220, 120, 120, "#ffeceff1", -95)
    L.frame()
    L.ground(1680, "#ff424242", edge="#ff757575")
    L.layer("wall")
    L.block("Wall", 560, 440, 80, 820, "#ff757575", edge="#ff9e9e9e")
    L.block("Wall foot", 560, 1500, 80, 180, "#ff757575", edge="#ff9e9e9e")
    L.deco("Window", 560, 1260, 80, 240, "#ff263238", -20)
    L.layer("traps")
    L.press(600, 1180, 1470, speed=1.2)
    L.fire(860, 1680)
    L.fire(990, 1680)
    L.spikes(640, 1680, 120, 40, name="Spikes")
    L.block("Scaffold", 60, 1400, 260, 40, "#ff8d6e63", edge="#ffa1887f")
    L.deco("Scaffold leg", 80, 1440, 20, 240, "#ff6d4c41", -3)
    L.deco("Scaffold leg", 280, 1440, 20, 240, "#ff6d4c41", -3)
    L.stickman(190, 1400)
    L.win_text("OFF WITH HIS HEAD!", size=0.7, color="#ffffcdd2", outline="#ffb71c1c")
    return L


@level(43)
def wrecking_ball():
    L = Level(43, "Wrecking Ball", skin="basic")
    L.sky(["#ffffe082", "#ffffecb3", "#fffff8e1"])
    L.layer("backdrop")
    L.skyline(-20, 1100, 1680, "#ffbcaaa4", "#ffeeeeee", 43, order=-80)
    L.deco("Crane mast", 120, 200, 50, 1480, "#ffffb300", -40)
    L.deco("Crane jib", 120, 200, 800, 40, "#ffffb300", -40)
    L.frame()
    L.ground(1680, "#ff795548", edge="#ffa1887f")
    L.layer("site")
    L.block("Girder", 700, 1300, 380, 40, "#ffff8f00", edge="#ffffca28")
    L.spikes(780, 1300, 280, 70, name="Rebar spikes")
    L.layer("ball")
    ball = L.ellipse("Wrecking ball", 600, 1150, 200, 200, "Rigidbody2D,HingeJoint2D", tag="Die", mass=40.0,
                     anchor=(0.0, 9.3), color="#ff424242", sortingOrder=3, angularDrag=0.05)
    L.deco("Chain", 596, 220, 8, 830, "#ff616161", 2, parent=ball)
    L.stickman(300, 1680)
    L.win_text("DEMOLISHED!", size=1.0, color="#ffffffff", outline="#ffe65100")
    return L


@level(44)
def gauntlet():
    L = Level(44, "The Gauntlet", skin="ironman")
    L.sky(["#ff1a237e", "#ff283593", "#ff303f9f"])
    L.layer("backdrop")
    L.stars(30, 44, bottom=700)
    L.deco("Arena wall", 0, 700, WIDTH, 980, "#ff3949ab", -80)
    L.frame()
    L.ground(1680, "#ff1a237e", edge="#ffffd740")
    L.layer("course")
    L.block("Start", 0, 1500, 220, 180, "#ff283593", edge="#ffffd740")
    L.block("Gate", 420, 1180, 60, 360, "#ff5c6bc0", edge="#ffffd740")
    L.block("Finish", 860, 1100, 220, 40, "#ff283593", edge="#ffffd740")
    L.layer("traps")
    L.press(720, 1180, 1590, speed=2.0)
    L.saw(300, 900, to=(860, 900), speed=2.2)
    L.fire(960, 1100)
    L.stickman(110, 1500)
    L.confetti(("#ffffd740", "#ff536dfe"))
    L.win_text("CHAMPION!", color="#ffffd740", outline="#ff1a237e")
    return L


if __name__ == "__main__":
    sys.exit(levels.main(sys.argv[1:]))
