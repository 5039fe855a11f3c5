#!/usr/bin/env python3
"""Gives the snowfields of the mission maps their variety.

Run from the repository's root:   python3 tools/scenery.py

For every scene under content/scenes that has snow ground tiles it
  * picks each tree's and stone's picture from the shapes of its kind
    (birches and young alders, pines and spruces, three kinds of stone),
    by the object's position, so a tree keeps its shape when the tool runs again;
  * rebuilds the root object "Scenery": snow drifts, ski tracks and boot prints
    scattered over the ground tiles, flat on the field, with no colliders.
Nothing that plays changes: the templates' colliders and sizes stay, only
pictures are chosen. The output depends only on the maps' own contents (a fixed
generator seeded by the scene's name), so running it twice changes nothing.
"""
import glob
import json
import math
import os

SCENES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "scenes")

TREE_SHAPES = {"tree": ["tree", "tree", "tree_young"], "pine": ["pine", "pine", "spruce"]}
STONE_SHAPES = ["stone", "stone_flat", "stone_pair"]
# area of ground (square units) per decoration
DRIFT_EVERY = 90.0
TRACK_EVERY = 420.0


class Generator:
    """A small linear congruential generator: the same numbers on every machine and Python."""

    def __init__(self, text):
        self.state = 2166136261
        for ch in text.encode():
            self.state = ((self.state ^ ch) * 16777619) & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 2**32

    def between(self, low, high):
        return low + (high - low) * self.next()


def position_hash(position):
    x, y = position[0], position[1]
    h = Generator("%.3f,%.3f" % (x, y))
    return h.next()


def sprite_entry(obj):
    for c in obj.get("components", []):
        if c.get("type") == "SpriteRenderer":
            return c
    return None


def ground_tiles(objects):
    tiles = []
    for o in objects:
        r = sprite_entry(o)
        if r and r.get("sprite") == "snow_ground" and "position" in o and "size" in r:
            (x, y), (w, h) = o["position"][:2], r["size"]
            tiles.append((x - w / 2, y - h / 2, x + w / 2, y + h / 2))
    return tiles


def vary_shapes(objects):
    for o in objects:
        if "position" not in o:
            continue
        pick = position_hash(o["position"])
        if o.get("prefab") == "Tree":
            r = sprite_entry(o)
            if r is None:
                r = {"type": "SpriteRenderer", "sprite": "tree"}
                o.setdefault("components", []).append(r)
            base = "pine" if r.get("sprite") in TREE_SHAPES["pine"] else "tree"
            shapes = TREE_SHAPES[base]
            r["sprite"] = shapes[int(pick * len(shapes))]
        elif o.get("prefab") == "Stone":
            shape = STONE_SHAPES[int(pick * len(STONE_SHAPES))]
            comps = [c for c in o.get("components", []) if c.get("type") != "SpriteRenderer"]
            if shape != "stone":
                comps.append({"type": "SpriteRenderer", "sprite": shape})
            if comps:
                o["components"] = comps
            else:
                o.pop("components", None)


def decoration(name, sprite, x, y, rotation, size, order, bounds):
    rotation = round(rotation)
    size = (round(size[0], 2), round(size[1], 2))
    # Kept inside the map's ground, so that the mini map, which fits every sprite, keeps its region;
    # the margin covers the rounding of the position.
    a = math.radians(rotation)
    hx = abs(size[0] / 2 * math.cos(a)) + abs(size[1] / 2 * math.sin(a)) + 0.01
    hy = abs(size[0] / 2 * math.sin(a)) + abs(size[1] / 2 * math.cos(a)) + 0.01
    x = min(max(x, bounds[0] + hx), bounds[2] - hx)
    y = min(max(y, bounds[1] + hy), bounds[3] - hy)
    return {"name": name, "position": [round(x, 2), round(y, 2)], "rotation": rotation,
            "components": [{"type": "SpriteRenderer", "sprite": sprite, "size": [size[0], size[1]], "sortingOrder": order}]}


def scenery(name, tiles):
    g = Generator(name)
    bounds = (min(t[0] for t in tiles), min(t[1] for t in tiles), max(t[2] for t in tiles), max(t[3] for t in tiles))
    children = []
    for i, (x0, y0, x1, y1) in enumerate(tiles):
        area = (x1 - x0) * (y1 - y0)
        drifts = int(area / DRIFT_EVERY + g.next())
        tracks = int(area / TRACK_EVERY + g.next())
        for _ in range(drifts):
            # Drifts lie across the wind, which blows from the west: mostly east-west.
            long = g.next() < 0.6
            sprite = "snow_drift_1" if long else "snow_drift_2"
            s = g.between(2.5, 5.5)
            size = (s * 2, s) if long else (s, s)
            children.append(decoration("Drift", sprite, g.between(x0 + 1, x1 - 1), g.between(y0 + 1, y1 - 1),
                                       g.between(-15, 15) if long else g.between(0, 360), size, -9, bounds))
        for _ in range(tracks):
            ski = g.next() < 0.5
            length = g.between(8, 14) if ski else g.between(5, 9)
            children.append(decoration("Tracks", "ski_tracks" if ski else "footprints",
                                       g.between(x0 + 4, x1 - 4), g.between(y0 + 4, y1 - 4), g.between(0, 360),
                                       (length / 8 if ski else length / 6, length), -8, bounds))
    return {"name": "Scenery", "children": children}


def main():
    for path in sorted(glob.glob(os.path.join(SCENES, "*.json"))):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        scene = json.loads(text)
        if json.dumps(scene, indent=1, ensure_ascii=False) + "\n" != text:
            continue  # hand-formatted scenes (the engine demo) are left as they are
        tiles = ground_tiles(scene["objects"])
        if not tiles:
            continue
        objects = [o for o in scene["objects"] if o.get("name") != "Scenery"]
        vary_shapes(objects)
        # Right after the ground tiles, so the decorations are created before what stands on them.
        last_tile = max(i for i, o in enumerate(objects) if (sprite_entry(o) or {}).get("sprite") == "snow_ground")
        name = os.path.splitext(os.path.basename(path))[0]
        objects.insert(last_tile + 1, scenery(name, tiles))
        scene["objects"] = objects
        out = json.dumps(scene, indent=1, ensure_ascii=False) + "\n"
        if out != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(out)
            print("updated", os.path.relpath(path))


if __name__ == "__main__":
    main()
