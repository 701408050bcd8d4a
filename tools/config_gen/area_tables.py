"""The twelve area tables of a world ("GameData/BuildingData/<n>_<name>_data_<world>")."""

import model
from ids import AREA_NAMES, UNIT_TYPES

# Display texts of the unit kinds: name, description, and the upgrade screen's
# info line kind ("Income" and "Time" show a line; anything else none).
UNIT_TEXT = {
    101: ("Cows", "More cows give more milk.", "Count"),
    102: ("Milk Yield", "Money paid for every milking.", "Income"),
    103: ("Feeding Robots", "Robots bring the cows their feed.", "Count"),
    104: ("Robot Speed", "Robots drive faster.", "Speed"),
    105: ("Farm Tank", "The farm tank holds more milk.", "Capacity"),
    199: ("Dairy Farm", "Upgrade the dairy farm.", "Upgrade"),
    201: ("Press Equipment", "Money paid for every pressing.", "Income"),
    202: ("Press Speed", "The press works faster.", "Time"),
    203: ("Curd Lumps", "More curd lumps per stirring.", "Count"),
    204: ("Cheese Racks", "More racks at the press.", "Count"),
    299: ("Processing", "Upgrade the processing building.", "Upgrade"),
    301: ("Brine Equipment", "Money paid for every soaked rack.", "Income"),
    302: ("Soaking Speed", "Racks soak and move faster.", "Speed"),
    399: ("Brine Pool", "Upgrade the brine pool.", "Upgrade"),
    401: ("Ripening Racks", "More cheese ripens at once.", "Count"),
    402: ("Ripening Time", "Cheese ripens in less time.", "Time"),
    403: ("Ripening Income", "Money paid for every ripened slot.", "Income"),
    499: ("Ripening", "Upgrade the ripening building.", "Upgrade"),
    501: ("Parking Spaces", "More spaces for visitor cars.", "Count"),
    502: ("Parking Fee", "Every car pays a higher fee.", "Income"),
    599: ("Parking", "Upgrade the parking.", "Upgrade"),
    601: ("Tip Jar", "The tip jar holds more money.", "Income"),
    699: ("Vault", "Upgrade the vault.", "Upgrade"),
    701: ("Generator", "More electricity.", "Capacity"),
    702: ("Batteries", "Batteries store more electricity.", "Capacity"),
    799: ("Generator Room", "Upgrade the generator room.", "Upgrade"),
    801: ("Milk Truck Speed", "Milk trucks drive faster.", "Speed"),
    802: ("Milk Trucks", "One more milk truck.", "Count"),
    803: ("Milk Truck Load", "Milk trucks carry more milk.", "Capacity"),
    811: ("Fork Truck Speed", "Fork trucks drive faster.", "Speed"),
    812: ("Fork Trucks", "One more fork truck.", "Count"),
    813: ("Fork Truck Load", "Fork trucks carry more racks.", "Capacity"),
    821: ("Forklift Speed", "Forklifts drive faster.", "Speed"),
    822: ("Forklifts", "One more forklift.", "Count"),
    823: ("Forklift Load", "Forklifts carry more racks.", "Capacity"),
    831: ("Delivery Speed", "Box carriers walk faster.", "Speed"),
    832: ("Delivery Trucks", "One more delivery truck.", "Count"),
    841: ("Packing Forklift Speed", "Packing forklifts drive faster.", "Speed"),
    842: ("Packing Forklifts", "One more packing forklift.", "Count"),
    843: ("Packing Forklift Load", "Packing forklifts carry more.", "Capacity"),
    901: ("Tasting Environment", "Visitors pay more for a tasting.", "Income"),
    902: ("Tasting Speed", "Seconds for one tasting.", "Time"),
    999: ("Tasting Room", "Upgrade the tasting room.", "Upgrade"),
    1001: ("Packing Equipment", "Money paid for every box.", "Income"),
    1002: ("Packing Speed", "The packing line runs faster.", "Time"),
    1003: ("Cutting Rooms", "Another cutting room.", "Count"),
    1004: ("Packing Rooms", "Another packing room.", "Count"),
    1005: ("Box Store", "The box store holds more boxes.", "Capacity"),
    1099: ("Packing Line", "Upgrade the packing line.", "Upgrade"),
    1101: ("Milk Tank", "The milk tank holds more milk.", "Capacity"),
    1102: ("Loading Speed", "Trucks load and unload faster.", "Speed"),
    1199: ("Milk Storage", "Upgrade the milk storage.", "Upgrade"),
    1201: ("Die Equipment", "Money paid for every pressing.", "Income"),
    1202: ("Die Speed", "The die machine works faster.", "Time"),
    1299: ("Pressing", "Upgrade the pressing building.", "Upgrade"),
}

BUILDING_TITLE = {
    "DairyFarm1": "Dairy Farm 1", "DairyFarm2": "Dairy Farm 2", "Storage": "Milk Storage",
    "Processing1": "Processing 1", "Processing2": "Processing 2", "Processing3": "Processing 3",
    "Soaking1": "Brine Pool 1", "Soaking2": "Brine Pool 2", "Ripening": "Ripening",
    "Parking": "Parking", "Vault": "Vault", "GeneratorRoom": "Generator Room", "Office": "Office",
    "Tasting": "Tasting Room", "Packing1": "Packing 1", "Packing2": "Packing 2",
    "FinishingDie1": "Pressing 1", "FinishingDie2": "Pressing 2",
}

# Units whose value the upgrade screen shows as seconds (cycle time) are "Time";
# a duration unit (ripening time, tasting time) is shown unchanged, so also "Time".


def area_types(area):
    return [t for t in UNIT_TYPES if t // 100 == area]


def num(x):
    """Whole floats are written without a fraction only where the field is an int."""
    return float(round(x, 4))


def unit_model(world, area, type_id):
    name, dec, kind = UNIT_TEXT[type_id]
    mult_count, mults = 0, []
    if world.multipliers and kind == "Income" and type_id not in (601, 403, 502):
        mult_count, mults = model.MILESTONE_EVERY, list(model.MILESTONES)
    return {
        "IsSingle": False,
        "unitID": type_id,
        "name": name,
        "LanguageId": f"Unit_{type_id}_Name",
        "icon": f"unit_{type_id}",
        "lockIcon": f"unit_{type_id}_lock",
        "dec": dec,
        "buyDescribe": "",
        "mutiplyCount": mult_count,
        "mutiplys": mults,
        "unitType": kind,
        "usePurpleBg": 1 if area == 8 else 0,
    }


def building_rows(b):
    rows = []
    for k in range(1, model.BUILDING_LEVELS + 1):
        last = k == model.BUILDING_LEVELS
        # a building no screen levels lets every row start at the units' first level
        ranges = [u.level_range(k) if b.levelled else (u.min_level, u.caps[k - 1]) for u in b.units]
        rows.append({
            "level": k,
            "coinCost": 0 if last else b.coin_costs[k - 1],
            "electricCost": 0 if last else b.electric_costs[k - 1],
            "achievementCost": 0,
            "unlockStar": 0 if last else b.unlock_stars[k - 1],
            "upgradeValue": 0.0 if last else num(model.STAR_PER_BUILDING_LEVEL),
            "unitDataIDList": [u.data_id for u in b.units],
            "minLevel": [lo for lo, _ in ranges],
            "maxLevel": [hi for _, hi in ranges],
        })
    return rows


def unit_rows(u):
    rows = []
    for lv in range(u.max_level + 1):
        last = lv == u.max_level
        rows.append({
            "level": lv,
            "value": num(u.values[lv]),
            "upgradeCost": num(u.costs[lv]),
            "upgradeValue": 0.0 if last else num(u.star),
        })
    return rows


def area_table(world, area):
    buildings = world.area_buildings(area)
    table = {
        "areaId": area,
        "name": AREA_NAMES[area],
        "buildingModles": [{
            "areaType": area,
            "id": b.id,
            "name": BUILDING_TITLE.get(b.name, b.name),
            "upgradeTableId": b.id,
            "upgradeType": area * 100 + 99,
        } for b in buildings],
        "unitDatas": [],
        "unitModles": [unit_model(world, area, t) for t in area_types(area)],
        "buildingUpgradeTables": [{
            "tableId": b.id,
            "buildingDataTables": building_rows(b),
            "coinBase": 1.0,
        } for b in buildings],
        "unitUpgradeTables": [],
    }
    for b in buildings:
        for u in b.units:
            table["unitDatas"].append({
                "id": u.data_id,
                "unitID": u.type_id,
                "unlockCost": 0,
                "directorId": u.manager,
                "unlockValue": 0.0,
                "dataType": 0,
                "upgradeTableId": u.data_id,
                "upgradelimitId": u.limit_id,
                "effectId": u.effect,
                "predecessorDataID": 0,
                "predecessorLevel": 0,
            })
            table["unitUpgradeTables"].append({
                "tableId": u.data_id,
                "des": f"{BUILDING_TITLE.get(b.name, b.name)}: {UNIT_TEXT[u.type_id][0]}",
                "valueScale": 1.0,
                "upgradeDatas": unit_rows(u),
            })
    return table
