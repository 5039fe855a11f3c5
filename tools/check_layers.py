#!/usr/bin/env python3
"""Fails when an include line crosses the project's layers (docs/architecture.md).

- engine/ never includes game/ or app/;
- game/ never includes SDL, Box2D or OpenAL headers: it reaches them through the engine;
- an engine folder includes only folders below it in ENGINE_ORDER, and itself.

Usage: check_layers.py [ROOT]   (ROOT: the source tree; default: this script's parent folder)
"""
import pathlib
import re
import sys

# Lowest first. The same order is written in docs/architecture.md.
ENGINE_ORDER = [
    "services",
    "core",
    "content",
    "input",
    "runtime",
    "physics",
    "audio",
    "render",
    "ui",
    "setup",
    "runner",
    "sdl",
]

# Third-party headers that only the engine may include.
ENGINE_ONLY_HEADERS = re.compile(r"^(SDL[^/]*\.h|SDL2/.*|box2d/.*|AL/.*)$")

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}


def engine_folder(path):
    """The engine folder a file lives in (engine/sdl/web/X.cpp is in sdl)."""
    return path.parts[1] if len(path.parts) > 2 else None


def problems_in(root, relative):
    top = relative.parts[0]
    folder = engine_folder(relative) if top == "engine" else None
    with open(root / relative, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            included = match.group(1)
            where = f"{relative}:{number}"
            if top == "engine":
                first = included.split("/")[0]
                if first in ("game", "app"):
                    yield f"{where}: the engine includes {first}/ ({included})"
                elif first == "engine":
                    target = included.split("/")[1]
                    if folder not in ENGINE_ORDER:
                        yield f"{where}: engine/{folder}/ has no place in the engine's layer order (tools/check_layers.py)"
                    elif target not in ENGINE_ORDER:
                        yield f"{where}: engine/{target}/ has no place in the engine's layer order (tools/check_layers.py)"
                    elif ENGINE_ORDER.index(target) > ENGINE_ORDER.index(folder):
                        yield f"{where}: engine/{folder}/ includes engine/{target}/, a higher layer ({included})"
            elif top == "game" and ENGINE_ONLY_HEADERS.match(included):
                yield f"{where}: the game includes {included}; only the engine talks to SDL, Box2D and OpenAL"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    problems = []
    for top in ("engine", "game"):
        for path in sorted((root / top).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                problems.extend(problems_in(root, path.relative_to(root)))
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) cross the layers; see docs/architecture.md")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
