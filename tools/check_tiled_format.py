#!/usr/bin/env python3
"""Checks that every map under content/maps, and its tileset, is kept in Tiled's own layout: Tiled
(`tiled --export-map json`, the writer a save in Tiled uses) writes each one again byte for byte, so a
save in Tiled changes only what the designer changed.

Run from the repository's root (the tests do; it needs tiled, which scripts/setup installs):
    python3 tools/check_tiled_format.py [path/to/tiled]

The maps and tilesets are copied into a temporary folder and exported there, beside themselves, since
Tiled writes a tileset's `source` relative to the exported file. Tiled's command line does not load
the project (content/snowfront.tiled-project), so it writes a class property without its
`propertytype` line, which a save in the editor keeps; those lines are left out of the comparison.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

import tmj

PROPERTY_TYPE = re.compile(r'^ *"propertytype":"[^"\n]*",\n', re.M)


def export(tiled, kind, source, target):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    done = subprocess.run([tiled, "--export-" + kind, "json", source, target], env=env,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if done.returncode != 0 or not os.path.exists(target):
        raise SystemExit("tiled --export-%s failed for %s:\n%s" % (kind, source, done.stdout))


def main():
    tiled = sys.argv[1] if len(sys.argv) > 1 else "tiled"
    files = sorted(f for f in os.listdir(tmj.MAPS) if f.endswith((".tmj", ".tsj")))
    differ = []
    with tempfile.TemporaryDirectory() as folder:
        maps = os.path.join(folder, "maps")
        os.mkdir(maps)
        for f in files:
            shutil.copy(os.path.join(tmj.MAPS, f), maps)
        # The tileset's images, where its relative paths expect them.
        os.symlink(os.path.join(os.path.abspath(tmj.ROOT), "content", "sprites"), os.path.join(folder, "sprites"))
        for f in files:
            name, ext = os.path.splitext(f)
            source, target = os.path.join(maps, f), os.path.join(maps, name + ".exported" + ext)
            export(tiled, "map" if ext == ".tmj" else "tileset", source, target)
            with open(source, encoding="utf-8") as a, open(target, encoding="utf-8") as b:
                committed, exported = a.read(), b.read()
            if PROPERTY_TYPE.sub("", committed) != exported:
                differ.append(f)
    for f in differ:
        print("content/maps/%s is not in Tiled's own layout (Tiled writes it otherwise); write it with tools/tmj.py"
              % f)
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
