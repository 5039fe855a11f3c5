"""Reads and writes the mission maps, Tiled JSON files (content/maps/<Name>.tmj).

A library for the map tools (scenery.py, map_pictures.py, check_maps.py), not run by itself.
docs/maps.md has the conventions; in short: 32 pixels are one world unit, world (0, 0) is the
map's centre, world y points up and Tiled's down, a world rotation (counter-clockwise) is minus
Tiled's. `scene_objects` reads a map into the objects a scene file would hold (in the
scene JSON form of docs/content.md), which is what the game's loader builds from it.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
MAPS = os.path.join(ROOT, "content", "maps")
PREFABS = os.path.join(ROOT, "content", "prefabs")
PX = 32


def map_names():
    """The names of the maps under content/maps, sorted."""
    return sorted(f[:-4] for f in os.listdir(MAPS) if f.endswith(".tmj"))


def map_path(name):
    return os.path.join(MAPS, name + ".tmj")


def load(name):
    with open(map_path(name), encoding="utf-8") as f:
        return json.load(f)


def dumps(data):
    """A map or tileset as Tiled 1.8 writes it, byte for byte, so that a save in Tiled changes only what
    the designer changed: keys sorted, an object's keys one a line indented by four spaces a level plus
    one, list items joined by ", ", numbers as C's %.15g, every character past ASCII and "/" escaped, no
    final newline. Tiled also keeps an owner's properties sorted by name, so they are written so."""
    out = []
    _write(data, 0, out)
    return "".join(out)


_ESCAPES = {"\\": "\\\\", '"': '\\"', "/": "\\/", "\b": "\\b", "\f": "\\f", "\n": "\\n", "\r": "\\r", "\t": "\\t"}


def _string(text):
    units = text.encode("utf-16-be")
    chars = []
    for i in range(0, len(units), 2):
        code = units[i] << 8 | units[i + 1]
        c = chr(code)
        chars.append(_ESCAPES.get(c) or (c if code < 128 else "\\u%04x" % code))
    return '"' + "".join(chars) + '"'


def _number(value):
    if isinstance(value, int):
        return str(value)
    text = "%.15g" % value
    return "0" if text == "-0" else text


def _write(value, depth, out):
    indent = "    " * depth
    if isinstance(value, dict):
        out.append("\n" + indent + "{\n" if depth else "{")
        for i, key in enumerate(sorted(value, key=lambda k: k.encode("utf-16-be"))):
            item = value[key]
            if key == "properties" and isinstance(item, list):
                item = sorted(item, key=lambda p: p.get("name", "").encode("utf-16-be"))
            out.append((",\n" if i else "") + indent + " " + _string(key) + ":")
            _write(item, depth + 1, out)
        out.append("\n" + indent + "}")
    elif isinstance(value, list):
        out.append("[")
        for i, item in enumerate(value):
            if i:
                out.append(", ")
            _write(item, depth + 1, out)
        out.append("]")
    elif isinstance(value, bool):
        out.append("true" if value else "false")
    elif value is None:
        out.append("null")
    elif isinstance(value, str):
        out.append(_string(value))
    else:
        out.append(_number(value))


def template(name, cache={}):
    """A template's root object (content/prefabs/<name>.json), or None when there is none."""
    if name not in cache:
        path = os.path.join(PREFABS, name + ".json")
        cache[name] = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                cache[name] = json.load(f)["object"]
    return cache[name]


def sprites_by_gid(tmj, folder=MAPS):
    """gid -> sprite name for every tileset of the map."""
    sprites = {}
    for ts in tmj.get("tilesets", []):
        data = ts
        if "source" in ts:
            with open(os.path.join(folder, ts["source"]), encoding="utf-8") as f:
                data = json.load(f)
        for tile in data.get("tiles", []):
            sprites[ts["firstgid"] + tile["id"]] = sprite_name(tile["image"])
    return sprites


def sprite_name(image):
    """A tile image's sprite, as the game names it: its path below the last `sprites/` folder without
    the extension (`../sprites/environment/light_pool.svg` -> `environment/light_pool`), else its stem."""
    path = os.path.splitext(image.replace("\\", "/"))[0]
    parts = path.split("/")
    if "sprites" in parts:
        return "/".join(parts[len(parts) - parts[::-1].index("sprites"):])
    return parts[-1]


def gid_of(tmj, sprite, folder=MAPS):
    for gid, name in sprites_by_gid(tmj, folder).items():
        if name == sprite:
            return gid
    raise KeyError("no tile shows the sprite " + sprite)


# --- geometry -------------------------------------------------------------------------------

def _turn(x, y, degrees):
    """Turns (x, y) clockwise on the screen (Tiled's y points down) by `degrees`."""
    a = math.radians(degrees)
    return x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a)


def world_of(obj, tmj):
    """The world centre (x, y) and rotation of a Tiled object."""
    w, h = obj.get("width", 0), obj.get("height", 0)
    turn = obj.get("rotation", 0)
    if "gid" in obj:  # from the bottom-left corner to the image's centre
        dx, dy = _turn(w / 2, -h / 2, turn)
    elif obj.get("point") or obj.get("ellipse") or "polygon" in obj:
        dx, dy = 0, 0
    else:  # from the top-left corner to the rectangle's centre
        dx, dy = _turn(w / 2, h / 2, turn)
    px, py = obj["x"] + dx, obj["y"] + dy
    # Rounded past the files' precision, so that turning back and forth leaves no -0.0 or 1.9999999
    x, y = round(px / PX - tmj["width"] / 2, 5) + 0.0, round(tmj["height"] / 2 - py / PX, 5) + 0.0
    return x, y, -turn if turn else 0


def size_of(obj):
    """A tile object's or rectangle's size in world units."""
    return [round(obj["width"] / PX, 6) + 0.0, round(obj["height"] / PX, 6) + 0.0]


def place(obj, tmj, x, y, rotation):
    """Sets a Tiled object's x, y and rotation so that it stands with its centre at world (x, y)."""
    w, h = obj.get("width", 0), obj.get("height", 0)
    turn = -rotation if rotation else 0
    if "gid" in obj:
        dx, dy = _turn(-w / 2, h / 2, turn)
    elif obj.get("point"):
        dx, dy = 0, 0
    else:
        dx, dy = _turn(-w / 2, -h / 2, turn)
    obj["x"] = round((x + tmj["width"] / 2) * PX + dx, 6)
    obj["y"] = round((tmj["height"] / 2 - y) * PX + dy, 6)
    obj["rotation"] = turn


# --- properties -----------------------------------------------------------------------------

def value_of(prop, objects_by_id):
    kind, value = prop.get("type", "string"), prop["value"]
    if kind == "color":  # Tiled's #AARRGGBB -> #rrggbb(aa)
        if len(value) == 9:
            alpha, rgb = value[1:3], value[3:]
            return "#" + rgb if alpha.lower() == "ff" else "#" + rgb + alpha
        return value
    if kind == "object":
        return objects_by_id[value]["name"] if value else None
    if kind == "class":
        if prop.get("propertytype") == "Vec2":
            return [value.get("x", 0), value.get("y", 0)]
        if prop.get("propertytype") == "Vec3":
            return [value.get("x", 0), value.get("y", 0), value.get("z", 0)]
    return value


def properties(owner, objects_by_id):
    return {p["name"]: value_of(p, objects_by_id) for p in owner.get("properties", [])}


def _component(obj, kind):
    for c in obj.setdefault("components", []):
        if c["type"] == kind:
            return c
    c = {"type": kind}
    obj["components"].append(c)
    return c


def apply(obj, props):
    """Puts properties on a scene object: `Component.setting`, `Child/Component.setting`, tag, layer, z, scale."""
    for key, value in props.items():
        if key in ("tag", "layer", "scale"):
            obj[key] = value
        elif key == "z":
            obj["position"] = obj.get("position", [0, 0])[:2] + [value]
        elif key == "template":
            continue
        else:
            path, _, setting = key.rpartition(".")
            *children, kind = path.split("/")
            target = obj
            for child in children:
                target = next(c for c in target.setdefault("children", []) if c.get("name") == child)
            _component(target, kind)[setting] = value


# --- whole maps -----------------------------------------------------------------------------

def _expand_variant(obj):
    """A copy of a template variant (a template whose root is a copy of another) reads as the base
    template with the variant's components and children, its references renamed to the object."""
    root = template(obj["prefab"])
    if not root or "prefab" not in root:
        return obj
    own = root["name"]
    rename = lambda text: obj.get("name", own) + text[len(own):] if isinstance(text, str) and text.startswith(own + "/") else text
    out = dict(obj, prefab=root["prefab"])
    comps = [{k: rename(v) for k, v in c.items()} for c in root.get("components", [])]
    for c in obj.get("components", []):
        mine = next((m for m in comps if m["type"] == c["type"]), None)
        if mine is None:
            comps.append(dict(c))
        else:
            mine.update(c)
    if comps:
        out["components"] = comps
    children = json.loads(json.dumps(root.get("children", [])))
    for c in obj.get("children", []):
        mine = next((m for m in children if m.get("name") == c.get("name")), None)
        if mine is None:
            children.append(c)
        else:
            for comp in c.get("components", []):
                _component(mine, comp["type"]).update(comp)
    out["children"] = children
    return out


def _offset(obj, start):
    p = obj.get("position", [0, 0])
    out = dict(obj)
    out["position"] = [p[0] + start[0], p[1] + start[1]] + p[2:]
    return out


def scene_objects(tmj, folder=MAPS):
    """The map as a scene file's list of root objects: every object layer's objects in order, with
    the template's children in the place of the PlayerStart point. Each object carries "layer_name" and "tiled_id" for tools."""
    sprites = sprites_by_gid(tmj, folder)
    by_id = {}

    def walk(layers):
        for layer in layers:
            if layer["type"] == "group":
                yield from walk(layer.get("layers", []))
            elif layer["type"] == "objectgroup":
                yield layer

    layers = list(walk(tmj.get("layers", [])))
    for layer in layers:
        for o in layer.get("objects", []):
            by_id[o["id"]] = o
    out, start = [], None
    for layer in layers:
        defaults = properties(layer, by_id)
        for o in layer.get("objects", []):
            kind = o.get("type") or o.get("class") or ""
            x, y, rotation = world_of(o, tmj)
            if kind == "PlayerStart":
                start, at = (x, y), len(out)
                continue
            obj = {}
            if kind:
                obj["prefab"] = kind
            if o.get("name"):
                obj["name"] = o["name"]
            if not o.get("visible", True):
                obj["active"] = False
            obj["position"] = [x, y]
            if rotation:
                obj["rotation"] = rotation
            if "gid" in o:
                obj["components"] = [{"type": "SpriteRenderer", "sprite": sprites[o["gid"]],
                                      "size": size_of(o)}]
            elif layer["name"] == "Walls" and not kind:
                obj["components"] = [{"type": "BoxCollider2D", "size": [o["width"] / PX, o["height"] / PX]}]
            obj = _expand_variant(obj) if kind else obj
            props = dict(defaults)
            props.update(properties(o, by_id))
            apply(obj, props)
            obj["layer_name"], obj["tiled_id"] = layer["name"], o["id"]
            out.append(obj)
    map_props = properties(tmj, by_id)
    if "template" in map_props:
        if start is None:
            raise ValueError("the map has a template but no PlayerStart")
        holder = template(map_props["template"])
        # Paths in the template start at its holder, which the scene does without.
        inner = holder["name"] + "/"
        strip = lambda v: v[len(inner):] if isinstance(v, str) and v.startswith(inner) else v
        roots = [_offset(c, start) for c in json.loads(json.dumps(holder.get("children", [])))]
        for r in roots:
            for c in r.get("components", []):
                c.update({k: strip(v) for k, v in c.items()})
        for key, value in map_props.items():
            if key == "template":
                continue
            kind, _, setting = key.partition(".")
            owner = next(r for r in roots if any(c["type"] == kind for c in r.get("components", []))
                         or kind in _template_classes(r))
            _component(owner, kind)[setting] = value
        # In the PlayerStart's place in the order of the layers and their objects: what is created
        # before it starts and updates before the player, the snowfall and the HUD.
        out = out[:at] + roots + out[at:]
    return out


def _template_classes(obj):
    root = template(obj["prefab"]) if "prefab" in obj else None
    return [c["type"] for c in (root or {}).get("components", [])]
