#!/usr/bin/env python3
"""Writes the Tiled project, content/snowfront.tiled-project, from the maps and the templates.

Run from the repository's root:   python3 tools/tiled_project.py
Check that the project matches the maps (the tests do):   python3 tools/tiled_project.py --check

The project lists the maps' folder and, as Tiled property types, one class per template that a map
places (Tank, Tree, EnemyPrivate, TankObjective, ...), plus PlayerStart and the value classes Vec2 and
Vec3. A template's class has a member for every property the maps set on its copies
(`TankManager.IsMoving`, `Marker/MiniMapIndicator.size`, `scale`), typed as the maps type it, whose
value is the template's own (its file's setting, else the component's default in its C++ header).
Run it again after a map sets a new property or places a new template; the output depends only on
the maps, the templates and the headers.
"""
import glob
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tmj  # noqa: E402

PROJECT = os.path.join(tmj.ROOT, "content", "snowfront.tiled-project")
GAME = os.path.join(tmj.ROOT, "game")
VECTORS = {"Vec2": "xy", "Vec3": "xyz"}
EMPTY = {"bool": False, "int": 0, "float": 0.0, "string": "", "color": "", "object": 0}


def header_of(cls, cache={}):
    if cls not in cache:
        found = glob.glob(os.path.join(GAME, "**", cls + ".h"), recursive=True)
        cache[cls] = open(found[0], encoding="utf-8").read() if found else ""
    return cache[cls]


def code_default(cls, setting):
    """A setting's default as its class (or a base class) declares it, or None."""
    text = header_of(cls)
    m = re.search(r"\b%s\s*=\s*([^;{]+);" % re.escape(setting), text)
    if m:
        v = m.group(1).strip()
        if v in ("true", "false"):
            return v == "true"
        try:
            return float(v.rstrip("f")) if re.search(r"[.eEf]", v) else int(v)
        except ValueError:
            return None
    base = re.search(r"class\s+%s\s*(?:final\s*)?:\s*public\s+(?:\w+::)*(\w+)" % re.escape(cls), text)
    return code_default(base.group(1), setting) if base else None


def template_default(kind, name):
    """The value a template gives a property's target, or None."""
    root = tmj.template(kind)
    while root is not None:
        if name == "scale":
            return float(root.get("scale", 1))
        path, _, setting = name.rpartition(".")
        *children, comp = path.split("/")
        target = root
        for child in children:
            target = next((c for c in target.get("children", []) if c.get("name") == child), None) or {}
        for c in target.get("components", []):
            if c["type"] == comp and setting in c:
                return c[setting]
        root = tmj.template(root["prefab"]) if "prefab" in root else None
    comp = name.rpartition(".")[0].split("/")[-1]
    if name.endswith(".enabled"):
        return True
    return code_default(comp, name.rpartition(".")[2])


def member(name, kind, propertytype, default):
    m = {"name": name, "type": kind}
    if kind == "class":
        m["propertyType"] = propertytype
        m["value"] = {axis: v for axis, v in zip(VECTORS[propertytype], default)} if default else {}
    elif kind == "color":
        m["value"] = ("#ff" + default[1:7]) if isinstance(default, str) and len(default) == 7 else ""
    else:
        m["value"] = EMPTY[kind] if default is None else default
        if kind == "float":
            m["value"] = float(m["value"])
    return m


def project():
    used = {}  # class -> {property: (type, propertytype)}
    for name in tmj.map_names():
        data = tmj.load(name)
        for layer in data["layers"]:
            for o in layer.get("objects", []):
                kind = o.get("type") or o.get("class")
                if not kind:
                    continue
                props = used.setdefault(kind, {})
                for p in o.get("properties", []):
                    props[p["name"]] = (p["type"], p.get("propertytype"))
    types = []
    for vec, axes in VECTORS.items():
        types.append({"name": vec, "type": "class",
                      "members": [{"name": a, "type": "float", "value": 0.0} for a in axes]})
    for kind in sorted(used):
        members = [member(n, t, pt, template_default(kind, n)) for n, (t, pt) in sorted(used[kind].items())]
        types.append({"name": kind, "type": "class", "members": members})
    for i, t in enumerate(types, 1):
        t["id"] = i
    return {"automappingRulesFile": "", "commands": [], "extensionsPath": "extensions", "folders": ["maps"],
            "objectTypesFile": "", "propertyTypes": [{k: t[k] for k in ("id", "name", "type", "members")} for t in types]}


def main():
    text = json.dumps(project(), indent=1, ensure_ascii=False, sort_keys=True) + "\n"
    current = open(PROJECT, encoding="utf-8").read() if os.path.exists(PROJECT) else None
    if "--check" in sys.argv[1:]:
        if current != text:
            print("content/snowfront.tiled-project is out of date (run python3 tools/tiled_project.py)")
            return 1
        return 0
    if current != text:
        with open(PROJECT, "w", encoding="utf-8") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
