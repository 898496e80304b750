#!/usr/bin/env python3
"""Levels 77 to 108, the last third of the game, as written by levelgen.

    python3 tools/levelgen/levels_77_108.py 77 78     # writes assets/levels/Level_77.tmj, _78
    python3 tools/levelgen/levels_77_108.py --all

Once a level has been edited in Tiled, take it out of this file: the script would overwrite it.
"""

import math
import sys

from levelgen import SELF, WIDTH, Level, Ref, arc

LEVELS = {}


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


def main(args):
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
