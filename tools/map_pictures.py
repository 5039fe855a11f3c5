#!/usr/bin/env python3
"""Draws each mission map's picture for its mission card, from the map itself.

Run from the repository's root:   python3 tools/map_pictures.py
Check that the pictures match the maps (the tests do):   python3 tools/map_pictures.py --check

For every mission map (content/maps/<Name>.tmj, read by tools/tmj.py) it
writes content/sprites/maps/<Name>.svg: the map seen from above in flat shapes,
the ground and its fields, lakes, rivers and roads, the fences round it, the
trees and stones, houses, vehicles, guns and nests, the soldiers (red enemies,
blue friends) and the player's start in yellow; a night map is seen at night.
The picture is the card's strip (about 3 : 1): the map's whole width, and the
band of its height round the player's start and what the mission is about.
Sizes come from each object's sprite (its own, or its template's), so a moved
tank or a new forest shows on the card when the tool runs again; the output
depends only on the maps and templates, so running it twice changes nothing.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmj  # noqa: E402

ROOT = tmj.ROOT
PREFABS = os.path.join(ROOT, "content", "prefabs")
OUT = os.path.join(ROOT, "content", "sprites", "maps")

ASPECT = 232 / 76  # the card's picture strip
SNOW = "#e9f0f4"
# Template -> (shape, fill, size in world units when its sprite gives none).
THINGS = {
    "Tree": ("circle", "#2f5a3e", None),
    "Stone": ("circle", "#8b979f", None),
    "House": ("rect", "#7a4b30", None),
    "Tank": ("rect", "#4f5a40", None),
    "Truck": ("rect", "#646a4e", None),
    "Cannon": ("rect", "#3b4246", None),
    "MaximNest": ("circle", "#8a7856", None),
    "Plane": ("rect", "#9aa5ab", None),
    "FallenTree": ("rect", "#5b4632", None),
    "EnemyPrivate": ("dot", "#c0392b", 2.2),
    "EnemyGeneral": ("dot", "#c0392b", 2.6),
    "EnemySpy": ("dot", "#c0392b", 2.2),
    "Friend": ("dot", "#2e6fb5", 2.2),
    "Player": ("dot", "#f4c20d", 3.4),
}
# Drawing order: ground first, people last.
LAYERS = ["Tree", "Stone", "FallenTree", "House", "Truck", "Tank", "Cannon", "MaximNest", "Plane",
          "Friend", "EnemyPrivate", "EnemySpy", "EnemyGeneral", "Player"]
# What the mission is about, for choosing the band of the map to show.
FOCUS = {"Player", "Tank", "House", "Cannon", "MaximNest", "EnemyGeneral", "EnemySpy", "Plane"}


def template_size(name, cache={}):
    """The size of a template's own sprite, or None."""
    if name not in cache:
        cache[name] = None
        path = os.path.join(PREFABS, name + ".json")
        if os.path.exists(path):
            with open(path) as f:
                root = json.load(f)["object"]
            for c in root.get("components", []):
                if c.get("type") == "SpriteRenderer" and c.get("size"):
                    cache[name] = c["size"]
    return cache[name]


def own_sprite(obj):
    for c in obj.get("components", []):
        if c.get("type") == "SpriteRenderer":
            return c
    return None


def box_collider(obj):
    for c in obj.get("components", []):
        if c.get("type") == "BoxCollider2D" and c.get("size"):
            return c
    return None


def fmt(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


class Picture:
    def __init__(self, left, top, width, height):
        self.left, self.top, self.width, self.height = left, top, width, height
        self.parts = []

    def at(self, x, y):
        # World y points up, the picture's down.
        return x - self.left, self.top - y

    def rect(self, x, y, w, h, rotation, fill, opacity=None):
        px, py = self.at(x, y)
        extra = ' fill-opacity="%s"' % fmt(opacity) if opacity is not None else ""
        turn = ' transform="rotate(%s %s %s)"' % (fmt(-rotation), fmt(px), fmt(py)) if rotation else ""
        self.parts.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"%s%s/>'
                          % (fmt(px - w / 2), fmt(py - h / 2), fmt(w), fmt(h), fill, extra, turn))

    def circle(self, x, y, r, fill, outline=False):
        px, py = self.at(x, y)
        stroke = ' stroke="#1f2a30" stroke-width="0.5"' if outline else ""
        self.parts.append('<circle cx="%s" cy="%s" r="%s" fill="%s"%s/>' % (fmt(px), fmt(py), fmt(r), fill, stroke))

    def svg(self, night):
        shade = ('<rect width="%s" height="%s" fill="#0b1a33" fill-opacity="0.45"/>' % (fmt(self.width), fmt(self.height))
                 if night else "")
        return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %s %s" width="464" height="152">\n'
                '<!-- drawn by tools/map_pictures.py from the map; do not edit -->\n'
                '<rect width="%s" height="%s" fill="%s"/>\n%s\n%s\n</svg>\n'
                % (fmt(self.width), fmt(self.height), fmt(self.width), fmt(self.height), SNOW, "\n".join(self.parts), shade))


def draw(scene):
    objects = scene["objects"]
    boundaries = [o for o in objects if o.get("name", "").startswith("Boundary") and box_collider(o)]
    xs, ys = [], []
    for o in boundaries:
        (x, y), (w, h) = o["position"][:2], box_collider(o)["size"]
        xs += [x - w / 2, x + w / 2]
        ys += [y - h / 2, y + h / 2]
    left, right, bottom, top = min(xs), max(xs), min(ys), max(ys)
    width = right - left
    height = min(width / ASPECT, top - bottom)
    focus = [o["position"][1] for o in objects if o.get("prefab") in FOCUS and "position" in o]
    middle = sum(focus) / len(focus) if focus else (top + bottom) / 2
    band_top = middle + height / 2
    # The player's start is always on the card, with a little snow round it.
    start = [o["position"][1] for o in objects if o.get("prefab") == "Player" and "position" in o]
    if start:
        band_top = min(max(band_top, start[0] + 5), start[0] - 5 + height)
    band_top = min(top, max(bottom + height, band_top))
    pic = Picture(left, band_top, width, height)

    # The ground's fields, lakes, rivers and roads: the map's own flat sprites, in their colours.
    flats = [o for o in objects if not o.get("prefab") and own_sprite(o) and o.get("name") not in ("Ground",)]
    flats.sort(key=lambda o: own_sprite(o).get("sortingOrder", 0))
    for o in flats:
        sprite = own_sprite(o)
        if not sprite.get("size") or "position" not in o:
            continue
        w, h = sprite["size"]
        fill = "#b7c6cf" if sprite.get("sprite") == "road" else sprite.get("color", "#dfe8ee")[:7]
        pic.rect(o["position"][0], o["position"][1], w, h, o.get("rotation", 0) or 0, fill)
    for o in boundaries:
        w, h = box_collider(o)["size"]
        pic.rect(o["position"][0], o["position"][1], w, h, 0, "#41525c")

    for kind in LAYERS:
        shape, fill, fixed = THINGS[kind]
        for o in objects:
            if o.get("prefab") != kind or "position" not in o:
                continue
            x, y = o["position"][:2]
            sprite = own_sprite(o)
            size = (sprite or {}).get("size") or template_size(kind) or [fixed or 2, fixed or 2]
            if shape == "dot":
                pic.circle(x, y, fixed / 2, fill, outline=True)
            elif shape == "circle":
                pic.circle(x, y, max(size) * 0.4, fill)
            else:
                pic.rect(x, y, size[0], size[1], o.get("rotation", 0) or 0, fill)
    night = any(o.get("prefab") == "NightLayer" for o in objects)
    return pic.svg(night)


def mission_maps():
    for name in tmj.map_names():
        # The scenery's drifts and tracks are not drawn on the card.
        objects = [o for o in tmj.scene_objects(tmj.load(name)) if o.get("layer_name") != "Scenery"]
        yield name, {"objects": objects}


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    os.makedirs(OUT, exist_ok=True)
    for name, scene in mission_maps():
        picture = draw(scene)
        target = os.path.join(OUT, name + ".svg")
        current = open(target).read() if os.path.exists(target) else None
        if current == picture:
            continue
        if check:
            stale.append(name)
        else:
            with open(target, "w") as f:
                f.write(picture)
    if stale:
        print("map pictures out of date (run python3 tools/map_pictures.py): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
