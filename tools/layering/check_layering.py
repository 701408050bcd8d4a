#!/usr/bin/env python3
"""Checks the include layering of the source tree.

- Nothing under src/engine/ includes a game header (a header of any other folder under src/).
- Only src/engine/frontend and src/app (and the front end's own tests) include SDL.

Usage: check_layering.py <repository root>. Prints one line per offending include and exits 1 when there is
any. That every header compiles on its own is checked by the build target header_check.
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
SCANNED = ("src", "tests", "bench")
SDL_ALLOWED = ("src/engine/frontend/", "src/app/", "tests/engine/frontend/")


def is_sdl(header):
    first = header.split("/", 1)[0]
    return first == "SDL2" or (("/" not in header) and header.startswith("SDL") and header.endswith(".h"))


def game_folders(root):
    src = root / "src"
    if not src.is_dir():
        return set()
    return {p.name for p in src.iterdir() if p.is_dir() and p.name != "engine"}


def sources(root):
    for top in SCANNED:
        base = root / top
        if base.is_dir():
            for path in sorted(base.rglob("*")):
                if path.is_file() and path.suffix in SOURCE_SUFFIXES:
                    yield path


def violations(root):
    root = pathlib.Path(root)
    games = game_folders(root)
    found = []
    for path in sources(root):
        rel = path.relative_to(root).as_posix()
        in_engine = rel.startswith("src/engine/")
        sdl_allowed = rel.startswith(SDL_ALLOWED)
        with open(path, encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = match.group(1)
                if in_engine and header.split("/", 1)[0] in games:
                    found.append(f"{rel}:{number}: the engine includes the game header {header}")
                if not sdl_allowed and is_sdl(header):
                    found.append(f"{rel}:{number}: only the front end and main include SDL ({header})")
    return found


def main(argv):
    if len(argv) != 2:
        print("usage: check_layering.py <repository root>", file=sys.stderr)
        return 2
    found = violations(argv[1])
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
