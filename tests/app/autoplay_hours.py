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


class AutoplayHours(unittest.TestCase):
    def setUp(self):
        self.folder = self.enterContext(tempfile.TemporaryDirectory())
        self.data = os.path.join(self.folder, "data")

    def hour(self, name):
        ledger = os.path.join(self.folder, name)
        done = subprocess.run([DAIRY, "--headless", "--autoplay", "--seconds", "3600", "--data-dir", self.data,
                               "--ledger", ledger], capture_output=True, text=True, timeout=1200)
        self.assertEqual(done.returncode, 0, done.stderr[-2000:])
        with open(ledger, encoding="utf-8") as text:
            return [json.loads(line) for line in text]

    def test_an_hour_ends_richer_than_it_began_and_the_next_hour_goes_on_from_there(self):
        first = self.hour("first.jsonl")
        self.assertEqual(len(first), 60)
        self.assertEqual(sum(line.get("pay.start_money.money", 0) for line in first), START_MONEY)
        self.assertGreater(first[-1]["money"], START_MONEY)
        self.assertGreater(first[-1]["autoplay.unit_levels"], 0)
        self.assertEqual(first[-1]["autoplay.refused"], 0, "a tap after which nothing happened")
        if "sold" in first[-1]:
            self.assertGreater(first[-1]["sold"], 0, "boxes delivered to orders")

        second = self.hour("second.jsonl")
        # No second start money, the levels bought before still earn, and the wallet grows on.
        self.assertEqual(sum(line.get("pay.start_money.money", 0) for line in second), 0)
        self.assertGreaterEqual(second[0]["income"], first[-1]["income"])
        self.assertGreater(second[-1]["money"], START_MONEY)
        self.assertGreaterEqual(second[-1]["income"], first[-1]["income"])
        if "sold" in second[-1]:
            self.assertGreaterEqual(second[-1]["sold"], first[-1]["sold"])


if __name__ == "__main__":
    unittest.main()
