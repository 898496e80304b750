#!/usr/bin/env python3
"""Levels 77 to 108, the last third of the game, as written by levelgen.

    python3 tools/levelgen/levels_77_108.py 77 78     # writes assets/levels/Level_77.tmj, _78
    python3 tools/levelgen/levels_77_108.py --all
    python3 tools/levelgen/levels_77_108.py --prefabs  # writes the prefabs these levels add

Once a level has been edited in Tiled, take it out of this file: the script would overwrite it.
"""

import math
import sys

from levelgen import SELF, WIDTH, Level, Prefab, Ref, arc

LEVELS = {}
PREFABS = {}


def prefab(build):
    PREFABS[build.__name__] = build
    return build


def level(number):
    def register(build):
        LEVELS[number] = build
        return build
    return register


GRASS, SOIL = "#ff7cb342", "#ff6d4c41"


@level(77)
def magnet_works():
    L = Level(77, "Magnet Works", skin="ironman")
    L.sky(["#ff5c3d6e", "#ff8e4f6e", "#ffd9826b", "#fff2b880"])
    L.layer("backdrop")
    L.sun(300, 1150, 110, color="#ffffcc80", halo="#44ffe0b2")
    L.hills([(150, 1660, 600, 500), (600, 1700, 500, 360), (1000, 1650, 520, 560)], "#ff5d4a66", order=-70)
    for x, y, w, h, c in ((90, 1380, 120, 70, "#ff8d6e63"), (650, 1450, 150, 80, "#ff78909c"),
                          (880, 1330, 110, 60, "#ffa1887f")):
        L.deco("Scrap", x, y, w, h, c, -60)
    L.frame()
    L.ground(1680, "#ff4e3b47", edge="#ff6d5a63")
    L.layer("crane")
    L.deco("Crane mast", 960, 330, 50, 1350, "#ffffa000", -30)
    L.deco("Crane jib", 420, 330, 640, 40, "#ffffa000", -30)
    for x in range(440, 1000, 80):
        L.deco("Jib brace", x, 336, 8, 28, "#ffc67c00", -29)
    L.deco("Cable", 676, 370, 8, 370, "#ff37474f", -29)
    L.polygon("Magnet", 600, 740, [(0, 0), (160, 0), (160, 140), (110, 140), (110, 50), (50, 50), (50, 140),
                                   (0, 140)], color="#ffe53935", sortingOrder=1)
    L.deco("Magnet tip", 600, 860, 50, 30, "#ffcfd8dc", 2)
    L.deco("Magnet tip", 710, 860, 50, 30, "#ffcfd8dc", 2)
    L.layer("traps")
    L.magnet(680, 980, 200, pull=60.0)
    L.saw(680, 940, speed=0.0)
    L.layer("yard")
    L.block("Scrap heap", 0, 1440, 300, 240, "#ff5d4037", edge="#ff8d6e63")
    L.block("Crushed car", 430, 1560, 200, 120, "#ff546e7a", edge="#ff78909c")
    L.stickman(150, 1440)
    L.hint(hand=(150, 1200), arrow_at=(330, 880), arrow_size=220, rotation=-30)
    L.win_text("SCRAPPED!", color="#ffffcc80", outline="#ffbf360c")
    return L


@level(78)
def air_vent():
    L = Level(78, "Air Vent", skin="captain")
    L.sky(["#ff90a4ae", "#ffb0bec5", "#ffcfd8dc"])
    L.layer("backdrop")
    L.skyline(-30, 1110, 1300, "#ff78909c", "#ffeceff1", 78, order=-80)
    L.frame()
    L.ground(1680, "#ff546e7a", edge="#ff90a4ae", name="Roof")
    L.layer("roof")
    L.block("Parapet", 470, 1400, 70, 280, "#ff607d8b", edge="#ff90a4ae")
    L.block("Vent housing", 700, 1620, 220, 60, "#ff37474f", edge="#ff263238")
    for x in range(712, 910, 36):
        L.deco("Grille", x, 1624, 14, 52, "#ff90a4ae", -1)
    L.deco("Duct", 940, 1400, 140, 280, "#ff455a64", -20)
    L.layer("wind")
    L.vent(700, 460, 220, 1160, force=70.0, name="Updraft")
    for y in range(560, 1600, 140):
        L.deco("Wind streak", 790 + (y % 280) / 7, y, 8, 70, "#55ffffff", -1)
    L.layer("traps")
    L.deco("Fan frame", 700, 420, 220, 24, "#ff37474f", -1)
    L.fan(810, 560)
    L.layer("signs")
    L.bell_sign(180, 1060, "UPDRAFT  >", w=220, h=70, color="#ff455a64")
    L.deco("Sign post", 282, 1130, 16, 120, "#ff37474f", -2)
    L.stickman(240, 1680)
    L.confetti(("#ffffffff", "#ff80d8ff"))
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
def bonfire_night():
    L = Level(80, "Bonfire Night", skin="capybara")
    L.sky(["#ff0b1026", "#ff141c3a", "#ff1f2a52"])
    L.layer("backdrop")
    L.stars(50, 80, bottom=1100)
    L.blob("Moon", 820, 250, 140, 140, "#fffff9c4", -95)
    L.trees([(80, 1680, 1.4), (1000, 1680, 1.3)], trunk="#ff3e2723", crown="#ff1b3a1f")
    L.frame()
    L.ground(1680, "#ff2e2a24", edge="#ff3e5a2a")
    L.layer("camp")
    L.block("Log bench", 420, 1600, 240, 80, "#ff5d4037", edge="#ff795548")
    L.block("Rock", 760, 1180, 240, 40, "#ff546e7a", edge="#ff78909c")
    L.fire(880, 1180)
    L.block("Rock", 80, 1220, 220, 40, "#ff546e7a", edge="#ff78909c")
    L.fire(190, 1220)
    L.stickman(540, 1600)
    L.win_text("TOASTED!", color="#ffffe082", outline="#ffe65100")
    L.confetti(("#ffffab40", "#ffff3d00"))
    return L


@level(81)
def dungeon_maces():
    L = Level(81, "Dungeon Maces", skin="thanos")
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
    L.layer("floor")
    L.block("Pedestal", 40, 1500, 240, 180, "#ff4a4656", edge="#ff6a6578")
    L.layer("maces")
    L.point("Mace", 820, 900, "DeepMace", motor=(-80.0, 60000.0))
    L.point("Mace", 440, 480, "DeepMace", motor=(60.0, 60000.0))
    L.stickman(160, 1500)
    L.win_text("CLONK!", color="#ffeeeeee", outline="#ff37343f")
    L.confetti(("#ffffa726", "#ffeeeeee"))
    return L


@level(82)
def laser_vault():
    L = Level(82, "Laser Vault", skin="spiderman")
    L.sky(["#ff0d1117", "#ff161b22"])
    L.layer("backdrop")
    L.deco("Vault wall", 0, 260, WIDTH, 1420, "#ff21262d", -90)
    for x in range(0, WIDTH, 90):
        L.deco("Panel seam", x, 260, 3, 1420, "#ff30363d", -89)
    L.blob("Diamond glow", 860, 1380, 200, 200, "#3340c4ff", -30)
    L.polygon("Diamond", 860, 1340, [(-50, 0), (-25, -30), (25, -30), (50, 0), (0, 60)], color="#ff80d8ff",
              collider=False, sortingOrder=-29)
    L.frame()
    L.ground(1680, "#ff161b22", edge="#ff30363d")
    L.layer("vault")
    L.block("Ledge", 0, 1500, 280, 180, "#ff30363d", edge="#ff484f58")
    L.block("Display stand", 800, 1400, 120, 280, "#ff30363d", edge="#ff484f58")
    L.rect("Glass", 500, 1000, 30, 680, color="#5580deea", sortingOrder=7)
    L.deco("Glass frame", 490, 980, 50, 20, "#ff484f58", 8)
    L.layer("lasers")
    # Behind the glass a beam sweeps up and down, and another from side to side.
    beam = L.rect("Laser", 530, 800, 550, 12, "Rigidbody2D", tag="Heo", bodyType="Kinematic",
                  color="#ffff1744", sortingOrder=6)
    L.deco("Laser glow", 530, 794, 550, 24, "#55ff1744", 5, parent=beam)
    L.mover(beam, (805, 806), (805, 1380), speed=1.2, name="Laser rail")
    beam = L.rect("Laser", 554, 800, 12, 600, "Rigidbody2D", tag="Heo", bodyType="Kinematic",
                  color="#ffff1744", sortingOrder=6)
    L.deco("Laser glow", 548, 800, 24, 600, "#55ff1744", 5, parent=beam)
    L.mover(beam, (560, 1100), (1040, 1100), speed=0.9, name="Laser rail")
    L.clank(805, 780, every=2 * 5.74 / 1.2, delay=0.1, clip="Sounds/click")
    L.stickman(150, 1500)
    L.win_text("ALARM!", color="#ffff8a80", outline="#ffb71c1c")
    return L


@level(83)
def white_water():
    L = Level(83, "White Water", skin="luffy")
    L.sky(["#ff4fc3f7", "#ff81d4fa", "#ffb3e5fc"])
    L.layer("backdrop")
    L.clouds([(220, 280, 1.0), (760, 200, 0.8)])
    L.polygon("Far cliff", 0, 1400, [(0, 0), (0, -500), (200, -560), (420, -420), (700, -520), (1080, -380),
                                     (1080, 0)], color="#ff8d9e7a", collider=False, sortingOrder=-80)
    L.trees([(90, 1250, 1.0), (230, 1250, 0.8)], crown="#ff2e7d32")
    L.frame()
    L.ground(1880, "#ff5d4037", edge="#ff795548", name="River bed")
    L.layer("banks")
    L.block("Bank", 0, 1250, 300, 630, "#ff6d4c41", edge=GRASS)
    L.block("Rock", 560, 1540, 90, 340, "#ff78909c", edge="#ff90a4ae")
    L.layer("river")
    L.water(300, 1420, 780, 460, color="#9629b6f6")
    L.vent(300, 1420, 780, 460, force=22.0, angle=0.0, drag=0.0, color="#00ffffff", name="Current")
    for x, y in ((380, 1440), (520, 1470), (700, 1440), (860, 1480)):
        L.deco("Ripple", x, y, 90, 8, "#aaffffff", 6)
    L.layer("traps")
    L.saw(1010, 1560, speed=0.0)
    L.saw(1010, 1780, speed=0.0)
    L.bell_sign(520, 1400, "RAPIDS >", w=170, h=60, color="#ff2e7d32")
    L.deco("Sign post", 598, 1460, 14, 80, "#ff5d4037", -2)
    L.stickman(160, 1250)
    L.confetti(("#ff80d8ff", "#ffffffff"))
    return L


@level(84)
def chandelier():
    L = Level(84, "Chandelier", skin="captain")
    L.sky(["#ff4a148c", "#ff6a1b9a"])
    L.layer("backdrop")
    L.deco("Ballroom wall", 0, 200, WIDTH, 1480, "#ff7b1fa2", -90)
    for x in (90, 420, 750):
        L.deco("Curtain", x, 200, 240, 1100, "#ffad1457", -80)
        L.deco("Curtain fold", x + 110, 200, 20, 1100, "#ff880e4f", -79)
    L.deco("Chain", 536, 100, 8, 360, "#ffffd54f", -5)
    L.frame()
    L.ground(1680, "#ff3e2723", edge="#ffffd54f")
    L.layer("floor")
    L.block("Balcony", 800, 1200, 280, 40, "#ff5d4037", edge="#ffffd54f")
    L.deco("Balcony rail", 800, 1120, 280, 10, "#ffffd54f", -2)
    L.layer("chandelier")
    ch = L.polygon("Chandelier", 540, 460,
                   [(-180, 40), (-150, 0), (150, 0), (180, 40), (60, 110), (0, 140), (-60, 110)],
                   "Rigidbody2D,TrapKinematic", tag="Die", bodyType="Kinematic", mass=30.0, color="#ffffca28",
                   sortingOrder=3)
    for dx in (-150, -75, 0, 75, 150):
        L.deco("Candle", 540 + dx - 8, 420, 16, 40, "#fffff8e1", 4, parent=ch)
        L.blob("Candle flame", 540 + dx, 410, 14, 22, "#ffff9800", 5, parent=ch)
    L.stickman(940, 1200)
    L.win_text("CRASH!", color="#ffffe082", outline="#ff4a148c")
    L.confetti(("#ffffd54f", "#ffff4081"))
    return L


@level(85)
def minefield():
    L = Level(85, "Minefield", skin="wolverrine")
    L.sky(["#ff9e9d24", "#ffc0ca33", "#ffdce775"])
    L.layer("backdrop")
    L.hills([(200, 1620, 900, 300), (900, 1640, 800, 280)], "#ff827717")
    L.deco("Barbed wire", 0, 780, WIDTH, 6, "#ff5d4037", -20)
    L.frame()
    L.ground(1680, "#ff6d5b3a", edge="#ff8d7b4a")
    L.layer("bunker")
    L.block("Sandbags", 20, 1560, 220, 120, "#ffa1887f", edge="#ffbcaaa4")
    L.layer("traps")
    L.spikes(0, 780, 1080, 110, rotation=0, name="Wire spikes")
    for x in (420, 545, 670, 795, 920, 1030):
        L.bomb(x, 1680, implosionForce=3400.0, upwardsModifier=1.2)
    L.sign(250, 1300, "MINES!", w=130, h=60, color="#ffb71c1c")
    L.deco("Sign post", 308, 1360, 14, 320, "#ff5d4037", -2)
    L.stickman(130, 1560)
    L.win_text("KABOOM!", color="#ffffeb3b", outline="#ffd84315")
    return L


@level(86)
def turnstile():
    L = Level(86, "Turnstile", skin="panda")
    L.sky(["#ff263238", "#ff37474f"])
    L.layer("backdrop")
    L.deco("Station wall", 0, 300, WIDTH, 1380, "#ff546e7a", -90)
    for x in range(0, WIDTH, 160):
        L.deco("Tile", x + 6, 600, 148, 300, "#ff607d8b", -89)
    L.deco("Timetable", 120, 380, 300, 140, "#ff263238", -80)
    L.text("Timetable text", 270, 450, "VOID LINE", size=0.4, color="#ffffca28", outline="#ff263238", order=-79)
    L.frame()
    L.ground(1680, "#ff37474f", edge="#ffffca28")
    L.layer("gate")
    L.block("Platform", 0, 1520, 320, 160, "#ff455a64", edge="#ffffca28")
    L.block("Booth back", 1030, 1000, 50, 680, "#ff455a64")
    L.deco("Booth inside", 880, 1000, 150, 680, "#ff1c262b", -20)
    L.block("Booth floor", 880, 1480, 200, 200, "#ff455a64", edge="#ff78909c")
    L.block("Booth roof", 640, 960, 440, 40, "#ff263238")
    wheel = L.motor_wheel(700, 1300, 60, speed=-60.0, color="#ff90a4ae", name="Turnstile")
    for a in (0, 90, 180, 270):
        r = math.radians(a)
        L.rect("Turnstile arm", 700 + 15 * math.sin(r), 1300 - 15 * math.cos(r), 200, 30, color="#ffcfd8dc",
               sortingOrder=1, parent=wheel, rotation=a)
    L.layer("traps")
    L.portal(960, 1300)
    L.stickman(160, 1520)
    L.end_point(960, 1300)
    L.win_text("NEXT STOP: NOWHERE", size=0.7, color="#ffd1c4e9", outline="#ff311b92")
    return L


@level(87)
def keyhole():
    L = Level(87, "Keyhole", skin="doge", can_break=False)
    L.sky(["#ff5d4037", "#ff6d4c41"])
    L.layer("backdrop")
    L.deco("Door", 140, 260, 800, 1420, "#ff8d6e63", -90)
    for y in (320, 760, 1200):
        L.deco("Door panel", 200, y, 300, 380, "#ff795548", -89)
        L.deco("Door panel", 580, y, 300, 380, "#ff795548", -89)
    L.frame()
    L.ground(1680, "#ff3e2723", edge="#ffa1887f")
    L.layer("lock")
    brass = "#ffffb300"
    # The plate is solid from the ceiling to the floor but for the keyhole.
    L.block("Lock plate", 560, 0, 120, 980, brass, order=2)
    L.block("Lock plate", 560, 1290, 120, 390, brass, order=2)
    L.deco("Keyhole", 560, 980, 120, 310, "#ff1b0f0a", -60)
    L.layer("traps")
    L.spike_wall(WIDTH, 900, 1500, facing="left", name="Lock teeth", color="#ffffe082")
    L.block("Doormat", 180, 1600, 300, 80, "#ffc62828", edge="#ffef5350")
    L.sign(60, 980, "ONE TOUCH", w=220, h=70, color="#ff4e342e")
    L.text("Sign hint", 170, 1090, "through the keyhole", size=0.26, color="#ffffe0b2", outline="#ff3e2723")
    L.stickman(330, 1600)
    L.win_text("UNLOCKED!", color="#ffffe082", outline="#ff5d4037")
    return L


@level(88)
def pinball():
    L = Level(88, "Pinball", skin="deadpool", can_break=False)
    L.sky(["#ff1a0033", "#ff2a0050", "#ff3a006b"])
    L.layer("backdrop")
    L.stars(30, 88, bottom=1800, color="#ffff80ab")
    L.deco("Table", 40, 240, 1000, 1440, "#ff311b92", -80)
    L.text("Table title", 540, 330, "JACKPOT", size=0.9, color="#ffffea00", outline="#ffd500f9", order=-70)
    L.frame()
    L.ground(1680, "#ff12002b", edge="#ffd500f9")
    L.layer("table")
    L.block("Launch pad", 0, 1560, 300, 120, "#ff4a148c", edge="#ffd500f9")
    L.polygon("Slope", 300, 1680, [(0, 0), (780, 0), (780, -220)], "PolygonCollider2D", bounciness=0.4,
              color="#ff4a148c", sortingOrder=-2)
    for cx, cy, d in ((300, 1040, 130), (560, 860, 150), (800, 1080, 130), (440, 1280, 110), (700, 1340, 110),
                      (900, 760, 110)):
        L.bumper(cx, cy, d)
    L.block("Top rail", 100, 560, 340, 30, "#ffd500f9")
    L.layer("traps")
    L.hanging_spikes(110, 590, 320, 50, name="Jackpot spikes", tag="Heo")
    L.sign(820, 1460, "ONE TOUCH", w=200, h=60, color="#ff6a1b9a")
    L.stickman(150, 1560)
    L.win_text("TILT!", color="#ffffea00", outline="#ffd500f9")
    L.confetti(("#ffffea00", "#ffff4081"))
    return L


# --- prefabs ------------------------------------------------------------------------------


def _star(r_out, r_in, n, turn=0.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + 180.0 * i / n)
        pts.append((round(r * math.cos(a), 1), round(r * math.sin(a), 1)))
    return pts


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
    P.polygon("Spikes", c + 260, c, _star(78, 44, 8), tag="Die", color="#ffcfd8dc", sortingOrder=3)
    P.ellipse("Ball", c + 260, c, 96, 96, tag="Die", color="#ff424242", sortingOrder=4)
    P.ellipse("Shine", c + 245, c - 18, 26, 16, color="#66ffffff", collider=False, sortingOrder=5)
    P.ellipse("Pivot", c, c, 50, 50, color="#ff616161", collider=False, sortingOrder=4)
    return P


def main(args):
    if args == ["--prefabs"]:
        for build in PREFABS.values():
            print(build().save())
        return 0
    numbers = sorted(LEVELS) if args == ["--all"] else [int(a) for a in args]
    if not numbers:
        print(__doc__)
        return 2
    for n in numbers:
        if n not in LEVELS:
            print("no level %d in this file" % n, file=sys.stderr)
            return 1
        print(LEVELS[n]().save())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
