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
    L.magnet(680, 980, 170, pull=60.0)
    L.deco("Shredder mount", 672, 870, 16, 60, "#ff37474f", 0)
    L.fan(680, 960)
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
    L.point("Mace", 720, 900, "DeepMace", motor=(-80.0, 60000.0))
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
    L.vent(300, 1420, 780, 460, force=12.0, angle=0.0, drag=0.0, color="#00ffffff", name="Current")
    for x, y in ((380, 1440), (520, 1470), (700, 1440), (860, 1480)):
        L.deco("Ripple", x, y, 90, 8, "#aaffffff", 6)
    L.layer("traps")
    L.deco("Mill post", 1002, 1100, 16, 440, "#ff5d4037", -2)
    L.fan(1010, 1640)
    L.bell_sign(520, 1400, "RAPIDS >", w=170, h=60, color="#ff2e7d32")
    L.deco("Sign post", 598, 1460, 14, 100, "#ff5d4037", -2)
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
    L.deco("Barbed wire", 0, 700, WIDTH, 6, "#ff5d4037", -20)
    L.frame()
    L.ground(1680, "#ff6d5b3a", edge="#ff8d7b4a")
    L.layer("bunker")
    L.block("Sandbags", 20, 1560, 220, 120, "#ffa1887f", edge="#ffbcaaa4")
    L.layer("traps")
    L.hanging_spikes(480, 700, 600, 100, name="Wire spikes")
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
    wheel = L.motor_wheel(700, 1300, 60, speed=-45.0, color="#ff90a4ae", name="Turnstile")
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


@level(89)
def baggage_claim():
    L = Level(89, "Baggage Claim", skin="basic")
    L.sky(["#ffeceff1", "#ffcfd8dc"])
    L.layer("backdrop")
    L.deco("Terminal window", 0, 300, WIDTH, 600, "#ffb3e5fc", -90)
    for x in range(0, WIDTH, 180):
        L.deco("Window bar", x, 300, 12, 600, "#ff90a4ae", -89)
    L.polygon("Plane", 700, 560, [(-260, 0), (200, -20), (260, 10), (200, 40), (-260, 30)], color="#ffffffff",
              collider=False, sortingOrder=-88)
    L.deco("Arrivals board", 120, 960, 360, 110, "#ff263238", -80)
    L.text("Board text", 300, 1015, "ARRIVALS", size=0.45, color="#ffffca28", outline="#ff263238", order=-79)
    L.frame()
    L.ground(1680, "#ff78909c", edge="#ffb0bec5")
    L.layer("belts")
    L.block("Check-in desk", 0, 1500, 260, 180, "#ff546e7a", edge="#ffffca28")
    L.belt(320, 1260, 520, force=40.0)
    L.deco("Belt leg", 360, 1300, 24, 380, "#ff455a64", -4)
    L.deco("Belt leg", 780, 1300, 24, 380, "#ff455a64", -4)
    for x, c in ((420, "#ffef5350"), (600, "#ff42a5f5")):
        L.crate(x, 1220, s=70, mass=1.5, color=c, name="Suitcase", moves=True)
    L.block("Chute wall", 1000, 1100, 80, 580, "#ff455a64")
    L.layer("traps")
    L.press(640, 900, 1180, speed=1.0)
    L.saw(930, 1600, speed=0.0)
    L.clank(640, 880, every=2 * 2.8 / 1.0, delay=1.0)
    L.stickman(130, 1500)
    L.win_text("LOST LUGGAGE!", size=0.9, color="#ffffca28", outline="#ff263238")
    return L


@level(90)
def ice_rink():
    L = Level(90, "Ice Rink", skin="panda")
    L.sky(["#ff0d47a1", "#ff1565c0", "#ff1e88e5"])
    L.layer("backdrop")
    L.stars(40, 90, bottom=700)
    L.deco("Stands", 0, 760, WIDTH, 620, "#ff283593", -80)
    for y in range(800, 1380, 90):
        for x in range(30 + (y % 180) // 3, WIDTH, 110):
            L.blob("Fan in the stands", x, y, 40, 40, "#ff5c6bc0", -79)
    L.frame()
    L.ground(1680, "#ff90caf9", edge="#ffe3f2fd", name="Ice base")
    L.layer("rink")
    L.rect("Ice", 0, 1600, WIDTH, 80, "BoxCollider2D", friction=0.0, color="#ffe3f2fd", sortingOrder=-2)
    L.deco("Centre line", 535, 1600, 10, 80, "#ffef5350", -1)
    L.rect("Mat", 460, 1580, 160, 20, "BoxCollider2D", friction=1.0, color="#ff1a237e", sortingOrder=-1)
    L.block("Boards", 0, 1380, 40, 220, "#ffffffff", edge="#ffef5350")
    L.bell_sign(60, 1420, "NO SKATING", w=200, h=60, color="#ffef5350")
    L.block("Boards", 1040, 1380, 40, 220, "#ffffffff", edge="#ffef5350")
    L.layer("traps")
    L.saw(990, 1400, speed=0.0)
    L.saw(990, 1540, speed=0.0)
    L.stickman(540, 1580)
    L.win_text("WIPE OUT!", color="#ffe3f2fd", outline="#ff0d47a1")
    L.confetti(("#ffffffff", "#ff82b1ff"))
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
def power_plant():
    L = Level(93, "Power Plant", skin="captain")
    L.sky(["#ff1b5e20", "#ff2e7d32"])
    L.layer("backdrop")
    L.deco("Plant wall", 0, 200, WIDTH, 1480, "#ff37474f", -90)
    for x in range(40, WIDTH, 200):
        L.deco("Pipe", x, 200, 40, 1480, "#ff455a64", -89)
    L.blob("Generator", 840, 700, 300, 300, "#ff263238", -60)
    L.blob("Generator core", 840, 700, 180, 180, "#ff00e676", -59)
    L.frame()
    L.ground(1680, "#ff263238", edge="#ff00e676")
    L.layer("floor")
    L.block("Control desk", 0, 1480, 320, 200, "#ff455a64", edge="#ff00e676")
    L.layer("machines")
    field = L.magnet(840, 700, 180, pull=55.0, color="#2200e676", name="Generator field")
    coil = L.fan(840, 700, active=False)
    L.layer("switches")
    L.switch_pad(120, 1440, coil, w=90, h=50, color="#ff00e676", label="", name="Green switch")
    L.deco("Switch panel", 60, 1380, 140, 100, "#ff263238", -1)
    L.text("Switch label", 130, 1360, "POWER", size=0.28, color="#ff00e676", outline="#ff1b5e20", order=3)
    L.stickman(260, 1480)
    L.hint(hand=(120, 1440), arrow_at=(340, 900), arrow_size=240, rotation=-40)
    L.win_text("SHOCKING!", color="#ffb9f6ca", outline="#ff1b5e20")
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
    L.block("Start shelf", 0, 840, 260, 40, "#ff6d4c41", edge="#ffffca28")
    for row in range(3):
        y = 1040 + row * 160
        xs = range(380 if row % 2 == 0 else 290, 1000, 180)
        for x in xs:
            L.ellipse("Peg", x, y, 44, 44, "CircleCollider2D", bounciness=0.6, color="#ffffecb3", sortingOrder=1)
    for x in (216, 432, 648, 864):
        L.block("Slot wall", x - 10, 1540, 20, 140, "#ffffecb3")
    for x in (0, 216, 648):
        L.block("Slot pad", x + 10, 1650, 196, 30, "#ff8d6e63")
    L.layer("traps")
    for x in (442, 874):
        L.spikes(x, 1680, 196, 40, tag="Heo", name="Prize spikes")
        L.text("Prize", x + 98, 1500, "WIN", size=0.4, color="#ffffffff", outline="#ffd50000", order=3)
    L.stickman(130, 840)
    L.win_text("JACKPOT!", color="#ffffffff", outline="#ffbf360c")
    L.confetti(("#ffffea00", "#ffff1744"))
    return L


@level(95)
def geysers():
    L = Level(95, "Geysers", skin="luffy")
    L.sky(["#ff80cbc4", "#ffb2dfdb", "#ffe0f2f1"])
    L.layer("backdrop")
    L.polygon("Mountain", 540, 1400, [(-700, 0), (-200, -700), (0, -620), (250, -800), (700, 0)], color="#ff6d8a80",
              collider=False, sortingOrder=-80)
    L.clouds([(200, 260, 1.0), (800, 420, 0.7)], color="#ccffffff")
    L.frame()
    L.ground(1680, "#ff8d6e63", edge="#ffbcaaa4")
    L.layer("pools")
    L.block("Rock", 420, 1480, 240, 200, "#ff795548", edge="#ffa1887f")
    for x in (60, 820):
        L.water(x, 1500, 200, 180, color="#9680deea")
        L.vent(x + 50, 500, 100, 1180, force=30.0, drag=1.0, color="#14ffffff", name="Geyser")
    L.block("Pool rim", 20, 1500, 40, 180, "#ff795548")
    L.block("Pool rim", 260, 1500, 160, 180, "#ff795548", edge="#ffa1887f")
    L.block("Pool rim", 660, 1500, 160, 180, "#ff795548", edge="#ffa1887f")
    L.block("Sinter wall", 260, 1200, 40, 300, "#ff8d6e63", edge="#ffbcaaa4")
    L.block("Sinter wall", 780, 1200, 40, 300, "#ff8d6e63", edge="#ffbcaaa4")
    L.block("Pool rim", 1020, 1500, 40, 180, "#ff795548")
    L.layer("traps")
    L.block("Overhang", 60, 420, 340, 40, "#ff5d4037", edge="#ff795548")
    L.block("Overhang", 680, 420, 340, 40, "#ff5d4037", edge="#ff795548")
    L.hanging_spikes(100, 460, 120, 40, name="Overhang spikes", tag="Heo")
    L.hanging_spikes(860, 460, 120, 40, name="Overhang spikes", tag="Heo")
    L.stickman(540, 1480)
    L.confetti(("#ff80deea", "#ffffffff"))
    return L


@level(96)
def ferris_wheel():
    L = Level(96, "Ferris Wheel", skin="spiderman")
    L.sky(["#ff1a237e", "#ff4a148c", "#ff880e4f"])
    L.layer("backdrop")
    L.stars(40, 96, bottom=900)
    L.polygon("Stand", 710, 760, [(-10, 0), (10, 0), (160, 920), (130, 920)], color="#ff37474f", collider=False,
              sortingOrder=-40)
    L.polygon("Stand", 710, 760, [(-10, 0), (10, 0), (-130, 920), (-160, 920)], color="#ff37474f", collider=False,
              sortingOrder=-40)
    L.frame()
    L.ground(1680, "#ff212121", edge="#ffff4081")
    L.layer("fair")
    L.block("Ticket booth", 0, 1440, 280, 240, "#ffad1457", edge="#ffff80ab")
    L.polygon("Booth awning", 0, 940, [(0, 0), (300, 0), (330, 50), (0, 50)], color="#ffff80ab", sortingOrder=-2)
    L.text("Booth sign", 140, 1500, "TICKETS", size=0.35, color="#ffffffff", outline="#ff880e4f", order=3)
    wheel = L.motor_wheel(710, 760, 80, speed=25.0, color="#ffffca28", name="Ferris wheel", mass=60.0)
    for i in range(8):
        a = math.radians(45 * i)
        L.rect("Spoke", 710 + 7 * math.sin(a), 760 - 7 * math.cos(a), 270, 14, color="#ffffe082",
               collider=False, sortingOrder=1, parent=wheel, rotation=45 * i)
    for i in range(2):
        a = math.radians(45 + 180 * i)
        cx, cy = 710 + 270 * math.cos(a), 760 + 270 * math.sin(a)
        L.ellipse("Spiked gondola", cx, cy, 90, 90, tag="Trap", color="#ffe91e63", sortingOrder=3, parent=wheel)
        L.polygon("Gondola spikes", cx, cy, _star(70, 40, 8), tag="Trap", color="#ffcfd8dc", sortingOrder=2,
                  parent=wheel)
    L.stickman(140, 1440)
    L.win_text("WHEEE!", color="#ffffe082", outline="#ff880e4f")
    L.confetti(("#ffff4081", "#ffffea00"))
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
    L.block("Ledge", 0, 820, 300, 40, "#ff616161", edge="#ffff6f00")
    L.deco("Shaft", 420, 700, 240, 980, "#ff303030", -20)
    slots = (1000, 1240, 1460)
    for x in (380, 660):
        top = 700
        for y in slots:
            L.block("Shaft wall", x, top, 40, y - 60 - top, "#ff616161")
            top = y + 60
        L.block("Shaft wall", x, top, 40, 1680 - top, "#ff616161")
    L.layer("pistons")
    for y, left, speed in ((1000, True, 1.9), (1240, False, 1.4), (1460, True, 2.3)):
        w = 280
        x = 80 if left else 720
        ram = L.rect("Piston", x, y - 45, w, 90, "Rigidbody2D", bodyType="Kinematic", color="#ff757575",
                     sortingOrder=3)
        face_x = x + w - 30 if left else x
        L.rect("Piston face", face_x, y - 55, 30, 110, tag="Trap", color="#ffff6f00", sortingOrder=4, parent=ram)
        c_out = x + w / 2
        c_in = c_out + 280 if left else c_out - 280
        L.mover(ram, (c_out, y), (c_in, y), speed=speed, name="Piston rod")
    L.clank(540, 900, every=2 * 2.6 / 1.9, delay=1.4)
    L.stickman(150, 820)
    L.win_text("PISTONED!", color="#ffffcc80", outline="#ffe65100")
    return L


@level(99)
def lightning_lab():
    L = Level(99, "Lightning Lab", skin="thanos")
    L.sky(["#ff0a0a23", "#ff12123a"])
    L.layer("backdrop")
    L.deco("Lab wall", 0, 250, WIDTH, 1430, "#ff1a1a40", -90)
    for x in (140, 820):
        L.polygon("Coil", x + 60, 1680, [(-60, 0), (-30, -1020), (30, -1020), (60, 0)], color="#ff455a64",
                  collider=False, sortingOrder=-40)
        for y in range(740, 1660, 60):
            L.deco("Winding", x + 20, y, 80, 14, "#ffb87333", -39)
        L.blob("Coil top", x + 60, 640, 120, 120, "#ff90a4ae", -38)
    L.frame()
    L.ground(1680, "#ff101028", edge="#ff7c4dff")
    L.layer("floor")
    L.block("Bench", 390, 1560, 300, 120, "#ff283593", edge="#ff7c4dff")
    L.block("Hood", 475, 1100, 130, 36, "#ff283593", edge="#ff7c4dff")
    L.deco("Hood stalk", 530, 1136, 20, 30, "#ff283593", -2)
    L.layer("sparks")
    for y, speed in ((640, 3.2), (900, 2.1)):
        spark = L.ellipse("Spark", 200, y, 40, 40, "Rigidbody2D", tag="Heo", bodyType="Kinematic",
                          color="#ffb388ff", sortingOrder=6)
        L.blob("Spark glow", 200, y, 120, 120, "#55b388ff", 5, parent=spark)
        L.mover(spark, (200, y), (880, y), speed=speed, name="Arc")
    L.rail(200, 640, 880, 640, color="#337c4dff")
    L.rail(200, 900, 880, 900, color="#337c4dff")
    L.stickman(540, 1560)
    L.win_text("ZAPPED!", color="#ffe1bee7", outline="#ff4a148c")
    return L


@level(100)
def centennial():
    L = Level(100, "Centennial", skin="deadpool")
    L.sky(["#ff880e4f", "#ffad1457", "#ffd81b60"])
    L.layer("backdrop")
    L.stars(40, 100, bottom=1400, color="#ffffd54f")
    for x, c in ((120, "#ffffeb3b"), (300, "#ff40c4ff"), (780, "#ff69f0ae"), (960, "#ffffab40")):
        L.blob("Balloon", x, 560, 90, 110, c, -40)
        L.deco("Balloon string", x - 1, 615, 2, 200, "#ffeeeeee", -41)
    L.frame()
    L.ground(1680, "#ff4a148c", edge="#ffffd54f")
    L.layer("party")
    L.block("Stage", 380, 1540, 320, 140, "#ff6a1b9a", edge="#ffffd54f")
    for x in (120, 960):
        L.box("Gift", x, 1630, 100, 100, color="#ff29b6f6", sortingOrder=0, collider=False)
        L.deco("Ribbon", x - 8, 1580, 16, 100, "#ffffeb3b", 1)
        L.bomb(x, 1580, implosionForce=3000.0, upwardsModifier=0.8)
    L.layer("traps")
    fan = L.fan(540, 760, active=False)
    L.hanging_spikes(100, 300, 200, 50, name="Streamer spikes")
    L.hanging_spikes(780, 300, 200, 50, name="Streamer spikes")
    banner = L.rect("Banner", 640, 760, 240, 90,
                    "Rigidbody2D,BoxCollider2D,CircleCollider2D,HingeJoint2D,TurrnOffHint,AudioTrap,AudioSource",
                    mass=1.0, anchor=(0.0, 1.4), color="#ffffd54f", sortingOrder=2,
                    **{"CircleCollider2D.isTrigger": True, "CircleCollider2D.radius": 0.75},
                    audioSource=SELF, clip="Sounds/hit")
    L.text("Banner text", 760, 805, "100!", size=0.6, color="#ffad1457", outline="#ffffffff", order=3, parent=banner)
    L.deco("Banner cord", 758, 620, 4, 140, "#ffeeeeee", 1, parent=banner)
    L.switch_pad(540, 1500, fan, w=120, h=60, color="#ffffd54f", label="PARTY!", name="Party button")
    L.stickman(440, 1540)
    L.win_text("HAPPY 100!", color="#ffffd54f", outline="#ff880e4f")
    L.confetti(("#ffffd54f", "#ff40c4ff"))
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
    L.sign(100, 1380, "ONE TOUCH", w=200, h=64, color="#ff2e7d32")
    L.text("Sign hint", 200, 1480, "off the cushion", size=0.26, color="#ffc8e6c9", outline="#ff1b5e20")
    L.stickman(680, 1680)
    L.win_text("IN OFF!", color="#ffc8e6c9", outline="#ff1b5e20")
    return L


@level(102)
def gear_train():
    L = Level(102, "Gear Train", skin="ironman")
    L.sky(["#ff3e2723", "#ff4e342e"])
    L.layer("backdrop")
    L.deco("Workshop wall", 0, 200, WIDTH, 1480, "#ff5d4037", -90)
    for x in range(0, WIDTH, 150):
        L.deco("Plank", x, 200, 6, 1480, "#ff4e342e", -89)
    L.frame()
    L.ground(1680, "#ff3e2723", edge="#ffbcaaa4")
    L.layer("floor")
    L.block("Workbench", 0, 1480, 320, 40, "#ff795548", edge="#ffa1887f")
    L.deco("Bench leg", 30, 1520, 24, 160, "#ff5d4037", -3)
    L.deco("Bench leg", 270, 1520, 24, 160, "#ff5d4037", -3)
    L.layer("gears")
    for cx, speed, color in ((500, -70.0, "#ffb0bec5"), (880, 70.0, "#ff90a4ae")):
        gear = L.motor_wheel(cx, 640, 300, speed=speed, torque=400000.0, color=color, name="Gear", mass=80.0)
        pts = []
        for i in range(12):
            a = 30 * i
            for ang, r in ((a - 11, 150), (a - 6, 182), (a + 6, 182), (a + 11, 150)):
                pts.append((r * math.cos(math.radians(ang)), r * math.sin(math.radians(ang))))
        L.polygon("Gear teeth", cx, 640, pts, tag="Trap", color=color, sortingOrder=1, parent=gear)
        L.blob("Axle", cx, 640, 60, 60, "#ff424242", 4)
    L.block("Guard", 300, 860, 780, 24, "#ff795548", edge="#ffa1887f")
    L.stickman(160, 1480)
    L.win_text("GROUND DOWN!", size=0.9, color="#ffffe0b2", outline="#ff3e2723")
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
    for x, a, b, speed in ((150, 480, 1000, 1.2), (930, 1000, 480, 1.0)):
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
def volcano_core():
    L = Level(106, "Volcano Core", skin="hulk")
    L.sky(["#ff1a0a05", "#ff2d120a", "#ff4a1c0e"])
    L.layer("backdrop")
    L.polygon("Cavern", 540, 1700, [(-640, 0), (-640, -1500), (-300, -1350), (0, -1450), (300, -1300), (640, -1500),
                                    (640, 0)], color="#ff3a1a10", collider=False, sortingOrder=-80)
    L.blob("Glow", 640, 1650, 600, 300, "#55ff6d00", -70)
    L.frame()
    L.ground(1700, "#ff1a0a05")
    L.layer("rock")
    L.block("Rim", 0, 1180, 480, 520, "#ff4e2a1a", edge="#ff6d3a22")
    L.block("Rim", 800, 1180, 280, 520, "#ff4e2a1a", edge="#ff6d3a22")
    L.rect("Lava", 480, 1560, 320, 140, "BoxCollider2D", tag="Fire", isTrigger=True, color="#ffff6d00", sortingOrder=6)
    L.deco("Lava glow", 480, 1560, 320, 20, "#ffffab40", 7)
    L.layer("lid")
    lid = L.rect("Lid", 480, 1180, 320, 50, "Rigidbody2D", bodyType="Kinematic", color="#ff6d4c41", sortingOrder=8)
    L.deco("Lid rivets", 500, 1195, 280, 10, "#ff8d6e63", 9, parent=lid)
    L.mover(lid, (640, 1205), (820, 1205), speed=1.1, name="Lid track")
    L.clank(640, 1150, every=2 * 1.8 / 1.1, delay=0.1)
    L.rect("Lid slot", 800, 1180, 280, 50, color="#ff2d120a", collider=False, sortingOrder=7)
    L.block("Overhang", 380, 760, 520, 40, "#ff4e2a1a", edge="#ff6d3a22")
    L.stickman(170, 1180)
    L.win_text("MELTDOWN!", color="#ffffcc80", outline="#ffbf360c")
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
    L.sign(90, 1480, "ONE TOUCH", w=200, h=64, color="#ff424242")
    L.text("Sign hint", 190, 1580, "the needle", size=0.26, color="#ffe0e0e0", outline="#ff212121")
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
    L.ground(1900, "#ff1a1026", name="Moat bed")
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
    L.water(300, 1380, 400, 540, color="#963949ab")
    L.clam(500, 1900, size=0.6)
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
    L.stickman(180, 1040)
    L.win_text("LEGEND!", size=1.4, color="#ffffe082", outline="#ff4a148c")
    L.confetti(("#ffffe082", "#ffff4081"))
    L.confetti(("#ff80d8ff", "#ffb388ff"))
    L.end_point(540, 1200)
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
