"""Sanity checks of the generated tables, run before anything is written.

Each check returns a list of problems (texts); an empty list means sound data.
"""

import conditions
import ids
import model

STARS = 5
# Building prices are a row's coinCost times its table's coinBase, which the A/B switches raise to 3 at most;
# the price is an int in the game.
MAX_COIN_BASE = 3
INT_MAX = 2**31 - 1


def area_file(world, area):
    return f"BuildingData/{ids.AREA_FILES[area]}{world}"


def world_areas(files, world):
    return {area: files[area_file(world, area)] for area in ids.AREA_FILES}


def check_area(table, world):
    errs = []
    where = f"world {world} area {table['areaId']}"
    units = {u["id"]: u for u in table["unitDatas"]}
    utables = {t["tableId"]: t for t in table["unitUpgradeTables"]}
    btables = {t["tableId"]: t for t in table["buildingUpgradeTables"]}
    models = {m["unitID"] for m in table["unitModles"]}
    kinds = {m["unitID"]: m["unitType"] for m in table["unitModles"]}
    for t in ids.UNIT_TYPES:
        if t // 100 == table["areaId"] and t not in models:
            errs.append(f"{where}: no unit model for type {t}")
    for u in units.values():
        if u["unitID"] not in models:
            errs.append(f"{where}: unit {u['id']} has type {u['unitID']} without a model")
        # unit data id = building x 10000 + unit x 100 + index, unit type = area x 100 + unit
        scheme = (u["id"] // 100) % 100 == u["unitID"] % 100
        if not scheme and ids.ID_SCHEME_EXCEPTIONS.get(u["id"]) != u["unitID"] or u["unitID"] // 100 != table["areaId"]:
            errs.append(f"{where}: unit {u['id']} of type {u['unitID']} does not follow the id scheme")
        t = utables.get(u["upgradeTableId"])
        if t is None:
            errs.append(f"{where}: unit {u['id']} has no level table")
            continue
        rows = t["upgradeDatas"]
        if not rows:
            errs.append(f"{where}: level table {t['tableId']} is empty")
            continue
        levels = [r["level"] for r in rows]
        if levels != list(range(len(rows))):
            errs.append(f"{where}: level table {t['tableId']} has gaps or is out of order")
        costs = [r["upgradeCost"] for r in rows]
        if any(b <= a for a, b in zip(costs, costs[1:])):
            errs.append(f"{where}: prices of {t['tableId']} do not rise with every level")
        vals = [r["value"] for r in rows]
        if kinds.get(u["unitID"]) == "Income" and any(b <= a for a, b in zip(vals, vals[1:])):
            errs.append(f"{where}: income of {t['tableId']} does not rise with every level")
        if any(v <= 0 for v in vals[1:]):
            errs.append(f"{where}: unit {u['id']} has a value of 0 or less above level 0")
        if any(r["upgradeValue"] < 0 for r in rows):
            errs.append(f"{where}: unit {u['id']} has a negative star value")
    for b in table["buildingModles"]:
        if b["id"] // 10 != table["areaId"]:
            errs.append(f"{where}: building {b['id']} does not belong to the area")
        t = btables.get(b["upgradeTableId"])
        if t is None:
            errs.append(f"{where}: building {b['id']} has no level table")
            continue
        rows = t["buildingDataTables"]
        if [r["level"] for r in rows] != list(range(1, len(rows) + 1)):
            errs.append(f"{where}: building table {b['id']} has gaps")
        prev_max = None
        base = max(t.get("coinBase", 1.0), MAX_COIN_BASE)
        for r in rows:
            if r["coinCost"] * base > INT_MAX:
                errs.append(f"{where}: building {b['id']} level {r['level']} costs {r['coinCost']}, "
                            f"beyond the int range at coinBase {base}")
            if not (len(r["unitDataIDList"]) == len(r["minLevel"]) == len(r["maxLevel"])):
                errs.append(f"{where}: building {b['id']} level {r['level']}: list lengths differ")
                continue
            types = set()
            for uid, lo, hi in zip(r["unitDataIDList"], r["minLevel"], r["maxLevel"]):
                u = units.get(uid)
                if u is None:
                    errs.append(f"{where}: building {b['id']} lists unit {uid} that the area lacks")
                    continue
                if uid // 10000 != b["id"]:
                    errs.append(f"{where}: unit {uid} listed by building {b['id']}")
                last = utables[u["upgradeTableId"]]["upgradeDatas"][-1]["level"]
                if not 0 <= lo <= hi <= last:
                    errs.append(f"{where}: unit {uid} range {lo}..{hi} outside its table 0..{last}")
                types.add(u["unitID"])
            if prev_max is not None and any(h < p for h, p in zip(r["maxLevel"], prev_max)):
                errs.append(f"{where}: building {b['id']} level {r['level']} lowers a unit cap")
            prev_max = r["maxLevel"]
            if r["unlockStar"] > STARS:
                errs.append(f"{where}: building {b['id']} needs star {r['unlockStar']}, above the last star")
    return errs


def check_required_ids(files):
    errs = []
    for world in ids.WORLDS:
        areas = world_areas(files, world)
        buildings = {b["id"] for a in areas.values() for b in a["buildingModles"]}
        units = {u["id"] for a in areas.values() for u in a["unitDatas"]}
        for bid, (worlds, why) in ids.REQUIRED_BUILDINGS.items():
            if world in worlds and bid not in buildings:
                errs.append(f"world {world}: building {bid} missing ({why})")
        for uid, (worlds, why) in ids.REQUIRED_UNIT_DATA.items():
            if world in worlds and uid not in units:
                errs.append(f"world {world}: unit data {uid} missing ({why})")
        scene = files[f"game_scene_data_{world}"]
        managers = {d["id"] for d in scene["directorDatas"]}
        for mid in ids.MANAGER_IDS:
            if mid not in managers:
                errs.append(f"world {world}: manager {mid} missing")
        tables = {t["id"] for t in scene["directorUpgradeTables"]}
        for d in scene["directorDatas"]:
            if d["upgradeDataId"] not in tables:
                errs.append(f"world {world}: manager {d['id']} has no upgrade table")
        gens = [r["id"] for r in scene["shopData"]["creatDiamondDirectorDates"]]
        if 1 not in gens:
            errs.append(f"world {world}: diamond generator row 1 missing")
    root = files["game_data"]
    for name in ("chests", "adsmessage", "worldConfigs"):
        want, why = ids.REQUIRED_ROWS[name]
        have = [r.get("id", r.get("AdsID")) for r in root[name]]
        if name == "adsmessage" and have[:len(want)] != want:
            errs.append(f"adsmessage rows must be {want} in this order ({why})")
        for w in want:
            if w not in have:
                errs.append(f"{name}: row {w} missing ({why})")
    event_ids = [r["LimitedActivityMapId"] for r in root["LimitedActivityRewardDatas"]]
    if 101 not in event_ids:
        errs.append("event milestones of world 101 missing")
    return errs


def check_world(files, world):
    errs = []
    scene = files[f"game_scene_data_{world}"]
    origin = scene["OriginData"]
    stars = origin["gameSceneStarData"]
    if [s["StarLevel"] for s in stars] != list(range(len(stars))):
        errs.append(f"world {world}: star rows must be 0..n")
    th = [s["NeedSumOfValue"] for s in stars]
    if th[0] != 0 or any(b <= a for a, b in zip(th, th[1:])):
        errs.append(f"world {world}: star thresholds must start at 0 and rise")
    top = len(stars) - 1
    for name in ("Order_OneMinRewardMul", "Cheese_OneMinRewardMul", "Matter_OneMinRewardMul",
                 "Offline_OneMinRewardMul"):
        if len(origin[name]) < top + 1:
            errs.append(f"world {world}: {name} shorter than the star table")
    for name in ("AdMoney_RewardFactor_Airplane", "AdMoney_RewardFactor_Bag"):
        if len(origin["gameSceneOfflineData"][name]) < top + 1:
            errs.append(f"world {world}: {name} shorter than the star table")
    # every star is reachable: the upgrade values of all levels of the world add up to the last threshold
    total = 0.0
    for table in world_areas(files, world).values():
        units = {u["id"]: u for u in table["unitDatas"]}
        utables = {t["tableId"]: t for t in table["unitUpgradeTables"]}
        for bt in table["buildingUpgradeTables"]:
            rows = bt["buildingDataTables"]
            total += sum(r["upgradeValue"] for r in rows[:-1])
            last = rows[-1]
            for uid, lo in zip(last["unitDataIDList"], rows[0]["minLevel"]):
                hi = last["maxLevel"][last["unitDataIDList"].index(uid)]
                ut = utables[units[uid]["upgradeTableId"]]["upgradeDatas"]
                total += sum(r["upgradeValue"] for r in ut[lo:hi])
    if total < th[-1]:
        errs.append(f"world {world}: all levels give {total:.0f}, below the last star threshold {th[-1]:.0f}")
    # office cards name buildings of the world
    buildings = {b["id"]: a for a, t in world_areas(files, world).items() for b in t["buildingModles"]}
    for card in scene["officeItemInfos"]:
        if card["buildId"] != ids.WORKSHOP_BUILDING and buildings.get(card["buildId"]) != card["builType"]:
            errs.append(f"world {world}: office card {card['id']} names building {card['buildId']} "
                        f"of area {card['builType']} that the world lacks")
    # the milk tanks trim to whole cheese portions and the stalls read a cycle row by farm level
    build = scene["originBuildData"]
    if build["cheeseMilk"] <= 0:
        errs.append(f"world {world}: cheeseMilk must be positive")
    times, counts = build["creatMilkTimes"], build["creatMilkCounts"]
    if not times or len(times) != len(counts) or any(t <= 0 for t in times) or any(c <= 0 for c in counts):
        errs.append(f"world {world}: creatMilkTimes and creatMilkCounts must be positive rows of one length")
    # the Head Factory's orders are filled from its box store: the offset (the store's capacity on top of an
    # order's own need) would make an order that no store can fill
    if world == 1 and "addOffsetOrderCount" in build:
        errs.append(f"world {world}: addOffsetOrderCount asks orders above the box store's capacity")
    limits = {r["id"] for r in scene["unitUpgradeLimits"]}
    for table in world_areas(files, world).values():
        for u in table["unitDatas"]:
            if u["upgradelimitId"] > 0 and u["upgradelimitId"] not in limits:
                errs.append(f"world {world}: unit {u['id']} names a missing upgrade limit")
    return errs


def check_orders(files):
    errs = []
    root = files["game_data"]
    customers = {c["id"] for c in root["orderCustomers"]}
    orders = root["selectedOrder"]["orders"]
    if len(orders) < 3:
        errs.append("fewer than three selectable orders")
    for o in orders + [root["fixedOrder"]["order"]]:
        if o["customerId"] not in customers:
            errs.append(f"order {o['id']}: customer {o['customerId']} missing")
    for star in range(STARS + 1):
        fitting = {o["customerId"] for o in orders if o["minStar"] <= star <= o["maxStar"]}
        if len(fitting) < 3:
            errs.append(f"star {star}: fewer than three customers with orders")
    hand = {c["Id"] for c in root["collectionCustomer"]}
    for c in root["orderCustomers"]:
        if c["relationId"] > 0 and c["relationId"] not in hand:
            errs.append(f"order customer {c['id']}: handbook entry {c['relationId']} missing")
    for name in ("collectionCustomer", "collectionCheese", "collectionCheeseHumorous"):
        if [r["Id"] for r in root[name]] != list(range(1, len(root[name]) + 1)):
            errs.append(f"{name}: ids must run 1..n without gaps")
    items = {i["id"] for i in root["chestItems"]}
    for c in root["chests"]:
        for i in c["itemIdList"]:
            if i not in items:
                errs.append(f"chest {c['id']}: item {i} missing")
    return errs


def check_missions(files):
    errs = []
    md = files["MissionData"]
    ids_seen = set()
    for m in md["missions"]:
        if m["id"] in ids_seen:
            errs.append(f"mission {m['id']} twice")
        ids_seen.add(m["id"])
    for g in md["municipalMissionGroup"] + md["handBookMissionGroup"]:
        groups = [g.get("missions", [])] + [g.get(k, []) for k in
                                            ("missions_Customer", "missions_Cheese", "missions_CheeseJoyful")]
        for ms in groups:
            for m in ms:
                if m["id"] in ids_seen:
                    errs.append(f"mission {m['id']} twice")
                ids_seen.add(m["id"])
    batches = {b["id"]: b for b in md["batchMissionGroup"]["batchMissions"]}
    tasks = {m["id"]: m for m in md["missions"]}
    worlds = model.worlds()
    for w in md["worldMissions"]:
        share = []
        for bid in w["batchMissionIds"]:
            if bid not in batches:
                errs.append(f"world {w['id']}: batch mission {bid} missing")
                continue
            errs += check_reward(f"batch {bid}", batches[bid])
            for mid in batches[bid]["missionIds"]:
                if mid and mid not in tasks:
                    errs.append(f"batch {bid}: mission {mid} missing")
                elif mid:
                    share.append(tasks[mid])
        for g in md["municipalMissionGroup"] + md["handBookMissionGroup"]:
            if g["id"] == w["id"]:
                for k in ("missions", "missions_Customer", "missions_Cheese", "missions_CheeseJoyful"):
                    share += g.get(k, [])
        if w["id"] not in worlds:
            errs.append(f"world {w['id']}: no such world")
            continue
        reported = conditions.reported(worlds[w["id"]])
        for m in share:
            errs += check_reward(f"mission {m['id']}", m)
            cond, target = m["conditionTypeStr"], m["conditionValue"]
            if cond not in reported:
                errs.append(f"mission {m['id']}: world {w['id']} never reports {cond}")
                continue
            kind, top = reported[cond]
            if not target > 0 or (top is not None and target > top):
                errs.append(f"mission {m['id']}: target {target} of {cond} cannot be reached in world {w['id']}")
    return errs


def check_reward(where, row):
    if row.get("rewardTypeStr") not in conditions.GRANTED_REWARDS:
        return [f"{where}: reward {row.get('rewardTypeStr')!r} is granted by nothing"]
    if not row.get("rewardValue", 0) > 0:
        return [f"{where}: reward value {row.get('rewardValue')} grants nothing"]
    return []


def check_all(files):
    errs = []
    for world in ids.WORLDS:
        for area in ids.AREA_FILES:
            errs += check_area(files[area_file(world, area)], world)
        errs += check_world(files, world)
    errs += check_required_ids(files)
    errs += check_orders(files)
    errs += check_missions(files)
    return errs
