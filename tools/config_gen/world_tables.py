"""The root table ("GameData/game_data") and the world files ("GameData/game_scene_data_<w>")."""

import area_tables
import conditions
import content
import event
import missions
import model
import pacing
from content import reward
from texts import key

STARS = 5
OFFLINE_MUL = [0.5] * (STARS + 1)      # minutes of income per offline minute, by star
ORDER_MUL = [0.1] * (STARS + 1)        # minutes of income per cheese box of an order, by star
CHEESE_MUL = [2.0] * (STARS + 1)       # minutes of income per collectible cheese
STAIN_MUL = [1.0] * (STARS + 1)        # minutes of income per cleaned stain
AIRPLANE_MUL = [5.0] * (STARS + 1)     # airplane visit
BAG_MUL = [3.0] * (STARS + 1)          # money on the ground
# the Head Factory's own offline reward: a minute of income per offline minute, and an order's worth
# (ORDER_REWARD_FACTOR minutes of income) every ORDER_REWARD_SECONDS of the absence
ORDER_REWARD_SECONDS = 60
ORDER_REWARD_FACTOR = 1.0
MISSION_COINS_PER_HOUR = 40.0          # town hall, daily rewards and other chests, for the pacing run
TUTORIAL_SPEND = {1: 70.0, 101: 0.0}   # the first tutorial pays 10 + 10 + 50 money
TUTORIAL_UNITS = {1: (110101,), 101: ()}   # the Head Factory's first cow comes with the tutorial
START_MILK = 1500        # milk in the factory tank and the first farm's tank at the start
# every this many order offers the box store's capacity is added to their needs; the Head Factory has none,
# as its orders are filled from that store and an order above its capacity could never be
OFFSET_ORDER_EVERY = {101: 10}
FIRST_FARM_MILK = 500
BOX_STORE_BASE = {1: 48, 101: 120}
# milk per cheese portion: a stirring draws whole portions and the factory tank is trimmed to them,
# so a small portion keeps what the trim cuts off each delivery small
CHEESE_MILK = {1: 25, 101: 150}
MILK_PER_POUR = [65, 75, 85, 100, 120]   # one milking, by farm level
TASTING_BUILD_SECONDS = 600.0            # the tasting room's construction countdown after its card
GUIDE_UNLOCKS = {1: ((60.0, 31), (150.0, 101)), 101: ()}   # the novice guide unlocks these

STAR_REWARDS = [
    [],
    [reward("Diamond", 10), reward("FreeChest", 1)],
    [reward("Diamond", 20), reward("RareChest", 1)],
    [reward("Diamond", 30), reward("Coin", 20)],
    [reward("Diamond", 50), reward("EpicChest", 1)],
    [reward("Diamond", 80), reward("EpicChest", 2)],
]
DAILY = [("Diamond", 20), ("Coin", 10), ("FreeChest", 1), ("Diamond", 30), ("Coin", 20), ("RareChest", 1),
         ("EpicChest", 1)]


def economy(world):
    fixed, selected = content.order_tables()
    needs = [o["orderNeed"] for o in selected["orders"][:12]]
    return pacing.Economy(
        offline_mul=OFFLINE_MUL, order_mul=ORDER_MUL, order_need=sum(needs) / len(needs),
        order_coins=content.ORDER_COINS, order_cd_first_day=selected["firstDayCd"], order_cd=selected["cd"],
        fixed_order_cd=fixed["cd"], fixed_order_need=fixed["order"]["orderNeed"],
        fixed_order_coins=fixed["order"]["rewards"][1]["value"], mission_coins_per_hour=MISSION_COINS_PER_HOUR,
        tutorial_spend=TUTORIAL_SPEND[world.id], guide_unlocks=GUIDE_UNLOCKS[world.id],
        cheese_milk=CHEESE_MILK[world.id] if world.id == 1 else 0.0, milk_per_pour=tuple(MILK_PER_POUR),
        tasting_build_seconds=TASTING_BUILD_SECONDS if world.id == 1 else 0.0,
        order_need_by_star=tuple(min(o["orderNeed"] for o in selected["orders"] if o["minStar"] <= k <= o["maxStar"])
                                 for k in range(STARS + 1)) if world.id == 1 else (),
        tutorial_units=TUTORIAL_UNITS[world.id], start_milk=float(START_MILK) if world.id == 1 else 0.0,
        offset_every=OFFSET_ORDER_EVERY.get(world.id, 0) if world.id == 1 else 0,
        **(rewards_of_play(world) if world.id == 1 else {}))


def chest_contents():
    """Chest: (boxes' worth of money, coins), the middle of what each of its items draws."""
    items = {i["id"]: i for i in content.chest_items()}
    out = {}
    for chest in content.chest_rows():
        drawn = [items[i] for i in chest["itemIdList"]]
        middle = lambda kind: sum((i["minCount"] + i["maxCount"]) / 2.0 for i in drawn if i["chestItemType"] == kind)
        out[chest["chestTypeStr"] + "Chest"] = (middle("Money"), middle("Coin"))
    return out


def rewards_of_play(world):
    """The task list's and the stars' rewards, which the pacing player claims as soon as they are due."""
    return {"tasks": tuple(missions.world_tasks(world.id)), "task_conditions": conditions.tracked(world),
            "star_rewards": tuple(tuple((r["res"], r["value"]) for r in rows) for rows in STAR_REWARDS),
            "chests": chest_contents(),
            "home_offline_mul": 1.0 + ORDER_REWARD_FACTOR * 60.0 / ORDER_REWARD_SECONDS}


def building_title(b):
    return area_tables.BUILDING_TITLE.get(b.name, b.name)


def office_items(world):
    """One unlock card per building that is bought; start buildings have none."""
    cards = []
    lockable = [b for b in world.buildings if b.unlock.cost is not None and not b.unlock.at_start]
    lockable.sort(key=lambda b: b.unlock.cost)
    for i, b in enumerate(lockable, start=1):
        title = building_title(b)
        cards.append({
            "id": i, "icon": f"building_{b.id}",
            "BuildTypeName": key(f"Office_Card_{world.id}_{b.id}_Name", title),
            "BuildDes": key(f"Office_Card_{world.id}_{b.id}_Desc", f"Open the {title}."),
            "LockDes": key(f"Office_Card_{world.id}_{b.id}_Lock", lock_text(world, b)),
            "UnlockCost": b.unlock.cost, "builType": b.area, "buildId": b.id,
            "PreUnlockType": b.unlock.pre_area, "PreUnlockBuildId": b.unlock.pre_building,
            "PreUnlockLevel": b.unlock.pre_level,
        })
    if world.workshop_cost:
        cards.append({
            "id": len(cards) + 1, "icon": "building_9981",
            "BuildTypeName": key("Office_Card_Workshop_Name", "Food Workshop"),
            "BuildDes": key("Office_Card_Workshop_Desc", "Cook dishes from your cheese."),
            "LockDes": key("Office_Card_Workshop_Lock", "Needs star 2"),
            "UnlockCost": world.workshop_cost, "builType": 998, "buildId": 9981,
            "PreUnlockType": 0, "PreUnlockBuildId": 0, "PreUnlockLevel": 0,
        })
    return cards


def lock_text(world, b):
    un = b.unlock
    if b.area == 9:
        return "Needs star 1"
    if un.pre_level >= 2:
        return f"Needs {building_title(world.building(un.pre_building))} level {un.pre_level}"
    if un.pre_level == 1:
        return f"Needs {building_title(world.building(un.pre_building))}"
    return "Ready to build"


def unit_limits(world):
    """Income units of the first stations stop at level 40 until their manager is hired."""
    rows, lid = [], 1
    for bid, type_id in ((11, 102), (21, 201), (101, 1001)):
        b = world.building(bid)
        u = b.unit(type_id) if b else None
        if u is None or not b.manager:
            continue
        u.limit_id = lid
        rows.append({"id": lid, "managerId": b.manager, "limitLv": [40], "managerLv": [1]})
        lid += 1
    return rows


def origin_build(world):
    build = {
        "parkingCount": 12, "staffLoungeCount": 0, "churchSeatCount": 0, "cemeteryRowCount": 0,
        "cemeteryColumnCount": 0, "cemetertBusCount": 0, "originMoney": int(world.start_money), "vaultMoney": 0,
        "creatMilkCounts": MILK_PER_POUR,
        "creatMilkTimes": [45, 42, 39, 36, 33],
        "soakingSliderTime": model.SOAK_SECONDS, "carLoadSpeed": 20, "carLoadMinNumb": 0, "craneMoveSpeed": 3, "cheeseMilk": CHEESE_MILK[world.id],
        "selectedOrderLimit": 20, "ripeningSliderTime": model.RIPENING_SECONDS,
        "addOffsetOrderCount": OFFSET_ORDER_EVERY.get(world.id),
        "packageWorkerSpeed": 3, "packageTrackSpeed": 2, "proccessingWorkerSpeed": 3,
        "CheeseHumorusMaxNumber": 2,
        "soakingCraneSpeed": [100.0, 100.0, 110.0, 120.0, 130.0, 140.0],
    }
    # without the key the game never adds the offset
    if build["addOffsetOrderCount"] is None:
        del build["addOffsetOrderCount"]
    return build


def shop_data():
    return {
        "ChestTimeList": [300, 900, 1800, -1],
        "DiamondTimeList": [600, 1800, -1],
        "DiamonaGetList": [5],
        "TicketGetList": [1],
        "CoinGetList": [20, 60, 150],
        "TimeGetList": [30, 120, 480],
        "ChestNeedList": [0, 60, 180],
        "DiamonaNeedList": [0.0],
        "TicketNeedList": [10.0],
        "CoinNeedList": [20, 50, 100],
        "TimeNeedList": [20, 60, 180],
        # the lasting bonuses are the sums over these rows; they stay at 0 so the pacing holds
        "offlineDirectorDates": [{"id": 1, "AddSecond": 0.0}],
        "multipleDirectorDates": [{"id": 1, "AddMultiple": 0.0}],
        "creatDiamondDirectorDates": [{"id": 1, "GenerateEveryFewSeconds": 1800.0, "CreateNumber": 5}],
    }


def world_file(world):
    titles = {b.id: building_title(b) for b in world.buildings}
    datas, upgrade_tables = content.director_tables(world.id, titles)
    workshop_groups, sales, super_ = content.director_groups(world.id)
    limits = unit_limits(world)
    return {
        "OriginData": {
            "Order_OneMinRewardMul": ORDER_MUL,
            "Cheese_OneMinRewardMul": CHEESE_MUL,
            "Matter_OneMinRewardMul": STAIN_MUL,
            "Offline_OneMinRewardMul": OFFLINE_MUL,
            "gameSceneStarData": [{"StarLevel": k, "NeedSumOfValue": float(world.star_thresholds[k]),
                                   "rewards": STAR_REWARDS[k]} for k in range(STARS + 1)],
            "gameSceneOfflineData": {"Order_GetOneRewardSecond": ORDER_REWARD_SECONDS,
                                     "Order_RewardFactor": ORDER_REWARD_FACTOR,
                                     "AdMoney_RewardFactor_Airplane": AIRPLANE_MUL,
                                     "AdMoney_RewardFactor_Bag": BAG_MUL, "MaxSecond": 7200},
            "gameDailyRewards": [{"id": i, "rewards": reward(r, v)} for i, (r, v) in enumerate(DAILY, start=1)],
        },
        "unitUpgradeLimits": limits,
        "officeItemInfos": office_items(world),
        "originBuildData": origin_build(world),
        "workshopUIConfigs": workshop_groups,
        "salesUIConfigs": sales,
        "superUIConfigs": super_,
        "directorDatas": datas,
        "directorUpgradeTables": upgrade_tables,
        "shopData": shop_data(),
        # the New Factory box store starts at startMaxStorage; its largest orders must fit
        "startConfig": {"money": float(world.start_money), "startMaxStorage": BOX_STORE_BASE[world.id], "milkTruckMaxStorage": 300,
                        "milkTruckLeaveStorage": 100, "dairyTankMaxStorage": 5000, "firstDairyFarmMilk01": FIRST_FARM_MILK,
                        "firstStorageMilk": START_MILK - FIRST_FARM_MILK},
        "sceneVehicleConfig": {
            "feedMoveSpeed": 4.0, "feedRotateSpeed": 360.0, "MilkCarMoveSpeed": 8.0, "MilkCarRotateSpeed": 180.0,
            "forkTruckMoveSpeed": 5.0, "forkTruckRotateSpeed": 240.0, "dieForkTruckMoveSpeed": 5.0,
            "dieForkTruckRotateSpeed": 240.0, "autoForkliftMoveSpeed": 5.0, "autoForkliftRotateSpeed": 240.0,
            "truckWorkerMoveSpeed": 3.0, "truckWorkerRotateSpeed": 360.0,
        },
        "chestBlacklists": content.chest_blacklists(world.id),
    }


def root_file(period_money):
    customers, cheeses, humorous = content.handbook()
    fixed, selected = content.order_tables()
    supers, panels = content.shop_managers()
    return {
        "worldConfigs": content.worlds_map(),
        "collectionCustomer": customers,
        "collectionCheese": cheeses,
        "collectionCheeseHumorous": humorous,
        "mayors": content.mayors(),
        "propmsg": {"CheeseRenewTime": 60.0, "CheeseIntervalTime": 90.0, "CheeseMaxNumber": 3,
                    "CheeseSratio": [0.3], "CheeseHumerousRatio": [0.05]},
        "adsConfig": {"upgradeAdsDelay": 30.0},
        "adsmessage": content.ads_messages(),
        "shopSuperManager": supers,
        "shopManagerPanelmsg": panels,
        "chests": content.chest_rows(),
        "chestItems": content.chest_items(),
        "directorEffects": content.director_effects(),
        "diamondsValue": {"coin": 2, "rareCard": 15, "epicCard": 25},
        "orderCustomers": content.order_customers(),
        "fixedOrder": fixed,
        "selectedOrder": selected,
        "offlineConfig": {"getCheeseSec": 30, "OfflineMinSec": 300},
        "officefacilitieInfo": {"id": 1, "icon": 0,
                                "FacilitieTopTitle": key("Office_Facilities_Title", "Facilities"),
                                "FacilitieTopDes": key("Office_Facilities_Desc", "Open new buildings.")},
        "officeTVInfo": {"id": 2, "icon": 1, "TVTitle": key("Office_TV_Title", "Vehicles"),
                         "TVDes": key("Office_TV_Desc", "Upgrade your vehicles.")},
        "activityTimeConfig": event.activity_time(missions.OPEN_EVENT_BATCH),
        "LimitedActivityRewardDatas": event.event_rows(period_money),
        "limtedTimeConfig": {"time": 0},
        "unlockBuidingCanvasConfig": {"originBuildingTime_Tasting": TASTING_BUILD_SECONDS, "originBuildingTime_Workshop": 1800.0,
                                      "originAdsSaveTime": 300.0, "extrangeRatio": 2},
    }


def profit_data():
    return {"processIncomeRatios": [1.0, 1.2, 1.5, 2.0, 3.0], "adsMoneyRewardRatios": [1.0, 1.5, 2.0, 3.0]}


def ab_test_chests():
    return {"chests": content.chest_rows("abtest")}


def test_ab_content():
    """The developer panel's test set of remote switches, as the whole A/B answer the plugin would send
    (values as quoted decimal text, the way the answer carries them)."""
    switches = {"building_upgrade": 1, "mission_collection": 1, "chest_manager": 1, "manager_diamond": 1,
            "order_reward": 2, "income": 2, "a_money_ret": 900, "a_money_not": 900, "a_money": 0,
            "a_milk_ret": 0, "a_milk_not": 0, "a_milk": 0, "a_order_ret": 0, "a_order_not": 0, "a_order": 0,
            "a_speedfast_ret": 0, "a_speedfast_not": 0, "a_speedfast": 0, "vip_money_reward": 1,
            "event_open_time": 1, "task_list_reward": 20, "lvup_ads": 0, "review_pop": 1}
    return {"event": 13, "data": {"ret": 1, "content": {k: str(v) for k, v in switches.items()}}}
