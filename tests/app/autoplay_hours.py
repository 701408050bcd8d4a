"""The patient player's hour on a fresh data folder, and the hour after it on the same folder. Not a
*_test.py file, so that the debug build's CTest does not pick it up.

Run by CI against the release build (`DAIRY_BIN=build/release/dairy python3 tests/app/autoplay_hours.py`): two simulated hours take minutes in the sanitizer build.
"""

import json
import os
import subprocess
import tempfile
import unittest

DAIRY = os.environ.get("DAIRY_BIN", "dairy")
START_MONEY = 200.0
NEW_FACTORY_START_MONEY = 300.0


class AutoplayHours(unittest.TestCase):
    def setUp(self):
        self.folder = self.enterContext(tempfile.TemporaryDirectory())
        self.data = os.path.join(self.folder, "data")

    def hour(self, name, clock_start, seconds=3600, autoplay=True, extra=()):
        # Seeded and on a fixed clock, so that a run repeats exactly; the second hour starts as the first ends.
        ledger = os.path.join(self.folder, name)
        done = subprocess.run([DAIRY, "--headless"] + (["--autoplay"] if autoplay else []) + list(extra) +
                              ["--seed", "1", "--seconds", str(seconds), "--clock-start", clock_start,
                               "--data-dir", self.data, "--ledger", ledger],
                              capture_output=True, text=True, timeout=1200)
        self.assertEqual(done.returncode, 0, done.stderr[-2000:])
        with open(ledger, encoding="utf-8") as text:
            return [json.loads(line) for line in text]

    @staticmethod
    def money_paid(lines, earned_only=False):
        """The sum of the ledger's money payments (or of the earnings alone, start money aside)."""
        total = 0.0
        for line in lines:
            for key, value in line.items():
                if not (key.startswith("pay.") and key.endswith(".money")):
                    continue
                if earned_only and (value <= 0 or key == "pay.start_money.money"):
                    continue
                total += value
        return total

    def assertBalances(self, wallet, expected):
        self.assertAlmostEqual(wallet, expected, delta=1.0 + 1e-4 * abs(expected),
                               msg="the wallet against the ledger's payments")

    def assertKeepsGoing(self, lines, boxes="flow.boxes.received"):
        # The chain does not stall and the player does not get stuck: the last 20 minutes still bring boxes
        # to the stacker (the New Factory: out of the packing machines) and levels bought.
        for figure in (boxes, "autoplay.unit_levels"):
            self.assertGreater(lines[-1][figure], lines[-21][figure], figure + " in the last 20 minutes")

    def test_an_hour_earns_more_than_it_began_with_and_the_next_hour_goes_on_from_there(self):
        first = self.hour("first.jsonl", "2026-01-05T09:00:00")
        self.assertEqual(len(first), 60)
        self.assertEqual(sum(line.get("pay.start_money.money", 0) for line in first), START_MONEY)
        # The player spends as it earns (its wallet ends wherever its next target leaves it), so the hour is
        # judged by what it earned and by a wallet that every payment accounts for.
        self.assertGreater(self.money_paid(first, earned_only=True), START_MONEY)
        self.assertBalances(first[-1]["money"], self.money_paid(first))
        self.assertGreater(first[-1]["income"], first[0]["income"])
        self.assertGreater(first[-1]["autoplay.unit_levels"], 0)
        self.assertEqual(first[-1]["autoplay.refused"], 0, "a tap after which nothing happened")
        self.assertGreater(first[-1]["flow.boxes.sold"], 0, "boxes delivered to orders")
        self.assertKeepsGoing(first)

        # The levels bought before still earn after a restart. Judged by a minute without the player: a speed
        # level it buys lowers the press and packing lines' own estimate of their money per minute.
        restart = self.hour("restart.jsonl", "2026-01-05T10:00:00", seconds=60, autoplay=False)
        self.assertGreaterEqual(restart[0]["income"], first[-1]["income"])
        second = self.hour("second.jsonl", "2026-01-05T10:01:00")
        # No second start money, and nothing is lost across the restart.
        self.assertEqual(sum(line.get("pay.start_money.money", 0) for line in restart + second), 0)
        self.assertGreater(self.money_paid(second, earned_only=True), START_MONEY)
        self.assertBalances(second[-1]["money"], first[-1]["money"] + self.money_paid(restart + second))
        self.assertGreaterEqual(second[-1]["income"], first[-1]["income"])
        self.assertGreaterEqual(second[-1]["flow.boxes.sold"], first[-1]["flow.boxes.sold"])
        self.assertEqual(second[-1]["autoplay.refused"], 0)
        self.assertKeepsGoing(second)

    def test_the_new_factory_delivers_orders_and_every_payment_is_in_the_ledger(self):
        lines = self.hour("new_factory.jsonl", "2026-01-05T09:00:00", seconds=1800, extra=["--new-factory"])
        self.assertEqual(lines[-1]["scene"], "PlayScene101")
        self.assertEqual(sum(line.get("pay.start_money.money", 0) for line in lines),
                         NEW_FACTORY_START_MONEY)
        self.assertBalances(lines[-1]["money"], self.money_paid(lines))
        self.assertGreater(lines[-1]["flow.boxes.sold"], 0, "boxes delivered to orders")
        self.assertGreater(lines[-1]["orders"], 0)
        self.assertGreater(sum(line.get("pay.order_reward.money", 0) for line in lines), 0)
        self.assertEqual(lines[-1]["autoplay.refused"], 0, "a tap after which nothing happened")
        self.assertKeepsGoing(lines, boxes="flow.boxes.closed")


if __name__ == "__main__":
    unittest.main()
