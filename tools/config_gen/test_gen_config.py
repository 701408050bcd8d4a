"""Tests of the configuration generator: python3 -m unittest discover tools/config_gen"""

import copy
import dataclasses
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import checks  # noqa: E402
import conditions  # noqa: E402
import event  # noqa: E402
import gen_config  # noqa: E402
import missions  # noqa: E402
import model  # noqa: E402
import pacing  # noqa: E402
import world_tables  # noqa: E402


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
        # The patient player, run on the same daily schedule on one data folder (scripts/pacing_days.py),
        # reached star 2 early in the second session (13:02), star 3 in the fourth (22:03) and star 4 in the
        # second day's last (22:01, 37 h).
        self.assertLessEqual(hf.star_times[2], 4 * 3600 + 20 * 60, "star 2 after the second session")
        self.assertLessEqual(hf.star_times[3], 13 * 3600 + 20 * 60, "star 3 after the first day's sessions")
        last = len(hf.world.star_thresholds) - 1
        self.assertGreaterEqual(hf.star_times.get(last, float("inf")), 3 * 24 * 3600,
                                "the Head Factory's last star comes too early")
        self.assertIn(last, hf.star_times, "the Head Factory's last star is never reached")
        self.assertLessEqual(nf.star_times.get(last, float("inf")), event.RUNTIME_HOURS * 3600,
                             "the New Factory cannot be finished within one event period")

    def test_continuous_session_keeps_to_the_seeded_run(self):
        # The patient player's seeded headless run (seed 1, 5 hours on a fresh folder, no event period:
        # scripts/pacing_days.py --continuous 5) reached star 1 at minute 7, star 2 at 36 and star 3 at 145.
        # The model leaves out the cheese notes, the reward offers and their speed boosts, which pay much of
        # that first play, so its unbroken session comes later (11, 62 and 293); the bounds hold it to that
        # gap, so that a change that widens it shows.
        world = model.head_factory()
        p = pacing.continuous(world, world_tables.economy(world), 5)
        bounds = {1: (7, 15), 2: (36, 75), 3: (145, 320)}
        for star, (lo, hi) in bounds.items():
            with self.subTest(star=star):
                self.assertIn(star, p.star_times, f"star {star} not reached within 5 hours")
                self.assertGreaterEqual(p.star_times[star], lo * 60)
                self.assertLessEqual(p.star_times[star], hi * 60)

    def test_no_one_levels_the_head_factory_office(self):
        # Its screen has no building row: the player keeps it at level 1, where its fleet units range fully.
        self.assertEqual(self.hf.building_levels[81], 1)
        office = area(self.files, 1, 8)["buildingUpgradeTables"][0]["buildingDataTables"]
        first = dict(zip(office[0]["unitDataIDList"], office[0]["maxLevel"]))
        for u in self.hf.world.building(81).units:
            with self.subTest(unit=u.data_id):
                self.assertEqual(first[u.data_id], 1 if u.type_id == 822 else u.max_level)

    def test_task_lists_fit_the_pacing(self):
        for p in (self.hf, self.nf):
            with self.subTest(world=p.world.id):
                tasks = missions.world_tasks(p.world.id)
                kinds = {c: k for c, (k, _) in conditions.tracked(p.world).items()}
                entries = missions.ladder(p, tasks, kinds)
                self.assertLessEqual(entries[0][1], 5 * 60, "the first task-list entry takes too long")
                for i, (_, done, rows) in enumerate(entries):
                    self.assertIsNotNone(done, f"entry {i + 1} is never done: {rows}")
                # Every station kind comes up, in the order the player opens them.
                first_entry = {}
                for i, (conds, _) in enumerate(tasks):
                    for cond, _ in conds:
                        for b in conditions.stations_of(p.world, cond):
                            first_entry.setdefault(b.area, i)
                opened = {}
                for b in p.world.buildings:
                    if b.id in p.unlock_times:
                        opened[b.area] = min(opened.get(b.area, float("inf")), p.unlock_times[b.id])
                self.assertEqual(set(first_entry), set(opened), "a station kind the player opens has no task")
                order = sorted(first_entry, key=lambda area: (opened[area], first_entry[area]))
                self.assertEqual([first_entry[a] for a in order], sorted(first_entry[a] for a in order),
                                 "a station is asked for before one that opens earlier")


class MilkChain(unittest.TestCase):
    """While playing, the stations after the farms earn at the rate of the chain's slowest stage."""

    def player(self):
        world = model.head_factory()
        p = pacing.Player(world, world_tables.economy(world))
        farm, press = world.building(11), world.building(21)
        p.unit_levels[farm.unit(101).data_id] = 1   # the tutorial's first cow
        p.unlocked |= {31, 101}                     # the guide's brine pool and packing line
        p.milk_stock = 0.0                          # the tanks' start milk worked off
        return p, farm, press

    def test_milk_bound_chain_ignores_a_faster_press(self):
        p, _, press = self.player()
        before = p.earning_rate()
        self.assertLess(before, p.income(), "the stations' own estimate assumes every station busy")
        p.unit_levels[press.unit(202).data_id] = 10
        self.assertAlmostEqual(p.earning_rate(), before)
        self.assertGreater(p.income(), before)

    def test_more_milk_raises_the_chain_until_a_stage_is_full(self):
        p, farm, _ = self.player()
        flow = p.lumps_per_minute()
        p.building_levels[farm.id] = 5
        p.unit_levels[farm.unit(101).data_id] = 9
        p.unit_levels[farm.unit(103).data_id] = 4
        self.assertGreater(p.lumps_per_minute(), flow)
        stages = {}
        for kind, _, cap, _ in p.chain_stages():
            stages[kind] = stages.get(kind, 0.0) + cap
        self.assertAlmostEqual(p.lumps_per_minute(), min(stages.values()))


class RewardsOfPlay(unittest.TestCase):
    """The Head Factory's pacing player claims a task-list entry once its conditions hold, and only once."""

    def test_a_done_entry_pays_its_chest_once(self):
        world = model.head_factory()
        econ = world_tables.economy(world)
        entry = ((("UpgradeDairyEquipment", 1),), ("RareChest", 1))
        econ = dataclasses.replace(econ, tasks=(entry,), star_rewards=())
        p = pacing.Player(world, econ)
        p.claim_tasks()
        self.assertEqual(p.next_task, 0, "milk yield is still at level 0")
        p.unit_levels[world.building(11).unit(102).data_id] = 1
        money, coins = p.money, p.coins
        boxes, chest_coins = econ.chests["RareChest"]
        p.claim_tasks()
        self.assertEqual(p.next_task, 1)
        self.assertAlmostEqual(p.money - money, boxes * p.income() * econ.order_mul[p.star])
        self.assertAlmostEqual(p.coins - coins, chest_coins)
        p.claim_tasks()
        self.assertAlmostEqual(p.coins - coins, chest_coins, msg="claimed twice")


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


def no_cheese_portion(f):
    f["game_scene_data_1"]["originBuildData"]["cheeseMilk"] = 0


def uneven_milk_cycles(f):
    f["game_scene_data_101"]["originBuildData"]["creatMilkCounts"].pop()


def short_star_array(f):
    f["game_scene_data_101"]["OriginData"]["Offline_OneMinRewardMul"].pop()


def duplicate_mission(f):
    ms = f["MissionData"]["missions"]
    ms.append(dict(ms[0]))


def task_of(f, world, i=0):
    md = f["MissionData"]
    batch_id = next(w for w in md["worldMissions"] if w["id"] == world)["batchMissionIds"][i]
    batch = next(b for b in md["batchMissionGroup"]["batchMissions"] if b["id"] == batch_id)
    return next(m for m in md["missions"] if m["id"] == batch["missionIds"][0])


def unreported_condition(f):
    task_of(f, 101)["conditionTypeStr"] = "UpgradeSoaking"   # the New Factory has no brine pools


def unreachable_target(f):
    task_of(f, 1)["conditionValue"] = 51.0                    # milk yield stops at level 50


def reward_nothing_grants(f):
    task_of(f, 1, 2)["rewardTypeStr"] = "RareCard"


def foreign_unit_in_level(f):
    row = area(f, 1, 9)["buildingUpgradeTables"][0]["buildingDataTables"][0]
    row["unitDataIDList"][0] = 999999


def price_beyond_int(f):
    row = area(f, 1, 9)["buildingUpgradeTables"][0]["buildingDataTables"][0]
    row["coinCost"] = 715827883


def order_customer_missing(f):
    f["game_data"]["selectedOrder"]["orders"][0]["customerId"] = 77


def order_offset_in_head_factory(f):
    f["game_scene_data_1"]["originBuildData"]["addOffsetOrderCount"] = 10


class ChecksCatchFaults(unittest.TestCase):
    CASES = [
        (drop_level_row, "gaps"),
        (drop_generator_unit, "unit data 710101 missing"),
        (unreachable_star, "below the last star threshold"),
        (falling_price, "do not rise"),
        (short_star_array, "shorter than the star table"),
        (duplicate_mission, "twice"),
        (unreported_condition, "world 101 never reports UpgradeSoaking"),
        (unreachable_target, "cannot be reached"),
        (reward_nothing_grants, "granted by nothing"),
        (foreign_unit_in_level, "that the area lacks"),
        (order_customer_missing, "customer 77 missing"),
        (price_beyond_int, "beyond the int range"),
        (no_cheese_portion, "cheeseMilk must be positive"),
        (uneven_milk_cycles, "creatMilkCounts must be positive rows"),
        (order_offset_in_head_factory, "above the box store's capacity"),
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
