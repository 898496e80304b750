#!/usr/bin/env python3
"""Levels 13 to 44, as written by levelgen.

    python3 tools/levelgen/levels_13_44.py 13 14     # writes assets/levels/Level_13.tmj, _14
    python3 tools/levelgen/levels_13_44.py --all

Once a level has been edited in Tiled, take it out of this file: the script would overwrite it.
"""

import sys

from levelgen import WIDTH, Level

LEVELS = {}


def level(number):
    def register(build):
        LEVELS[number] = build
        return build
    return register


GRASS, SOIL = "#ff7cb342", "#ff6d4c41"


@level(13)
def spike_garden():
    L = Level(13, "Spike Garden", skin="hulk")
    L.sky(["#ff81d4fa", "#ffb3e5fc", "#ffe1f5fe"])
    L.layer("backdrop")
    L.sun(850, 260, 70)
    L.clouds([(220, 300, 1.0), (640, 520, 0.7)])
    L.hills([(200, 1560, 900, 420), (900, 1600, 800, 360)], "#ffaed581")
    L.trees([(120, 1680, 1.1), (980, 1680, 0.9)])
    L.frame()
    L.ground(1680, SOIL, edge=GRASS)
    L.layer("garden")
    L.block("Mound", 380, 1600, 240, 80, "#ff8d6e63", edge=GRASS)
    L.layer("traps")
    L.spikes(0, 1680, 380, 95, name="Spike bed")
    L.spikes(620, 1680, 460, 95, name="Spike bed")
    L.block("Trellis", 760, 1020, 320, 40, "#ffa1887f")
    L.spikes(790, 1020, 260, 65, name="Spikes on the trellis")
    L.stickman(500, 1600)
    L.confetti()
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
