"""Language keys that the tables name, with an English line for each.

The language tables are written elsewhere; the generator lists every key it
uses (tools/config_gen/language_keys.json) so that none is forgotten there.
"""

KEYS = {}


def key(name, english):
    """Registers a language key and returns it."""
    old = KEYS.get(name)
    if old is not None and old != english:
        raise ValueError(f"language key {name} given two texts: {old!r} and {english!r}")
    KEYS[name] = english
    return name


def sorted_keys():
    return {k: KEYS[k] for k in sorted(KEYS)}
