#!/usr/bin/env python3
"""Writes the balancing tables of both worlds into resources/GameData/.

Run from anywhere:  python3 tools/config_gen/gen_config.py
  --check   compare with the files on disk and write nothing (exit 1 when they differ)
  --quiet   no pacing summary

The output is deterministic: keys in the declared field order, two-space indent,
one trailing newline, so a rerun without changes leaves the files untouched.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import area_tables  # noqa: E402
import checks  # noqa: E402
import conditions  # noqa: E402
import event  # noqa: E402
import ids  # noqa: E402
import missions  # noqa: E402
import model  # noqa: E402
import pacing  # noqa: E402
import texts  # noqa: E402
import workshop  # noqa: E402
import world_tables  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))
OUT_DIR = os.path.join(REPO, "resources", "GameData")
KEYS_FILE = os.path.join(HERE, "language_keys.json")
# Read by the game's test of the loaded tables.
REQUIRED_IDS_FILE = os.path.join(HERE, "required_ids.json")
# The conditions each world reports and the rewards that exist; read by the game's test of the missions.
MISSION_CONDITIONS_FILE = os.path.join(HERE, "mission_conditions.json")

NEW_FACTORY_SCHEDULE = pacing.Schedule(first_session_minutes=15, session_minutes=15)
HEAD_FACTORY_DAYS = 8
CONTINUOUS_HOURS = 5


def run_pacing(worlds):
    hf = pacing.simulate(worlds[1], world_tables.economy(worlds[1]), days=HEAD_FACTORY_DAYS,
                         conditions=conditions.tracked(worlds[1]))
    nf = pacing.simulate(worlds[101], world_tables.economy(worlds[101]), days=event.RUNTIME_HOURS // 24,
                         schedule=NEW_FACTORY_SCHEDULE, conditions=conditions.tracked(worlds[101]))
    return hf, nf


def build():
    """All tables by resource path (without "GameData/" and without extension)."""
    worlds = model.worlds()
    files = {}
    # the world files first: they give units their manager limits
    for wid, world in worlds.items():
        files[f"game_scene_data_{wid}"] = world_tables.world_file(world)
    for wid, world in worlds.items():
        for area in ids.AREA_FILES:
            files[checks.area_file(wid, area)] = area_tables.area_table(world, area)
    hf, nf = run_pacing(worlds)
    period_money = nf.money_earned
    files["game_data"] = world_tables.root_file(period_money)
    files["profitData"] = world_tables.profit_data()
    files["leaderboardCofing"] = event.leaderboard(period_money)
    files["ABTest/chest_abtest"] = world_tables.ab_test_chests()
    files["ABTest/TestABTest"] = world_tables.test_ab_content()
    files["MissionData"] = missions.mission_data()
    files["foodWorkshopConfig"] = workshop.config()
    return files, (hf, nf)


def dump(data):
    return json.dumps(data, indent=2, ensure_ascii=False) + "\n"


def write_or_check(files, check):
    changed = []
    outputs = {os.path.join(OUT_DIR, *path.split("/")) + ".json": dump(data) for path, data in files.items()}
    outputs[KEYS_FILE] = dump(texts.sorted_keys())
    outputs[REQUIRED_IDS_FILE] = dump(ids.required_list())
    outputs[MISSION_CONDITIONS_FILE] = dump(conditions.as_json())
    for path, text in sorted(outputs.items()):
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old == text:
            continue
        changed.append(os.path.relpath(path, REPO))
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(text)
    return changed


def task_list_line(p):
    """When each task-list entry is done for the pacing player."""
    kinds = {c: k for c, (k, _) in conditions.tracked(p.world).items()}
    done = [d for _, d, _ in missions.ladder(p, missions.world_tasks(p.world.id), kinds)]
    return "  task list done at: " + ", ".join(f"{i + 1} {pacing.fmt_time(d)}" for i, d in enumerate(done))


def pacing_summary(hf, nf):
    world = model.head_factory()
    one = pacing.continuous(world, world_tables.economy(world), CONTINUOUS_HOURS)
    stars = ", ".join(f"star {k} {pacing.fmt_time(t)}" for k, t in sorted(one.star_times.items()))
    lines = [pacing.summary(hf, "Head Factory (world 1)"), task_list_line(hf),
             f"  one {CONTINUOUS_HOURS} h session (as a seeded headless run): {stars}; "
             f"{one.purchases} purchases, earning {one.earning_rate():,.0f} per minute",
             pacing.summary(nf, "New Factory (world 101)"), task_list_line(nf)]
    last = len(nf.world.star_thresholds) - 1
    done = nf.star_times.get(last)
    lines.append(f"  event period {event.RUNTIME_HOURS} h: last star "
                 f"{'reached after ' + pacing.fmt_time(done) if done is not None else 'NOT reached'}; "
                 f"money earned {nf.money_earned:,.0f}, last milestone at "
                 f"{event.MILESTONE_SHARES[-1] * 100:.0f}% of it")
    return "\n".join(lines)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="compare with the files on disk, write nothing")
    ap.add_argument("--quiet", action="store_true", help="no pacing summary")
    args = ap.parse_args(argv)

    files, (hf, nf) = build()
    problems = checks.check_all(files)
    if problems:
        for p in problems:
            print("error:", p, file=sys.stderr)
        return 2
    changed = write_or_check(files, args.check)
    if not args.quiet:
        print(pacing_summary(hf, nf))
    if args.check:
        for c in changed:
            print("out of date:", c, file=sys.stderr)
        return 1 if changed else 0
    print(f"{len(files)} tables checked; {len(changed)} file(s) written" if changed else
          f"{len(files)} tables checked; nothing changed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
