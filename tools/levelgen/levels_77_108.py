#!/usr/bin/env python3
"""Levels 77 to 108, the last third of the game, as written by levelgen.

    python3 tools/levelgen/levels_77_108.py 77 78     # writes assets/levels/Level_77.tmj, _78
    python3 tools/levelgen/levels_77_108.py --all
    python3 tools/levelgen/levels_77_108.py --prefabs  # writes the prefabs these levels add

Once a level has been edited in Tiled, take it out of this file: the script would overwrite it.
"""

import math
import sys

from levelgen import SELF, WIDTH, Level, LevelFile, Prefab, Ref, arc, gear, star

levels = LevelFile(__doc__)
level, prefab = levels.level, levels.prefab


GRASS, SOIL = "#ff7cb342", "#ff6d4c41"


@level(77)
def cable_car():
    L = Level(77, "Cable Car", skin="ironman")
    L.sky(["#ff4fc3f7", "#ff81d4fa", "#ffb3e5fc", "#ffe1f5fe"])
    L.layer("backdrop")
    L.sun(860, 230, 60, color="#ffffffff", halo="#55ffffff")
    L.polygon("Mountain", 640, 1500, [(-760, 0), (-260, -980), (-120, -860), (120, -1120), (560, 0)],
              color="#ff90a4ae", collider=False, sortingOrder=-85)
    L.polygon("Snow cap", 760, 380, [(-120, 200), (0, 0), (110, 180), (40, 150), (-40, 190)], color="#ffffffff",
              collider=False, sortingOrder=-84)
    L.trees([(420, 1680, 0.9), (560, 1680, 1.1), (700, 1680, 0.8)], trunk="#ff4e342e", crown="#ff1b5e20")
    L.frame()
    L.ground(1680, "#ffeceff1", edge="#ffffffff")
    L.layer("stations")
    L.block("Valley station", 0, 1240, 300, 440, "#ff8d6e63", edge="#ffa1887f")
    L.deco("Station hut", 20, 1020, 180, 220, "#ffa1887f", -10)
    L.polygon("Hut roof", 0, 1020, [(0, 0), (110, -90), (220, 0)], color="#ffc62828", collider=False,
              sortingOrder=-9)
    L.block("Summit station", 860, 860, 220, 200, "#ff8d6e63", edge="#ffa1887f")
    L.block("Summit platform", 860, 1360, 220, 320, "#ff8d6e63", edge="#ffa1887f")
    L.deco("Station mouth", 860, 1060, 220, 300, "#ff3e2723", -20)
    L.polyline("Cable", 200, 1060, [(0, 0), (880, 0)], color="#ff37474f", collider=False, sortingOrder=-5)
    L.layer("traps")
    # The bullwheel turns in the station's mouth: only a rider on the chair reaches it.
    L.saw(960, 1210, speed=0.0)
    L.hanging_spikes(860, 1060, 220, 50, name="Mouth spikes")
    L.layer("chair")
    chair = L.rect("Chair", 380, 1300, 230, 24, "Rigidbody2D", bodyType="Kinematic", color="#ffffb300",
                   sortingOrder=3)
    L.rect("Gondola side", 380, 1220, 18, 80, color="#ffffb300", sortingOrder=3, parent=chair)
    L.rect("Gondola side", 592, 1240, 18, 60, color="#ffffb300", sortingOrder=3, parent=chair)
    L.deco("Hanger", 490, 1060, 10, 240, "#ff37474f", 2, parent=chair)
    L.mover(chair, (495, 1312), (760, 1312), speed=0.9, name="Haul rope")
    L.stickman(150, 1240)
    L.win_text("END OF THE LINE!", size=0.8, color="#ffffffff", outline="#ff0277bd")
    return L


@level(78)
def helipad():
    L = Level(78, "Helipad", skin="captain")
    L.sky(["#ff0d1b2a", "#ff1b263b", "#ff415a77"])
    L.layer("backdrop")
    L.stars(40, 78, bottom=900)
    L.skyline(-30, 1110, 1680, "#ff1b263b", "#ffffe082", 78, order=-80)
    L.frame()
    L.ground(1680, "#ff263238", edge="#ff37474f", name="Street")
    L.layer("roofs")
    L.block("Tower roof", 0, 1100, 330, 580, "#ff37474f", edge="#ff78909c")
    for y in range(1180, 1680, 120):
        for x in (40, 150, 260):
            L.deco("Window", x, y, 50, 70, "#ffffe082", -2)
    L.block("Hospital roof", 680, 1520, 400, 160, "#ff455a64", edge="#ff78909c")
    L.blob("Helipad", 880, 1525, 300, 30, "#ffffca28", -1)
    L.text("Helipad mark", 880, 1560, "H", size=0.6, color="#ffffffff", outline="#ff263238", order=-1)
    L.layer("helicopter")
    hx, hy = 760, 560
    heli = L.polygon("Helicopter", hx, hy, [(-110, -40), (60, -40), (110, 0), (60, 50), (-110, 50), (-130, 10)],
                     "Rigidbody2D,PolygonCollider2D", bodyType="Kinematic", color="#ffd32f2f", sortingOrder=3)
    L.polygon("Cockpit glass", hx, hy, [(-100, -30), (-40, -30), (-40, 10), (-120, 10)], color="#ff90caf9",
              collider=False, sortingOrder=4, parent=heli)
    L.rect("Tail boom", hx + 60, hy - 20, 190, 22, color="#ffd32f2f", sortingOrder=3, parent=heli)
    L.deco("Mast", hx - 8, hy - 70, 16, 30, "#ff37474f", 3, parent=heli)
    L.deco("Skid", hx - 110, hy + 80, 200, 10, "#ff37474f", 3, parent=heli)
    L.deco("Skid strut", hx - 80, hy + 50, 8, 30, "#ff37474f", 3, parent=heli)
    L.deco("Skid strut", hx + 30, hy + 50, 8, 30, "#ff37474f", 3, parent=heli)
    # Seen from the side the main rotor is a blur: a thin blade that snaps what it touches.
    L.rect("Main rotor", hx - 150, hy - 78, 300, 10, tag="Heo", color="#ff263238", sortingOrder=5, parent=heli)
    L.blob("Rotor blur", hx, hy - 73, 320, 30, "#33eceff1", 4, parent=heli)
    L.fan(hx + 255, hy - 10, parent=heli)
    L.mover(heli, (hx, hy), (hx, hy + 260), speed=0.6, name="Hover")
    L.point("Rotor", hx, hy, "AudioSource,AudioPlay", clip="Sounds/click", audioSource=SELF,
            **{"AudioPlay.loop": True}, delayStart=0.0, delayEachLoop=0.3)
    L.stickman(160, 1100)
    L.win_text("CHOPPED!", color="#ffffcdd2", outline="#ffb71c1c")
    L.confetti(("#ffffffff", "#ffff5252"))
    return L


@level(79)
def trampoline_park():
    L = Level(79, "Trampoline Park", skin="spiderman")
    L.sky(["#ff303f9f", "#ff3949ab", "#ff5c6bc0"])
    L.layer("backdrop")
    L.deco("Hall wall", 0, 300, WIDTH, 1380, "#ff3f51b5", -90)
    for x in range(60, WIDTH, 240):
        L.deco("Banner", x, 360, 120, 200, "#ffff4081" if x % 480 < 240 else "#ffffeb3b", -80)
    L.frame()
    L.ground(1680, "#ff1a237e", edge="#ff7986cb")
    L.layer("hall")
    L.block("Mat", 0, 1560, 260, 120, "#ff43a047", edge="#ff66bb6a")
    L.trampoline(300, 1600, 480)
    L.block("Mat", 820, 1560, 260, 120, "#ff43a047", edge="#ff66bb6a")
    L.block("Rafter", 180, 520, 720, 40, "#ff283593", edge="#ff5c6bc0")
    L.layer("traps")
    for x in (270, 440, 640, 810):
        L.saw(x, 600, speed=0.0)
    L.stickman(130, 1560)
    L.confetti(("#ffff4081", "#ffffeb3b"))
    return L


@level(80)
def popcorn():
    L = Level(80, "Popcorn", skin="capybara")
    L.sky(["#ff4a148c", "#ff6a1b9a"])
    L.layer("backdrop")
    L.deco("Lobby wall", 0, 200, WIDTH, 1480, "#ff6a1b9a", -90)
    for x in range(40, WIDTH, 200):
        L.deco("Poster", x, 420, 130, 190, "#ff311b92", -85)
        L.deco("Poster art", x + 15, 440, 100, 110, "#ffffca28" if x % 400 else "#ff80deea", -84)
    L.text("Now showing", 540, 330, "NOW SHOWING", size=0.5, color="#ffffeb3b", outline="#ff311b92", order=-80)
    L.frame()
    L.ground(1680, "#ff311b92", edge="#ffffd54f", name="Carpet")
    L.layer("counter")
    L.block("Snack counter", 0, 1360, 340, 320, "#ffc62828", edge="#ffffd54f")
    for x in (40, 160):
        L.deco("Cup", x, 1300, 50, 60, "#ffffffff", -1)
    L.layer("popper")
    glass = "#6680deea"
    L.block("Cart", 500, 1540, 520, 140, "#ffd32f2f", edge="#ffffd54f")
    L.block("Kettle floor", 520, 1500, 480, 40, "#ffb71c1c")
    L.rect("Glass", 520, 1140, 20, 360, color=glass, sortingOrder=6)
    L.rect("Glass", 980, 820, 20, 680, color=glass, sortingOrder=6)
    L.text("Popper sign", 990, 790, "HOT!", size=0.45, color="#ffffeb3b", outline="#ffb71c1c", order=3)
    # Hot air keeps the kernels jumping; it is too weak to lift a stickman.
    L.vent(540, 1140, 440, 360, force=2.2, drag=1.5, color="#14ffeb3b", name="Hot air")
    for i in range(14):
        x = 570 + (i % 7) * 60
        y = 1460 - (i // 7) * 60
        L.ellipse("Kernel", x, y, 40, 36, "Rigidbody2D,CircleCollider2D", tag="Heo", mass=0.15, bounciness=0.5,
                  color="#fffff8e1", sortingOrder=4, moves=True)
    L.stickman(150, 1360)
    L.win_text("POP!", color="#fffff8e1", outline="#ffb71c1c")
    L.confetti(("#fffff8e1", "#ffffeb3b"))
    return L


@level(81)
def rolling_ball():
    L = Level(81, "Rolling Ball", skin="thanos")
    L.sky(["#ff1c1b22", "#ff26242e"])
    L.layer("backdrop")
    L.deco("Dungeon wall", 0, 200, WIDTH, 1480, "#ff37343f", -90)
    for y in range(240, 1680, 90):
        off = 0 if (y // 90) % 2 else 70
        for x in range(-70 + off, WIDTH, 140):
            L.deco("Stone", x + 4, y + 4, 132, 82, "#ff403c4a", -89)
    for x in (250, 830):
        L.deco("Torch", x - 8, 820, 16, 70, "#ff5d4037", -40)
        L.blob("Torch flame", x, 805, 34, 50, "#ffffa726", -39)
        L.blob("Torch glow", x, 805, 140, 140, "#22ffcc80", -41)
    L.frame()
    L.ground(1680, "#ff24222b", edge="#ff4a4656")
    L.layer("trough")
    # A stone trough under the floor, frictionless, where a spiked ball rolls to and fro by
    # itself; the floor over it has one slot to throw him through.
    cx, cy, r = 620, 1160, 400
    rim = cy + r * math.sin(math.radians(10))
    L.deco("Trough", cx - r, rim, 2 * r, cy + r - rim, "#ff1c1b22", -30)
    L.polyline("Trough bed", cx, cy, arc(0, 0, r, 10, 170, 24), "EdgeCollider2D", friction=0.0, color="#ff6a6578",
               sortingOrder=1)
    gx, gw = 700, 170
    L.block("Floor", 200, rim - 40, gx - 200, 40, "#ff4a4656", edge="#ff6a6578")
    L.block("Floor", gx + gw, rim - 40, WIDTH - gx - gw, 40, "#ff4a4656", edge="#ff6a6578")
    for x in range(230, gx - 20, 70):
        L.deco("Grate bar", x, rim - 40, 16, 40, "#ff24222b", 0)
    L.block("Pedestal", 0, 1000, 200, 680, "#ff4a4656", edge="#ff6a6578")
    a = math.radians(150)
    bx, by = cx + (r - 70) * math.cos(a), cy + (r - 70) * math.sin(a)
    ball = L.ellipse("Spiked ball", bx, by, 120, 120, "Rigidbody2D,CircleCollider2D", tag="Heo", mass=10.0,
                     friction=0.0, color="#ff212121", sortingOrder=3, moves=True)
    L.polygon("Ball spikes", bx, by, star(82, 56, 12), color="#ffb0bec5", collider=False, sortingOrder=2,
              parent=ball)
    L.stickman(100, 1000)
    L.win_text("CLONK!", color="#ffeeeeee", outline="#ff37343f")
    L.confetti(("#ffffa726", "#ffeeeeee"))
    return L


@level(82)
def drag_strip():
    L = Level(82, "Drag Strip", skin="spiderman")
    L.sky(["#ff0d1117", "#ff1a1f2e", "#ff263045"])
    L.layer("backdrop")
    L.stars(30, 82, bottom=700)
    L.deco("Grandstand", 0, 1120, WIDTH, 400, "#ff1c2333", -80)
    for y in range(1150, 1500, 60):
        for x in range(20 + (y % 120) // 2, WIDTH, 70):
            L.blob("Crowd", x, y, 36, 36, "#ff37474f", -79)
    for x in (120, 960):
        L.deco("Light mast", x - 8, 300, 16, 820, "#ff37474f", -70)
        L.blob("Flood light", x, 300, 120, 60, "#ffffffe0", -69)
    L.road_frame(1520)
    L.ground(1720, "#ff303030", reach=2000, name="Strip")
    L.layer("strip")
    for x in range(-40, 1100, 160):
        L.deco("Lane mark", x, 1790, 80, 12, "#ffffffff", -4)
    L.deco("Start line", 900, 1720, 20, 200, "#ffffffff", -4)
    L.block("Starter tower", 0, 1060, 250, 40, "#ff455a64", edge="#ffffca28")
    L.deco("Tower leg", 30, 1100, 24, 620, "#ff37474f", -10)
    L.deco("Tower leg", 200, 1100, 24, 620, "#ff37474f", -10)
    L.rect("Catch fence", 330, 1080, 16, 440, "BoxCollider2D", bounciness=0.5, color="#ff78909c", sortingOrder=2)
    L.deco("Fence mesh", 346, 1320, 734, 200, "#2290a4ae", -6)
    L.layer("dragster")
    # The dragster waits off the picture until the lights go green, then runs and comes round.
    x0, road = 1260, 1720
    car = L.polygon("Dragster", x0, road - 60,
                    [(150, 20), (-150, 20), (-150, -5), (-60, -20), (-30, -55), (40, -55), (70, -25), (150, -30)],
                    "Rigidbody2D,PolygonCollider2D,MoveCarTrap,AudioSource", tag="Die", mass=40.0, speed=-1500.0,
                    clip="Sounds/car", color="#ff76ff03", sortingOrder=3, active=False)
    L.rect("Wing", x0 + 110, road - 120, 50, 14, color="#ff263238", collider=False, sortingOrder=4, parent=car)
    L.deco("Wing strut", x0 + 130, road - 106, 8, 30, "#ff263238", 4, parent=car)
    rear = L.ellipse("Rear wheel", x0 + 95, road - 28, 56, 56, "Rigidbody2D,HingeJoint2D", parent=car, tag="Die",
                     mass=4.0, connectedBody=car, color="#ff212121", sortingOrder=5)
    front = L.ellipse("Front wheel", x0 - 105, road - 28, 56, 56, "Rigidbody2D,HingeJoint2D", parent=car,
                      tag="Die", mass=3.0, connectedBody=car, color="#ff212121", sortingOrder=5)
    crash = L.point("Crash", x0 - 150, road - 50, "ParticleSystem", parent=car, active=False, loop=False,
                    duration=0.4, rateOverTime=0.0, burst="0,30", startLifetime="0.3,0.7", startSpeed="2,6",
                    startSize="0.08,0.18", startColor="#fffff176", startColor2="#ff76ff03", gravityModifier=0.6,
                    shape="Circle", radius=0.1, simulationSpace="World", **{"ParticleSystem.sortingOrder": 20})
    L.add_fields(car, audio=car, afterWheel=rear, frontWheel=front, rbs=[car, rear, front], impactFx=crash)
    L.layer("lights")
    L.deco("Light tree", 762, 1180, 16, 340, "#ff37474f", -3)
    L.deco("Light box", 730, 1040, 80, 150, "#ff263238", -2)
    for y, c in ((1060, "#ffffca28"), (1100, "#ffffca28")):
        L.blob("Amber", 770, y + 10, 30, 30, c, -1)
    L.switch_pad(770, 1160, car, w=40, h=40, color="#ff76ff03", label="GO", name="Green light")
    L.stickman(125, 1060)
    L.hint(hand=(770, 1160), arrow_at=(330, 560), arrow_size=220, rotation=20)
    L.win_text("ROADKILL!", color="#ffccff90", outline="#ff1b5e20")
    return L


@level(83)
def harbour_mines():
    L = Level(83, "Harbour Mines", skin="luffy")
    L.sky(["#ff78909c", "#ff90a4ae", "#ffb0bec5"])
    L.layer("backdrop")
    L.clouds([(220, 280, 1.0), (760, 200, 0.8)], color="#ffeceff1")
    L.skyline(-20, 500, 1400, "#ff607d8b", "#ffcfd8dc", 83, order=-80)
    L.frame()
    L.ground(1880, "#ff37474f", name="Sea bed")
    L.layer("quay")
    L.block("Quay", 0, 1260, 290, 620, "#ff78909c", edge="#ffb0bec5")
    L.deco("Bollard", 220, 1220, 40, 40, "#ff263238", -1)
    L.layer("ship")
    hull = [(0, 0), (300, 0), (300, 560), (120, 560), (0, 420)]
    L.polygon("Hull", 760, 1080, hull, color="#ff263238", sortingOrder=-2)
    L.deco("Waterline", 760, 1380, 320, 26, "#ffc62828", -1)
    L.deco("Deckhouse", 880, 940, 160, 140, "#ffeceff1", -3)
    L.text("Ship name", 930, 1200, "SS DUD", size=0.34, color="#ffffffff", outline="#ff263238", order=-1)
    L.layer("water")
    L.water(290, 1400, 790, 480, color="#96546e7a")
    L.layer("traps")
    L.fan(980, 1740)
    L.deco("Shaft", 1000, 1736, 80, 10, "#ff263238", 2)
    L.spike_wall(760, 1200, 1500, facing="left", tag="Die", color="#ff8d6e63", name="Barnacles")
    # Moored mines: each floats on its chain and blows him on towards the ship.
    for x, y in ((380, 1470), (480, 1560), (580, 1460), (680, 1550)):
        buoy = L.ellipse("Mine", x, y, 80, 80, "Rigidbody2D,HingeJoint2D", mass=1.0, angularDrag=2.0,
                         anchor=(0.0, -(1880 - y) / 100), color="#ff424242", sortingOrder=4, moves=True)
        L.deco("Mine chain", x - 3, y + 40, 6, 1880 - y - 40, "#ff263238", 3, parent=buoy)
        for a in range(0, 360, 60):
            r = math.radians(a)
            L.blob("Horn", x + 44 * math.cos(r), y + 44 * math.sin(r), 16, 16, "#ff9e9e9e", 3, parent=buoy)
        L.point("Charge", x, y, "Bomb", implosionForce=3600.0, upwardsModifier=0.3, parent=buoy)
    L.stickman(150, 1260)
    L.win_text("ALL HANDS!", color="#ffffffff", outline="#ff263238")
    L.confetti(("#ffffffff", "#ffff5252"))
    return L


@level(84)
def force_field():
    L = Level(84, "Force Field", skin="captain")
    L.sky(["#ff0a0a23", "#ff12123a"])
    L.layer("backdrop")
    L.deco("Lab wall", 0, 200, WIDTH, 1480, "#ff1a237e", -90)
    for x in range(0, WIDTH, 120):
        L.deco("Panel", x + 4, 240, 112, 1400, "#ff1f2a80", -89)
    L.frame()
    L.ground(1680, "#ff0d1137", edge="#ff40c4ff")
    L.layer("lab")
    L.block("Gantry", 0, 1300, 300, 40, "#ff283593", edge="#ff40c4ff")
    L.deco("Gantry leg", 30, 1340, 24, 340, "#ff1a237e", -3)
    L.deco("Gantry leg", 250, 1340, 24, 340, "#ff1a237e", -3)
    L.block("Reactor base", 680, 1440, 280, 240, "#ff283593", edge="#ff40c4ff")
    L.deco("Reactor column", 800, 1120, 40, 320, "#ff3949ab", -4)
    L.layer("core")
    cx, cy, r = 820, 1000, 260
    # The field pushes every body away from the core: only a hard throw gets through.
    L.magnet(cx, cy, r, pull=-45.0, drag=0.2, color="#1a40c4ff", name="Force field")
    L.blob("Field rim", cx, cy, 2 * r + 12, 2 * r + 12, "#1180d8ff", -2)
    L.ellipse("Core", cx, cy, 90, 90, tag="Heo", color="#ff80d8ff", sortingOrder=3)
    L.blob("Core glow", cx, cy, 150, 150, "#6640c4ff", 2)
    for a in range(0, 360, 45):
        rr = math.radians(a)
        L.blob("Emitter", cx + (r + 20) * math.cos(rr), cy + (r + 20) * math.sin(rr), 20, 20, "#ff40c4ff", -1)
    L.sign(380, 1140, "KEEP OUT", w=200, h=70, color="#ff263238", text_color="#ff40c4ff")
    L.stickman(150, 1300)
    L.win_text("OVERLOAD!", color="#ffe1f5fe", outline="#ff01579b")
    return L


@level(85)
def resurfacer():
    L = Level(85, "Resurfacer", skin="wolverrine")
    L.sky(["#ff0d47a1", "#ff1565c0", "#ff1e88e5"])
    L.layer("backdrop")
    L.stars(40, 85, bottom=700)
    L.deco("Stands", 0, 760, WIDTH, 620, "#ff283593", -80)
    for y in range(800, 1380, 90):
        for x in range(30 + (y % 180) // 3, WIDTH, 110):
            L.blob("Fan in the stands", x, y, 40, 40, "#ff5c6bc0", -79)
    L.frame()
    L.ground(1680, "#ff90caf9", edge="#ffe3f2fd", name="Ice base")
    L.layer("rink")
    L.deco("Rink wall", 0, 1440, WIDTH, 160, "#ffeceff1", -20)
    L.deco("Rink stripe", 0, 1470, WIDTH, 12, "#ffef5350", -19)
    L.rect("Ice", 0, 1600, WIDTH, 80, "BoxCollider2D", friction=0.0, color="#ffe3f2fd", sortingOrder=-2)
    L.deco("Centre line", 535, 1600, 10, 80, "#ffef5350", -1)
    L.block("Judges' box", 0, 1300, 250, 300, "#ff1a237e", edge="#ffef5350")
    L.block("Boards", 1040, 1380, 40, 220, "#ffffffff", edge="#ffef5350")
    L.layer("machine")
    # The machine lapping the rink is harmless but for the spinning brush at its front; it turns
    # round at each end, so the brush always leads.
    x0, ice = 470, 1600
    body = [(-120, 0), (-120, -120), (-60, -120), (-40, -190), (60, -190), (80, -120), (120, -120), (120, 0)]
    machine = L.polygon("Resurfacer", x0, ice, body, "Rigidbody2D,PolygonCollider2D", bodyType="Kinematic",
                        color="#ffffca28", sortingOrder=3)
    L.polygon("Cab window", x0, ice, [(-30, -180), (50, -180), (64, -130), (-44, -130)], color="#ff263238",
              collider=False, sortingOrder=4, parent=machine)
    L.blob("Wheel", x0 - 70, ice - 20, 50, 50, "#ff212121", 4, parent=machine)
    L.blob("Wheel", x0 + 60, ice - 20, 50, 50, "#ff212121", 4, parent=machine)
    L.rect("Brush", x0 + 120, ice - 90, 44, 90, tag="Die", color="#ffff7043", sortingOrder=4, parent=machine)
    for k in range(4):
        L.deco("Bristles", x0 + 124 + k * 10, ice - 86, 4, 82, "#ffbf360c", 5, parent=machine)
    L.mover(machine, (x0, ice), (870, ice), speed=1.1, name="Rink lap", scale=True)
    L.stickman(125, 1300)
    L.win_text("SWEPT AWAY!", color="#ffe3f2fd", outline="#ff0d47a1")
    L.confetti(("#ffffffff", "#ff82b1ff"))
    return L


@level(86)
def cuckoo_clock():
    L = Level(86, "Cuckoo Clock", skin="panda")
    L.sky(["#ffd7ccc8", "#ffefebe9"])
    L.layer("backdrop")
    L.deco("Wallpaper", 0, 200, WIDTH, 1480, "#ffefebe9", -90)
    for x in range(30, WIDTH, 90):
        L.deco("Wallpaper stripe", x, 200, 20, 1480, "#ffe0d6d2", -89)
    L.deco("Window", 80, 380, 260, 320, "#ffb3e5fc", -80)
    L.deco("Window bar", 205, 380, 10, 320, "#ff8d6e63", -79)
    L.frame()
    L.ground(1680, "#ff8d6e63", edge="#ffa1887f", name="Floor")
    L.layer("room")
    L.block("Armchair", 40, 1480, 260, 200, "#ff2e7d32", edge="#ff43a047")
    L.block("Armrest", 40, 1380, 50, 100, "#ff2e7d32")
    L.layer("clock")
    wood = "#ff6d4c41"
    L.polygon("Clock roof", 640, 700, [(0, 0), (190, -130), (380, 0)], color="#ff4e342e", sortingOrder=-1)
    L.block("Clock", 660, 700, 340, 420, wood, edge="#ff8d6e63", order=5)
    L.blob("Clock face", 830, 1000, 220, 220, "#fffff8e1", 6)
    L.deco("Hour hand", 826, 930, 8, 72, "#ff3e2723", 7)
    L.deco("Minute hand", 830, 996, 90, 8, "#ff3e2723", 7)
    L.deco("Door", 662, 800, 40, 80, "#ff3e2723", 6)
    L.deco("Pendulum rod", 826, 1120, 8, 200, "#ffffb300", -2)
    L.blob("Pendulum bob", 830, 1330, 70, 70, "#ffffb300", -2)
    for x in (740, 920):
        L.deco("Weight chain", x - 2, 1120, 4, 300, "#ff5d4037", -2)
        L.deco("Weight", x - 20, 1420, 40, 90, "#ff5d4037", -2)
    L.layer("cuckoo")
    # The bird hides in the case and darts out of its door for about a second each round.
    bird = L.ellipse("Cuckoo", 930, 840, 90, 60, "Rigidbody2D,CircleCollider2D", tag="Heo", bodyType="Kinematic",
                     color="#ff1e88e5", sortingOrder=4)
    L.blob("Cuckoo head", 895, 815, 44, 44, "#ff1e88e5", 4, parent=bird)
    L.polygon("Beak", 870, 812, [(0, -7), (-26, 0), (0, 7)], color="#ffff9800", collider=False, sortingOrder=4,
              parent=bird)
    L.mover(bird, (930, 840), (585, 840), speed=1.5, name="Cuckoo spring")
    L.clank(600, 840, every=2 * 3.45 / 1.5, delay=2.3 - 0.05, clip="Sounds/click")
    # Knocked up into the bird's way, the sign is cut from its hook.
    sign = L.rect("Quiet sign", 500, 910, 120, 60,
                  "Rigidbody2D,BoxCollider2D,CircleCollider2D,HingeJoint2D,TurrnOffHint,AudioTrap,AudioSource",
                  mass=0.8, anchor=(0.0, 0.6), color="#ff8d6e63", sortingOrder=2, audioSource=SELF,
                  clip="Sounds/hit", **{"CircleCollider2D.isTrigger": True, "CircleCollider2D.radius": 0.35})
    L.text("Quiet sign text", 560, 942, "SHH!", size=0.3, color="#fffff8e1", outline="#ff3e2723", order=3,
           parent=sign)
    L.deco("Sign cord", 558, 880, 4, 30, "#ff5d4037", 1, parent=sign)
    L.stickman(170, 1480)
    L.win_text("CUCKOO!", color="#ff1e88e5", outline="#ffffffff")
    L.confetti(("#ff1e88e5", "#ffffb300"))
    return L


@level(87)
def firefly():
    L = Level(87, "Firefly", skin="doge", can_break=False)
    L.sky(["#ff0b1026", "#ff12203a", "#ff1b3a4b"])
    L.layer("backdrop")
    L.stars(50, 87, bottom=800)
    L.blob("Moon", 220, 260, 120, 120, "#fffff9c4", -95)
    L.trees([(980, 1680, 1.7), (60, 1680, 1.3)], trunk="#ff1b2a20", crown="#ff1b3a2a")
    L.frame()
    L.ground(1680, "#ff1b2a20", edge="#ff2e4a30", name="Marsh")
    L.layer("marsh")
    L.deco("Pond", 300, 1640, 780, 40, "#ff1b3a4b", -4)
    L.block("Stump", 60, 1480, 200, 200, "#ff4e342e", edge="#ff6d4c41")
    for x, top in ((380, 1200), (470, 1080), (560, 1260), (700, 1020), (820, 1160), (930, 1300)):
        L.rect("Reed", x - 7, top, 14, 1680 - top, color="#ff33691e", sortingOrder=1)
        L.blob("Cattail", x, top + 30, 26, 80, "#ff5d4037", 2)
    L.layer("firefly")
    fly = L.ellipse("Firefly", 740, 640, 24, 24, "Rigidbody2D,CircleCollider2D", tag="Trap", bodyType="Kinematic",
                    color="#ffeeff41", sortingOrder=6)
    L.blob("Firefly glow", 740, 640, 100, 100, "#44eeff41", 5, parent=fly)
    L.mover(fly, (740, 640), (1000, 1060), speed=2.8, name="Flight")
    L.rule_sign(250, 880, "catch the firefly", "#ff33691e", text_color="#ffeeff41", outline="#ff1b2a20")
    L.stickman(160, 1480)
    L.win_text("CAUGHT IT!", color="#ffeeff41", outline="#ff1b2a20")
    return L


@level(88)
def dough_press():
    L = Level(88, "Dough Press", skin="deadpool")
    L.sky(["#ffffe0b2", "#ffffecb3"])
    L.layer("backdrop")
    L.deco("Bakery wall", 0, 200, WIDTH, 1480, "#ffffe0b2", -90)
    for y in range(240, 1680, 70):
        off = 0 if (y // 70) % 2 else 60
        for x in range(-60 + off, WIDTH, 120):
            L.deco("Tile", x + 3, y + 3, 114, 64, "#fffff3e0", -89)
    L.deco("Oven", 760, 1080, 320, 600, "#ff8d6e63", -60)
    L.deco("Oven mouth", 830, 1320, 200, 160, "#ffff7043", -59)
    for x in (60, 140):
        L.blob("Loaf", x + 40, 560, 100, 50, "#ffd7a86e", -70)
    L.deco("Bread shelf", 40, 585, 260, 14, "#ff8d6e63", -70)
    L.frame()
    L.ground(1680, "#ffbcaaa4", edge="#ffd7ccc8", name="Floor")
    L.layer("bakery")
    L.block("Flour sacks", 0, 1400, 250, 280, "#fffff8e1", edge="#ffffffff")
    L.text("Flour", 125, 1520, "FLOUR", size=0.4, color="#ff8d6e63", outline="#ffffffff", order=1)
    L.trampoline(490, 1570, 180, h=40, bounce=1.0, color="#fffff3e0", frame="#ff8d6e63", name="Dough")
    L.deco("Dough table", 360, 1624, 440, 56, "#ffa1887f", -3)
    L.rect("Flour bin", 290, 1190, 40, 490, "BoxCollider2D", color="#ffd7ccc8", sortingOrder=2)
    L.layer("press")
    L.press(580, 760, 1480, speed=1.8)
    L.deco("Press frame", 360, 560, 440, 40, "#ff6d4c41", 1)
    L.deco("Press post", 360, 600, 30, 970, "#ff6d4c41", -4)
    L.deco("Press post", 770, 600, 30, 970, "#ff6d4c41", -4)
    L.clank(580, 1500, every=2 * 7.2 / 1.8, delay=7.2 / 1.8 - 0.1)
    L.stickman(125, 1400)
    L.win_text("FLATBREAD!", color="#fffff8e1", outline="#ffbf360c")
    L.confetti(("#fffff8e1", "#ffffb74d"))
    return L


def _offset(path, d):
    """The polyline `path` moved sideways by d (to its right in Tiled's frame), corners mitred."""
    segs = []
    for (x0, y0), (x1, y1) in zip(path, path[1:]):
        n = math.hypot(x1 - x0, y1 - y0)
        nx, ny = (y1 - y0) / n * d, -(x1 - x0) / n * d
        segs.append(((x0 + nx, y0 + ny), (x1 + nx, y1 + ny)))
    out = [segs[0][0]]
    for (p0, p1), (q0, q1) in zip(segs, segs[1:]):
        rx, ry = p1[0] - p0[0], p1[1] - p0[1]
        sx, sy = q1[0] - q0[0], q1[1] - q0[1]
        den = rx * sy - ry * sx
        t = ((q0[0] - p0[0]) * sy - (q0[1] - p0[1]) * sx) / den if abs(den) > 1e-9 else 1.0
        out.append((p0[0] + t * rx, p0[1] + t * ry))
    out.append(segs[-1][1])
    return out


@level(89)
def baggage_chute():
    L = Level(89, "Baggage Chute", skin="basic")
    L.sky(["#ffeceff1", "#ffcfd8dc"])
    L.layer("backdrop")
    L.deco("Terminal window", 0, 300, WIDTH, 440, "#ffb3e5fc", -90)
    for x in range(0, WIDTH, 180):
        L.deco("Window bar", x, 300, 12, 440, "#ff90a4ae", -89)
    L.polygon("Plane", 420, 480, [(-260, 0), (200, -20), (260, 10), (200, 40), (-260, 30)], color="#ffffffff",
              collider=False, sortingOrder=-88)
    L.frame()
    L.ground(1680, "#ff78909c", edge="#ffb0bec5")
    L.layer("chute")
    # A baggage chute: a funnel takes whatever lands in it, and the tube slides it down into
    # the shredder at the bottom, the only way to reach its blade.
    w, mx, top, sx = 240, 360, 1100, 760
    path = [(mx, top), (mx, top + 30), (sx, 1360), (sx, 1480)]
    inner = _offset(path, -w / 2) + list(reversed(_offset(path, w / 2)))
    L.polygon("Chute inside", 0, 0, inner, color="#ffb0bec5", collider=False, sortingOrder=-6)
    for side in (-1, 1):
        pts = _offset(path, side * w / 2)
        x0, y0 = pts[0]
        L.polyline("Chute wall", x0, y0, [(x - x0, y - y0) for x, y in pts], "EdgeCollider2D", friction=0.0,
                   color="#ff546e7a", sortingOrder=1)
    for side in (-1, 1):
        L.polyline("Funnel", mx + side * (w / 2 + 160), top - 160, [(0, 0), (-side * 160, 160)], "EdgeCollider2D",
                   color="#ff546e7a", sortingOrder=1)
    L.polygon("Funnel inside", mx, top - 160, [(-w / 2 - 160, 0), (w / 2 + 160, 0), (w / 2, 160), (-w / 2, 160)],
              color="#ffb0bec5", collider=False, sortingOrder=-6)
    L.text("Chute sign", mx, top - 200, "BAGGAGE", size=0.46, color="#ffffca28", outline="#ff263238", order=2)
    L.layer("shredder")
    L.deco("Shredder", sx - 140, 1440, 280, 240, "#ff37474f", -4)
    for x in range(sx - 140, sx + 140, 56):
        L.deco("Warning stripe", x, 1440, 28, 24, "#ffffca28", -3)
    L.block("Shredder wall", sx - 150, 1480, 20, 200, "#ff263238")
    L.block("Shredder wall", sx + 130, 1480, 20, 200, "#ff263238")
    L.spinner("Shredder blade", sx, 1590, gear(95, 70, 14), -360.0, tag="Heo", color="#ffcfd8dc")
    L.blob("Blade hub", sx, 1590, 40, 40, "#ff455a64", 3)
    L.layer("mezzanine")
    # He waits on the check-in mezzanine above the hall: the throw drops him into the funnel.
    L.block("Mezzanine", 880, 900, 200, 40, "#ff546e7a", edge="#ffffca28")
    L.deco("Mezzanine post", 940, 940, 24, 740, "#ff455a64", -5)
    L.stickman(980, 900)
    L.win_text("LOST LUGGAGE!", size=0.9, color="#ffffca28", outline="#ff263238")
    return L


@level(90)
def catherine_wheel():
    L = Level(90, "Catherine Wheel", skin="panda")
    L.sky(["#ff0b1026", "#ff141c3a", "#ff1f2a52"])
    L.layer("backdrop")
    L.stars(50, 90, bottom=1100)
    for x, y, c in ((200, 420, "#ffff4081"), (880, 330, "#ff69f0ae"), (520, 260, "#ffffd740")):
        for a in range(0, 360, 30):
            r = math.radians(a)
            L.blob("Spark trail", x + 60 * math.cos(r), y + 60 * math.sin(r), 14, 14, c, -80)
    L.trees([(60, 1680, 1.2), (1010, 1680, 1.1)], trunk="#ff1b2a20", crown="#ff1b3a2a")
    L.frame()
    L.ground(1680, "#ff1b2a20", edge="#ff2e4a30", name="Field")
    L.layer("display")
    L.block("Crowd barrier", 0, 1500, 300, 180, "#ff37474f", edge="#ffffd740")
    L.deco("Wheel post", 750, 980, 40, 680, "#ff5d4037", -10)
    L.deco("Post foot", 690, 1640, 160, 40, "#ff4e342e", -9)
    cx, cy = 770, 980
    # The firework turns on its nail; the flames on its rim go round with it and burn on touch.
    wheel = L.motor_wheel(cx, cy, 90, speed=-60.0, torque=200000.0, color="#ffffd740", name="Firework", mass=20.0)
    for i in range(6):
        a = 60 * i
        r = math.radians(a)
        L.rect("Spoke", cx + 7 * math.sin(r), cy - 7 * math.cos(r), 230, 14, color="#ffff8a65", collider=False,
               sortingOrder=1, parent=wheel, rotation=a)
    for i in range(3):
        r = math.radians(120 * i + 30)
        fx, fy = cx + 230 * math.cos(r), cy + 230 * math.sin(r)
        L.blob("Rocket", fx, fy, 50, 50, "#ffd50000", 3, parent=wheel)
        L.blob("Flame", fx, fy, 110, 110, "#ccff6d00", 4, parent=wheel)
        L.blob("Flame core", fx, fy, 60, 60, "#ffffd740", 5, parent=wheel)
        L.ellipse("Flame heat", fx, fy, 80, 80, "CircleCollider2D", tag="Fire", isTrigger=True, parent=wheel)
    L.sign(330, 1600, "STAND BACK", w=210, h=64, color="#ffb71c1c")
    L.stickman(150, 1500)
    L.win_text("SPARKLER!", color="#ffffd740", outline="#ffd50000")
    L.confetti(("#ffffd740", "#ffff4081"))
    return L


@level(91)
def car_wash():
    L = Level(91, "Car Wash", skin="hulk")
    L.sky(["#ff80deea", "#ffb2ebf2", "#ffe0f7fa"])
    L.layer("backdrop")
    L.sun(880, 240, 70)
    L.clouds([(250, 300, 1.0)])
    L.skyline(-20, 1100, 1300, "#ff80cbc4", "#ffe0f2f1", 91, order=-80)
    L.road_frame(1460)
    L.ground(1720, "#ff424242", reach=2000, name="Road")
    L.layer("wash")
    L.deco("Wash inside", 260, 1300, 560, 420, "#ff00838f", -30)
    L.block("Wash roof", -100, 1220, 520, 80, "#ff006064", edge="#ff4dd0e1")
    L.block("Wash roof", 740, 1220, 440, 80, "#ff006064", edge="#ff4dd0e1")
    L.deco("Skylight", 420, 1220, 320, 20, "#ff4dd0e1", -2)
    L.block("Wash pillar", 200, 1300, 50, 300, "#ff006064")
    L.block("Wash pillar", 830, 1300, 50, 300, "#ff006064")
    L.text("Wash sign", 540, 1180, "SUPER WASH", size=0.45, color="#ffffffff", outline="#ff006064", order=4)
    for x in (340, 560, 740):
        L.blob("Brush", x, 1420, 70, 190, "#ff26c6da", -25)
    L.layer("traffic")
    L.car(1000, 1720)
    L.stickman(250, 1220)
    L.win_text("SQUEAKY CLEAN!", size=0.8, color="#ffffffff", outline="#ff00838f")
    L.confetti(("#ff80deea", "#ffffffff"))
    return L


@level(92)
def lift_cage():
    L = Level(92, "Lift Cage", skin="ironman")
    L.sky(["#ff3e2723", "#ff4e342e"])
    L.layer("backdrop")
    L.deco("Mine wall", 0, 200, WIDTH, 1480, "#ff5d4037", -90)
    for x, y in ((90, 400), (300, 700), (880, 500), (760, 1100), (150, 1200)):
        L.blob("Ore", x, y, 60, 40, "#ffffb300", -89)
    L.deco("Shaft", 400, 200, 360, 1480, "#ff3e2723", -60)
    L.deco("Cable", 576, 0, 8, 1680, "#ff9e9e9e", -50)
    L.frame()
    L.ground(1680, "#ff3e2723", edge="#ff795548")
    L.layer("landings")
    L.block("Landing", 0, 1360, 400, 320, "#ff6d4c41", edge="#ffa1887f")
    L.block("Landing", 760, 900, 320, 40, "#ff6d4c41", edge="#ffa1887f")
    L.deco("Beam", 800, 940, 30, 740, "#ff4e342e", -10)
    L.layer("cage")
    cage = L.rect("Lift cage", 410, 1000, 340, 40, "Rigidbody2D", bodyType="Kinematic", color="#ff78909c",
                  sortingOrder=3)
    L.deco("Cage bars", 410, 760, 340, 240, "#3390a4ae", 2, parent=cage)
    L.rect("Cage roof", 410, 740, 340, 20, color="#ff78909c", sortingOrder=3, parent=cage)
    L.rect("Cage spikes", 750, 1100, 340, 60, tag="Trap", sprite="Effects/spikes", sortingOrder=3, rotation=180,
           parent=cage)
    L.mover(cage, (580, 870), (580, 1520), speed=1.1, name="Winch")
    L.clank(580, 600, every=2 * 6.5 / 1.1, delay=4.3, clip="Sounds/hit")
    L.stickman(180, 1360)
    L.win_text("GOING DOWN!", color="#ffffe082", outline="#ff3e2723")
    return L


@level(93)
def magic_show():
    L = Level(93, "Magic Show", skin="captain")
    L.sky(["#ff1a0000", "#ff2d0a0a"])
    L.layer("backdrop")
    for x in range(-40, WIDTH + 40, 120):
        L.deco("Curtain", x, 200, 100, 1360, "#ffb71c1c", -90)
        L.deco("Curtain fold", x + 100, 200, 20, 1360, "#ff7f0000", -90)
    L.deco("Pelmet", 0, 200, WIDTH, 120, "#ffffb300", -85)
    L.blob("Spotlight", 840, 1260, 520, 700, "#22ffffff", -80)
    L.frame()
    L.ground(1680, "#ff3e2723", edge="#ff6d4c41", name="Orchestra pit")
    L.layer("stage")
    L.block("Stage", 0, 1560, WIDTH, 120, "#ff5d4037", edge="#ffffb300")
    L.block("Magician's table", 340, 1420, 160, 30, "#ff212121", edge="#ffffb300")
    L.deco("Table leg", 410, 1450, 20, 110, "#ff212121", -2)
    L.layer("cabinet")
    wood = "#ff4a148c"
    L.block("Cabinet roof", 680, 1020, 320, 40, wood, edge="#ffffb300")
    L.block("Cabinet wall", 680, 1360, 36, 200, wood)
    L.block("Cabinet wall", 964, 1060, 36, 500, wood)
    L.deco("Cabinet inside", 716, 1060, 248, 500, "#ff120a2e", -20)
    for y in (1240, 1340, 1440):
        L.blob("Star", 698, y, 20, 20, "#ffffd54f", 1)
    portal = L.portal(840, 1420, radius=0.55, active=False)
    L.layer("wand")
    L.switch_pad(420, 1385, portal, w=120, h=30, color="#ffffffff", label="ABRACADABRA", name="Magic wand")
    L.stickman(150, 1560)
    L.hint(hand=(420, 1385), arrow_at=(330, 940), arrow_size=220, rotation=-30)
    L.win_text("TA-DA!", color="#ffffd54f", outline="#ff4a148c")
    L.confetti(("#ffffd54f", "#ffe040fb"))
    return L


@level(94)
def plinko():
    L = Level(94, "Plinko", skin="doge", can_break=False)
    L.sky(["#ffff8f00", "#ffffa000", "#ffffb300"])
    L.layer("backdrop")
    L.deco("Board", 40, 500, 1000, 1180, "#ffbf360c", -80)
    L.text("Board title", 540, 420, "PLINKO", size=1.0, color="#ffffffff", outline="#ffbf360c", order=-70)
    L.frame()
    L.ground(1680, "#ff4e342e", edge="#ffffca28")
    L.layer("board")
    L.block("Start shelf", 820, 840, 260, 40, "#ff6d4c41", edge="#ffffca28")
    for row in range(3):
        y = 1040 + row * 160
        xs = range(160 if row % 2 == 0 else 250, 800, 180)
        for x in xs:
            L.ellipse("Peg", x, y, 44, 44, "CircleCollider2D", bounciness=0.6, color="#ffffecb3", sortingOrder=1)
    for x in (216, 432, 648, 864):
        L.block("Slot wall", x - 10, 1540, 20, 140, "#ffffecb3")
    for x in (216, 648, 864):
        L.block("Slot pad", x + 10, 1650, 196, 30, "#ff8d6e63")
    L.layer("traps")
    for x in (10, 442):
        L.spikes(x, 1680, 196, 40, tag="Heo", name="Prize spikes")
        L.text("Prize", x + 98, 1500, "WIN", size=0.4, color="#ffffffff", outline="#ffd50000", order=3)
    L.stickman(950, 840)
    L.win_text("JACKPOT!", color="#ffffffff", outline="#ffbf360c")
    L.confetti(("#ffffea00", "#ffff1744"))
    return L


@level(95)
def quicksand():
    L = Level(95, "Quicksand", skin="luffy")
    L.sky(["#ffffb74d", "#ffffcc80", "#ffffe0b2"])
    L.layer("backdrop")
    L.sun(820, 280, 90, color="#fffff3e0", halo="#66ffe0b2")
    L.hills([(200, 1420, 900, 300), (900, 1440, 800, 260)], "#fff0c27b", order=-70)
    L.frame()
    L.ground(1740, "#ffbf8f4a", name="Bedrock")
    L.layer("dunes")
    sand = "#ffe0b97a"
    L.block("Dune", 0, 1340, 60, 400, sand, edge="#fff0c27b")
    L.block("Dune", 240, 1340, 600, 400, sand, edge="#fff0c27b")
    L.block("Mesa", 420, 1080, 240, 260, "#ffd7a86e", edge="#fff0c27b")
    L.block("Dune", 1020, 1340, 60, 400, sand, edge="#fff0c27b")
    for x in (220, 840):
        L.block("Rim stone", x, 1290, 40, 50, "#ffa1887f")
    L.layer("pits")
    for x in (60, 840):
        # Quicksand holds him up too weakly to float: he sinks slowly onto the jaws below.
        L.water(x, 1360, 180, 380, color="#c8c49a5a", forceMagnitude=8.0, drag=7.0)
        L.polygon("Antlion", x + 90, 1740, [(-90, 0), (-75, -70), (-45, -40), (-22, -90), (0, -50), (22, -90),
                                             (45, -40), (75, -70), (90, 0)], tag="Heo", color="#ff5d4037",
                  sortingOrder=1)
    L.cactus(720, 1340, 150)
    L.sign(280, 1160, "SINKING SAND", w=200, h=64, color="#ff8d6e63")
    L.deco("Sign post", 374, 1224, 12, 116, "#ff6d4c41", -2)
    L.stickman(540, 1080)
    L.win_text("SWALLOWED!", color="#fffff3e0", outline="#ff8d6e63")
    L.confetti(("#ffffcc80", "#ff8d6e63"))
    return L


@level(96)
def balance_scale():
    L = Level(96, "Balance Scale", skin="spiderman")
    L.sky(["#ff3e2723", "#ff4e342e"])
    L.layer("backdrop")
    L.deco("Hall", 0, 200, WIDTH, 1480, "#ff5d4037", -90)
    for x in (100, 980):
        L.deco("Column", x - 40, 200, 80, 1480, "#ff6d4c41", -85)
    L.text("Justice", 540, 560, "WEIGH YOURSELF", size=0.5, color="#ffffd54f", outline="#ff3e2723", order=-80)
    L.frame()
    L.ground(1680, "#ff3e2723", edge="#ff8d6e63")
    L.layer("floor")
    L.block("Plinth", 0, 1480, 260, 200, "#ff8d6e63", edge="#ffbcaaa4")
    L.block("Brazier stand", 801, 1420, 120, 260, "#ff4e342e", edge="#ff6d4c41")
    L.block("Brazier hood", 721, 1320, 30, 100, "#ff4e342e")
    L.block("Brazier hood", 971, 1320, 30, 100, "#ff4e342e")
    L.brazier(861, 1420, w=150)
    L.layer("scale")
    px, py, half, tilt, drop = 600, 960, 270, 15.0, 300
    L.deco("Scale post", px - 15, py, 30, 1680 - py, "#ffffb300", -6)
    L.polygon("Scale foot", px, 1680, [(-120, 0), (120, 0), (60, -40), (-60, -40)], color="#ffffb300",
              collider=False, sortingOrder=-5)
    t = math.radians(tilt)

    def turned(x, y):
        return (x * math.cos(t) + y * math.sin(t), -x * math.sin(t) + y * math.cos(t))

    # The beam rests tipped to the left (the counterweight is heavier); his weight in the right pan
    # tips it down into the brazier's flames.
    beam = L.polygon("Beam", px, py, [turned(x, y) for x, y in ((-half, -12), (half, -12), (half, 12), (-half, 12))],
                     "Rigidbody2D,PolygonCollider2D,HingeJoint2D", mass=10.0, angularDrag=1.0, useLimits=True,
                     limits=(-2 * tilt, 0.0), color="#ffffb300", sortingOrder=3)
    L.blob("Pivot", px, py, 40, 40, "#ff6d4c41", 4)

    def pan_pts(w):
        return [(-w, drop + 60), (-w, drop), (14 - w, drop), (14 - w, drop + 46), (w - 14, drop + 46), (w - 14, drop),
                (w, drop), (w, drop + 60)]

    for side, mass, w in ((-1, 8.0, 100), (1, 6.0, 100)):
        ex, ey = turned(side * half, 0)
        hx, hy = px + ex, py + ey
        pan = L.polygon("Pan", hx, hy, pan_pts(w), "Rigidbody2D,PolygonCollider2D,HingeJoint2D", mass=mass,
                        angularDrag=2.0, connectedBody=beam, color="#ffffca28", sortingOrder=3)
        L.polyline("Pan string", hx, hy, [(8 - w, drop), (0, 0), (w - 8, drop)], color="#ffffb300", collider=False,
                   sortingOrder=2, parent=pan)
        if side < 0:
            for k in (-40, 0, 40):
                L.deco("Weight", hx + k - 16, hy + drop, 32, 46, "#ff9e9e9e", 4, parent=pan)
    L.stickman(130, 1480)
    L.win_text("FOUND WANTING!", size=0.8, color="#ffffd54f", outline="#ff3e2723")
    return L


@level(97)
def clock_tower():
    L = Level(97, "Clock Tower", skin="basic")
    L.sky(["#ff37474f", "#ff546e7a", "#ff78909c"])
    L.layer("backdrop")
    L.deco("Tower", 100, 200, 880, 1480, "#ff8d6e63", -90)
    for y in range(240, 1680, 80):
        L.deco("Brick course", 100, y, 880, 4, "#ff795548", -89)
    L.blob("Clock rim", 560, 720, 800, 800, "#ff5d4037", -60)
    L.blob("Clock face", 560, 720, 740, 740, "#fffff8e1", -59)
    for i in range(12):
        a = math.radians(30 * i)
        L.blob("Hour mark", 560 + 330 * math.cos(a), 720 + 330 * math.sin(a), 30, 30, "#ff3e2723", -58)
    L.frame()
    L.ground(1680, "#ff5d4037", edge="#ff8d6e63")
    L.layer("floor")
    L.block("Balcony", 0, 1520, 320, 160, "#ff6d4c41", edge="#ffa1887f")
    L.block("Canopy", 0, 1040, 250, 40, "#ff6d4c41", edge="#ffa1887f")
    L.deco("Canopy bracket", 220, 1080, 20, 60, "#ff5d4037", -4)
    L.block("Bell shelf", 760, 1400, 320, 40, "#ff6d4c41", edge="#ffa1887f")
    L.bell_sign(820, 1300, "DONG", w=140, h=60, color="#ffffb300", text_color="#ff3e2723")
    L.deco("Bell rope", 888, 1360, 6, 40, "#ff5d4037", -2)
    L.layer("hands")
    minute = L.motor_wheel(560, 720, 50, speed=-36.0, color="#ff3e2723", name="Minute hand", mass=20.0)
    L.rect("Minute rod", 560, 710, 300, 20, color="#ff3e2723", collider=False, sortingOrder=2, parent=minute)
    L.polygon("Minute blade", 860, 720, [(0, -30), (70, 0), (0, 30)], tag="Trap", color="#ffb0bec5", sortingOrder=3,
              parent=minute)
    hour = L.motor_wheel(560, 720, 40, speed=-15.0, color="#ff3e2723", name="Hour hand", mass=20.0)
    L.rect("Hour rod", 560, 708, 190, 24, color="#ff4e342e", collider=False, sortingOrder=2, parent=hour,
           rotation=150)
    L.stickman(150, 1520)
    L.win_text("TIME'S UP!", color="#fffff8e1", outline="#ff3e2723")
    return L


@level(98)
def piston_hall():
    L = Level(98, "Piston Hall", skin="wolverrine")
    L.sky(["#ff212121", "#ff2c2c2c"])
    L.layer("backdrop")
    L.deco("Hall", 0, 300, WIDTH, 1380, "#ff424242", -90)
    for y in range(340, 1680, 120):
        L.deco("Rivet row", 0, y, WIDTH, 6, "#ff4f4f4f", -89)
    L.frame()
    L.ground(1680, "#ff1b1b1b", edge="#ffff6f00")
    L.layer("shaft")
    L.block("Ledge", 780, 820, 300, 40, "#ff616161", edge="#ffff6f00")
    L.deco("Shaft", 420, 700, 240, 980, "#ff303030", -20)
    slots = (1000, 1240, 1460)
    for x in (380, 660):
        top = 700
        for y in slots:
            L.block("Shaft wall", x, top, 40, y - 60 - top, "#ff616161")
            top = y + 60
        L.block("Shaft wall", x, top, 40, 1680 - top, "#ff616161")
    L.layer("pistons")
    for y, left, speed in ((1000, False, 1.9), (1240, True, 1.4), (1460, False, 2.3)):
        w = 280
        x = 80 if left else 720
        ram = L.rect("Piston", x, y - 45, w, 90, "Rigidbody2D", bodyType="Kinematic", color="#ff757575",
                     sortingOrder=3)
        # A spiked head on each ram, steel teeth on an orange plate: the end that hurts.
        face_x = x + w - 30 if left else x
        L.rect("Piston plate", face_x, y - 55, 30, 110, color="#ffff6f00", sortingOrder=4, parent=ram)
        tip_x = x + w if left else x
        spikes = L.spike_wall(tip_x, y - 55, y + 55, facing="right" if left else "left", color="#ffeceff1",
                              depth=60, name="Piston spikes")
        L.add_fields(spikes, parent=ram)
        c_out = x + w / 2
        c_in = c_out + 280 if left else c_out - 280
        L.mover(ram, (c_out, y), (c_in, y), speed=speed, name="Piston rod")
    L.clank(540, 900, every=2 * 2.6 / 1.9, delay=1.4)
    L.stickman(930, 820)
    L.win_text("PISTONED!", color="#ffffcc80", outline="#ffe65100")
    return L


@level(99)
def stone_cutter():
    L = Level(99, "Stone Cutter", skin="thanos")
    L.sky(["#ff455a64", "#ff607d8b", "#ff90a4ae"])
    L.layer("backdrop")
    L.polygon("Quarry face", 540, 1680, [(-640, 0), (-640, -1150), (-300, -1050), (-80, -1220), (220, -1080),
                                         (640, -1250), (640, 0)], color="#ff9e9a92", collider=False,
              sortingOrder=-80)
    for y in range(720, 1640, 150):
        L.deco("Stratum", 0, y, WIDTH, 10, "#ff8a857c", -79)
    L.frame()
    L.ground(1680, "#ff6d6a64", edge="#ffa19d96", name="Yard")
    L.layer("yard")
    L.block("Stone stack", 0, 1320, 260, 360, "#ffbdb8ae", edge="#ffd7d2c8")
    L.block("Slab stack", 430, 1120, 140, 560, "#ffbdb8ae", edge="#ffd7d2c8")
    for y in range(1240, 1680, 120):
        L.deco("Slab seam", 430, y, 140, 6, "#ff9e9a92", 1)
    L.block("Cut block", 960, 1400, 120, 280, "#ffbdb8ae", edge="#ffd7d2c8")
    L.block("Hood", 0, 780, 420, 40, "#ff546e7a", edge="#ff78909c")
    L.layer("cutter")
    L.deco("Gantry post", 590, 560, 24, 1120, "#ffffb300", -20)
    L.deco("Gantry post", 1030, 560, 24, 1120, "#ffffb300", -20)
    L.block("Gantry beam", 580, 560, 480, 36, "#ffffb300", edge="#ffffca28")
    # The blade runs along the gantry, high above the yard: only the charge below gets him up to it.
    L.saw(680, 700, to=(940, 700), speed=1.3)
    L.layer("traps")
    L.bomb(760, 1680, implosionForce=3600.0, upwardsModifier=1.6)
    L.sign(45, 1420, "BLASTING", w=170, h=56, color="#ffb71c1c")
    L.stickman(150, 1320)
    L.win_text("CUT TO SIZE!", color="#ffffecb3", outline="#ff37474f")
    return L


@level(100)
def bath_time():
    L = Level(100, "Bath Time", skin="deadpool")
    L.sky(["#ffe0f7fa", "#ffb2ebf2"])
    L.layer("backdrop")
    L.deco("Bathroom wall", 0, 200, WIDTH, 1480, "#ffe0f7fa", -90)
    for y in range(220, 1680, 90):
        for x in range(0, WIDTH, 90):
            L.deco("Tile", x + 3, y + 3, 84, 84, "#ffb2ebf2", -89)
    L.deco("Mirror", 120, 420, 220, 300, "#ffcfd8dc", -80)
    L.deco("Tap", 920, 980, 120, 30, "#ffb0bec5", -5)
    L.deco("Tap spout", 920, 1010, 30, 60, "#ffb0bec5", -5)
    L.frame()
    L.ground(1680, "#ff80deea", edge="#ffffffff", name="Floor")
    L.layer("bath")
    L.block("Stool", 0, 1380, 240, 300, "#ffff8a65", edge="#ffffab91")
    white = "#fffafafa"
    L.block("Tub rim", 300, 1260, 40, 420, white)
    L.block("Tub rim", 1040, 1140, 40, 540, white)
    # The tub's floor falls towards the plughole, so whatever sinks slides down to it.
    L.polygon("Tub floor", 340, 1680, [(0, 0), (0, -180), (330, -40), (330, 0)], color=white, sortingOrder=-1)
    L.polygon("Tub floor", 700, 1680, [(0, 0), (0, -40), (340, -180), (340, 0)], color=white, sortingOrder=-1)
    L.water(340, 1280, 700, 360, color="#8880deea", forceMagnitude=2.0, drag=3.0)
    L.ellipse("Rubber duck", 800, 1250, 70, 60, "Rigidbody2D,CircleCollider2D", mass=0.2, color="#ffffeb3b",
              sortingOrder=6, moves=True)
    L.layer("plughole")
    L.portal(685, 1610, radius=0.6)
    L.deco("Plug chain", 560, 1270, 6, 300, "#ffb0bec5", 6)
    L.stickman(120, 1380)
    L.win_text("DOWN THE DRAIN!", size=0.8, color="#ff00838f", outline="#ffffffff")
    L.confetti(("#ff80deea", "#ffffeb3b"))
    return L


@level(101)
def bank_shot():
    L = Level(101, "Bank Shot", skin="capybara", can_break=False)
    L.sky(["#ff004d40", "#ff00695c"])
    L.layer("backdrop")
    L.deco("Felt", 0, 200, WIDTH, 1480, "#ff00796b", -90)
    for x, y in ((200, 500), (880, 500), (200, 1300), (880, 1300)):
        L.blob("Pocket", x, y, 90, 90, "#ff004d40", -89)
    L.frame()
    L.ground(1680, "#ff3e2723", edge="#ff6d4c41")
    L.layer("table")
    L.rect("Cushion", 1040, 300, 40, 1380, "BoxCollider2D", bounciness=0.9, friction=0.1, color="#ff4caf50",
           sortingOrder=-2)
    L.block("Pocket shelf", 0, 880, 240, 30, "#ff6d4c41", edge="#ff8d6e63")
    L.block("Pocket lid", 0, 460, 380, 40, "#ff6d4c41", edge="#ff8d6e63")
    L.layer("traps")
    L.spike_wall(0, 500, 880, facing="right", tag="Heo", color="#ffc8e6c9", name="Pocket teeth")
    L.block("Screen", 380, 1250, 40, 430, "#ff6d4c41", edge="#ff8d6e63")
    L.rule_sign(40, 1060, "off the cushion", "#ff2e7d32", text_color="#ffc8e6c9", outline="#ff1b5e20")
    L.stickman(680, 1680)
    L.win_text("IN OFF!", color="#ffc8e6c9", outline="#ff1b5e20")
    return L


@level(102)
def brick_wall():
    L = Level(102, "Brick Wall", skin="ironman")
    L.sky(["#ff263238", "#ff37474f"])
    L.layer("backdrop")
    L.deco("Yard wall", 0, 300, WIDTH, 1380, "#ff455a64", -90)
    L.frame()
    L.ground(1680, "#ff37474f", edge="#ff607d8b")
    L.layer("yard")
    L.block("Crate", 0, 1520, 220, 160, "#ffa1887f", edge="#ffbcaaa4")
    L.block("Lintel", 560, 1120, 520, 80, "#ff607d8b", edge="#ff90a4ae")
    L.block("Back wall", 1040, 1200, 40, 480, "#ff607d8b")
    L.deco("Forge", 740, 1200, 300, 480, "#ff212121", -20)
    L.blob("Forge glow", 890, 1600, 280, 180, "#ccff8f00", -19)
    L.text("Forge sign", 820, 1060, "FORGE", size=0.5, color="#ffffab40", outline="#ff3e2723", order=2)
    L.fire(900, 1680)
    L.layer("bricks")
    # Columns of bricks mortared to the one below: a firm throw breaks the mortar.
    bw, bh = 70, 40
    for col in range(2):
        x = 580 + col * bw
        below = None
        for row in range(12):
            y = 1680 - (row + 1) * bh
            color = "#ffc0563c" if (row + col) % 2 else "#ffa8442f"
            brick = L.box("Brick", x + bw / 2, y + bh / 2, bw - 2, bh, "Rigidbody2D,FixedJoint2D", mass=1.0,
                          breakForce=250.0, color=color, sortingOrder=2,
                          **({"connectedBody": below} if below else {}))
            # Loose bricks: a light face on each, with cracks, so the column reads as breakable.
            L.deco("Brick face", x + 6, y + 5, bw - 14, bh - 12, "#ffd97a5f" if (row + col) % 2 else "#ffc0563c", 3,
                   parent=brick)
            if row % 3 == col:
                L.polyline("Crack", x + 16, y + 8, [(0, 0), (12, 10), (30, 24)], color="#ff4e342e", collider=False,
                           sortingOrder=4, parent=brick)
            below = brick
    L.stickman(110, 1520)
    L.win_text("BREAKTHROUGH!", size=0.9, color="#ffffccbc", outline="#ffbf360c")
    return L


@level(103)
def tram_stop():
    L = Level(103, "Tram Stop", skin="captain")
    L.sky(["#ffff7043", "#ffff8a65", "#ffffab91"])
    L.layer("backdrop")
    L.sun(760, 820, 130, color="#ffffe0b2", halo="#44ffccbc")
    L.skyline(-20, 1100, 1500, "#ff8d4a3a", "#ffffe082", 103, order=-70)
    L.road_frame(1400)
    L.ground(1720, "#ff424242", reach=2000, name="Track bed")
    L.layer("street")
    for x in range(-60, 1140, 90):
        L.deco("Sleeper", x, 1712, 50, 12, "#ff6d4c41", -4)
    L.deco("Wire", 0, 1380, WIDTH, 4, "#ff37474f", -20)
    L.block("Shelter roof", 0, 1180, 360, 30, "#ff455a64", edge="#ff78909c")
    L.deco("Shelter post", 20, 1210, 16, 510, "#ff455a64", -10)
    L.block("Footbridge", 620, 1000, 460, 36, "#ff607d8b", edge="#ff90a4ae")
    L.deco("Bridge leg", 1000, 1036, 20, 684, "#ff455a64", -10)
    L.layer("traffic")
    L.point("Tram", 900, 1720 - 70, "DeepTram")
    L.stickman(820, 1000)
    L.win_text("MIND THE GAP!", size=0.9, color="#fffff3e0", outline="#ffbf360c")
    return L


@level(104)
def portal_hop():
    L = Level(104, "Portal Hop", skin="doge")
    L.sky(["#ff120a2e", "#ff1f1147", "#ff2d1b63"])
    L.layer("backdrop")
    L.stars(60, 104, bottom=1700, color="#ffd1c4e9")
    L.blob("Nebula", 300, 600, 600, 400, "#227e57c2", -90)
    L.blob("Nebula", 800, 1200, 500, 500, "#22e040fb", -90)
    L.frame()
    L.ground(1680, "#ff1a1033", edge="#ffb388ff")
    L.layer("platforms")
    L.block("Asteroid", 420, 1500, 240, 180, "#ff4a3b6b", edge="#ff7e57c2")
    L.layer("portals")
    for x, a, b, speed in ((150, 640, 1000, 1.2), (930, 1000, 480, 1.0)):
        ring = L.point("Portal", x, a, "Portal,Rigidbody2D", bodyType="Kinematic", radius=0.32)
        L.mover(ring, (x, a), (x, b), speed=speed, name="Portal drift")
    L.end_point(540, 900)
    L.stickman(540, 1500)
    L.win_text("BEAM ME UP!", color="#ffd1c4e9", outline="#ff311b92")
    return L


@level(105)
def wind_tunnel():
    L = Level(105, "Wind Tunnel", skin="spiderman")
    L.sky(["#ffe0e0e0", "#fff5f5f5"])
    L.layer("backdrop")
    L.deco("Test hall", 0, 300, WIDTH, 1380, "#ffcfd8dc", -90)
    L.deco("Tunnel", 300, 560, 780, 660, "#ffb0bec5", -60)
    for y in range(600, 1200, 90):
        L.deco("Wind streak", 340 + (y * 7) % 500, y, 150, 6, "#88ffffff", -59)
    L.blob("Turbine", 1000, 890, 300, 300, "#ff78909c", -58)
    L.frame()
    L.ground(1680, "#ff90a4ae", edge="#ff607d8b")
    L.layer("tunnel")
    L.block("Tunnel roof", 300, 520, 780, 40, "#ff607d8b", edge="#ff78909c")
    L.block("Tunnel floor", 0, 1220, 1080, 40, "#ff607d8b", edge="#ff78909c")
    L.deco("Tunnel leg", 500, 1260, 40, 420, "#ff607d8b", -10)
    L.vent(300, 560, 780, 660, force=34.0, angle=180.0, drag=0.3, color="#0affffff", name="Headwind")
    L.layer("traps")
    for y in (680, 890, 1100):
        L.saw(1010, y, speed=0.0)
    L.text("Wind sign", 700, 470, "<<< 40 KNOTS <<<", size=0.34, color="#ff455a64", outline="#ffeceff1", order=3)
    L.stickman(150, 1220)
    L.win_text("GONE WITH THE WIND!", size=0.7, color="#ffffffff", outline="#ff455a64")
    return L


@level(106)
def pearl_diver():
    L = Level(106, "Pearl Diver", skin="hulk", can_break=False)
    L.sky(["#ff01579b", "#ff0277bd", "#ff0288d1"])
    L.layer("backdrop")
    L.sun(860, 240, 70)
    L.deco("Deep", 280, 960, 800, 760, "#ff01405f", -80)
    for x, h in ((380, 200), (560, 140), (820, 240), (980, 180)):
        L.polygon("Weed", x, 1680, [(-14, 0), (0, -h), (14, 0)], color="#ff2e7d32", collider=False,
                  sortingOrder=-40)
    L.frame()
    L.ground(1680, "#ffd7ccc8", name="Sea bed")
    L.layer("cliff")
    L.block("Cliff", 0, 990, 280, 730, "#ff8d6e63", edge="#ffa1887f")
    L.block("Ledge", 800, 1260, 280, 40, "#ff78909c", edge="#ff90a4ae")
    L.block("Rock", 430, 1400, 160, 60, "#ff78909c", edge="#ff90a4ae")
    L.layer("sea")
    L.water(280, 1000, 800, 680, color="#8829b6f6", forceMagnitude=13.0)
    L.layer("clam")
    L.polygon("Shell", 700, 1680, [(-120, 0), (-130, -50), (-100, -40), (-60, -10), (60, -10), (100, -40),
                                   (130, -50), (120, 0)], color="#fff8bbd0", sortingOrder=2)
    L.polygon("Upper shell", 700, 1620, [(80, 0), (110, -120), (140, -140), (150, -20)], color="#fff48fb1",
              sortingOrder=2)
    L.ellipse("Pearl", 700, 1646, 56, 56, tag="Trap", color="#fffffde7", sortingOrder=3)
    L.rule_sign(40, 1080, "the pearl", "#ff01579b", text_color="#ffe1f5fe", outline="#ff002f6c")
    L.stickman(150, 990)
    L.win_text("TREASURE!", color="#fffffde7", outline="#ff01579b")
    L.confetti(("#fffffde7", "#ff80deea"))
    return L


@level(107)
def the_needle():
    L = Level(107, "The Needle", skin="panda", can_break=False)
    L.sky(["#ff000000", "#ff0a0a0a", "#ff141414"])
    L.layer("backdrop")
    L.stars(70, 107, bottom=1600)
    L.deco("Spire", 380, 300, 320, 1380, "#ff1c1c1c", -80)
    L.frame()
    L.ground(1680, "#ff0a0a0a", edge="#ff424242")
    L.layer("baffles")
    L.block("Baffle", 0, 1180, 450, 40, "#ff424242", edge="#ff616161")
    L.block("Baffle", 630, 1180, 450, 40, "#ff424242", edge="#ff616161")
    L.block("Baffle", 0, 860, 420, 40, "#ff424242", edge="#ff616161")
    L.block("Baffle", 660, 860, 420, 40, "#ff424242", edge="#ff616161")
    L.layer("traps")
    L.polygon("Needle", 540, 460, [(-14, 0), (14, 0), (0, 120)], tag="Trap", color="#ffeeeeee", sortingOrder=3)
    L.block("Needle mount", 480, 430, 120, 30, "#ff616161")
    L.rule_sign(60, 1460, "the needle", "#ff424242", text_color="#ffe0e0e0", outline="#ff212121")
    L.stickman(540, 1680)
    L.win_text("BULLSEYE!", color="#ffffffff", outline="#ff424242")
    L.confetti(("#ffffffff", "#ff9e9e9e"))
    return L


@level(108)
def grand_finale():
    L = Level(108, "Grand Finale", skin="thanos")
    L.sky(["#ff0d0221", "#ff261447", "#ff3f1f66", "#ff6b2d5c"])
    L.layer("backdrop")
    L.stars(60, 108, bottom=1000, color="#ffffe082")
    L.blob("Moon", 540, 300, 160, 160, "#fffff8e1", -95)
    L.hills([(200, 1500, 900, 500), (900, 1520, 800, 460)], "#ff1f1033", order=-70)
    L.frame()
    L.ground(1760, "#ff1a1026", name="Moat bed")
    stone, light = "#ff5e4b7a", "#ff8e7cc3"
    L.layer("towers")
    L.block("Left tower", 0, 1040, 300, 880, stone, edge=light)
    L.block("Merlon", 0, 990, 60, 50, stone)
    L.block("Merlon", 250, 990, 50, 50, stone)
    # The keep: a solid top, an alcove open to the moat (the fan's), a solid middle and the gate.
    L.block("Keep", 700, 820, 380, 140, stone, edge=light)
    L.deco("Alcove", 700, 960, 300, 220, "#ff1a1026", -20)
    L.block("Alcove back", 1000, 960, 80, 220, stone)
    L.block("Keep", 700, 1180, 380, 200, stone)
    L.block("Alcove bars", 700, 960, 30, 120, "#ff263238")
    L.block("Gatehouse floor", 700, 1640, 380, 280, stone, edge=light)
    L.deco("Gate arch", 700, 1380, 380, 260, "#ff1a1026", -20)
    L.block("Merlon", 700, 620, 185, 200, stone, edge=light)
    L.block("Merlon", 965, 620, 115, 200, stone, edge=light)
    for x, c in ((790, "#ffe53935"), (1025, "#ffffca28"), (150, "#ff42a5f5")):
        top = 620 if x > 500 else 990
        L.deco("Flagpole", x - 3, top - 170, 6, 170, "#ffbdbdbd", -5)
        L.polygon("Flag", x + 3, top - 170, [(0, 0), (90, 25), (0, 50)], color=c, collider=False, sortingOrder=-5)
    for x in (760, 1040):
        L.deco("Torch", x - 6, 1240, 12, 50, "#ff5d4037", 1)
        L.blob("Torch flame", x, 1230, 24, 36, "#ffffa726", 2)
    L.text("Finale", 540, 520, "THE LAST CASTLE", size=0.6, color="#ffffe082", outline="#ff4a148c", order=-30)
    L.layer("moat")
    L.water(300, 1240, 400, 520, color="#963949ab")
    L.clam(500, 1760, size=0.6)
    L.layer("traps")
    L.brazier(925, 820, w=56)
    L.portal(960, 1520, radius=0.5)
    gate = L.rect("Portcullis", 700, 1380, 60, 260, "Rigidbody2D", bodyType="Kinematic", color="#ff37474f",
                  sortingOrder=5)
    for y in range(1400, 1640, 40):
        L.deco("Portcullis bar", 700, y, 60, 8, "#ff263238", 6, parent=gate)
    L.mover(gate, (730, 1510), (730, 1250), speed=0.7, name="Portcullis chain")
    L.clank(730, 1200, every=2 * 2.6 / 0.7, delay=0.2)
    fan = L.fan(900, 1070, active=False)
    L.switch_pad(45, 1015, fan, w=60, h=30, color="#ffff1744", label="", name="Castle switch")
    # The hint: the switch on the battlement starts the fan in the alcove.
    L.hint(hand=(45, 1030), arrow_at=(340, 700), arrow_size=220, rotation=20)
    L.stickman(180, 1040)
    L.win_text("LEGEND!", size=1.4, color="#ffffe082", outline="#ff4a148c")
    L.confetti(("#ffffe082", "#ffff4081"))
    L.confetti(("#ff80d8ff", "#ffb388ff"))
    L.end_point(540, 1200)
    return L


# --- prefabs ------------------------------------------------------------------------------


@prefab
def DeepMace():
    """A spiked ball (Die) on a 2.6-unit chain, swung round its pivot by a motor. Place it as a
    point at the pivot; `motor` (speed in deg/s, torque) sets its pace, negative is clockwise."""
    P = Prefab("DeepMace", 700, 700, "Rigidbody2D,HingeJoint2D", gravityScale=0.0, mass=20.0,
               angularDrag=0.0, useMotor=True, motor=(-90.0, 60000.0))
    P.layer("mace")
    c = 350
    for i in range(6):
        P.ellipse("Chain link", c + 40 + i * 38, c, 34, 20, color="#ff9e9e9e", collider=False, sortingOrder=2)
    P.polygon("Spikes", c + 260, c, star(78, 44, 8), tag="Die", color="#ffcfd8dc", sortingOrder=3)
    P.ellipse("Ball", c + 260, c, 96, 96, tag="Die", color="#ff424242", sortingOrder=4)
    P.ellipse("Shine", c + 245, c - 18, 26, 16, color="#66ffffff", collider=False, sortingOrder=5)
    P.ellipse("Pivot", c, c, 50, 50, color="#ff616161", collider=False, sortingOrder=4)
    return P



@prefab
def DeepTram():
    """A tram as long as half the picture (Die), driving left on two motorised wheels and
    coming round the screen like the car. Place it as a point 0.7 units above the rails."""
    P = Prefab("DeepTram", 800, 300)
    P.layer("tram")
    cx, cy = 400, 150
    wheel_y = cy + 40
    body = P.polygon("Tram", cx, cy, [(280, 20), (-280, 20), (-280, -60), (-250, -110), (250, -110), (280, -60)],
                     "Rigidbody2D,PolygonCollider2D,MoveCarTrap,AudioSource", tag="Die", mass=90.0, speed=-700.0,
                     clip="Sounds/car", color="#ffffb300", sortingOrder=3)
    fields = {"audio": body}
    P.rect("Stripe", cx - 280, cy - 20, 560, 16, color="#ffd84315", collider=False, sortingOrder=4, parent=body)
    for x in range(cx - 240, cx + 240, 95):
        P.rect("Tram window", x, cy - 95, 70, 50, color="#ffb3e5fc", collider=False, sortingOrder=4, parent=body)
    P.rect("Headlight", cx - 280, cy - 50, 12, 14, color="#fffff59d", collider=False, sortingOrder=4, parent=body)
    P.polyline("Pantograph", cx, cy - 110, [(0, 0), (-40, -50), (20, -70)], color="#ff37474f", collider=False,
               sortingOrder=2, parent=body)
    wheels = []
    for name, dx in (("Rear wheel", 190), ("Front wheel", -190)):
        w = P.ellipse(name, cx + dx, wheel_y, 64, 64, "Rigidbody2D,HingeJoint2D", parent=body, tag="Die", mass=6.0,
                      connectedBody=body, color="#ff263238", sortingOrder=5)
        P.ellipse("Hubcap", cx + dx, wheel_y, 26, 26, color="#ffb0bec5", collider=False, sortingOrder=6, parent=w)
        wheels.append(w)
    crash = P.point("Crash", cx - 280, cy - 30, "ParticleSystem", parent=body, active=False, loop=False,
                    duration=0.4, rateOverTime=0.0, burst="0,30", startLifetime="0.3,0.7", startSpeed="2,6",
                    startSize="0.08,0.18", startColor="#fffff176", startColor2="#ffff7043", gravityModifier=0.6,
                    shape="Circle", radius=0.1, simulationSpace="World", **{"ParticleSystem.sortingOrder": 20})
    P.add_fields(body, afterWheel=wheels[0], frontWheel=wheels[1], rbs=[body, wheels[0], wheels[1]], impactFx=crash,
                 **fields)
    return P


if __name__ == "__main__":
    sys.exit(levels.main(sys.argv[1:]))
