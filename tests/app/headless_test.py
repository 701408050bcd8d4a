"""The headless runs of the dairy executable: the simulated clock, pacing and the ledger.

Run by CTest with DAIRY_BIN set to the executable.
"""

import datetime
import json
import os
import signal
import subprocess
import tempfile
import time
import unittest

DAIRY = os.environ.get("DAIRY_BIN", "dairy")
ISO = "%Y-%m-%dT%H:%M:%S"


def clock(line):
    return datetime.datetime.strptime(line["clock"], ISO)


class HeadlessRuns(unittest.TestCase):
    def setUp(self):
        self.folder = self.enterContext(tempfile.TemporaryDirectory())
        self.data = os.path.join(self.folder, "data")

    def run_dairy(self, *args, name="ledger.jsonl"):
        ledger = os.path.join(self.folder, name)
        done = subprocess.run([DAIRY, "--headless", "--data-dir", self.data, "--ledger", ledger, *args],
                              capture_output=True, text=True, timeout=300)
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(ledger, encoding="utf-8") as text:
            lines = [json.loads(line) for line in text]
        return lines, done.stdout.splitlines()

    def test_ledger_has_a_line_per_minute_with_the_status_lines_figures(self):
        before = datetime.datetime.now().replace(microsecond=0)
        lines, out = self.run_dairy("--seconds", "130", "--status", "full")
        self.assertEqual([line["t"] for line in lines], [60, 120])
        self.assertEqual(list(lines[0])[:5], ["t", "clock", "scene", "frame", "objects"])
        self.assertEqual(lines[1]["frame"], 7200)
        self.assertEqual(clock(lines[1]) - clock(lines[0]), datetime.timedelta(seconds=60))
        self.assertGreaterEqual(clock(lines[0]), before + datetime.timedelta(seconds=60))

        status = [line for line in out if line.startswith("t ")]
        self.assertEqual(status[-1].split(" | ")[0], "t 130", "one a simulated second, after the loading lines")
        # A channel's figure first shows when the channel first pays, which may fall after the last ledger
        # line: the two are compared at the same second.
        at_ledger = next(line for line in status if line.startswith("t 120 "))
        names = [part.split(" ", 1)[0] for part in at_ledger.split(" | ")]
        self.assertEqual(names, list(lines[-1]), "the full status line and the ledger name the same figures")

    def test_the_status_line_a_person_reads_is_short(self):
        lines, out = self.run_dairy("--seconds", "61", "--autoplay")
        status = [line for line in out if line.startswith("t ")]
        parts = status[-1].split(" | ")
        names = [part.split(" ", 1)[0] for part in parts[:11]]
        self.assertEqual(names, ["t", "clock", "scene", "money", "coins", "diamonds", "star", "income/min",
                                 "boxes", "sold", "orders"])
        self.assertEqual(len(parts), 12, "and the patient player's last decision")
        self.assertTrue(all(len(line) < 160 for line in status), max(status, key=len))
        # The ledger keeps every figure.
        self.assertIn("goods.milk.tank", lines[-1])
        self.assertIn("autoplay.last", lines[-1])

    def test_the_new_factory_start_travels_there_from_the_head_factory(self):
        lines, out = self.run_dairy("--seconds", "65", "--new-factory", "--status", "full")
        self.assertEqual(lines[-1]["scene"], "PlayScene101")
        status = [line for line in out if line.startswith("t ")]
        self.assertIn("scene PlayScene101 ", status[-1])
        self.assertGreater(lines[-1].get("pay.start_money.money", 0), 0, "the New Factory's own start money")

    def test_the_clock_never_goes_back_between_runs_on_one_data_folder(self):
        before = datetime.datetime.now()
        away, _ = self.run_dairy("--seconds", "61", "--away", "86400", name="away.jsonl")
        self.assertGreaterEqual(clock(away[0]), before + datetime.timedelta(days=1, seconds=59))
        # The next run starts from the login the first one recorded a day ahead, not from the wall time.
        later, _ = self.run_dairy("--seconds", "61", name="later.jsonl")
        self.assertGreaterEqual(clock(later[0]), clock(away[0]))

    def test_the_wall_clock_stays_the_real_clock(self):
        before = datetime.datetime.now().replace(microsecond=0)
        lines, _ = self.run_dairy("--seconds", "61", "--clock", "wall")
        after = datetime.datetime.now().replace(microsecond=0) + datetime.timedelta(seconds=1)
        # A status line stamped with the simulated clock would read a minute ahead of the run's real end.
        for line in (lines[0], lines[-1]):
            self.assertGreaterEqual(clock(line), before)
            self.assertLessEqual(clock(line), after)

    def test_away_needs_the_simulated_clock(self):
        done = subprocess.run([DAIRY, "--headless", "--data-dir", self.data, "--clock", "wall", "--away", "5"],
                              capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 2)

    def test_numbers_that_are_not_finite_are_refused_as_other_non_numbers(self):
        def exit_code(option, value):
            run = [] if option == "--seconds" else ["--seconds", "1"]
            return subprocess.run([DAIRY, "--headless", "--data-dir", self.data, *run, option, value],
                                  capture_output=True, text=True, timeout=60).returncode

        for option in ("--away", "--seconds", "--at"):
            refused = exit_code(option, "soon")
            self.assertNotEqual(refused, 0, option)
            for value in ("nan", "NaN", "inf"):
                self.assertEqual(exit_code(option, value), refused, f"{option} {value}")

    def test_an_endless_run_is_paced_at_real_time(self):
        run = subprocess.Popen([DAIRY, "--headless", "--data-dir", self.data], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
        # The first line comes once the game runs (a loaded machine takes a while to start it), with the
        # interrupt handler in place.
        first = run.stdout.readline()
        time.sleep(2.5)
        run.send_signal(signal.SIGINT)
        out, _ = run.communicate(timeout=60)
        self.assertEqual(run.returncode, 0)
        status = [line for line in (first + out).splitlines() if line.startswith("t ")]
        # At most one a second (flat out would print a hundred or more in that time).
        self.assertLessEqual(len(status), 3, status)


if __name__ == "__main__":
    unittest.main()
