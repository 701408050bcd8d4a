#!/usr/bin/env python3
"""The patient player on the pacing model's daily schedule, on one data folder, against the model.

Each session of the model's schedule (tools/config_gen/pacing.py: 30 minutes at 9:00 on the first day, then
20 minutes at 9:00, 13:00, 18:00 and 22:00) is one seeded headless run of the release build, started at the
session's clock time, so the game pays the offline time between sessions itself. Prints what each session
ended with and, for every star, when the game and the model reached it (from the first start). The model has
no event, so the runs use a copy of the tables in which no event period opens (--event keeps them).

    nice -n 10 scripts/pacing_days.py --days 3 --keep build/pacing_days
"""

import argparse
import datetime
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools", "config_gen"))

import model  # noqa: E402
import pacing  # noqa: E402
import world_tables  # noqa: E402

CLOCK = "%Y-%m-%dT%H:%M:%S"
HEAD_FACTORY = "PlayScene01"
EVENT_AFTER_HOURS = 24 * 365 * 50   # the first event period opens this long after it is set


def tables_without_event(folder):
    """A copy of the resources in which no event period opens: the model plays the Head Factory alone, and the
    player would spend a running period in the New Factory."""
    source = os.environ.get("DAIRY_RESOURCES", os.path.join(ROOT, "resources"))
    copy = os.path.join(folder, "resources")
    shutil.rmtree(copy, ignore_errors=True)
    shutil.copytree(source, copy)
    path = os.path.join(copy, "GameData", "game_data.json")
    with open(path, encoding="utf-8") as text:
        tables = json.load(text)
    tables["activityTimeConfig"]["AfterMissiontime"] = EVENT_AFTER_HOURS
    with open(path, "w", encoding="utf-8") as text:
        json.dump(tables, text, ensure_ascii=False, indent=2)
    return copy


def run_session(binary, env, data, ledger, start, seconds, seed):
    done = subprocess.run([binary, "--headless", "--autoplay", "--seed", str(seed), "--seconds", str(seconds),
                           "--clock-start", start.strftime(CLOCK), "--data-dir", data, "--ledger", ledger],
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=env)
    if done.returncode != 0:
        sys.exit(f"session at {start:{CLOCK}} failed ({done.returncode}): {done.stderr[-2000:]}")
    with open(ledger, encoding="utf-8") as text:
        return [json.loads(line) for line in text]


def hours(seconds):
    return "-" if seconds is None else pacing.fmt_time(seconds)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--days", type=int, default=3, help="days of the schedule to play (default 3)")
    ap.add_argument("--until-star", type=int, default=0, help="stop after the session that reaches this star")
    ap.add_argument("--start", default="2026-01-05T09:00:00", help="local time of the first session")
    ap.add_argument("--seed", type=int, default=1, help="seed of the first session; each next one adds 1")
    ap.add_argument("--continuous", type=float, default=0.0,
                    help="play one unbroken session of this many hours instead, as pacing.continuous does")
    ap.add_argument("--event", action="store_true", help="keep the tables' event periods (off by default)")
    ap.add_argument("--keep", help="keep the data folder and the sessions' ledgers in this folder")
    args = ap.parse_args()
    binary = os.environ.get("DAIRY_BIN", os.path.join(ROOT, "build", "release", "dairy"))
    if not os.access(binary, os.X_OK):
        sys.exit(f"no game binary at {binary}: build the release preset or set DAIRY_BIN")

    folder = args.keep or tempfile.mkdtemp(prefix="pacing_days.")
    os.makedirs(folder, exist_ok=True)
    data = os.path.join(folder, "data")
    first = datetime.datetime.strptime(args.start, CLOCK)
    env = dict(os.environ)
    if not args.event:
        env["DAIRY_RESOURCES"] = tables_without_event(folder)
    schedule = pacing.Schedule()
    days = args.days
    if args.continuous:
        schedule = pacing.Schedule(first_session_minutes=args.continuous * 60.0, session_hours=(9.0,))
        days = 1
    reached = {}
    print("session  clock                star  income/min       money  unit levels  boxes sold  minutes here")
    for i, (begin, end) in enumerate(schedule.sessions(days)):
        start = first + datetime.timedelta(seconds=begin)
        lines = run_session(binary, env, data, os.path.join(folder, f"session_{i + 1:02d}.jsonl"), start,
                            int(end - begin), args.seed + i)
        # The player may travel to the New Factory, whose lines show that world's wallet and star.
        lines = [line for line in lines if line["scene"] == HEAD_FACTORY]
        for line in lines:
            at = (datetime.datetime.strptime(line["clock"], CLOCK) - first).total_seconds()
            for star in range(1, int(line["star"]) + 1):
                reached.setdefault(star, at)
        if not lines:
            print(f"{i + 1:>7}  {start:{CLOCK}}  (no minute in the Head Factory)", flush=True)
            continue
        last = lines[-1]
        print(f"{i + 1:>7}  {start:{CLOCK}}  {last['star']:>4}  {last['income']:>10,.0f}  {last['money']:>10,.0f}"
              f"  {last['autoplay.unit_levels']:>11}  {last['flow.boxes.sold']:>10}  {len(lines):>3}", flush=True)
        if args.until_star and args.until_star in reached:
            break

    world = model.head_factory()
    econ = world_tables.economy(world)
    if args.continuous:
        played = pacing.continuous(world, econ, args.continuous)
    else:
        played = pacing.simulate(world, econ, days=max(days, 8))
    print("\nstar  game      model")
    for star in range(1, len(world.star_thresholds)):
        print(f"{star:>4}  {hours(reached.get(star)):<8}  {hours(played.star_times.get(star))}")
    if not args.keep:
        print(f"(ledgers in {folder})")


if __name__ == "__main__":
    main()
