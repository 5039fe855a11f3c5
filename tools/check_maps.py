#!/usr/bin/env python3
"""Checks that every mission map can be played (the test Maps.HoldTheirMissions runs it).

Run from the repository's root:   python3 tools/check_maps.py

For each map of game/missions/MissionMap.cpp's table, its Tiled map (content/maps/<Name>.tmj)
  * holds what its objective needs: an object of every tag the mission clears, the general, the
    spies, enemy soldiers or the plane its goal names;
  * has exactly one PlayerStart, inside the fence of its Walls layer (walls on all four sides);
  * has no solid object (a collider that is not a trigger) overlapping the player at the start.
Each fault is printed as `maps/<Name>.tmj: ...`; the exit status is 1 when there is any.
"""
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmj  # noqa: E402

TABLE = os.path.join(tmj.ROOT, "game", "missions", "MissionMap.cpp")
TAGS = os.path.join(tmj.ROOT, "game", "core", "ZamTags.h")
# What each goal needs besides the tags it clears.
GOAL_NEEDS = {"CommanderTouchedOrNoLivingGeneral": ["General"], "NoLivingSpy": ["EnemySpy"],
              "NoLivingSoldier": ["EnemySoldier"], "PlaneTouchedAndCleared": ["Plane"]}


def missions():
    """(map name, goal, tags it clears) for every row of the mission table."""
    text = open(TABLE, encoding="utf-8").read()
    tags = dict(re.findall(r'(\w+) = "(\w+)"', open(TAGS, encoding="utf-8").read()))
    lists = {m.group(1): re.findall(r"ZamTags::(\w+)", m.group(2))
             for m in re.finditer(r"std::vector<std::string_view> (\w+)\{([^}]*)\}", text)}
    body = text[text.index("buildTable()"):]
    rows = re.split(r"\n\s*(?=plain\(|juntusranta\(|\{Scene::)", body)[1:]
    out = []
    for row in rows:
        row = row.split("std::nullopt},\n    };")[0]
        name = re.search(r'"(\w+)"', row).group(1)
        goal = re.search(r"Goal::(\w+)", row)
        goal = goal.group(1) if goal else "Cleared"
        # The cleared tags: a named list, or a braced list of ZamTags (the row's last braces).
        named = [lists[w] for w in re.findall(r"\b(\w+)\b", row.split(name, 1)[1]) if w in lists]
        braced = re.findall(r"\{(ZamTags::[^}]*)\}", row)
        cleared = named[-1] if named else (re.findall(r"ZamTags::(\w+)", braced[-1]) if braced else [])
        out.append((name, goal, [tags[t] for t in cleared]))
    return out


def tag_of(obj):
    if "tag" in obj:
        return obj["tag"]
    root = tmj.template(obj["prefab"]) if obj.get("prefab") else None
    while root is not None:
        if "tag" in root:
            return root["tag"]
        root = tmj.template(root["prefab"]) if "prefab" in root else None
    return "Untagged"


def colliders(obj):
    """The solid colliders of an object (its template's and its own) in the world, each
    (x, y, rotation in degrees, radius, half width, half height): a circle has a radius, a box halves."""
    comps = []
    root = tmj.template(obj["prefab"]) if obj.get("prefab") else None
    chain = []
    while root is not None:
        chain.append(root)
        root = tmj.template(root["prefab"]) if "prefab" in root else None
    for r in reversed(chain):
        comps += r.get("components", [])
    comps += obj.get("components", [])
    merged = {}
    for c in comps:
        merged.setdefault(c["type"], {}).update(c)
    scale = obj.get("scale", 1)
    scale = max(abs(s) for s in scale) if isinstance(scale, list) else abs(scale)
    x, y = obj["position"][:2]
    out = []
    for kind, c in merged.items():
        if c.get("isTrigger") or c.get("enabled") is False:
            continue
        if kind == "CircleCollider2D":
            r, hw, hh = c.get("radius", 0.5) * scale, 0, 0
        elif kind == "BoxCollider2D":
            w, h = c.get("size", [1, 1])
            r, hw, hh = 0, w / 2 * scale, h / 2 * scale
        else:
            continue
        ox, oy = c.get("offset", [0, 0])
        turn = obj.get("rotation", 0)
        a = math.radians(turn)
        out.append((x + ox * math.cos(a) - oy * math.sin(a), y + ox * math.sin(a) + oy * math.cos(a), turn, r, hw, hh))
    return out


def circle_overlaps(cx, cy, cr, shape):
    """Whether a circle overlaps a collider shape (see `colliders`)."""
    x, y, turn, r, hw, hh = shape
    a = -math.radians(turn)
    dx, dy = cx - x, cy - y
    lx, ly = dx * math.cos(a) - dy * math.sin(a), dx * math.sin(a) + dy * math.cos(a)
    nx, ny = max(-hw, min(hw, lx)), max(-hh, min(hh, ly))
    return math.hypot(lx - nx, ly - ny) < cr + r


def inside_fence(point, walls):
    """Whether a wall stands on each of the four sides of the point, and none on it."""
    px, py = point
    boxes = []
    for w in walls:
        (x, y), (sw, sh) = w["position"][:2], w["components"][0]["size"]
        boxes.append((x - sw / 2, y - sh / 2, x + sw / 2, y + sh / 2))
    if any(x0 <= px <= x1 and y0 <= py <= y1 for x0, y0, x1, y1 in boxes):
        return False
    east = any(x0 > px and y0 <= py <= y1 for x0, y0, x1, y1 in boxes)
    west = any(x1 < px and y0 <= py <= y1 for x0, y0, x1, y1 in boxes)
    north = any(y0 > py and x0 <= px <= x1 for x0, y0, x1, y1 in boxes)
    south = any(y1 < py and x0 <= px <= x1 for x0, y0, x1, y1 in boxes)
    return east and west and north and south


def check(name, goal, cleared):
    where = "maps/%s.tmj" % name
    if not os.path.exists(tmj.map_path(name)):
        return ["%s: the mission's map is missing" % where]
    data = tmj.load(name)
    faults = []
    starts = [o for layer in data["layers"] for o in layer.get("objects", [])
              if (o.get("type") or o.get("class")) == "PlayerStart"]
    if len(starts) != 1:
        faults.append("%s: %d PlayerStart objects, not one" % (where, len(starts)))
        return faults
    objects = tmj.scene_objects(data)
    tags = {tag_of(o) for o in objects if o.get("active", True) or tag_of(o) == "EnemySoldier"}
    for tag in cleared + GOAL_NEEDS.get(goal, []):
        if tag not in tags:
            faults.append("%s: the goal %s needs an object tagged %s, and the map has none" % (where, goal, tag))
    walls = [o for o in objects if o.get("layer_name") == "Walls" and "prefab" not in o]
    player = next(o for o in objects if o.get("prefab") == "Player")
    start = player["position"][:2]
    if not inside_fence(start, walls):
        faults.append("%s: the PlayerStart at (%g, %g) is not inside the Walls" % (where, start[0], start[1]))
    mine = colliders(player)
    for o in objects:
        if o is player or "position" not in o:
            continue
        for shape in colliders(o):
            if any(circle_overlaps(px, py, pr, shape) for px, py, _, pr, _, _ in mine):
                faults.append("%s: %s (object %s) overlaps the player's start"
                              % (where, o.get("name") or o.get("prefab"), o.get("tiled_id", "of the template")))
                break
    return faults


def main():
    faults = []
    table = missions()
    if not table:
        faults.append("%s: no missions found in the table" % os.path.relpath(TABLE, tmj.ROOT))
    for name, goal, cleared in table:
        faults += check(name, goal, cleared)
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
