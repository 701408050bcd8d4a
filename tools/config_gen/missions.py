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
    "UpgradePressingEquipment": "Die equipment level", "UpgradePressingSpeed": "Die speed level",
    "EarnMoney": "Earn money", "CompleteOrder": "Complete orders", "CompletedCheese": "Make cheese boxes",
    "CompletedCollection_Customer": "Collect customers", "CompletedCollection_Cheese": "Collect cheeses",
    "CompletedCollection_CheeseHumorous": "Collect humorous cheeses",
}

# Task list of the Head Factory: (conditions, reward). Levels follow the pacing run.
HEAD_FACTORY_TASKS = [
    ([("UpgradeDairyEquipment", 2), ("UnlockDairyCows", 2), ("UpgradeProcessingEquipment", 2)], ("Diamond", 10)),
    ([("UpgradeDairyRobotSpeed", 3), ("UpgradeProcessingSpeed", 3), ("EarnMoney", 1500)], ("Coin", 5)),
    ([("UpgradeSoakingEquipment", 2), ("UpgradePackingEquipment", 2), ("CompleteOrder", 1)], ("Diamond", 10)),
    ([("UpgradeRipeningSpeed", 3), ("UnlockRipeningEquipment", 2), ("UpgradeAlternator", 2)], ("Coin", 8)),
    ([("UpgradeStorageCapacity", 3), ("UpgradeMilkTruckSpeed", 2), ("UnlockMilkTruck", 2)], ("FreeChest", 1)),
    ([("UpgradeDairy", 2), ("UpgradeProcessing", 2), ("EarnMoney", 20000)], ("Diamond", 15)),
    ([("UpgradeDairyEquipment", 10), ("UpgradePackingSpeed", 5), ("CompleteOrder", 5)], ("Coin", 10)),
    ([("UnlockBattery", 2), ("UpgradeSoakingSpeed", 5), ("UpgradeForkTruckSeed", 3)], ("RareChest", 1)),
    ([("UpgradeProcessingCount", 4), ("UpgradeProcessingStorage", 2), ("EarnMoney", 200000)], ("Diamond", 20)),
    ([("UpgradeTastingEnvironment", 3), ("UpgradeTastingSpeed", 3), ("UpgradeSoaking", 2)], ("Coin", 15)),
    ([("UpgradeParkingCharge", 5), ("UnlockParkingSpaces", 2), ("CompleteOrder", 15)], ("Diamond", 25)),
    ([("UpgradeDairy", 3), ("UpgradePacking", 3), ("EarnMoney", 2000000)], ("RareChest", 1)),
    ([("UpgradeVaultIncome", 5), ("GetTips", 3), ("UpgradeAlternatorRoom", 3)], ("Coin", 20)),
    ([("UpgradeProcessingEquipment", 25), ("UpgradeDairyEquipment", 25), ("CompleteOrder", 30)], ("Diamond", 30)),
    ([("UpgradeRipening", 4), ("UpgradeStorageRoom", 4), ("EarnMoney", 20000000)], ("EpicChest", 1)),
    ([("UpgradeTasting", 4), ("UpgradeParking", 4), ("UpgradeFactoryVault", 3)], ("Diamond", 40)),
    ([("UpgradePackingEquipment", 40), ("UpgradeSoakingEquipment", 40), ("CompleteOrder", 60)], ("Coin", 30)),
    ([("UpgradeDairy", 5), ("UpgradeProcessing", 5), ("EarnMoney", 200000000)], ("EpicChest", 1)),
]

# Task list of the New Factory event (the event's task list opens them one by one).
NEW_FACTORY_TASKS = [
    ([("UpgradeDairyEquipment", 3), ("UpgradeProcessingEquipment", 3), ("UpgradePressingEquipment", 2)], ("Coin", 5)),
    ([("UpgradePackingEquipment", 3), ("UpgradeRipeningIncome", 3), ("EarnMoney", 3000)], ("Diamond", 10)),
    ([("UnlockDairyCows", 8), ("UpgradeDairyRobotSpeed", 5), ("CompleteOrder", 2)], ("Coin", 8)),
    ([("UpgradeProcessingSpeed", 6), ("UpgradePressingSpeed", 6), ("UpgradePackingSpeed", 6)], ("FreeChest", 1)),
    ([("UpgradeDairy", 2), ("UpgradeRipening", 2), ("EarnMoney", 50000)], ("Diamond", 15)),
    ([("UpgradeTastingEnvironment", 4), ("UpgradeTastingSpeed", 4), ("CompleteOrder", 8)], ("Coin", 12)),
    ([("UpgradeParkingCharge", 6), ("UpgradeVaultIncome", 4), ("EarnMoney", 1000000)], ("RareChest", 1)),
    ([("UpgradeAlternatorRoom", 3), ("UpgradeRipeningSpeed", 15), ("CompleteOrder", 20)], ("Diamond", 25)),
    ([("UpgradeDairyEquipment", 30), ("UpgradeProcessingEquipment", 30), ("EarnMoney", 30000000)], ("Coin", 25)),
    ([("UpgradeDairy", 5), ("UpgradePacking", 5), ("CompleteOrder", 40)], ("EpicChest", 1)),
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

