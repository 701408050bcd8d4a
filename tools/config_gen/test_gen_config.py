"""Tests of the configuration generator: python3 -m unittest discover tools/config_gen"""

import copy
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import checks  # noqa: E402
import event  # noqa: E402
import gen_config  # noqa: E402


class GeneratedTables(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.files, (cls.hf, cls.nf) = gen_config.build()

    def test_tables_are_sound_and_committed(self):
        self.assertEqual(checks.check_all(self.files), [])
        self.assertEqual(gen_config.write_or_check(self.files, check=True), [],
                         "resources/GameData is out of date: run python3 tools/config_gen/gen_config.py")

    def test_output_is_deterministic(self):
        again, _ = gen_config.build()
        self.assertEqual({k: gen_config.dump(v) for k, v in again.items()},
                         {k: gen_config.dump(v) for k, v in self.files.items()})

    def test_pacing_targets(self):
        hf, nf = self.hf, self.nf
        self.assertLessEqual(hf.first_unit_buy, 30)
        self.assertLessEqual(hf.first_unlock, 180)
        self.assertLessEqual(hf.star_times[1], 15 * 60)
        last = len(hf.world.star_thresholds) - 1
        self.assertGreaterEqual(hf.star_times.get(last, float("inf")), 3 * 24 * 3600,
                                "the Head Factory's last star comes too early")
        self.assertIn(last, hf.star_times, "the Head Factory's last star is never reached")
        self.assertLessEqual(nf.star_times.get(last, float("inf")), event.RUNTIME_HOURS * 3600,
                             "the New Factory cannot be finished within one event period")


def area(files, world, area_type):
    return files[checks.area_file(world, area_type)]


def drop_level_row(f):
    area(f, 1, 7)["unitUpgradeTables"][0]["upgradeDatas"].pop(3)


def drop_generator_unit(f):
    t = area(f, 101, 7)
    t["unitDatas"] = [u for u in t["unitDatas"] if u["id"] != 710101]
    for bt in t["buildingUpgradeTables"]:
        for row in bt["buildingDataTables"]:
            i = row["unitDataIDList"].index(710101)
            for k in ("unitDataIDList", "minLevel", "maxLevel"):
                row[k].pop(i)


def unreachable_star(f):
    f["game_scene_data_1"]["OriginData"]["gameSceneStarData"][-1]["NeedSumOfValue"] = 1e9


def falling_price(f):
    rows = area(f, 1, 1)["unitUpgradeTables"][1]["upgradeDatas"]
    rows[5]["upgradeCost"] = rows[4]["upgradeCost"]


def short_star_array(f):
    f["game_scene_data_101"]["OriginData"]["Offline_OneMinRewardMul"].pop()


def duplicate_mission(f):
    ms = f["MissionData"]["missions"]
    ms.append(dict(ms[0]))


def foreign_unit_in_level(f):
    row = area(f, 1, 9)["buildingUpgradeTables"][0]["buildingDataTables"][0]
    row["unitDataIDList"][0] = 999999


def price_beyond_int(f):
    row = area(f, 1, 9)["buildingUpgradeTables"][0]["buildingDataTables"][0]
    row["coinCost"] = 715827883


def order_customer_missing(f):
    f["game_data"]["selectedOrder"]["orders"][0]["customerId"] = 77


class ChecksCatchFaults(unittest.TestCase):
    CASES = [
        (drop_level_row, "gaps"),
        (drop_generator_unit, "unit data 710101 missing"),
        (unreachable_star, "below the last star threshold"),
        (falling_price, "do not rise"),
        (short_star_array, "shorter than the star table"),
        (duplicate_mission, "twice"),
        (foreign_unit_in_level, "that the area lacks"),
        (order_customer_missing, "customer 77 missing"),
        (price_beyond_int, "beyond the int range"),
    ]

    @classmethod
    def setUpClass(cls):
        cls.files, _ = gen_config.build()

    def test_each_fault_is_reported(self):
        for mutate, expected in self.CASES:
            with self.subTest(mutate.__name__):
                f = copy.deepcopy(self.files)
                mutate(f)
                problems = checks.check_all(f)
                self.assertTrue(any(expected in p for p in problems), problems)


if __name__ == "__main__":
    unittest.main()
