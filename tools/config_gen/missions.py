"""The mission table ("GameData/MissionData"): task lists, town halls, handbook ladders."""

from texts import key
import content

# English wording of the condition kinds used here.
CONDITION_TEXT = {
    "UnlockDairy": "Unlock dairy farms", "UpgradeDairy": "Dairy farm level",
    "UnlockDairyCows": "Cows", "UnlockDairyRobot": "Feeding robots",
    "UpgradeDairyRobotSpeed": "Robot speed level", "UpgradeDairyEquipment": "Milk yield level",
    "UpgradeDairyCapacity": "Farm tank level", "UpgradeProcessing": "Processing level",
    "UpgradeProcessingEquipment": "Press equipment level", "UpgradeProcessingSpeed": "Press speed level",
    "UpgradeProcessingCount": "Curd lumps level", "UpgradeProcessingStorage": "Cheese racks level",
    "UpgradeSoaking": "Brine pool level", "UpgradeSoakingEquipment": "Brine equipment level",
    "UpgradeSoakingSpeed": "Soaking speed level", "UpgradeRipening": "Ripening level",
    "UpgradeRipeningSpeed": "Ripening time level", "UpgradeRipeningIncome": "Ripening income level",
    "UnlockRipeningEquipment": "Ripening racks", "UpgradeParking": "Parking level",
    "UnlockParkingSpaces": "Parking spaces", "UpgradeParkingCharge": "Parking fee level",
    "UpgradeFactoryVault": "Vault level", "UpgradeVaultIncome": "Tip jar level", "GetTips": "Collect tips",
    "UpgradeAlternatorRoom": "Generator room level", "UnlockBattery": "Battery level",
    "UpgradeAlternator": "Generator level", "UpgradeStorageRoom": "Milk storage level",
    "UpgradeStorageCapacity": "Milk tank level", "UpgradeStorageSpeed": "Loading speed level",
    "UpgradePacking": "Packing level", "UpgradePackingEquipment": "Packing equipment level",
    "UpgradePackingSpeed": "Packing speed level", "UnlockPackingSlice": "Cutting rooms",
    "UpgradeMilkTruckSpeed": "Milk truck speed level", "UnlockMilkTruck": "Milk trucks",
    "UpgradeTruckCapacity": "Milk truck load level", "UpgradeForkTruckSeed": "Fork truck speed level",
    "UpgradeForkliftSpeed": "Forklift speed level", "UpgradeTastingEnvironment": "Tasting environment level",
    "UpgradeTastingSpeed": "Tasting speed level", "UpgradeTasting": "Tasting room level",
    "UpgradePressing": "Die press level", "UpgradePressingEquipment": "Die equipment level", "UpgradePressingSpeed": "Die speed level",
    "EarnMoney": "Earn money", "CompleteOrder": "Complete orders", "CompletedCheese": "Make cheese boxes",
    "CompletedCollection_Customer": "Collect customers", "CompletedCollection_Cheese": "Collect cheeses",
    "CompletedCollection_CheeseHumorous": "Collect humorous cheeses",
}

# Task list of the Head Factory: (conditions, reward). Each entry is done with what the pacing player has
# bought by then (the summary prints when), and the stations come in the order they open: the start
# buildings, the brine pool (60 s), packing (2 min), the second press line and farm, tasting and parking
# (first day), the vault (13 h); the last entries ask for the top building levels.
HEAD_FACTORY_TASKS = [
    ([("UpgradeDairyEquipment", 2), ("UpgradeProcessingEquipment", 2), ("UpgradeDairyCapacity", 3)], ("Diamond", 10)),
    ([("UpgradeProcessingSpeed", 3), ("UpgradeDairyRobotSpeed", 3), ("EarnMoney", 500)], ("Coin", 5)),
    ([("UpgradeAlternator", 3), ("UpgradeStorageCapacity", 2), ("UnlockDairyCows", 2)], ("Diamond", 10)),
    ([("UpgradeRipeningSpeed", 3), ("UpgradeSoakingEquipment", 2), ("UpgradeMilkTruckSpeed", 2)], ("Coin", 8)),
    ([("UpgradePackingEquipment", 3), ("UpgradeSoakingSpeed", 2), ("CompleteOrder", 3)], ("FreeChest", 1)),
    ([("UpgradeProcessing", 2), ("UpgradeDairy", 2), ("UpgradeStorageRoom", 2)], ("Diamond", 15)),
    ([("UpgradeProcessingCount", 4), ("UpgradeDairyEquipment", 10), ("EarnMoney", 20000)], ("Coin", 10)),
    ([("UpgradePackingSpeed", 8), ("UnlockMilkTruck", 2), ("UpgradeForkTruckSeed", 5)], ("RareChest", 1)),
    ([("UnlockDairyRobot", 3), ("UpgradeRipening", 2), ("CompleteOrder", 10)], ("Diamond", 20)),
    ([("UpgradeSoaking", 3), ("UpgradeProcessingEquipment", 25), ("EarnMoney", 2000000)], ("Coin", 15)),
    ([("UpgradeTastingEnvironment", 5), ("UpgradeTastingSpeed", 5), ("UpgradeParkingCharge", 5)], ("Diamond", 25)),
    ([("UnlockParkingSpaces", 2), ("UpgradePacking", 3), ("CompleteOrder", 15)], ("RareChest", 1)),
    ([("UpgradeVaultIncome", 5), ("UpgradeAlternatorRoom", 4), ("UpgradeDairy", 4)], ("Coin", 20)),
    ([("GetTips", 3), ("UpgradeTasting", 3), ("UpgradeParking", 3)], ("Diamond", 30)),
    ([("UpgradePackingEquipment", 35), ("UpgradeSoakingEquipment", 35), ("EarnMoney", 100000000)], ("EpicChest", 1)),
    ([("UpgradeRipening", 5), ("UpgradeStorageRoom", 5), ("UpgradeFactoryVault", 3)], ("Diamond", 40)),
    ([("UpgradeTasting", 4), ("UpgradeParking", 4), ("CompleteOrder", 60)], ("Coin", 30)),
    ([("UpgradeDairy", 5), ("UpgradeProcessing", 5), ("EarnMoney", 5000000000)], ("EpicChest", 1)),
]

# Task list of the New Factory event (the event's task list opens them one by one), within one event
# period: the start buildings, the second press line and farm, tasting and parking, the vault.
NEW_FACTORY_TASKS = [
    ([("UpgradeDairyEquipment", 3), ("UpgradeProcessingEquipment", 3), ("UpgradePressingEquipment", 2)], ("Coin", 5)),
    ([("UpgradeRipeningIncome", 3), ("UpgradeStorageSpeed", 3), ("EarnMoney", 1500)], ("Diamond", 10)),
    ([("UpgradePackingEquipment", 4), ("UnlockBattery", 2), ("UpgradeMilkTruckSpeed", 3)], ("Coin", 8)),
    ([("UpgradeProcessing", 2), ("UnlockDairyCows", 10), ("CompleteOrder", 2)], ("FreeChest", 1)),
    ([("UpgradeRipening", 2), ("UpgradePressing", 2), ("UnlockMilkTruck", 2)], ("Diamond", 15)),
    ([("UpgradeTastingEnvironment", 4), ("UpgradeTastingSpeed", 4), ("UpgradeParkingCharge", 5)], ("Coin", 12)),
    ([("UnlockParkingSpaces", 2), ("UpgradePacking", 3), ("EarnMoney", 1000000)], ("RareChest", 1)),
    ([("UpgradeVaultIncome", 4), ("UpgradeAlternatorRoom", 5), ("CompleteOrder", 10)], ("Diamond", 25)),
    ([("GetTips", 3), ("UpgradeDairyEquipment", 35), ("UpgradeProcessing", 4)], ("Coin", 25)),
    ([("UpgradeDairy", 5), ("UpgradePacking", 5), ("EarnMoney", 100000000)], ("EpicChest", 1)),
]

TOWN_HALL = {
    1: [10, 30, 60, 100, 160, 250, 400, 600, 900, 1300, 1800, 2500],
    101: [10, 30, 60, 100, 150, 220, 300, 400, 550, 750],
}
TOWN_HALL_REWARDS = [("Coin", 5), ("Diamond", 10), ("Coin", 10), ("FreeChest", 1), ("Diamond", 20),
                     ("Coin", 20), ("RareChest", 1), ("Diamond", 30), ("Coin", 30), ("EpicChest", 1),
                     ("Diamond", 50), ("EpicChest", 1)]

HANDBOOK_LADDERS = {
    "CompletedCollection_Customer": ([1, 3, 6, 9, 12], [5, 10, 15, 20, 30]),
    "CompletedCollection_Cheese": ([1, 3, 6, 10, 14], [5, 10, 15, 20, 30]),
    "CompletedCollection_CheeseHumorous": ([1, 2, 4, 6], [10, 15, 20, 40]),
}

# Id ranges: every mission id is unique over the whole table.
TASK_BASE = {1: 10001, 101: 20001}
BATCH_BASE = {1: 101, 101: 201}
TOWN_BASE = {1: 30001, 101: 31001}
HANDBOOK_BASE = {1: 40001, 101: 41001}

OPEN_EVENT_BATCH = 103   # the reward of this Head Factory task list entry opens the event


def mission(mid, cond, target, rtype, rvalue):
    text = CONDITION_TEXT[cond]
    return {
        "id": mid,
        "desc": key(f"Mission_{mid}_Desc", f"{text}: {int(target):,}"),
        "conditionTypeStr": cond,
        "conditionValue": float(target),
        "rewardTypeStr": rtype,
        "rewardValue": float(rvalue),
        "rewardId": 0,
    }


def task_list(world_id, tasks, missions_out):
    batches = []
    mid = TASK_BASE[world_id]
    for i, (conds, (rtype, rvalue)) in enumerate(tasks):
        ids = []
        for cond, target in conds:
            missions_out.append(mission(mid, cond, target, "Coin" if "Money" not in cond else "Diamond",
                                        2 + i // 3 if "Money" not in cond else 5 + i // 2))
            ids.append(mid)
            mid += 1
        batches.append({
            "id": BATCH_BASE[world_id] + i,
            "desc": "",
            "tips": "",
            "missionIds": ids,
            "rewardTypeStr": rtype,
            "rewardValue": float(rvalue),
        })
    return batches


def handbook_group(world_id, customers):
    mid = HANDBOOK_BASE[world_id]
    pages = {}
    for cond, (targets, rewards) in HANDBOOK_LADDERS.items():
        page = []
        for t, r in zip(targets, rewards):
            page.append(mission(mid, cond, t, "Diamond", r))
            mid += 1
        pages[cond] = page
    return {
        "id": world_id,
        "missions_Customer": pages["CompletedCollection_Customer"],
        "missions_Cheese": pages["CompletedCollection_Cheese"],
        "missions_CheeseJoyful": pages["CompletedCollection_CheeseHumorous"],
        # the handbook screen's copy of the customers, under the mission table's own key names
        "collectionCustomer": [{"id": c["Id"], "icon": c["icon"], "model": c["model"], "Name": c["Name"],
                                "UnlockType": c["UnlockType"], "UnlockLevel": c["UnlockLevel"],
                                "Order": c["Order"]} for c in customers],
    }


def mission_data():
    customers, _, _ = content.handbook()
    missions_out = []
    hf = task_list(1, HEAD_FACTORY_TASKS, missions_out)
    nf = task_list(101, NEW_FACTORY_TASKS, missions_out)
    town = []
    for wid, targets in TOWN_HALL.items():
        base = TOWN_BASE[wid]
        town.append({"id": wid, "missions": [
            mission(base + i, "CompletedCheese", t, *TOWN_HALL_REWARDS[i]) for i, t in enumerate(targets)]})
    return {
        "worldMissions": [
            {"id": 1, "municipalMissionId": 1, "batchMissionIds": [b["id"] for b in hf]},
            {"id": 101, "municipalMissionId": 101, "batchMissionIds": [b["id"] for b in nf]},
        ],
        "batchMissionGroup": {
            "desc": key("BatchMission_Desc", "Complete every task to get the reward"),
            "tips": key("BatchMission_Tips", "Tasks"),
            "batchMissions": hf + nf,
        },
        "missions": missions_out,
        "municipalMissionGroup": town,
        "handBookMissionGroup": [handbook_group(w, customers) for w in (1, 101)],
    }



# ------------------------------------------------------------------ the ladder against the pacing run

def first_reach(reports, cond, target, since, base=None):
    """The first report time >= since at which a maximum kind reaches the target or a sum kind has grown by
    the target since `since` (base: the sum at that time); None when never."""
    for t, values in reports:
        if t < since:
            continue
        v = values.get(cond, 0.0)
        if base is not None:
            v -= base
        if v >= target - 1e-9:
            return t
    return None


def sum_at(reports, cond, t):
    last = 0.0
    for when, values in reports:
        if when > t:
            break
        last = values.get(cond, 0.0)
    return last


def ladder(player, tasks, kinds):
    """When each batch of the task list is done if the player claims every reward at once:
    [(open time, done time or None, [(condition, target, done time or None)])]."""
    out = []
    opened = 0.0
    for conds, _ in tasks:
        rows = []
        for cond, target in conds:
            if opened is None:
                rows.append((cond, target, None))
                continue
            if kinds[cond] == "sum":
                done = first_reach(player.reports, cond, target, opened, sum_at(player.reports, cond, opened))
            else:
                done = first_reach(player.reports, cond, target, opened)
            rows.append((cond, target, done))
        times = [d for _, _, d in rows]
        done = None if opened is None or any(d is None for d in times) else max(times)
        out.append((opened, done, rows))
        opened = done
    return out


def world_tasks(world_id):
    return HEAD_FACTORY_TASKS if world_id == 1 else NEW_FACTORY_TASKS
