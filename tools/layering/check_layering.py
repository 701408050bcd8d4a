#!/usr/bin/env python3
"""Checks the include layering of the source tree.

- Nothing under src/engine/ includes a game header (a header of any other folder under src/).
- Only src/engine/frontend and src/app (and the front end's own tests) include SDL.
- The game's folders form floors (FLOORS, lowest first): a file under src/ includes only headers of its own floor
  and those below. The upward includes the older code has are listed in upward_includes.txt beside this file; a
  new one fails, and so does a listed one that has gone, so that the list only shrinks (`--prune` rewrites the list
  without the gone ones).

Usage: check_layering.py [--prune] <repository root>. Prints one line per offending include and exits 1 when there
is any. That every header compiles on its own is checked by the build target header_check.
"""

import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
SCANNED = ("src", "tests", "bench")
SDL_ALLOWED = ("src/engine/frontend/", "src/app/", "tests/engine/frontend/")

# Lowest first. The publisher bridge sits beside the economy: it reads the wallet and the scene controller, and
# the economy calls it for the usage statistics and the reward gate.
FLOORS = (
    ("framework",),
    ("economy", "publisher"),
    ("head_factory", "new_factory"),
    ("head_factory_screens",),
    ("screens",),
    ("meta_screens",),
    ("autoplay",),
    ("scenes",),
    ("app",),
)
RANK = {folder: rank for rank, floor in enumerate(FLOORS) for folder in floor}
ALLOWED_FILE = pathlib.Path(__file__).with_name("upward_includes.txt")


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


def includes(root):
    """(relative path, line number, header) of every include of the scanned tree."""
    for path in sources(root):
        rel = path.relative_to(root).as_posix()
        with open(path, encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if match:
                    yield rel, number, match.group(1)


def floor_of(rel):
    """The floor rank of a file under src/, or None for the engine, tests and folders without a floor."""
    parts = rel.split("/")
    if len(parts) < 3 or parts[0] != "src":
        return None
    return RANK.get(parts[1])


def upward(rel, header):
    own = floor_of(rel)
    target = RANK.get(header.split("/", 1)[0])
    return own is not None and target is not None and target > own


def read_allowed(path):
    if not path.is_file():
        return set()
    lines = (line.strip() for line in path.read_text(encoding="utf-8").splitlines())
    return {line for line in lines if line and not line.startswith("#")}


def check(root, allowed):
    """(violations, the allowed upward includes still present)."""
    root = pathlib.Path(root)
    games = game_folders(root)
    found = []
    present = set()
    for rel, number, header in includes(root):
        if rel.startswith("src/engine/") and header.split("/", 1)[0] in games:
            found.append(f"{rel}:{number}: the engine includes the game header {header}")
        if not rel.startswith(SDL_ALLOWED) and is_sdl(header):
            found.append(f"{rel}:{number}: only the front end and main include SDL ({header})")
        if upward(rel, header):
            entry = f"{rel} {header}"
            if entry in allowed:
                present.add(entry)
            else:
                found.append(f"{rel}:{number}: includes {header} from a higher floor (raise a GameEvent instead)")
    for entry in sorted(allowed - present):
        found.append(f"{ALLOWED_FILE.name}: '{entry}' is gone: remove it from the list (--prune)")
    return found, present


def violations(root, allowed=None):
    return check(root, read_allowed(ALLOWED_FILE) if allowed is None else allowed)[0]


def write_allowed(path, entries):
    header = ("# Upward includes of the older code (file, then the header it includes from a higher floor).\n"
              "# The list only shrinks: tools/layering/check_layering.py --prune . drops the gone ones.\n")
    path.write_text(header + "".join(f"{entry}\n" for entry in sorted(entries)), encoding="utf-8")


def main(argv):
    args = argv[1:]
    prune = "--prune" in args
    args = [a for a in args if a != "--prune"]
    if len(args) != 1:
        print("usage: check_layering.py [--prune] <repository root>", file=sys.stderr)
        return 2
    allowed = read_allowed(ALLOWED_FILE)
    found, present = check(args[0], allowed)
    if prune and present != allowed:
        write_allowed(ALLOWED_FILE, present)
        found = [line for line in found if not line.startswith(ALLOWED_FILE.name)]
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
