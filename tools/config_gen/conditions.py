"""The mission conditions the game reports, per world, and the rewards a mission can grant.

Every station reports its units after each change (UpdateUnit at start, UpgradeUnit after a purchase) with
the unit's level or, for some counts, its value; buildings report their level; the wallet, the order screens,
the task rows, the handbook and the tip jar report sums. A mission may only name a condition of this list for
its world, with a target the world can reach; the checks hold every mission table to it.
"""

import model

LEVEL = "level"     # the unit's level
VALUE = "value"     # the unit's value (a count: cows, robots, vehicles, shelf groups, spaces, rooms)
SUM = "sum"         # reports that add up

# Unit type -> (condition, what is reported), by world; a unit type the world lacks is never reported.
_COMMON_UNITS = {
    102: ("UpgradeDairyEquipment", LEVEL), 104: ("UpgradeDairyRobotSpeed", LEVEL),
    105: ("UpgradeDairyCapacity", LEVEL),
    201: ("UpgradeProcessingEquipment", LEVEL), 202: ("UpgradeProcessingSpeed", LEVEL),
    402: ("UpgradeRipeningSpeed", LEVEL),
    502: ("UpgradeParkingCharge", LEVEL),
    601: ("UpgradeVaultIncome", LEVEL),
    701: ("UpgradeAlternator", LEVEL), 702: ("UnlockBattery", LEVEL),
    1101: ("UpgradeStorageCapacity", LEVEL), 1102: ("UpgradeStorageSpeed", LEVEL),
    1001: ("UpgradePackingEquipment", LEVEL), 1002: ("UpgradePackingSpeed", LEVEL),
    801: ("UpgradeMilkTruckSpeed", LEVEL), 803: ("UpgradeTruckCapacity", LEVEL),
    811: ("UpgradeForkTruckSeed", LEVEL), 821: ("UpgradeForkliftSpeed", LEVEL),
    831: ("UpgradeDeliveryTruckSpeed", LEVEL),
    901: ("UpgradeTastingEnvironment", LEVEL), 902: ("UpgradeTastingSpeed", LEVEL),
}

UNIT_CONDITIONS = {
    # Head Factory: every unit reports its level, except the packing line's room counts.
    1: _COMMON_UNITS | {
        101: ("UnlockDairyCows", LEVEL), 103: ("UnlockDairyRobot", LEVEL),
        203: ("UpgradeProcessingCount", LEVEL), 204: ("UpgradeProcessingStorage", LEVEL),
        301: ("UpgradeSoakingEquipment", LEVEL), 302: ("UpgradeSoakingSpeed", LEVEL),
        401: ("UnlockRipeningEquipment", LEVEL),
        501: ("UnlockParkingSpaces", LEVEL),
        1003: ("UnlockPackingSlice", VALUE), 1004: ("UnlockPackingEquipment", VALUE),
        1005: ("UpgradePackingStorage", LEVEL),
        802: ("UnlockMilkTruck", LEVEL), 812: ("UnlockForkTruck", LEVEL), 813: ("UpgradeForkTruckCapacity", LEVEL),
        822: ("UnlockeForklift", LEVEL), 823: ("UpgradeForkliftCapacity", LEVEL),
        832: ("UnlockDeliveryTruck", LEVEL),
        841: ("UpgradePForkliftSpeed", LEVEL), 842: ("UnlockePForklift", LEVEL),
        843: ("UpgradePForkliftCapacity", LEVEL),
    },
    # New Factory: counts report their value.
    101: _COMMON_UNITS | {
        101: ("UnlockDairyCows", VALUE), 103: ("UnlockDairyRobot", VALUE),
        401: ("UnlockRipeningEquipment", VALUE), 403: ("UpgradeRipeningIncome", LEVEL),
        501: ("UnlockParkingSpaces", VALUE),
        802: ("UnlockMilkTruck", VALUE), 812: ("UnlockForkTruck", VALUE), 822: ("UnlockeForklift", VALUE),
        832: ("UnlockDeliveryTruck", VALUE),
        1201: ("UpgradePressingEquipment", LEVEL), 1202: ("UpgradePressingSpeed", LEVEL),
    },
}

# Area -> the condition its buildings report with their level.
BUILDING_CONDITIONS = {
    1: "UpgradeDairy", 2: "UpgradeProcessing", 3: "UpgradeSoaking", 4: "UpgradeRipening", 5: "UpgradeParking",
    6: "UpgradeFactoryVault", 7: "UpgradeAlternatorRoom", 9: "UpgradeTasting", 10: "UpgradePacking",
    11: "UpgradeStorageRoom", 12: "UpgradePressing",
}

# Reported by the wallet (money earned), the order screens, the order trucks (boxes delivered), the task
# rows (missions claimed) and the handbook, in both worlds; tips where the world has a vault.
SUM_CONDITIONS = ["EarnMoney", "CompleteOrder", "CompletedCheese", "MissionComplete",
                  "CompletedCollection_Customer", "CompletedCollection_Cheese", "CompletedCollection_CheeseHumorous"]
VAULT_BUILDING = 61

# What GetRewards grants: the six flying currencies but the star, and the three chests.
GRANTED_REWARDS = ["Money", "Coin", "Diamond", "Ticket", "Electricity", "FreeChest", "RareChest", "EpicChest"]


def reported(world):
    """condition -> (kind, largest value the world can report; None for sums)."""
    out = {}
    for cond, (kind, sources) in tracked(world).items():
        top = None
        if kind != SUM:
            top = max(model.BUILDING_LEVELS if u is None else (u.max_level if kind == LEVEL else u.values[-1])
                      for _, u in sources)
        out[cond] = (kind, top)
    return out


def stations_of(world, cond):
    """The buildings a condition belongs to (empty for sums but tips)."""
    if cond == "GetTips":
        return [b for b in world.buildings if b.id == VAULT_BUILDING]
    return [b for b, _ in tracked(world).get(cond, (None, []))[1]]


def as_json():
    """For the game's own test of the loaded mission table."""
    worlds = model.worlds()
    return {str(wid): sorted(reported(w)) for wid, w in worlds.items()} | {"rewards": GRANTED_REWARDS}


def tracked(world):
    """What the pacing player records: {condition: (kind, [(building, unit, or None for the building's level)])}."""
    out = {}
    units = UNIT_CONDITIONS[world.id]
    for b in world.buildings:
        for u in b.units:
            if u.type_id in units:
                cond, kind = units[u.type_id]
                out.setdefault(cond, (kind, []))[1].append((b, u))
        cond = BUILDING_CONDITIONS.get(b.area)
        if cond:
            out.setdefault(cond, (LEVEL, []))[1].append((b, None))
    for cond in SUM_CONDITIONS + (["GetTips"] if world.building(VAULT_BUILDING) is not None else []):
        out[cond] = (SUM, [])
    return out
