"""Ids that game code refers to by number, so the tables must hold them.

Each entry names the station or screen that reads the id; a later test of the
loaded configuration walks these tables. Worlds: 1 is the Head Factory, 101 the
New Factory. `BOTH` marks ids that both worlds' tables must hold.
"""

HF = (1,)
NF = (101,)
BOTH = (1, 101)

# Building ids (area x 10 + n), with the worlds whose area tables hold them.
REQUIRED_BUILDINGS = {
    11: (BOTH, "first dairy farm (niu / DairyFarm1); tutorial selects it"),
    12: (BOTH, "second dairy farm (niu2 / DairyFarm2)"),
    21: (BOTH, "press line 1 / mixing pool building 1; tutorial camera target"),
    22: (BOTH, "press line 2 / mixing pool building 2"),
    23: (BOTH, "press line 3 / mixing pool building 3"),
    31: (HF, "brine pool 1; novice guide unlocks it"),
    32: (HF, "brine pool 2"),
    41: (BOTH, "air drying (fenggan) / ripening building; its unlock flag gates ripening income"),
    51: (BOTH, "parking; the tasting room unlocks it"),
    61: (BOTH, "vault"),
    71: (BOTH, "generator room"),
    81: (BOTH, "office: fleet units, office panel"),
    91: (BOTH, "tasting room"),
    101: (BOTH, "packing line / packing building 1; novice guide unlocks it"),
    102: (NF, "packing building 2 (its speed unit is shown as a duration)"),
    111: (BOTH, "milk storage tank"),
    121: (NF, "pressing building 1 (die machine)"),
    122: (NF, "pressing building 2 (die machine)"),
}

# The brine pools' crane speed units have no unit type of their own in the
# enumeration (it stops at 302 for the area), so they take the pool speed type.
ID_SCHEME_EXCEPTIONS = {310301: 302, 320301: 302}

# The workshop building has no area table; only an office unlock card names it.
WORKSHOP_BUILDING = 9981

# Unit data ids (building x 10000 + unit x 100 + index).
REQUIRED_UNIT_DATA = {
    110101: (BOTH, "first dairy farm cow count; tutorial raises it"),
    110201: (BOTH, "first dairy farm milk income"),
    110301: (BOTH, "first dairy farm robot count"),
    110401: (BOTH, "first dairy farm robot speed"),
    120102: (BOTH, "second dairy farm cow count"),
    120202: (BOTH, "second dairy farm milk income"),
    120302: (BOTH, "second dairy farm robot count"),
    120402: (BOTH, "second dairy farm robot speed; speed boost re-applies it"),
    210101: (BOTH, "press line 1 income; air-drying racks pay a tenth of it"),
    210201: (BOTH, "press line 1 speed"),
    210301: (HF, "stirring line 1 lump count"),
    210401: (HF, "press line 1 racks; rack-store key prefix"),
    220101: (BOTH, "press line 2 income"),
    220201: (BOTH, "press line 2 speed"),
    220301: (HF, "stirring line 2 lump count"),
    220401: (HF, "press line 2 racks"),
    230101: (BOTH, "press line 3 income"),
    230201: (BOTH, "press line 3 speed"),
    230301: (HF, "stirring line 3 lump count"),
    230401: (HF, "press line 3 racks"),
    310101: (HF, "brine pool 1 income"),
    310201: (HF, "brine pool 1 speed"),
    310301: (HF, "brine pool 1 crane speed"),
    320101: (HF, "brine pool 2 income"),
    320201: (HF, "brine pool 2 speed"),
    320301: (HF, "brine pool 2 crane speed"),
    410101: (BOTH, "ripening racks / shelf groups"),
    410201: (BOTH, "ripening time; New Factory shelves read its level-1 row"),
    410301: (BOTH, "ripening income per slot (ripening building income per minute)"),
    510101: (BOTH, "parking spaces"),
    510201: (BOTH, "parking fee"),
    610101: (BOTH, "vault maximum tip"),
    710101: (BOTH, "generator: electricity cap (scene controller)"),
    710201: (BOTH, "battery: electricity cap (scene controller)"),
    810101: (BOTH, "office: milk truck speed"),
    810201: (BOTH, "office: milk truck count; tutorial and developer panel raise it"),
    810301: (BOTH, "office: milk truck capacity"),
    813201: (BOTH, "office: order truck count; unlocks the fixed order"),
    910101: (BOTH, "tasting income"),
    910201: (BOTH, "tasting time"),
    1010101: (BOTH, "packing income per box"),
    1010201: (BOTH, "packing speed"),
    1010301: (HF, "packing cutting rooms"),
    1010401: (HF, "packing rooms"),
    1010501: (HF, "packing box store base capacity"),
    1020201: (NF, "packing building 2 speed (shown as a duration)"),
    1110101: (BOTH, "milk storage capacity"),
    1110201: (BOTH, "milk storage load speed; New Factory trucks read it"),
    1210201: (NF, "pressing building 1 speed (shown as a duration)"),
    1220201: (NF, "pressing building 2 speed (shown as a duration)"),
}

# Every unit type of the enumeration; each world's area tables hold a unit model
# for each type of their area (the x99 types name the area's own upgrade row).
UNIT_TYPES = {
    101: "CowNumber", 102: "MilkCrop", 103: "RobotNumber", 104: "RobotSpeed", 105: "MilkCapacity",
    199: "Upgrade",
    201: "ProcessingIncome", 202: "ProgressingSpeed", 203: "ProgressingCount", 204: "ProgressingStorage",
    299: "ProgressingUpgrade",
    301: "SoakingIncome", 302: "SoakingSpeed", 399: "SoakingUpgrade",
    401: "RipeningNumber", 402: "RipeningSpeed", 403: "RipeningIncome", 499: "RipeningUpgrade",
    501: "ParkingNumber", 502: "ParkingIncome", 599: "ParkingUpgrade",
    601: "VaultIncome", 699: "VaultUpgrade",
    701: "AltematorNumber", 702: "BatteryNumber", 799: "AlternatorRoomUpgrade",
    801: "MilkTruckSpeed", 802: "MilkTruckNumber", 803: "MilkTruckCapacity",
    811: "ForkTruckSpeed", 812: "ForkTruckNumber", 813: "ForkTruckCapacity",
    821: "ForkliftSpeed", 822: "ForkliftNumber", 823: "ForkliftCapacity",
    831: "OrderTruckSpeed", 832: "OrderTruckNumber",
    841: "PForkliftSpeed", 842: "PForkliftNumber", 843: "PForkliftCapacity",
    901: "TastingIncome", 902: "TastingSpeed", 999: "TastingUpgrade",
    1001: "PackingIncome", 1002: "PackingSpeed", 1003: "PackingSlice", 1004: "PackingEquipment",
    1005: "PackingStorage", 1099: "PackingUpgrade",
    1101: "StorgeNumber", 1102: "StorgeSpeed", 1199: "StorgeUpgrade",
    1201: "DieIncome", 1202: "DieSpeed", 1299: "DieUpgrade",
}

# Manager ids (DirIDToArea); every world's manager table holds all of them.
MANAGER_IDS = {
    1: "DairyFarm1", 2: "DairyFarm2", 3: "Storage", 4: "Processing1", 5: "Processing2", 6: "Processing3",
    7: "Soaking1", 8: "Soaking2", 9: "Ripening", 10: "Packing", 11: "Tasting", 12: "Ripening2",
    13: "Packing2",
    101: "OrderReduceCD", 102: "OrderCoin", 103: "OrderMoney",
    201: "CowMilk", 202: "PackingStorage", 203: "OrderMaterial", 204: "WorkshopAch", 205: "OfflineMoney",
    206: "ResDiamonds",
    301: "WorkshopStorage", 302: "WorkshopOrderTime", 303: "WorkshopReduceNeed",
}

# Row ids that code reads by number.
REQUIRED_ROWS = {
    "shopData.creatDiamondDirectorDates": ([1], "diamond generator of the scene controller"),
    "chests": ([1, 2, 3], "chests are opened by type number: Free, Rare, Epic"),
    "adsmessage": ([1, 2, 3, 4], "timed offers: speed-up, milk, order cooldown, VIP cash (in this order)"),
    "LimitedActivityRewardDatas": ([101], "event milestones of the event world"),
    "worldConfigs": ([1, 101], "world map"),
}

# Area file names in loading order, by area type.
AREA_FILES = {
    1: "1_dairy_data_", 2: "2_processing_data_", 3: "3_soaking_data_", 4: "4_ripening_data_",
    5: "5_parking_data_", 6: "6_vault_data_", 7: "7_generator_data_", 8: "8_office_data_",
    9: "9_tasting_data_", 10: "10_packing_data_", 11: "11_storage_data_", 12: "12_finishingDie_data_",
}

AREA_NAMES = {
    1: "Dairy", 2: "Processing", 3: "Soaking", 4: "Ripening", 5: "Parking", 6: "Vault", 7: "Generator",
    8: "Office", 9: "Tasting", 10: "Packing", 11: "Storage", 12: "FinishingDie", 998: "Workshop",
    999: "OrderArea",
}

WORLDS = (1, 101)


def required_list():
    """The ids above as one JSON document, for the game's own test of the loaded tables."""
    def by_world(table):
        return [{"id": i, "worlds": list(worlds), "why": why} for i, (worlds, why) in table.items()]
    return {
        "worlds": list(WORLDS),
        "buildings": by_world(REQUIRED_BUILDINGS),
        "unitData": by_world(REQUIRED_UNIT_DATA),
        "unitTypes": sorted(UNIT_TYPES),
        "managers": sorted(MANAGER_IDS),
        "rows": {name: ids for name, (ids, _why) in REQUIRED_ROWS.items()},
    }

