#!/usr/bin/env python3
"""Gives the snowfields of the mission maps their variety.

Run from the repository's root:   python3 tools/scenery.py

For every map under content/maps (Tiled maps, read and written by tools/tmj.py) that has snow
ground tiles it
  * picks each tree's and stone's picture from the shapes of its kind
    (birches and young alders, pines and spruces, three kinds of stone),
    by the object's position, so a tree keeps its shape when the tool runs again;
  * rebuilds the object layer "Scenery": snow drifts, ski tracks and boot prints
    scattered over the ground tiles, flat on the field, with no colliders.
Nothing that plays changes: the templates' colliders and sizes stay, only
pictures are chosen. The output depends only on the maps' own contents (a fixed
generator seeded by the map's name), so running it twice changes nothing.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmj  # noqa: E402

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


def vary_shapes(data, objects):
    """Gives every tree and stone tile its picture; `objects` are the map's scene objects."""
    tiles = {o["id"]: o for layer in data["layers"] for o in layer.get("objects", [])}
    for o in objects:
        if o.get("prefab") not in ("Tree", "Stone"):
            continue
        pick = position_hash(o["position"])
        if o["prefab"] == "Tree":
            base = "pine" if sprite_entry(o)["sprite"] in TREE_SHAPES["pine"] else "tree"
            shapes = TREE_SHAPES[base]
            shape = shapes[int(pick * len(shapes))]
        else:
            shape = STONE_SHAPES[int(pick * len(STONE_SHAPES))]
        tiles[o["tiled_id"]]["gid"] = tmj.gid_of(data, shape)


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
            "sprite": sprite, "size": size, "sortingOrder": order}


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
    return children


def scenery_layer(data):
    """The map's "Scenery" layer, made right after its ground, roads and fields if it has none."""
    layers = data["layers"]
    for layer in layers:
        if layer["name"] == "Scenery":
            return layer
    ground = max(i for i, layer in enumerate(layers) if layer["name"] in ("Ground", "Roads", "Fields"))
    layer = {"draworder": "index", "id": data["nextlayerid"], "name": "Scenery", "objects": [], "opacity": 1,
             "properties": [{"name": "SpriteRenderer.sortingOrder", "type": "int", "value": -9}],
             "type": "objectgroup", "visible": True, "x": 0, "y": 0}
    data["nextlayerid"] += 1
    layers.insert(ground + 1, layer)
    return layer


def write_scenery(data, layer, decorations):
    """Puts the decorations on the layer as tile objects, reusing the layer's object ids in order so
    that a second run writes the same file."""
    default = next((p["value"] for p in layer.get("properties", []) if p["name"] == "SpriteRenderer.sortingOrder"), None)
    ids = [o["id"] for o in layer["objects"]]
    objects = []
    for i, d in enumerate(decorations):
        if i < len(ids):
            oid = ids[i]
        else:
            oid = data["nextobjectid"]
            data["nextobjectid"] += 1
        o = {"gid": tmj.gid_of(data, d["sprite"]), "height": round(d["size"][1] * tmj.PX, 4), "id": oid,
             "name": d["name"], "rotation": 0, "type": "", "visible": True, "width": round(d["size"][0] * tmj.PX, 4),
             "x": 0, "y": 0}
        tmj.place(o, data, d["position"][0], d["position"][1], d["rotation"])
        if d["sortingOrder"] != default:
            o["properties"] = [{"name": "SpriteRenderer.sortingOrder", "type": "int", "value": d["sortingOrder"]}]
        objects.append(o)
    layer["objects"] = objects


def main():
    for name in tmj.map_names():
        path = tmj.map_path(name)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        data = tmj.load(name)
        objects = [o for o in tmj.scene_objects(data) if o.get("layer_name") != "Scenery"]
        tiles = ground_tiles(objects)
        if not tiles:
            continue
        vary_shapes(data, objects)
        write_scenery(data, scenery_layer(data), scenery(name, tiles))
        out = tmj.dumps(data)
        if out != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(out)
            print("updated", os.path.relpath(path))


if __name__ == "__main__":
    main()
