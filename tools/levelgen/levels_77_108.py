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
    L.press(640, 900, 1180, speed=1.4)
    L.saw(930, 1600, speed=0.0)
    L.saw(930, 1460, to=(930, 1320), speed=0.6, rail=False)
    L.clank(640, 880, every=2 * 2.8 / 1.4, delay=1.0)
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
    L.layer("frame")
    L.rect("Left wall", -100, -100, 100, 1560)
    L.rect("Right wall", WIDTH, -100, 100, 1560)
    L.rect("Ceiling", -100, -100, WIDTH + 200, 100)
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
    L.mover(cage, (580, 870), (580, 1520), speed=1.5, name="Winch")
    L.clank(580, 600, every=2 * 6.5 / 1.5, delay=4.3, clip="Sounds/hit")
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
    field = L.magnet(840, 700, 240, pull=70.0, color="#2200e676", name="Generator field")
    coil = L.fan(840, 700, active=False)
    L.layer("switches")
    L.button(120, 1440, coil, w=90, h=50, color="#ff00e676", label="", name="Green switch")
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
    for x in (0, 432):
        L.block("Slot pad", x + 10, 1650, 196, 30, "#ff8d6e63")
    L.layer("traps")
    for x in (226, 658, 874):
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
        L.vent(x + 50, 500, 100, 1180, force=26.0, drag=1.0, color="#14ffffff", name="Geyser")
    L.block("Pool rim", 20, 1500, 40, 180, "#ff795548")
    L.block("Pool rim", 260, 1500, 160, 180, "#ff795548", edge="#ffa1887f")
    L.block("Pool rim", 660, 1500, 160, 180, "#ff795548", edge="#ffa1887f")
    L.block("Pool rim", 1020, 1500, 40, 180, "#ff795548")
    L.layer("traps")
    L.block("Overhang", 60, 420, 340, 40, "#ff5d4037", edge="#ff795548")
    L.block("Overhang", 680, 420, 340, 40, "#ff5d4037", edge="#ff795548")
    L.hanging_spikes(100, 460, 120, 40, name="Overhang spikes")
    L.hanging_spikes(860, 460, 120, 40, name="Overhang spikes")
    L.stickman(540, 1480)
    L.confetti(("#ff80deea", "#ffffffff"))
    return L


@level(96)
def ferris_wheel():
    L = Level(96, "Ferris Wheel", skin="spiderman")
    L.sky(["#ff1a237e", "#ff4a148c", "#ff880e4f"])
    L.layer("backdrop")
    L.stars(40, 96, bottom=900)
    L.polygon("Stand", 740, 760, [(-10, 0), (10, 0), (160, 920), (130, 920)], color="#ff37474f", collider=False,
              sortingOrder=-40)
    L.polygon("Stand", 740, 760, [(-10, 0), (10, 0), (-130, 920), (-160, 920)], color="#ff37474f", collider=False,
              sortingOrder=-40)
    L.frame()
    L.ground(1680, "#ff212121", edge="#ffff4081")
    L.layer("fair")
    L.block("Ticket booth", 0, 1440, 280, 240, "#ffad1457", edge="#ffff80ab")
    L.text("Booth sign", 140, 1500, "TICKETS", size=0.35, color="#ffffffff", outline="#ff880e4f", order=3)
    wheel = L.motor_wheel(740, 760, 80, speed=25.0, color="#ffffca28", name="Ferris wheel", mass=60.0)
    for i in range(8):
        a = math.radians(45 * i)
        L.rect("Spoke", 740 + 7 * math.sin(a), 760 - 7 * math.cos(a), 270, 14, color="#ffffe082",
               collider=False, sortingOrder=1, parent=wheel, rotation=45 * i)
    for i in range(4):
        a = math.radians(45 + 90 * i)
        cx, cy = 740 + 270 * math.cos(a), 760 + 270 * math.sin(a)
        L.ellipse("Spiked gondola", cx, cy, 90, 90, tag="Die", color="#ffe91e63", sortingOrder=3, parent=wheel)
        L.polygon("Gondola spikes", cx, cy, _star(70, 40, 8), tag="Die", color="#ffcfd8dc", sortingOrder=2,
                  parent=wheel)
    L.stickman(140, 1440)
    L.win_text("WHEEE!", color="#ffffe082", outline="#ff880e4f")
    L.confetti(("#ffff4081", "#ffffea00"))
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
