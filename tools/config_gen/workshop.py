"""The food workshop table ("GameData/foodWorkshopConfig")."""

from texts import key

STORE_LEVELS = 11   # arrays by the storage manager's level 0..10 (manager 301)

# (id, name, stars, unlock row, minutes per stage, cheese, side dishes, seasoning per stage, achievement)
FOODS = [
    (1, "Cheese Toast", 1, 0, [5, 10], [3, 5], [1, 2], [1, 1], 5),
    (2, "Cheese Salad", 2, 1, [10, 15, 20], [4, 6, 8], [2, 3, 3], [1, 2, 2], 12),
    (3, "Fondue", 3, 2, [20, 30, 40], [8, 10, 12], [3, 4, 5], [2, 3, 4], 25),
    (4, "Cheese Pizza", 4, 3, [30, 45, 60, 60], [10, 12, 14, 16], [4, 5, 6, 6], [3, 4, 4, 5], 45),
]

UNLOCKS = [
    (1, "Star", 2, "Reach star {0}"),
    (2, "FoodOrder", 5, "Complete food orders {0}"),
    (3, "FoodOrder", 15, "Complete food orders {0}"),
]

CUSTOMERS = [(1, "Chef Anna", "01", 0), (2, "Gourmet Paul", "02", 0), (3, "Baker Sue", "03", 0),
             (4, "Critic Ivo", "04", 2), (5, "Food Truck Fay", "05", 4), (6, "Sommelier Jan", "06", 6)]


def config():
    foods = []
    for fid, name, stars, unlock, minutes, cheese, side, season, ach in FOODS:
        foods.append({
            "id": fid, "foodName": name, "foodIcon": f"food_{fid:02d}", "foodStar": stars,
            "unlockLimit": unlock, "needMinutes": minutes, "needCheese": cheese,
            "needSideDishes": side, "needSeasoning": season, "rAchievement": ach, "rExp": 0,
        })
    orders = []
    oid = 1
    for fid, *_ in FOODS:
        for mul in (1.0, 1.5):
            orders.append({"id": oid, "customerId": 1, "foodId": fid, "rewardMul": mul,
                           "rDiamond": 0.0, "rMoney": 0.0})
            oid += 1
    return {
        "maxCheese": [40 + 10 * i for i in range(STORE_LEVELS)],
        "maxSideDishes": [20 + 5 * i for i in range(STORE_LEVELS)],
        "maxSeasoning": [20 + 5 * i for i in range(STORE_LEVELS)],
        "switchResMaxSideDish": [5 + i for i in range(STORE_LEVELS)],
        "switchResMaxSeasoning": [5 + i for i in range(STORE_LEVELS)],
        "skipSecond": 300.0,
        "skipDiamond": 2,
        "normalMinRes": 2,
        "normalMaxRes": 5,
        "superMinRes": 5,
        "superMaxRes": 10,
        "switchOtherResCount": 3,
        "directors": {"id": 31, "icon": "group_workshop", "title": "Workshop", "lstDirector": [204, 301, 302, 303]},
        "foods": foods,
        "foodCustomers": [{"id": cid, "name": name, "icon": icon,
                           "lines": key(f"Food_Customer_{icon}_Line", f"{name}: Something tasty, please!"),
                           "relationId": rel} for cid, name, icon, rel in CUSTOMERS],
        "foodOrders": orders,
        "foodUnlockLimits": [{"id": uid, "limitType": kind, "limitValue": value,
                              "limitDec": key(f"Food_Unlock_{uid}", text)} for uid, kind, value, text in UNLOCKS],
        "orderOnly": [7, 8],
    }
