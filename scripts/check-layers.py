#!/usr/bin/env python3
"""Checks that includes point one way through the layers of the tree.

From the bottom: the engine, the SDK stand-ins, then the game's layers game/data,
game/services, game/gameplay and game/screens, then the program in app/. A file may include
headers of its own layer and of those below it, never of one above; the game and the program
reach SDL and libcurl only through the engine. Outside the engine, a quoted include names its
whole path from the top of the tree ("game/data/Manager.h"), so no header is found by accident
beside the file. Tests, tools, benchmarks and fuzz targets sit above everything and are not
checked.

Usage: check-layers.py [ROOT]   (prints each wrong include and exits 1 when there is one)
"""
import pathlib
import re
import sys

LAYERS = ["engine", "sdk", "game/data", "game/services", "game/gameplay", "game/screens", "app"]
# System headers only the engine may include.
ENGINE_ONLY = re.compile(r"^(SDL2/|SDL\.h|SDL_|curl/)")
# Quoted includes outside the engine start with one of these.
TOPS = ("engine/", "sdk/", "game/", "app/", "nlohmann/")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    """The index of the layer a repository path belongs to, or None."""
    for i, layer in reversed(list(enumerate(LAYERS))):
        if path == layer or path.startswith(layer + "/"):
            return i
    return None


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    faults = []
    for top in ("engine", "sdk", "game", "app"):
        for f in sorted((root / top).rglob("*")):
            if f.suffix not in (".h", ".cpp") or not f.is_file():
                continue
            rel = f.relative_to(root).as_posix()
            own = layer_of(rel)
            for n, line in enumerate(f.read_text(errors="replace").splitlines(), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                kind, header = m.groups()
                if kind == "<":
                    if own != 0 and ENGINE_ONLY.match(header):
                        faults.append(f"{rel}:{n}: includes <{header}>; only the engine talks to SDL and libcurl")
                    continue
                # The engine's public headers read "engine/...", its private ones are paths
                # inside engine/src; everything else is named from the top of the tree.
                if own != 0 and not header.startswith(TOPS):
                    faults.append(f'{rel}:{n}: includes "{header}"; name it from the top of the tree '
                                  f"({', '.join(TOPS[:4])}...)")
                    continue
                target = layer_of(header)
                if target is None or header.startswith("engine/"):
                    continue
                if own == 0 and (root / "engine" / "src" / header).is_file():
                    continue
                if target > own:
                    faults.append(f"{rel}:{n}: includes {header}, of {LAYERS[target]}/, a layer above "
                                  f"{LAYERS[own]}/")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the layers (bottom first: {', '.join(LAYERS)})")
        return 1
    print("layers: every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
