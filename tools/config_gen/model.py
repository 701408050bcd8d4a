"""The economy of both worlds as readable formulas.

Everything the area tables hold is derived here: per unit a value, a price and
a star value for every level, per building the level caps of its units, the
prices of the building levels and the unlock card. The pacing simulation reads
the same objects, so a change here shows in its summary at once.

Conventions (README.md explains them for designers):
- unit level rows run 0..max; row L holds the value at L, the price of L -> L+1
  and the star value that buying L -> L+1 adds;
- a building has BUILDING_LEVELS levels; at building level k a unit ranges from
  caps[k-2] (its own min level at k = 1) to caps[k-1];
- building level row k holds the coins, electricity and star of k -> k+1.
"""

from dataclasses import dataclass
import math

BUILDING_LEVELS = 5

# Prices grow faster than income, so every level pays back a little slower than
# the one before; in the Head Factory the milestone multipliers of the income
# units give a jump every MILESTONE_EVERY levels.
INCOME_GROWTH = 1.08
PRICE_GROWTH = 1.28
SPEED_STEP = 4.0            # speed units: 100 + SPEED_STEP x level (percent; 100 = normal speed)
TIME_SHRINK = 0.975         # time units: seconds x TIME_SHRINK ^ level
MILESTONE_EVERY = 10
MILESTONES = [1.5, 2.0, 3.0, 4.0, 6.0]   # multiplier from level 10, 20, 30, 40, 50
STAR_PER_LEVEL = 1.0        # star value of one unit level; counts give COUNT_STAR
COUNT_STAR = 3.0
STAR_PER_BUILDING_LEVEL = 10.0

CAPS_LONG = [10, 20, 30, 40, 50]          # income and speed units
CAPS_FLEET = [4, 8, 12, 16, 20]           # office speeds and loads
RIPENING_SECONDS = 30       # originBuildData.ripeningSliderTime of both worlds
SOAK_SECONDS = 60           # originBuildData.soakingSliderTime: one brine soak


def nice(x):
    """Three significant digits (whole numbers below 100): readable tables."""
    if x <= 0:
        return 0.0
    if x < 100:
        return float(round(x))
    step = 10 ** (int(math.floor(math.log10(x))) - 2)
    return float(round(x / step) * step)


def strictly_rising(seq):
    out = []
    for v in seq:
        if out and v <= out[-1]:
            v = out[-1] + 1
        out.append(v)
    return out


def price_list(c0, n, growth=PRICE_GROWTH):
    return strictly_rising([nice(c0 * growth ** lv) for lv in range(n + 1)])


@dataclass
class Unit:
    data_id: int
    type_id: int
    kind: str              # income | speed | time | count | capacity
    values: list
    costs: list
    caps: list             # max level at building level 1..BUILDING_LEVELS
    min_level: int = 0
    star: float = STAR_PER_LEVEL
    limit_id: int = 0
    manager: int = 0       # manager that serves the unit
    effect: int = 0        # manager whose buff the upgrade screen adds to an income row

    @property
    def max_level(self):
        return self.caps[-1]

    def level_range(self, building_level):
        k = building_level
        lo = self.min_level if k == 1 else max(self.min_level, self.caps[k - 2])
        return lo, self.caps[k - 1]


@dataclass
class Unlock:
    cost: int              # money; 1 or less unlocks at once (start buildings); None: no card
    pre_area: int = 0
    pre_building: int = 0
    pre_level: int = 0     # >= 2: that building's level; 1: that building unlocked; 0: none
    with_building: int = 0  # no card: the station opens together with this building

    @property
    def at_start(self):
        return self.cost is not None and self.cost <= 1


@dataclass
class Building:
    id: int
    area: int
    name: str
    kind: str              # the station model the simulation uses
    units: list
    coin_costs: list       # coins of level k -> k+1 (k = 1..BUILDING_LEVELS-1)
    electric_costs: list
    unlock_stars: list     # star needed for level k -> k+1
    unlock: Unlock
    manager: int = 0
    levelled: bool = True  # False: no screen offers its building levels, so its units range fully at level 1

    def unit(self, type_id, nth=0):
        found = [u for u in self.units if u.type_id == type_id]
        return found[nth] if len(found) > nth else None


@dataclass
class World:
    id: int
    buildings: list
    star_thresholds: list  # row k: summed upgrade value that reaches star k (row 0 is 0)
    start_money: float
    multipliers: bool      # stations apply the milestone multipliers (Head Factory)
    workshop_cost: int = 0

    def building(self, bid):
        return next((b for b in self.buildings if b.id == bid), None)

    def area_buildings(self, area):
        return [b for b in self.buildings if b.area == area]

    def max_star_sum(self):
        total = 0.0
        for b in self.buildings:
            if b.levelled:
                total += STAR_PER_BUILDING_LEVEL * (BUILDING_LEVELS - 1)
            for u in b.units:
                top = u.max_level if b.levelled else u.caps[0]
                total += u.star * (top - u.min_level)
        return total


# ------------------------------------------------------------------ unit makers

def income(data_id, type_id, base, c0, caps=CAPS_LONG, manager=0, limit_id=0):
    n = caps[-1]
    vals = strictly_rising([nice(base * INCOME_GROWTH ** lv) for lv in range(n + 1)])
    return Unit(data_id, type_id, "income", vals, price_list(c0, n), caps, 0,
                manager=manager, effect=manager, limit_id=limit_id)


def speed(data_id, type_id, c0, caps=CAPS_LONG, step=SPEED_STEP, growth=PRICE_GROWTH):
    n = caps[-1]
    vals = [100.0 + step * lv for lv in range(n + 1)]
    return Unit(data_id, type_id, "speed", vals, price_list(c0, n, growth), caps, 0)


def duration(data_id, type_id, seconds, c0, floor, caps=CAPS_LONG):
    n = caps[-1]
    vals = []
    for lv in range(n + 1):
        v = max(floor, round(seconds * TIME_SHRINK ** lv, 1))
        if vals and v >= vals[-1]:
            v = round(vals[-1] - 0.1, 1)
        vals.append(v)
    return Unit(data_id, type_id, "time", vals, price_list(c0, n), caps, 0)


def count(data_id, type_id, values, c0, caps, growth=2.2, min_level=1, star=COUNT_STAR):
    n = caps[-1]
    assert len(values) == n + 1, (data_id, len(values), n)
    return Unit(data_id, type_id, "count", [float(v) for v in values], price_list(c0, n, growth),
                caps, min_level, star=star)


def capacity(data_id, type_id, base, step, c0, caps=(5, 10, 15, 20, 25), growth=1.22):
    caps = list(caps)
    n = caps[-1]
    vals = [float(base + step * lv) for lv in range(n + 1)]
    return Unit(data_id, type_id, "capacity", vals, price_list(c0, n, growth), caps, 0)


def building(bid, area, name, kind, units, price, unlock, manager=0, coin_scale=1.0,
             stars=(1, 2, 3, 4)):
    """Building levels cost coins and electricity; both scale with the station's place."""
    coins = [int(nice(c * coin_scale)) for c in (2, 5, 10, 20)]
    elec = [int(nice(e * coin_scale)) for e in (5, 10, 20, 40)]
    for u in units:
        if u.manager == 0 and u.kind == "income":
            u.manager = manager
            u.effect = manager
    return Building(bid, area, name, kind, units, coins, elec, list(stars), unlock, manager)


# ------------------------------------------------------------------ station makers
# `rate` is the station's money per minute at its first levels, `price` the price
# scale of its first unit levels; both are the designer's knobs per station.

def dairy_farm(bid, index, rate, price, unlock, manager, cows, coin_scale=1.0):
    """income/min = crop x cows / ((60 / speed) x cows / robots + 70) x 60."""
    # the Head Factory starts without cows (the first tutorial buys the first one);
    # the rate is that of the first cow with one robot
    a, b = next(c for c in cows if c > 0), 1
    crop = rate * ((60.0 * a / b) + 70.0) / (60.0 * a)
    d = bid * 10000 + index
    n = len(cows) - 1
    caps = [max(1, 2 * n // 5), 3 * n // 5, 4 * n // 5, n, n]
    units = [
        count(d + 100, 101, cows, 40 * price, caps, growth=1.9, min_level=0),
        income(d + 200, 102, crop, 25 * price),
        count(d + 300, 103, [0, 1, 2, 3, 4], 120 * price, [1, 2, 3, 4, 4], growth=3.0),
        speed(d + 400, 104, 30 * price),
        capacity(d + 500, 105, 500, 100, 20 * price),
    ]
    return building(bid, 1, f"DairyFarm{bid - 10}", "farm", units, price, unlock, manager, coin_scale)


def press_line(bid, rate, price, unlock, manager, lumps=True, coin_scale=1.0):
    """One cycle takes 54 s at speed 100: income/min = income x 60 / (54 / (speed / 100))."""
    d = bid * 10000
    units = [
        income(d + 101, 201, rate * 54.0 / 60.0, 25 * price),
        speed(d + 201, 202, 30 * price),
    ]
    if lumps:
        # lumps drawn per stirring; at building level L the press expects base[L-1] + 2 .. + 8
        # with base 0, 8, 12, 16, 20 (the press shows (c - base) / 2 mould groups)
        units.append(count(d + 301, 203, [2 + 2 * lv for lv in range(14)], 30 * price,
                           [3, 7, 9, 11, 13], growth=1.45, min_level=0, star=2.0))
        units.append(count(d + 401, 204, [2 + lv for lv in range(5)], 60 * price, [1, 2, 3, 4, 4],
                           growth=2.5, min_level=0))
    return building(bid, 2, f"Processing{bid - 20}", "press", units, price, unlock, manager, coin_scale)


def brine_pool(bid, rate, price, unlock, manager, soak_seconds, coin_scale=1.0):
    """One rack per soak: income/min = income / soak x 60 (more with speed)."""
    d = bid * 10000
    units = [
        income(d + 101, 301, rate * soak_seconds / 60.0, 25 * price),
        speed(d + 201, 302, 30 * price),
        speed(d + 301, 302, 35 * price),   # crane speed: the enumeration gives the pool one speed type
    ]
    return building(bid, 3, f"Soaking{bid - 30}", "pool", units, price, unlock, manager, coin_scale)


def packing_line(bid, rate, price, unlock, manager, rooms, coin_scale=1.0):
    """One box every 16 s at speed 100: income/min = income x 60 / (16 / (speed / 100))."""
    d = bid * 10000
    units = [
        income(d + 101, 1001, rate * 16.0 / 60.0, 25 * price),
        speed(d + 201, 1002, 30 * price),
    ]
    if rooms:
        units += [
            count(d + 301, 1003, [0, 1, 2, 3], 150 * price, [1, 2, 3, 3, 3], growth=3.0),
            count(d + 401, 1004, [0, 1, 2, 3], 200 * price, [1, 1, 2, 3, 3], growth=3.0),
            capacity(d + 501, 1005, 48, 8, 20 * price),
        ]
    return building(bid, 10, f"Packing{bid - 100}", "packing", units, price, unlock, manager, coin_scale)


def tasting_room(rate, price, unlock, manager, coin_scale=1.0):
    """income/min = income / (2 x seconds) x 60."""
    seconds = 8.0
    units = [
        income(910101, 901, rate * 2 * seconds / 60.0, 25 * price),
        duration(910201, 902, seconds, 30 * price, floor=1.0),
    ]
    return building(91, 9, "Tasting", "tasting", units, price, unlock, manager, coin_scale)


def parking(rate, price, unlock, coin_scale=1.0):
    """A car every 15 s: income/min = 4 x fee."""
    units = [
        count(510101, 501, [0, 1, 2, 3, 4, 5], 60 * price, [1, 2, 3, 4, 5], growth=2.2),
        income(510201, 502, rate / 4.0, 25 * price),
    ]
    return building(51, 5, "Parking", "parking", units, price, unlock, 0, coin_scale)


def vault(rate, price, unlock, coin_scale=1.0):
    """The tip jar is full after 180 s; the maximum tip is the unit value."""
    units = [income(610101, 601, rate * 3.0, 25 * price)]
    return building(61, 6, "Vault", "vault", units, price, unlock, 0, coin_scale)


def generator(price, unlock, coin_scale=1.0):
    """Electricity cap = generator + battery; each upgrade adds its increase to the wallet."""
    units = [
        capacity(710101, 701, 200, 40, 40 * price, caps=(6, 12, 18, 24, 30), growth=1.2),
        capacity(710201, 702, 100, 75, 60 * price, caps=(2, 4, 6, 8, 8), growth=1.9),
    ]
    return building(71, 7, "GeneratorRoom", "generator", units, price, unlock, 0, coin_scale)


def storage(price, unlock, coin_scale=1.0):
    units = [
        capacity(1110101, 1101, 2000, 500, 30 * price),
        speed(1110201, 1102, 35 * price, caps=[5, 10, 15, 20, 25], step=8.0),
    ]
    return building(111, 11, "Storage", "storage", units, price, unlock, 3, coin_scale)


def fleet_speed(data_id, type_id, c0, caps=CAPS_FLEET):
    return speed(data_id, type_id, c0, caps=caps, step=5.0, growth=1.3)


def office_head_factory(price):
    """Milk trucks, soaking forklifts, ripening forklifts, order trucks, packing forklifts. The office's screen
    has no building row, so no player raises its level: the fleet units reach their last level at level 1."""
    p = price
    full = lambda n: [n] * BUILDING_LEVELS
    units = [
        fleet_speed(810101, 801, 60 * p, full(20)),
        count(810201, 802, [0, 1, 2, 3], 50 * p, full(3), growth=12.0, min_level=0),
        capacity(810301, 803, 200, 50, 80 * p, caps=full(20), growth=1.3),
        fleet_speed(811101, 811, 80 * p, full(20)),
        count(811201, 812, [1, 1, 2], 2000 * p, full(2), growth=3.0),
        count(811301, 813, [1, 2, 3, 4], 600 * p, full(3), growth=4.0, min_level=0),
        fleet_speed(812101, 821, 80 * p, full(20)),
        # the second ripening forklift stays out of reach: with two, one waits for pieces the other took
        count(812201, 822, [0, 1, 2], 300 * p, [1, 2, 2, 2, 2], growth=12.0),
        count(812301, 823, [1, 2, 3, 4], 600 * p, full(3), growth=4.0, min_level=0),
        fleet_speed(813101, 831, 100 * p, full(20)),
        count(813201, 832, [0, 1, 2, 3], 400 * p, full(3), growth=8.0),
        fleet_speed(814101, 841, 100 * p, full(20)),
        count(814201, 842, [0, 1, 2], 500 * p, full(2), growth=12.0),
        count(814301, 843, [2, 3, 4, 5], 800 * p, full(3), growth=4.0, min_level=0),
    ]
    office = building(81, 8, "Office", "office", units, p, Unlock(0))
    office.levelled = False
    return office


def office_new_factory(price):
    """Milk trucks, milk forklifts, cheese forklifts, order carts (the others have no effect there)."""
    p = price
    units = [
        fleet_speed(810101, 801, 60 * p),
        count(810201, 802, [0, 1, 2, 3, 4], 50 * p, [1, 2, 3, 4, 4], growth=6.0),
        capacity(810301, 803, 200, 50, 80 * p, caps=CAPS_FLEET, growth=1.3),
        fleet_speed(811101, 811, 80 * p),
        count(811201, 812, [0, 1, 2, 3], 400 * p, [1, 2, 2, 3, 3], growth=6.0),
        fleet_speed(812101, 821, 80 * p),
        count(812201, 822, [0, 1, 2, 3], 400 * p, [1, 2, 2, 3, 3], growth=6.0),
        fleet_speed(813101, 831, 100 * p),
        count(813201, 832, [0, 1, 2, 3], 400 * p, [1, 2, 3, 3, 3], growth=8.0),
    ]
    return building(81, 8, "Office", "office", units, p, Unlock(0))


def ripening_head_factory(price):
    """Air drying: racks (a count) and the drying time in seconds; the slot income unit is shared
    with the New Factory's ripening building and has no effect on the drying racks."""
    units = [
        count(410101, 401, list(range(0, 9)), 50 * price, [2, 4, 6, 8, 8], growth=2.0),
        duration(410201, 402, 60.0, 30 * price, floor=10.0),
        income(410301, 403, 20.0, 40 * price),
    ]
    return building(41, 4, "Ripening", "drying", units, price, Unlock(0), 9)


def die_press(bid, rate, price, unlock, coin_scale=1.0):
    """A pressing every 30 s at speed 100: income/min = speed / 100 x income x 2."""
    d = bid * 10000
    units = [
        income(d + 101, 1201, rate / 2.0, 25 * price),
        speed(d + 201, 1202, 30 * price),
    ]
    return building(bid, 12, f"FinishingDie{bid - 120}", "die", units, price, unlock, 0, coin_scale)


def ripening_new_factory(rate, price):
    """Shelf groups (a count), ripening time (seconds) and income per slot:
    income/min = slot income / ripeningSliderTime x 60."""
    units = [
        count(410101, 401, [0, 1, 2, 3, 4, 5], 50 * price, [2, 3, 4, 5, 5], growth=2.5),
        duration(410201, 402, 30.0, 30 * price, floor=5.0),
        income(410301, 403, rate * RIPENING_SECONDS / 60.0, 25 * price),
    ]
    return building(41, 4, "Ripening", "ripening", units, price, Unlock(0), 9)




# ------------------------------------------------------------------ the two worlds

def head_factory():
    """World 1: a long chain that opens over several days of play."""
    bs = [
        # start buildings (their unlock cards cost 0)
        dairy_farm(11, 1, rate=40, price=1.0, unlock=Unlock(0), manager=1, cows=list(range(0, 10))),
        storage(price=1.5, unlock=Unlock(0)),
        press_line(21, rate=30, price=1.0, unlock=Unlock(0), manager=4),
        ripening_head_factory(price=1.5),
        generator(price=1.0, unlock=Unlock(0)),
        office_head_factory(price=1.0),
        # the novice guide unlocks these two with money it tops up to 200
        brine_pool(31, rate=70, price=3.0, unlock=Unlock(150), manager=7, soak_seconds=SOAK_SECONDS),
        packing_line(101, rate=110, price=3.5, unlock=Unlock(200), manager=10, rooms=True),
        # bought with money as the factory grows
        press_line(22, rate=300, price=10, unlock=Unlock(1500), manager=5, coin_scale=1.5),
        dairy_farm(12, 2, rate=700, price=25, unlock=Unlock(9000, 1, 11, 3), manager=2,
                   cows=list(range(0, 10)), coin_scale=1.5),
        tasting_room(rate=1800, price=60, unlock=Unlock(25000), manager=11, coin_scale=2.0),
        parking(rate=3000, price=110, unlock=Unlock(60000, 9, 91, 1), coin_scale=2.0),
        brine_pool(32, rate=6000, price=250, unlock=Unlock(160000, 3, 31, 2), manager=8,
                   soak_seconds=SOAK_SECONDS, coin_scale=2.5),
        vault(rate=9000, price=500, unlock=Unlock(400000), coin_scale=2.5),
        press_line(23, rate=16000, price=1000, unlock=Unlock(900000, 2, 22, 2), manager=6,
                   coin_scale=3.0),
    ]
    return World(1, bs, [0, 75, 400, 1150, 1760, 2250], start_money=200.0, multipliers=True,
                 workshop_cost=2000000)


def new_factory():
    """World 101: the event world, a shorter chain meant to be finished within one period."""
    bs = [
        dairy_farm(11, 1, rate=60, price=1.0, unlock=Unlock(0), manager=1,
                   cows=[4 + 2 * i for i in range(11)]),
        storage(price=1.2, unlock=Unlock(0)),
        press_line(21, rate=50, price=1.0, unlock=Unlock(0), manager=4, lumps=False),
        die_press(121, rate=80, price=1.5, unlock=Unlock(0)),
        ripening_new_factory(rate=90, price=2.0),
        packing_line(101, rate=120, price=2.5, unlock=Unlock(0), manager=10, rooms=False),
        generator(price=1.0, unlock=Unlock(0)),
        office_new_factory(price=1.0),
        press_line(22, rate=500, price=12, unlock=Unlock(700), manager=5, lumps=False,
                   coin_scale=1.5),
        dairy_farm(12, 2, rate=900, price=25, unlock=Unlock(9000, 1, 11, 2), manager=2,
                   cows=[4 + 2 * i for i in range(11)], coin_scale=1.5),
        tasting_room(rate=2000, price=60, unlock=Unlock(25000), manager=11, coin_scale=2.0),
        parking(rate=2500, price=80, unlock=Unlock(None, with_building=91), coin_scale=2.0),
        die_press(122, rate=4000, price=150, unlock=Unlock(70000, 12, 121, 2), coin_scale=2.0),
        packing_line(102, rate=7000, price=300, unlock=Unlock(150000, 10, 101, 2), manager=13,
                     rooms=False, coin_scale=2.5),
        vault(rate=9000, price=500, unlock=Unlock(300000), coin_scale=2.5),
        press_line(23, rate=14000, price=900, unlock=Unlock(600000, 2, 22, 2), manager=6,
                   lumps=False, coin_scale=3.0),
    ]
    return World(101, bs, [0, 40, 220, 560, 1050, 1650], start_money=300.0, multipliers=False)


def worlds():
    return {1: head_factory(), 101: new_factory()}
