"""Writes level maps of the Tiled editor (1.8, JSON) from short Python descriptions.

The maps it writes are ordinary level files: open them in Tiled, edit them, and never run the
script on a level again once it has been edited by hand (the script would overwrite it).
Coordinates are Tiled's pixels: the map is 1080 x 1920, x grows to the right, y grows down,
100 px are one unit. See assets/levels/README.md for what every class and property means.

    from levelgen import Level
    L = Level(13, "Spike Garden", skin="hulk")
    L.sky(["#ff90caf9", "#ffbbdefb"])
    L.frame()
    L.ground(1680, "#ff6d4c41", edge="#ff7cb342")
    L.spikes(650, 1680, 360)            # a spike bed whose bottom edge is at y = 1680
    L.stickman(300, 1680)               # standing on y = 1680
    L.confetti()
    L.save()
"""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "levels"))

WIDTH, HEIGHT = 1080, 1920
# The stickman prefab's soles are this far below its point.
STICKMAN_HEIGHT = 136


def _prop(name, value, kind=None):
    if kind is None:
        if isinstance(value, bool):
            kind = "bool"
        elif isinstance(value, int):
            kind = "int"
        elif isinstance(value, float):
            kind = "float"
        elif isinstance(value, str) and value.startswith("#") and len(value) == 9:
            kind = "color"
        else:
            kind = "string"
    return {"name": name, "type": kind, "value": value}


class Ref(int):
    """An object id, written as an object reference."""


# A field value that refers to the object itself (an AudioPlay playing its own AudioSource).
SELF = "<self>"


def _props(fields):
    out = []
    for name, value in fields.items():
        if value is None:
            continue
        if isinstance(value, Ref):
            out.append(_prop(name, int(value), "object"))
        elif isinstance(value, (list, tuple)) and value and all(isinstance(v, Ref) for v in value):
            out.extend(_prop("%s[%d]" % (name, i), int(v), "object") for i, v in enumerate(value))
        elif isinstance(value, tuple):
            out.append(_prop(name, ",".join(_num(v) for v in value)))
        else:
            out.append(_prop(name, value))
    return out


def _num(v):
    return ("%g" % v) if isinstance(v, float) else str(v)


class Level:
    def __init__(self, number, name, skin="basic", can_break=True):
        self.number = number
        self.fields = {"levelName": name, "skinType": skin, "canBreak": can_break}
        self.layers = []
        self.next_id = 1
        self._layer = None
        self.win_shows, self.win_hides = [], []

    # --- objects -------------------------------------------------------------------------

    def layer(self, name, visible=True):
        """Later objects go into a new object layer."""
        self._layer = {"type": "objectgroup", "name": name, "objects": [], "visible": visible,
                       "opacity": 1, "x": 0, "y": 0, "id": len(self.layers) + 1, "draworder": "topdown"}
        self.layers.append(self._layer)
        return self

    def _add(self, obj, fields):
        if self._layer is None:
            self.layer("level")
        obj["id"] = self.next_id
        self.next_id += 1
        fields = {k: (Ref(obj["id"]) if v is SELF else v) for k, v in fields.items()}
        obj.setdefault("rotation", 0)
        obj.setdefault("visible", True)
        props = _props(fields)
        if props:
            obj["properties"] = props
        self._layer["objects"].append(obj)
        return Ref(obj["id"])

    def add_fields(self, ref, **fields):
        """Gives an object made earlier more fields, for references to objects made after it."""
        for layer in self.layers:
            for obj in layer["objects"]:
                if obj["id"] == int(ref):
                    obj.setdefault("properties", []).extend(_props(fields))
                    return ref
        raise KeyError(ref)

    def rect(self, name, x, y, w, h, cls="", rotation=0, **fields):
        """A rectangle by its top-left corner (Tiled turns it about that corner)."""
        return self._add({"name": name, "type": cls, "x": x, "y": y, "width": w, "height": h,
                          "rotation": rotation}, fields)

    def box(self, name, cx, cy, w, h, cls="", **fields):
        """A rectangle by its centre."""
        return self.rect(name, cx - w / 2, cy - h / 2, w, h, cls, **fields)

    def ellipse(self, name, cx, cy, w, h=None, cls="", **fields):
        h = w if h is None else h
        return self._add({"name": name, "type": cls, "x": cx - w / 2, "y": cy - h / 2, "width": w,
                          "height": h, "ellipse": True}, fields)

    def polygon(self, name, x, y, points, cls="", **fields):
        return self._add({"name": name, "type": cls, "x": x, "y": y, "width": 0, "height": 0,
                          "polygon": [{"x": px, "y": py} for px, py in points]}, fields)

    def polyline(self, name, x, y, points, cls="", **fields):
        return self._add({"name": name, "type": cls, "x": x, "y": y, "width": 0, "height": 0,
                          "polyline": [{"x": px, "y": py} for px, py in points]}, fields)

    def point(self, name, x, y, cls="", **fields):
        return self._add({"name": name, "type": cls, "x": x, "y": y, "width": 0, "height": 0,
                          "point": True}, fields)

    def deco(self, name, x, y, w, h, color, order=-50, **fields):
        """A picture without a collider."""
        return self.rect(name, x, y, w, h, color=color, collider=False, sortingOrder=order, **fields)

    def blob(self, name, cx, cy, w, h, color, order=-50, **fields):
        return self.ellipse(name, cx, cy, w, h, color=color, collider=False, sortingOrder=order, **fields)

    def text(self, name, x, y, text, size=0.6, color="#ff263238", outline="#ffffffff", order=20, **fields):
        return self.point(name, x, y, "TextRenderer", text=text, fontSize=size,
                          outlineWidth=round(size * 0.08, 3), outlineColor=outline,
                          **{"TextRenderer.color": color, "TextRenderer.sortingOrder": order}, **fields)

    # --- scenery -------------------------------------------------------------------------

    def sky(self, bands, top=-50, bottom=1970):
        """Bands of colour from the top down."""
        self.layer("sky")
        step = (bottom - top) / len(bands)
        for i, color in enumerate(bands):
            self.deco("Sky", -50, top + i * step, WIDTH + 100, step + 2, color, -100)
        return self

    def sun(self, cx, cy, r, color="#fffff59d", halo="#55fff9c4"):
        self.blob("Halo", cx, cy, r * 3.2, r * 3.2, halo, -96)
        self.blob("Sun", cx, cy, r * 2, r * 2, color, -95)

    def clouds(self, spots, color="#f2ffffff"):
        for cx, cy, s in spots:
            self.blob("Cloud", cx, cy, 220 * s, 80 * s, color, -90)
            self.blob("Cloud", cx - 40 * s, cy - 30 * s, 120 * s, 90 * s, color, -90)
            self.blob("Cloud", cx + 55 * s, cy - 18 * s, 100 * s, 75 * s, color, -90)

    def stars(self, count, seed, color="#ffffffff", bottom=900):
        rnd = _Random(seed)
        for _ in range(count):
            s = rnd.range(4, 12)
            self.blob("Star", rnd.range(10, WIDTH - 10), rnd.range(10, bottom), s, s, color, -96)

    def hills(self, spots, color, order=-70):
        for cx, cy, w, h in spots:
            self.blob("Hill", cx, cy, w, h, color, order)

    def skyline(self, left, right, base, color, window, seed, order=-60):
        """Buildings from x = left to right standing on y = base, with lit windows."""
        rnd = _Random(seed)
        x = left
        while x < right:
            w = rnd.range(120, 220)
            h = rnd.range(300, 800)
            self.deco("Building", x, base - h, w, h, color, order)
            for wy in range(int(base - h + 30), int(base - 40), 70):
                for wx in range(int(x + 25), int(x + w - 40), 55):
                    if rnd.range(0, 1) < 0.6:
                        self.deco("Window", wx, wy, 26, 34, window, order + 1)
            x += w + rnd.range(10, 40)

    def trees(self, spots, trunk="#ff6d4c41", crown="#ff388e3c", order=-40):
        """Background trees (no collider): (x of the trunk, ground y, size)."""
        for x, ground, s in spots:
            self.deco("Trunk", x - 12 * s, ground - 160 * s, 24 * s, 160 * s, trunk, order)
            self.blob("Crown", x, ground - 190 * s, 150 * s, 130 * s, crown, order + 1)

    # --- the level's frame ----------------------------------------------------------------

    def frame(self, floor=None):
        """Invisible walls beside the picture and a ceiling above it."""
        self.layer("frame")
        bottom = 2300 if floor is None else floor
        self.rect("Left wall", -100, -100, 100, bottom + 100)
        self.rect("Right wall", WIDTH, -100, 100, bottom + 100)
        self.rect("Ceiling", -100, -100, WIDTH + 200, 100)

    def road_frame(self, walls_to):
        """The frame for a level with traffic: the side walls end at y = walls_to, above the
        road, so cars can leave the picture and come round."""
        self.layer("frame")
        self.rect("Left wall", -100, -100, 100, walls_to + 100)
        self.rect("Right wall", WIDTH, -100, 100, walls_to + 100)
        self.rect("Ceiling", -100, -100, WIDTH + 200, 100)

    def ground(self, top, color, edge=None, reach=1000, name="Ground"):
        """The floor from y = top down past the picture (wide, so the win camera shows earth)."""
        self.layer("ground")
        self.rect(name, -reach, top, WIDTH + 2 * reach, 2000, color=color, sortingOrder=-5)
        if edge:
            self.deco("Ground edge", -60, top, WIDTH + 120, 24, edge, -4)

    def block(self, name, x, y, w, h, color, edge=None, order=-3, **fields):
        """A solid ledge or wall: its top-left corner, size and colour."""
        ref = self.rect(name, x, y, w, h, color=color, sortingOrder=order, **fields)
        if edge:
            self.deco(name + " top", x, y, w, 14, edge, order + 1)
        return ref

    # --- the stickman ---------------------------------------------------------------------

    def stickman(self, x, ground, skin=None, **fields):
        self.layer("stickman")
        return self.point("Stickman", x, ground - STICKMAN_HEIGHT, "Stickman", skin=skin, **fields)

    # --- hazards --------------------------------------------------------------------------

    def spikes(self, x, base, w, h=None, rotation=0, tag="Trap", name="Spikes", order=0):
        """A spike strip whose bottom edge is at y = base, from x to x + w (turned about its
        top-left corner by `rotation`, clockwise)."""
        h = w / 4 if h is None else h
        return self.rect(name, x, base - h, w, h, tag=tag, sprite="Effects/spikes", sortingOrder=order,
                         rotation=rotation)

    def hanging_spikes(self, x, top, w, h=None, tag="Trap", name="Hanging spikes", order=0):
        """A spike strip pointing down, hung from y = top, from x to x + w."""
        h = w / 4 if h is None else h
        return self.rect(name, x + w, top + h, w, h, tag=tag, sprite="Effects/spikes", sortingOrder=order,
                         rotation=180)

    def spike_wall(self, x, top, bottom, facing="left", tag="Trap", color="#ffcfd8dc", depth=55,
                   name="Spike wall"):
        """Teeth along a vertical wall at x, pointing left or right."""
        n = max(2, int((bottom - top) / 46))
        step = (bottom - top) / n
        d = -depth if facing == "left" else depth
        back = 16 if facing == "left" else -16
        pts = []
        for i in range(n + 1):
            pts.append((0, i * step))
            if i < n:
                pts.append((d, i * step + step / 2))
        pts += [(back, bottom - top), (back, 0)]
        return self.polygon(name, x, top, pts, tag=tag, color=color, sortingOrder=0)

    def thorns(self, x, base, size=1.0, tag="Trap", color="#ff2e7d32", thorn="#fffff3e0", name="Thorn bush"):
        """A bramble standing on y = base: a rounded bush bristling with pale thorns, so it reads
        as something that hurts."""
        bush = self.polygon(name, x, base, [(px * size, py * size) for px, py in bramble_outline()], tag=tag,
                            color=thorn, sortingOrder=0)
        self.polygon(name + " leaves", x, base, [(px * size, py * size) for px, py in bramble_outline(spike=0)],
                     color=color, collider=False, sortingOrder=1, parent=bush)
        return bush

    def cactus(self, x, base, h=180, tag="Trap", color="#ff43a047"):
        """A cactus with two arms; thorny to the touch."""
        self.rect("Cactus", x - 22, base - h, 44, h, tag=tag, color=color, sortingOrder=0)
        self.rect("Cactus arm", x - 70, base - h * 0.7, 30, h * 0.35, tag=tag, color=color, sortingOrder=0)
        self.deco("Cactus elbow", x - 70, base - h * 0.38, 60, 22, color, 0)
        self.rect("Cactus arm", x + 40, base - h * 0.85, 30, h * 0.35, tag=tag, color=color, sortingOrder=0)
        self.deco("Cactus elbow", x + 10, base - h * 0.53, 60, 22, color, 0)

    def rail(self, x1, y1, x2, y2, color="#ff546e7a"):
        self.polyline("Rail", x1, y1, [(0, 0), (x2 - x1, y2 - y1)], color=color, collider=False,
                      sortingOrder=-10)

    def saw(self, x, y, to=None, speed=2.5, rail=True, **fields):
        """A spinning blade (Die); with `to`, it shuttles between (x, y) and `to`."""
        if to is None:
            end = self.point("Saw spot", x, y)
            return self.point("Saw", x, y, "Saw", pos1=end, pos2=end, speed=0.0, **fields)
        a = self.point("Saw end", x, y)
        b = self.point("Saw end", to[0], to[1])
        if rail:
            self.rail(x, y, to[0], to[1])
        return self.point("Saw", x, y, "Saw", pos1=a, pos2=b, speed=float(speed), **fields)

    def press(self, x, top, bottom, speed=3.0, **fields):
        """A crushing block (Die) going between y = top and y = bottom (its head's centre)."""
        a = self.point("Press top", x, top)
        b = self.point("Press bottom", x, bottom)
        return self.point("Press", x, top, "Press", pos1=a, pos2=b, speed=float(speed), **fields)

    def clank(self, x, y, every, delay=0.5, clip="Sounds/hit"):
        """A sound that repeats every `every` seconds: the rhythm of a timed hazard."""
        return self.point("Clank", x, y, "AudioSource,AudioPlay", clip=clip, audioSource=SELF,
                          **{"AudioPlay.loop": True}, delayStart=float(delay), delayEachLoop=float(every))

    def button(self, x, y, target, **fields):
        """A red button (the Button prefab): a press switches `target` on."""
        return self.point("Button", x, y, "Button", activeObj=target, **fields)

    def fan(self, x, y, **fields):
        return self.point("Fan", x, y, "Fan", **fields)

    def bomb(self, x, ground, **fields):
        """A bomb resting on y = ground."""
        return self.point("Bomb", x, ground - 45, "Bomb", **fields)

    def fire(self, x, ground, **fields):
        return self.point("Fire", x, ground - 75, "Fire", **fields)

    def brazier(self, x, ground, w=80, color="#ff616161", name="Brazier"):
        """A bowl on y = ground whose flames (a Fire trigger `w` wide) burn at once."""
        self.polygon(name, x, ground, [(-w / 2 - 20, -40), (w / 2 + 20, -40), (w / 4, 0), (-w / 4, 0)], color=color,
                     sortingOrder=1)
        self.polygon("Outer flame", x, ground - 40, [(-w / 2, 0), (-w / 4, -60), (0, -100), (w / 4, -55), (w / 2, 0)],
                     color="#ffff7043", collider=False, sortingOrder=2)
        self.polygon("Inner flame", x, ground - 40, [(-w / 4, 0), (0, -60), (w / 4, 0)], color="#ffffca28",
                     collider=False, sortingOrder=3)
        return self.box(name + " flames", x, ground - 85, w, 90, "BoxCollider2D", tag="Fire", isTrigger=True)

    def flame(self, cx, base, w=60, h=90, name="Flame", **fields):
        """A small flame standing on y = base: a Fire trigger with its picture."""
        ref = self.box(name, cx, base - h / 2, w, h, "BoxCollider2D", tag="Fire", isTrigger=True, collider=True,
                       **fields)
        self.ellipse(name + " glow", cx, base - h * 0.45, w, h * 0.9, color="#ffff7043", collider=False,
                     sortingOrder=2, parent=ref)
        self.ellipse(name + " core", cx, base - h * 0.35, w * 0.5, h * 0.55, color="#ffffca28", collider=False,
                     sortingOrder=3, parent=ref)
        return ref

    def kindling(self, name, cx, cy, w, h, mass, reach, heat=30.0, color="#ffa1887f", order=1, **fields):
        """A body that catches fire at a flame and then burns what comes within `reach` units of
        its centre (a ChangeTagTrap with a PointEffector2D that it switches on)."""
        return self.box(name, cx, cy, w, h, "Rigidbody2D,BoxCollider2D,CircleCollider2D,ChangeTagTrap,PointEffector2D",
                        mass=float(mass), targetTag="Fire", effector=SELF, color=color, sortingOrder=order, **fields,
                        **{"CircleCollider2D.isTrigger": True, "CircleCollider2D.radius": reach,
                           "CircleCollider2D.usedByEffector": True, "enabled": False, "forceMagnitude": float(heat),
                           "forceMode": "Constant"})

    def water(self, x, y, w, h, color="#9629b6f6", **fields):
        return self.rect("Pool", x, y, w, h, "Water", color=color, sortingOrder=5, **fields)

    def clam(self, cx, base, size=1.0, tag="Heo", color="#fff06292"):
        pts = [(-120, 0), (-110, -45), (-80, -80), (-40, -100), (0, -105), (40, -100), (80, -80), (110, -45),
               (120, 0)]
        return self.polygon("Clam", cx, base, [(px * size, py * size) for px, py in pts], tag=tag, color=color,
                            sortingOrder=1)

    def tree(self, x, ground, **fields):
        """A shaking tree (DoShakeTrap) standing on y = ground."""
        return self.point("Tree", x, ground - 200, "Tree", **fields)

    def portal(self, x, y, **fields):
        return self.point("Portal", x, y, "Portal", **fields)

    def car(self, x, road, **fields):
        """The prefab car on the road at y = road."""
        return self.point("Car", x, road - 65, "Car", **fields)

    def boulder(self, cx, cy, d, tag="Die", mass=25.0, color="#ff8d6e63", name="Boulder"):
        """A rock that hangs still until something hits it, then falls (TrapKinematic)."""
        return self.ellipse(name, cx, cy, d, d, "Rigidbody2D,TrapKinematic", tag=tag, bodyType="Kinematic",
                            mass=float(mass), color=color, sortingOrder=2)

    def crate(self, cx, cy, s=80, mass=3.0, color="#ffa1887f", name="Crate", **fields):
        return self.box(name, cx, cy, s, s, "Rigidbody2D", mass=float(mass), color=color, sortingOrder=1,
                        **fields)

    # --- fields, movers and machines --------------------------------------------------------

    def magnet(self, cx, cy, r, pull=60.0, drag=0.5, color="#1aff5252", order=-1, name="Magnet field"):
        """A round field that pulls every body inside it towards its centre with `pull` newtons
        (a PointEffector2D on a trigger; a negative pull pushes out); the faint disc shows its
        reach (no `color`: unseen)."""
        return self.ellipse(name, cx, cy, 2 * r, 2 * r, "CircleCollider2D,PointEffector2D", isTrigger=True,
                            usedByEffector=True, forceMagnitude=-float(pull), forceMode="Constant", drag=float(drag),
                            color=color, sortingOrder=order if color else None)

    def draft(self, x, y, w, h, force, angle=90.0, drag=0.6, name="Draft", **fields):
        """An unseen box of moving air (or water, or a belt's pull), an AreaEffector2D on a
        trigger: pushes every body inside it at `angle` degrees (90: up) with `force` newtons."""
        return self.rect(name, x, y, w, h, "BoxCollider2D,AreaEffector2D", isTrigger=True, usedByEffector=True,
                         useGlobalAngle=True, forceAngle=float(angle), forceMagnitude=float(force),
                         drag=float(drag), **fields)

    def vent(self, x, y, w, h, force=60.0, angle=90.0, drag=1.5, color="#1affffff", name="Air column", **fields):
        """A draft drawn as a faint rectangle: wind or an updraft."""
        return self.draft(x, y, w, h, force, angle=angle, drag=drag, name=name, color=color, sortingOrder=-1,
                          **fields)

    def belt(self, x, y, w, force=30.0, color="#ff263238", roller="#ff90a4ae", name="Belt"):
        """A conveyor whose top is at y, from x to x + w: whatever lies on it is pushed right
        (positive `force`) or left (negative)."""
        self.block(name, x, y, w, 40, color)
        for rx in range(int(x + 20), int(x + w - 20), 60):
            self.blob("Roller", rx + 17, y + 20, 34, 34, roller, -1)
        return self.box(name + " push", x + w / 2, y - 60, w, 120, "BoxCollider2D,AreaEffector2D", isTrigger=True,
                        usedByEffector=True, useGlobalAngle=True, forceAngle=0.0 if force >= 0 else 180.0,
                        forceMagnitude=float(abs(force)))

    def trampoline(self, x, y, w, h=40, bounce=1.0, color="#ff29b6f6", frame="#ff37474f", name="Trampoline"):
        """A springy bed whose top is at y; legs below it are decoration."""
        ref = self.rect(name, x, y, w, h, "BoxCollider2D", bounciness=float(bounce), friction=0.3, color=color,
                        sortingOrder=-2)
        self.deco(name + " rim", x - 10, y + h, w + 20, 14, frame, -2)
        return ref

    def bumper(self, cx, cy, d, bounce=1.0, color="#ffffca28", ring="#ffff6f00", name="Bumper"):
        self.blob(name + " ring", cx, cy, d + 16, d + 16, ring, -1)
        return self.ellipse(name, cx, cy, d, d, "CircleCollider2D", bounciness=float(bounce), color=color,
                            sortingOrder=0)

    def mover(self, target, a, b, speed, name="Mover", rotate=False, scale=False):
        """Moves `target` (a kinematic body) back and forth between the points a and b; with
        `scale`, mirrored about its origin to face the way it goes."""
        p1 = self.point(name + " end", a[0], a[1])
        p2 = self.point(name + " end", b[0], b[1])
        return self.point(name, a[0], a[1], "MoveTrap", trapMove=target, pos1=p1, pos2=p2, speed=float(speed),
                          rotate=rotate, scale=scale or None)

    def motor_wheel(self, cx, cy, d, speed, torque=50000.0, color="#ff607d8b", name="Wheel", mass=30.0, **fields):
        """A disc turning on the spot at `speed` degrees per second (negative: clockwise on
        screen); objects given `parent` = the returned ref turn with it."""
        return self.ellipse(name, cx, cy, d, d, "Rigidbody2D,HingeJoint2D", useMotor=True,
                            motor=(float(speed), float(torque)), gravityScale=0.0, mass=float(mass), color=color,
                            sortingOrder=2, **fields)

    def spinner(self, name, cx, cy, points, speed, tag="Die", color="#ffcfd8dc", mass=20.0, order=2, **fields):
        """A polygon pinned to the world at its centre and turned by a motor (deg/s, negative:
        clockwise)."""
        return self.polygon(name, cx, cy, points, "Rigidbody2D,PolygonCollider2D,HingeJoint2D", tag=tag,
                            useMotor=True, motor=(float(speed), 1e6), gravityScale=0.0, mass=float(mass),
                            angularDrag=0.0, color=color, sortingOrder=order, **fields)

    def switch_pad(self, cx, cy, target, w=110, h=70, color="#ffff1744", label="PRESS", name="Button"):
        """A switch (ActiveTrap) drawn as an oval of any colour, with an optional label above
        it: pressing it switches `target` on."""
        ref = self.ellipse(name, cx, cy, w, h, "ActiveTrap", activeObj=target, color=color, sortingOrder=2)
        if label:
            self.text(name + " label", cx, cy - h / 2 - 28, label, size=0.3, color="#ffffffff", outline="#ffb71c1c",
                      order=3)
        return ref

    def rule_sign(self, x, y, hint, color, text_color="#ffffffff", outline="#ff212121", w=None):
        """The board of a `canBreak = false` level, top-left at (x, y): ONE TOUCH and, under it,
        what to touch, both at least the size of the HUD's caption, so they read on a phone."""
        w = w or max(len("ONE TOUCH") * 32, len(hint) * 27) + 60
        board = self.deco("Rule sign", x, y, w, 150, color, 1)
        self.text("Rule", x + w / 2, y + 48, "ONE TOUCH", size=0.56, color=text_color, outline=outline, order=3,
                  parent=board)
        self.text("Rule hint", x + w / 2, y + 112, hint, size=0.46, color=text_color, outline=outline, order=3,
                  parent=board)
        return board

    def bell_sign(self, x, y, text, w=200, h=70, color="#ff8d6e63", text_color="#fffff8e1", clip="Sounds/hit"):
        """A sign that rings the first time the stickman bumps it (AudioTrap)."""
        return self.sign(x, y, text, w=w, h=h, color=color, text_color=text_color,
                         cls="AudioSource,AudioTrap", clip=clip, audioSource=SELF)

    # --- hints and the win ----------------------------------------------------------------

    def hint(self, hand, arrow_at, arrow_size=250, rotation=0):
        """The tutorial: a hand on the stickman and an arrow showing the throw, hidden at the
        first grab. Returns the hint's root, for the map's `tutorial`."""
        self.layer("tutorial")
        root = self.point("Tutorial", WIDTH / 2, HEIGHT / 2)
        self.rect("Hint arrow", arrow_at[0], arrow_at[1], arrow_size, arrow_size, parent=root,
                  sprite="Effects/hint", collider=False, sortingOrder=40, rotation=rotation)
        self.rect("Hint hand", hand[0] - 45, hand[1] - 54, 90, 108, parent=root, sprite="Effects/hand",
                  collider=False, sortingOrder=41)
        self.fields["tutorial"] = root
        return root

    def sign(self, x, y, text, w=140, h=70, color="#ff8d6e63", text_color="#fffff8e1", cls="", **fields):
        """A board with a word on it (decoration unless given classes)."""
        board = self.rect("Sign", x, y, w, h, cls, color=color, sortingOrder=1,
                          collider=bool(cls), **fields)
        self.text("Sign text", x + w / 2, y + h / 2, text, size=min(0.34, h / 220), color=text_color,
                  outline="#ff4e342e", order=3, parent=board)
        return board

    def confetti(self, colors=("#ffffca28", "#ff42a5f5")):
        self.layer("win")
        ref = self.point("Confetti", WIDTH / 2, -20, "ParticleSystem", active=False, loop=False, duration=2.0,
                         rateOverTime=70.0, burst="0,60", startLifetime="2.5,4", startSpeed="1,4",
                         startSize="0.12,0.22", startRotation="0,360", startColor=colors[0],
                         startColor2=colors[1], gravityModifier=0.25, shape="Cone", radius=5.4, angle=180.0,
                         particleShape="Square", fadeOut=True, simulationSpace="World",
                         **{"ParticleSystem.sortingOrder": 30})
        self.win_shows.append(ref)
        return ref

    def win_text(self, text, x=WIDTH / 2, y=560, size=1.3, color="#fffff176", outline="#ffbf360c"):
        self.layer("win")
        ref = self.text("Win caption", x, y, text, size=size, color=color, outline=outline, order=40,
                        active=False)
        self.win_shows.append(ref)
        return ref

    def end_point(self, x, y):
        self.fields["endPoint"] = self.point("End point", x, y)

    # --- the file -------------------------------------------------------------------------

    def to_map(self):
        fields = dict(self.fields)
        if self.win_shows:
            fields["winShows"] = list(self.win_shows)
        if self.win_hides:
            fields["winHides"] = list(self.win_hides)
        props = [_prop("unitsPerPixel", 0.01), _prop("components", "LevelController")] + _props(fields)
        return {"type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
                "renderorder": "right-down", "width": 9, "height": 16, "tilewidth": 120, "tileheight": 120,
                "infinite": False, "nextlayerid": len(self.layers) + 1, "nextobjectid": self.next_id,
                "properties": props, "layers": self.layers, "tilesets": []}

    def save(self, folder=LEVELS):
        path = os.path.join(folder, "Level_%d.tmj" % self.number)
        with open(path, "w") as f:
            f.write(json.dumps(self.to_map(), indent=1) + "\n")
        return path


class LevelFile:
    """The registry and command line of a file of level descriptions.

        levels = LevelFile(__doc__)
        level, prefab = levels.level, levels.prefab

        @level(45)
        def updraft():
            ...
            return L

        sys.exit(levels.main(sys.argv[1:]))

    The command line takes level numbers, or --all, or --prefabs (the prefabs the file adds);
    --out DIR writes the maps into DIR instead of assets/levels (and assets/prefabs).
    """

    def __init__(self, usage):
        self.usage = usage
        self.builders = {}
        self.prefabs = {}

    def level(self, number):
        def register(build):
            if number in self.builders:
                raise ValueError("level %d is described twice" % number)
            self.builders[number] = build
            return build
        return register

    def prefab(self, build):
        """Registers a function that returns a Prefab, under its own name."""
        self.prefabs[build.__name__] = build
        return build

    def main(self, args):
        args = list(args)
        out = None
        if "--out" in args:
            i = args.index("--out")
            if i + 1 >= len(args):
                print("--out needs a folder", file=sys.stderr)
                return 2
            out = args[i + 1]
            del args[i:i + 2]
            os.makedirs(out, exist_ok=True)
        if args == ["--prefabs"]:
            for build in self.prefabs.values():
                print(build().save(out))
            return 0
        try:
            numbers = sorted(self.builders) if args == ["--all"] else [int(a) for a in args]
        except ValueError:
            print(self.usage)
            return 2
        if not numbers:
            print(self.usage)
            return 2
        for n in numbers:
            if n not in self.builders:
                print("no level %d in this file" % n, file=sys.stderr)
                return 1
            print(self.builders[n]().save(out or LEVELS))
        return 0


class Prefab(Level):
    """A prefab map (assets/prefabs/NAME.tmj): its centre is the origin, its map properties are
    the fields of the root's `components`, and a level's placing object may override them.
    Coordinates are pixels of the prefab's own map."""

    PREFABS = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "prefabs"))

    def __init__(self, name, width, height, components="", **fields):
        super().__init__(0, name)
        self.name, self.width, self.height = name, width, height
        self.fields = dict(fields)
        self.components = components

    def to_map(self):
        props = [_prop("unitsPerPixel", 0.01)]
        if self.components:
            props.append(_prop("components", self.components))
        props += _props(self.fields)
        return {"type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
                "renderorder": "right-down", "width": self.width // 100, "height": self.height // 100,
                "tilewidth": 100, "tileheight": 100, "infinite": False, "nextlayerid": len(self.layers) + 1,
                "nextobjectid": self.next_id, "properties": props, "layers": self.layers, "tilesets": []}

    def save(self, folder=None):
        path = os.path.join(folder or self.PREFABS, self.name + ".tmj")
        with open(path, "w") as f:
            f.write(json.dumps(self.to_map(), indent=1) + "\n")
        return path


class _Random:
    """A small seeded random source, so a level's scenery comes out the same every time."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 1) & 0xFFFFFFFF

    def range(self, lo, hi):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return lo + (hi - lo) * self.state / 0xFFFFFFFF


def bramble_outline(teeth=11, w=85, h=110, spike=34):
    """A bush's outline with sharp thorns along its top, standing on a flat base from -w to w
    (Tiled's y, up is negative)."""
    pts = []
    for i in range(2 * teeth + 1):
        a = math.pi * (1 - i / (2 * teeth))
        r = 1.0 if i % 2 or i in (0, 2 * teeth) else 0.78
        ext = spike if i % 2 else 0
        ex, ey = math.cos(a), -math.sin(a)
        pts.append((round(ex * (w * r + ext), 1), round(ey * (h * r + ext), 1)))
    return pts


def gear(r_out, r_in, teeth):
    """A cog's outline round its centre: `teeth` teeth reaching r_out over a rim of r_in."""
    pts = []
    for i in range(teeth * 2):
        r = r_out if i % 2 == 0 else r_in
        for k in (-0.22, 0.22):
            a = math.pi * (i + k) / teeth
            pts.append((r * math.cos(a), r * math.sin(a)))
    return pts


def star(r_out, r_in, n, turn=0.0):
    """A star of n points round its centre, its first point `turn` degrees clockwise from the right."""
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + 180.0 * i / n)
        pts.append((round(r * math.cos(a), 1), round(r * math.sin(a), 1)))
    return pts


def arc(cx, cy, r, a0, a1, n):
    """Points on a circle, degrees clockwise from the right as Tiled draws them."""
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / (n - 1))),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / (n - 1)))) for i in range(n)]
