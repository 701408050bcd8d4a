"""Managers, chests, orders, handbook, offers and the other non-area rows."""

from texts import key


def reward(res, value, card=-1):
    """A ResGetData row; the loader parses `res` into its resource type."""
    return {"res": res, "value": int(value), "CardId": card}


# ------------------------------------------------------------------ managers
# (id, name, portrait, saveTag, cards to hire, hiring kind, condition, building by world, quality, effect key)
# Building 0 means the manager serves no building; "level" managers are hired
# once their building reaches the level in `condition`.
MANAGERS = [
    (1, "Daisy", "director_01", 0, 5, "level", 1, {1: 11, 101: 11}, 1, "income"),
    (2, "Bella", "director_02", 0, 5, "level", 1, {1: 12, 101: 12}, 1, "income"),
    (3, "Otto", "director_03", 0, 5, "level", 1, {1: 111, 101: 111}, 1, "income"),
    (4, "Pierre", "director_04", 0, 5, "level", 1, {1: 21, 101: 21}, 1, "income"),
    (5, "Greta", "director_05", 0, 5, "level", 1, {1: 22, 101: 22}, 1, "income"),
    (6, "Hugo", "director_06", 0, 5, "level", 1, {1: 23, 101: 23}, 1, "income"),
    (7, "Marina", "director_07", 0, 5, "level", 1, {1: 31, 101: 0}, 1, "income"),
    (8, "Sal", "director_08", 0, 5, "level", 1, {1: 32, 101: 0}, 1, "income"),
    (9, "Rita", "director_09", 0, 5, "level", 1, {1: 41, 101: 41}, 1, "income"),
    (10, "Paco", "director_10", 0, 5, "level", 1, {1: 101, 101: 101}, 2, "income"),
    (11, "Tessa", "director_11", 0, 5, "level", 1, {1: 91, 101: 91}, 2, "income"),
    (12, "Remy", "director_12", 0, 5, "level", 2, {1: 41, 101: 41}, 1, "cheese_chance"),
    (13, "Pia", "director_13", 0, 5, "activity", 101, {1: 0, 101: 102}, 2, "box_storage"),
    (101, "Cora", "director_101", 1, 8, "star", 1, {}, 1, "order_cd"),
    (102, "Colin", "director_102", 1, 8, "star", 2, {}, 1, "order_coin"),
    (103, "Mona", "director_103", 1, 8, "star", 2, {}, 2, "order_money"),
    (201, "Milo", "director_201", 0, 8, "star", 1, {1: 11, 101: 0}, 1, "cow_milk"),
    (202, "Boris", "director_202", 0, 8, "star", 2, {1: 101, 101: 0}, 1, "box_storage"),
    (203, "Matt", "director_203", 1, 8, "star", 3, {}, 2, "order_material"),
    (204, "Ada", "director_204", 1, 8, "workshop", 1, {}, 2, "workshop_ach"),
    (205, "Olga", "director_205", 1, 8, "star", 3, {}, 2, "offline_money"),
    (206, "Dan", "director_206", 1, 10, "star", 4, {}, 2, "diamonds"),
    (301, "Wendy", "director_301", 1, 8, "workshop", 1, {}, 1, "workshop_storage"),
    (302, "Tom", "director_302", 1, 8, "workshop", 1, {}, 1, "workshop_time"),
    (303, "Nina", "director_303", 1, 8, "workshop", 1, {}, 2, "workshop_need"),
]

# Buff at each level (first effect value / 10000). Cooldown and need managers stay well below 1.
BUFF = {
    "income": [0, 1000, 1500, 2000, 3000, 4000, 5000, 6500, 8000, 10000, 12500],
    "cheese_chance": [0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000],
    "box_storage": [0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000],
    "order_cd": [0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000],
    "order_coin": [0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000],
    "order_money": [0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000],
    "cow_milk": [0, 1000, 1500, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 10000],
    "order_material": [0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000],
    "workshop_ach": [0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000],
    "offline_money": [0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000],
    "diamonds": [0, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000],
    "workshop_storage": [0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000],
    "workshop_time": [0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000],
    "workshop_need": [0, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000],
}

EFFECTS = {
    "income": ("buff_income", "Effect_Income", "Income of the building"),
    "cheese_chance": ("buff_cheese", "Effect_CheeseChance", "Chance of collectible cheese"),
    "box_storage": ("buff_storage", "Effect_BoxStorage", "Size of the box store"),
    "order_cd": ("buff_time", "Effect_OrderCd", "Shorter order cooldown"),
    "order_coin": ("buff_coin", "Effect_OrderCoin", "More coins from orders"),
    "order_money": ("buff_money", "Effect_OrderMoney", "More money from orders"),
    "cow_milk": ("buff_milk", "Effect_CowMilk", "More milk per milking"),
    "order_material": ("buff_material", "Effect_OrderMaterial", "More ingredients from orders"),
    "workshop_ach": ("buff_achievement", "Effect_WorkshopAch", "More achievement points from dishes"),
    "offline_money": ("buff_offline", "Effect_OfflineMoney", "More offline earnings"),
    "diamonds": ("buff_diamond", "Effect_Diamonds", "Makes diamonds over time"),
    "workshop_storage": ("buff_storage", "Effect_WorkshopStorage", "Larger workshop stores"),
    "workshop_time": ("buff_time", "Effect_WorkshopTime", "Shorter cooking time"),
    "workshop_need": ("buff_need", "Effect_WorkshopNeed", "Dishes need fewer ingredients"),
}

MAX_MANAGER_LEVEL = 10


def manager_dec(world_id, building_title):
    """The lock tip puts `dec` before the level; the detail pop-up translates it without blanks."""
    if not building_title:
        return ""
    key(building_title.replace(" ", ""), building_title)
    return building_title


def director_tables(world_id, building_titles):
    datas, tables = [], []
    for mid, name, icon, save_tag, hire, kind, cond, by_world, quality, effect in MANAGERS:
        bid = by_world.get(world_id, 0)
        if kind == "activity":
            cond = 101
        datas.append({
            "id": mid,
            "name": key(f"Director_{mid}_Name", name),
            "headIconName": icon,
            "saveTag": save_tag,
            "unlockCount": hire,
            "employType": kind,
            "employCondition": cond,
            "buildId": bid,
            "dec": manager_dec(world_id, building_titles.get(bid, "")),
            "quality": quality,
            "upgradeDataId": mid,
        })
        rows = []
        for lv in range(MAX_MANAGER_LEVEL + 1):
            need_exp = hire if lv == 0 else 4 + 3 * lv
            need_coin = 0 if lv == 0 else int(round(5 * 1.5 ** (lv - 1)))
            rows.append({
                "level": lv,
                "effect": [effect],
                "effectValues": [BUFF[effect][lv]],
                "needCoin": need_coin,
                "needExp": need_exp,
                "needBuildLevel": 0,
                "needLevelType": "",
                "needLevelCount": 0,
                "needUpgradeType": "",
            })
        tables.append({"id": mid, "upgradeDatas": rows})
    return datas, tables


def director_effects():
    out = []
    for eff, (icon, text_key, english) in EFFECTS.items():
        out.append({"effect": eff, "effectIcon": icon, "effectExplain": key(text_key, english)})
    return out


def director_groups(world_id):
    """Managers screen tabs: production (area managers), sales, super."""
    if world_id == 1:
        production = [[1, 2, 3, 201], [4, 5, 6], [7, 8], [9, 12, 10, 202, 11]]
    else:
        production = [[1, 2, 3], [4, 5, 6], [9, 12], [10, 13, 11]]
    titles = ["Dairy", "Processing", "Brine" if world_id == 1 else "Ripening", "Packing"]
    workshop = [{"id": i + 1, "icon": f"group_{i + 1}", "title": titles[i], "lstDirector": ids}
                for i, ids in enumerate(production)]
    sales = [{"id": 11, "icon": "group_orders", "title": "Orders", "lstDirector": [101, 102, 103, 203]}]
    super_ = [{"id": 21, "icon": "group_super", "title": "Super", "lstDirector": [205, 206]},
              {"id": 22, "icon": "group_workshop", "title": "Workshop", "lstDirector": [204, 301, 302, 303]}]
    return workshop, sales, super_


# ------------------------------------------------------------------ chests

def chest_rows(variant="normal"):
    """Chest kinds by type number (Free 1, Rare 2, Epic 3, Newbie 4, Special 5)."""
    more = 2 if variant == "abtest" else 1
    rows = [
        (1, "Free", "Free Chest", 2 * more, 0, ("Diamond", 0), [1, 2, 3]),
        (2, "Rare", "Rare Chest", 6 * more, 1, ("Diamond", 60), [4, 5, 3, 6]),
        (3, "Epic", "Epic Chest", 10 * more, 4 * more, ("Diamond", 180), [7, 8, 3, 6, 9]),
        (4, "Newbie", "Newbie Chest", 4, 1, ("Diamond", 0), [1, 11, 3, 6]),
        (5, "Special", "Special Chest", 8 * more, 3 * more, ("Diamond", 120), [7, 8, 3, 3, 6, 6]),
    ]
    out = []
    for cid, kind, name, rare, epic, (res, price), items in rows:
        out.append({
            "id": cid,
            "chestTypeStr": kind,
            "name": name,
            "icon": f"chest_{kind.lower()}",
            "modle": f"Chest_{kind}",
            "rareCardCount": rare,
            "epicCardCount": epic,
            "openCost": {"resourceTypeStr": res, "useValue": price},
            "itemIdList": items,
        })
    return out


def chest_items():
    """Money is a number of cheese boxes' worth (x the factory's value of one box)."""
    rows = [
        (1, "Money", "Money", 20, 40, 0),
        (2, "Coin", "Coins", 3, 6, 0),
        (3, "RareCard", "Rare Card", 1, 3, 0),
        (4, "Money", "Money", 60, 120, 0),
        (5, "Coin", "Coins", 8, 16, 0),
        (6, "EpicCard", "Epic Card", 1, 2, 0),
        (7, "Money", "Money", 200, 400, 0),
        (8, "Coin", "Coins", 25, 50, 0),
        (9, "SpecifiedCard", "Manager Card", 1, 3, 206),
        (11, "SpecifiedCard", "Manager Card", 1, 3, 1),
    ]
    return [{"id": i, "chestItemType": t, "name": n, "minCount": lo, "maxCount": hi, "specifiedCardId": s}
            for i, t, n, lo, hi, s in rows]


def chest_blacklists(world_id):
    """The event card never drops from chests; the New Factory has no brine pools."""
    rows = [{"chestTypeStr": "Almost", "lstCard": [13]},
            {"chestTypeStr": "Free", "lstCard": [206]}]
    if world_id == 101:
        rows[0]["lstCard"] = [13, 7, 8, 201, 202]
    return rows


# ------------------------------------------------------------------ orders

ORDER_CUSTOMERS = [
    (1, "Farmer Joe", "01", 0), (2, "Chef Lina", "02", 0), (3, "Grandma Rose", "03", 0),
    (4, "Captain Max", "04", 2), (5, "Lady Violet", "05", 3), (6, "Professor Kim", "06", 5),
    (7, "DJ Leo", "07", 7), (8, "Mayor Bram", "08", 9),
]


def order_customers():
    out = []
    for cid, name, icon, relation in ORDER_CUSTOMERS:
        out.append({"id": cid, "name": name, "icon": icon,
                    "lines": key(f"Order_Customer_{icon}_Line", f"{name}: I would love some of your cheese!"),
                    "relationId": relation})
    return out


ORDER_COINS = [3, 4, 5, 6, 8, 10]   # coins of a selected order by star


def selected_orders():
    """Orders by star band; the first three are the starter offers (small needs)."""
    rows = []
    oid = 1
    bands = [(0, 0, [5, 8, 10, 12]), (0, 1, [10, 15, 20]), (1, 2, [15, 20, 30]), (2, 3, [20, 30, 40]),
             (3, 4, [30, 40, 60]), (4, 5, [40, 60, 80])]
    cust = 0
    for lo, hi, needs in bands:
        for need in needs:
            for _ in range(2):
                cust = cust % len(ORDER_CUSTOMERS) + 1
                best = 1 if oid % 7 == 0 else 0
                rows.append({
                    "id": oid, "customerId": cust, "orderNeed": need, "bestOrder": best,
                    "minStar": lo, "maxStar": hi, "rewardMul": 1.5 if best else 1.0,
                    "rewards": [reward("Money", 0), reward("Coin", ORDER_COINS[hi])],
                })
                oid += 1
    # chest orders: at most one of them on offer at a time
    chest_ids = []
    for lo, hi, chest in ((1, 3, "RareChest"), (3, 5, "RareChest"), (4, 5, "EpicChest")):
        cust = cust % len(ORDER_CUSTOMERS) + 1
        rows.append({
            "id": oid, "customerId": cust, "orderNeed": 25 + 10 * lo, "bestOrder": 1,
            "minStar": lo, "maxStar": hi, "rewardMul": 1.0,
            "rewards": [reward("Money", 0), reward(chest, 1)],
        })
        chest_ids.append(oid)
        oid += 1
    return rows, chest_ids


def order_tables():
    orders, chest_ids = selected_orders()
    fixed = {"cd": 600, "refleshCd": 600, "order": {
        "id": 1000, "customerId": 1, "orderNeed": 20, "bestOrder": 0, "minStar": 0, "maxStar": 5,
        "rewardMul": 1.0, "rewards": [reward("Money", 0), reward("Coin", 6)]}}
    selected = {"firstDayCd": 60, "cd": 180, "clearCdUsed": {"res": "Diamond", "value": 10},
                "orderOnly": chest_ids, "orders": orders}
    return fixed, selected


# ------------------------------------------------------------------ handbook

CUSTOMERS = [
    ("Tasting", 1), ("DairyFarm", 2), ("Processing", 2), ("Soaking", 2), ("Ripening", 2), ("Packing", 2),
    ("Parking", 2), ("Storage", 3), ("GeneratorRoom", 3), ("Vault", 2), ("Star", 3), ("OrderFinish", 20),
]
CHEESES = [
    ("", 0), ("DairyFarm", 1), ("Processing", 3), ("Soaking", 3), ("Ripening", 3), ("Packing", 3),
    ("Star", 2), ("Star_ACT", 1), ("DairyFarm_ACT", 2), ("Tasting_ACT", 1), ("StainCleaning", 5),
    ("Money_Ground", 3), ("Workshop", 1), ("WorkshopAchieve", 5),
]
HUMOROUS = [("StainCleaning", 10), ("Star", 4), ("OrderFinish", 50), ("Vault", 3), ("Star_ACT", 3),
            ("Money_Ground", 10)]


def handbook():
    def rows(kind, conds, prefix, model_prefix):
        out = []
        for i, (utype, lv) in enumerate(conds, start=1):
            tag = f"{prefix}_{i:02d}"
            out.append({"Id": i, "icon": tag, "model": f"{model_prefix}_{i:02d}",
                        "Name": key(f"{tag}_Name", f"{kind} {i}"),
                        "UnlockType": utype, "UnlockLevel": lv, "Param": 0, "Order": i,
                        "Explain": key(f"{tag}_Explain", f"A {kind.lower()} of the handbook.")})
        return out
    return (rows("Customer", CUSTOMERS, "customer", "Visitor"),
            rows("Cheese", CHEESES, "cheese", "CheeseNote"),
            rows("Humorous Cheese", HUMOROUS, "humorous", "HumorousCheese"))


# ------------------------------------------------------------------ other root rows

def worlds_map():
    return [
        {"id": 1, "icon": "world_1", "lockIcon": "world_1_lock", "unlockStar": 0,
         "NameLanguageType": key("World_1_Name", "Head Factory"),
         "DescLanguageType": key("World_1_Desc", "Where your dairy began.")},
        {"id": 101, "icon": "world_101", "lockIcon": "world_101_lock", "unlockStar": 2,
         "NameLanguageType": key("World_101_Name", "New Factory"),
         "DescLanguageType": key("World_101_Desc", "Open while the event runs.")},
    ]


def mayors():
    talls = []
    for i, line in enumerate(["Welcome to our town!", "Every cheese box makes our town prouder.",
                              "Keep the orders coming!", "The town hall rewards hard work.",
                              "Have you tasted the new cheese?", "Our citizens love your factory."], start=1):
        talls.append({"id": i, "desc": "", "value": key(f"Mayor_Talk_{i:02d}", line),
                      "isAutoStip": False, "duration": 4.0})
    return [{"id": 1, "nameid": key("Mayor_Name", "Mayor Gouda"), "talls": talls}]


def ads_messages():
    rows = [
        (1, "SpeedFast", 120, 600, 600, 300, 15.0, 60.0),
        (2, "Milk", 180, 900, 900, 60, 15.0, 60.0),
        (3, "FlashScale", 240, 900, 900, 300, 15.0, 60.0),
        (4, "VIPCash", 300, 1200, 1200, 0, 15.0, 120.0),
    ]
    return [{"AdsID": i, "AdsType": t, "FirstResurrectionTime": f, "ResurrectionTime": r,
             "noAdsResurrectionTime": n, "EffectiveTime": e, "ReadingTime": rd, "ResurrectionTimeAdd": add,
             "CollisionList": [], "openAds": True} for i, t, f, r, n, e, rd, add in rows]


def shop_managers():
    supers = [{"Id": 1, "title": key("SuperManager_1_Title", "Super Managers"),
               "content": key("SuperManager_1_Content", "Managers that help every building.")}]
    panels = [
        {"Id": 1, "icon": "director_206", "title": key("ShopManager_1_Title", "Diamond Maker"),
         "content": key("ShopManager_1_Content", "Makes diamonds while you play."),
         "talkContent": key("ShopManager_1_Talk", "Shiny!"), "talkType": 1, "managerType": 0,
         "managerId": 206, "moneytext": "Hire"},
        {"Id": 2, "icon": "director_205", "title": key("ShopManager_2_Title", "Night Shift"),
         "content": key("ShopManager_2_Content", "More money while you are away."),
         "talkContent": key("ShopManager_2_Talk", "I never sleep."), "talkType": 1, "managerType": 0,
         "managerId": 205, "moneytext": "Hire"},
    ]
    return supers, panels
