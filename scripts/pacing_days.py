#!/usr/bin/env python3
"""The patient player on the pacing model's daily schedule, on one data folder, against the model.

Each session of the model's schedule (tools/config_gen/pacing.py: 30 minutes at 9:00 on the first day, then
20 minutes at 9:00, 13:00, 18:00 and 22:00) is one seeded headless run of the release build, started at the
session's clock time, so the game pays the offline time between sessions itself. Prints what each session
ended with and, for every star, when the game and the model reached it (hours from the first start).

    nice -n 10 scripts/pacing_days.py --days 3 --keep build/pacing_days
"""

import argparse
import datetime
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools", "config_gen"))

import model  # noqa: E402
import pacing  # noqa: E402
import world_tables  # noqa: E402

CLOCK = "%Y-%m-%dT%H:%M:%S"


def run_session(binary, data, ledger, start, seconds, seed):
    done = subprocess.run([binary, "--headless", "--autoplay", "--seed", str(seed), "--seconds", str(seconds),
                           "--clock-start", start.strftime(CLOCK), "--data-dir", data, "--ledger", ledger],
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit(f"session at {start:{CLOCK}} failed ({done.returncode}): {done.stderr[-2000:]}")
    with open(ledger, encoding="utf-8") as text:
        return [json.loads(line) for line in text]


def hours(seconds):
    return "-" if seconds is None else f"{seconds / pacing.HOUR:.1f} h"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--days", type=int, default=3, help="days of the schedule to play (default 3)")
    ap.add_argument("--until-star", type=int, default=0, help="stop after the session that reaches this star")
    ap.add_argument("--start", default="2026-01-05T09:00:00", help="local time of the first session")
    ap.add_argument("--seed", type=int, default=1, help="seed of the first session; each next one adds 1")
    ap.add_argument("--keep", help="keep the data folder and the sessions' ledgers in this folder")
    args = ap.parse_args()
    binary = os.environ.get("DAIRY_BIN", os.path.join(ROOT, "build", "release", "dairy"))
    if not os.access(binary, os.X_OK):
        sys.exit(f"no game binary at {binary}: build the release preset or set DAIRY_BIN")

    folder = args.keep or tempfile.mkdtemp(prefix="pacing_days.")
    os.makedirs(folder, exist_ok=True)
    data = os.path.join(folder, "data")
    first = datetime.datetime.strptime(args.start, CLOCK)
    schedule = pacing.Schedule()
    reached = {}
    print("session  clock             star  income/min   money      unit levels  boxes sold")
    for i, (begin, end) in enumerate(schedule.sessions(args.days)):
        start = first + datetime.timedelta(seconds=begin)
        lines = run_session(binary, data, os.path.join(folder, f"session_{i + 1:02d}.jsonl"), start,
                            int(end - begin), args.seed + i)
        for line in lines:
            at = (datetime.datetime.strptime(line["clock"], CLOCK) - first).total_seconds()
            for star in range(1, int(line["star"]) + 1):
                reached.setdefault(star, at)
        last = lines[-1]
        print(f"{i + 1:>7}  {start:{CLOCK}}  {last['star']:>4}  {last['income']:>10,.0f}  {last['money']:>10,.0f}"
              f"  {last['autoplay.unit_levels']:>11}  {last['flow.boxes.sold']:>10}", flush=True)
        if args.until_star and args.until_star in reached:
            break

    world = model.head_factory()
    played = pacing.simulate(world, world_tables.economy(world), days=max(args.days, 8))
    print("\nstar  game      model")
    for star in range(1, len(world.star_thresholds)):
        print(f"{star:>4}  {hours(reached.get(star)):<8}  {hours(played.star_times.get(star))}")
    if not args.keep:
        print(f"(ledgers in {folder})")


if __name__ == "__main__":
    main()
