"""A crude greedy player, to show a designer what a change does to the pacing.

The player buys the cheapest unit level or unlock card it can see, buys a
building level as soon as its coins, electricity and star allow, takes an order
whenever the order cooldown allows, and plays a fixed daily schedule of short
sessions; between sessions it collects the offline earnings (doubled, capped at
two hours). Offline earnings and order rewards follow the stations' money per
minute as the game estimates it (every station always busy); what the player
earns while playing follows the milk: the farms pay per pour, and the press
lines, brine pools and packing line are paid per lump, rack and box, so that
chain earns at the rate of its slowest stage, milk supply included. In the
Head Factory it claims the task list's and the stars' coins and chests as they
are due. Managers, the other missions, cheese notes, reward offers and taps are
left out, so the real game runs somewhat faster.
"""

from dataclasses import dataclass, field

import model

MINUTE = 60.0
HOUR = 3600.0
DAY = 24 * HOUR

OFFLINE_CAP_MINUTES = 120      # the offline pop-up pays at most two hours (no extra managers)
OFFLINE_CHOICE = 2.0           # the free double choice
ORDER_FILL_SECONDS = 90.0      # time the trucks need to load an order once accepted
VAULT_TAP_SHARE = 0.5          # the player taps the tip jar about every six minutes
TIP_TAP_SECONDS = 360.0
UNLOCK_EAGERNESS = 4.0         # an unlock card looks this many times cheaper than it is: players save for it
PRESS_CYCLE_SECONDS = 54.0     # one pressing at speed 100
BOX_SECONDS = 16.0             # one box at packing speed 100
LUMPS_PER_RACK = 2
CRANE_RACKS_PER_MINUTE = 2.0   # a brine crane's round trips at speed 100, as the seeded runs show
PIECES_PER_BOX = 3             # one lump ripens into one piece


@dataclass
class Schedule:
    first_session_minutes: float = 30.0
    session_minutes: float = 20.0
    session_hours: tuple = (9.0, 13.0, 18.0, 22.0)   # local clock, from day 0 at 9:00

    def sessions(self, days):
        out = []
        for d in range(days):
            for i, h in enumerate(self.session_hours):
                length = self.first_session_minutes if (d == 0 and i == 0) else self.session_minutes
                start = d * DAY + (h - self.session_hours[0]) * HOUR
                out.append((start, start + length * MINUTE))
        return out


@dataclass
class Economy:
    """What the world's other tables feed into the simulation."""
    offline_mul: list           # Offline_OneMinRewardMul by star
    order_mul: list             # Order_OneMinRewardMul by star
    order_need: float           # boxes of a typical selected order
    order_coins: list           # coins of a selected order by star
    order_cd_first_day: float
    order_cd: float
    fixed_order_cd: float
    fixed_order_need: float
    fixed_order_coins: float
    mission_coins_per_hour: float = 0.0   # town hall, daily rewards and other chests, while online
    tutorial_spend: float = 0.0
    guide_unlocks: tuple = ()   # (time in s, building id): the novice guide tops money up to 200 and unlocks
    # the milk chain; cheese_milk 0 leaves it out (every station earns as if always busy)
    cheese_milk: float = 0.0    # milk per cheese portion, one lump each
    milk_per_pour: tuple = ()   # milk of one milking by farm level (creatMilkCounts)
    delivery_milk: float = 100.0  # milk of a typical truck delivery; the tank trims about half a portion off each
    tasting_build_seconds: float = 0.0   # the tasting room earns, and opens the parking, once built
    order_need_by_star: tuple = ()       # boxes of the smallest selected order on offer, by star
    tutorial_units: tuple = ()           # unit levels the first tutorial buys (paid by tutorial_spend)
    start_milk: float = 0.0              # milk in the factory tank and the first farm's tank at the start
    offset_every: int = 0                # every this many offers (from star 1) the box store's capacity
                                         # is added to the need of the orders on offer; 0: never
    tasks: tuple = ()                    # the task list in order: (((condition, target), ...), reward)
    task_conditions: dict = field(default_factory=dict)   # condition: (kind, sources), as conditions.tracked
    star_rewards: tuple = ()             # the rewards of reaching star k, by k
    chests: dict = field(default_factory=dict)   # chest: (boxes' worth of money, coins) it holds on average
    home_offline_mul: float = 0.0        # minutes of income per offline minute of the Head Factory's own
                                         # offline reward, beside the offline pop-up (same two-hour cap)


@dataclass
class Player:
    world: model.World
    econ: Economy
    unit_levels: dict = field(default_factory=dict)
    building_levels: dict = field(default_factory=dict)
    unlocked: set = field(default_factory=set)
    money: float = 0.0
    coins: float = 0.0
    electricity: float = 0.0
    star_sum: float = 0.0
    star: int = 0
    t: float = 0.0
    log: list = field(default_factory=list)
    first_unit_buy: float = None
    first_unlock: float = None
    star_times: dict = field(default_factory=dict)
    purchases: int = 0
    money_earned: float = 0.0
    trace: list = field(default_factory=list)
    sum_curve: list = field(default_factory=list)
    # what the stations, the wallet and the orders would report to the missions, over time
    orders_done: int = 0
    boxes_done: float = 0.0
    tips_done: float = 0.0
    unlock_times: dict = field(default_factory=dict)
    reports: list = field(default_factory=list)
    boxes: float = 0.0          # boxes in the store, for the orders
    milk_stock: float = 0.0     # milk held in the tanks beyond what the farms pour
    offers_from_star1: int = 0  # selected orders claimed with a star
    next_task: int = 0          # the task-list entry open now
    task_start: dict = field(default_factory=dict)   # the sums when that entry opened

    def __post_init__(self):
        for b in self.world.buildings:
            self.building_levels[b.id] = 1
            for u in b.units:
                self.unit_levels[u.data_id] = u.min_level
            if b.unlock.at_start:
                self.unlocked.add(b.id)
        self.money = self.world.start_money - self.econ.tutorial_spend
        self.milk_stock = self.econ.start_milk
        for data_id in self.econ.tutorial_units:
            b, u = next((b, u) for b in self.world.buildings for u in b.units if u.data_id == data_id)
            self.unit_levels[data_id] += 1
            self.add_star(u.star)
        self.electricity = self.electricity_cap()
        for bid in self.unlocked:
            self.unlock_times[bid] = 0.0

    # ---- values
    def value(self, b, type_id, nth=0):
        u = b.unit(type_id, nth)
        if u is None:
            return 0.0
        return u.values[self.level(b, u)]

    def level(self, b, u):
        lo, hi = u.level_range(self.building_levels[b.id])
        return min(max(self.unit_levels[u.data_id], lo), hi)

    def mult(self, b, type_id):
        if not self.world.multipliers:
            return 1.0
        u = b.unit(type_id)
        lv = self.level(b, u)
        if lv < model.MILESTONE_EVERY:
            return 1.0
        return model.MILESTONES[min(lv // model.MILESTONE_EVERY, len(model.MILESTONES)) - 1]

    def electricity_cap(self):
        g = self.world.building(71)
        return self.value(g, 701) + self.value(g, 702)

    def built(self, b):
        return b.id in self.unlocked and (
            b.area != 9 or self.t >= self.unlock_times.get(b.id, 0.0) + self.econ.tasting_build_seconds)

    def station_rate(self, b, online=True):
        """Money per minute of one station."""
        if not self.built(b):
            return 0.0
        v = lambda t, nth=0: self.value(b, t, nth)
        k = b.kind
        if k == "farm":
            a, r, s = v(101), v(103), v(104) / 100.0
            if a <= 0 or r <= 0:
                return 0.0
            return v(102) * self.mult(b, 102) * a / ((60.0 / s) * a / r + 70.0) * 60.0
        # The Head Factory's own estimates of its paid-per-piece stations: the press lines and the packing
        # line take their speed value as a cycle time, and the pools soak at the table's pace.
        head = self.world.id == 1
        if k == "press" and head:
            s = v(202)
            return v(201) * self.mult(b, 201) * 60.0 / (PRESS_CYCLE_SECONDS if s < 100.0 else s * 0.54)
        if k == "press":
            return v(201) * self.mult(b, 201) * (v(202) / 100.0) * 60.0 / 54.0
        if k == "pool":
            return v(301) * self.mult(b, 301) * 60.0 / model.SOAK_SECONDS
        if k == "packing" and head:
            return v(1001) / (v(1002) * 0.16) * 60.0 if v(1002) > 0 else 0.0
        if k == "packing":
            return v(1001) * self.mult(b, 1001) * (v(1002) / 100.0) * 60.0 / 16.0
        if k == "drying":
            u = b.unit(401)
            return v(401) * 140.0 * 0.3 * self.level(b, u) / v(402) * 60.0
        if k == "ripening":
            return v(403) / model.RIPENING_SECONDS * 60.0
        if k == "die":
            return v(1202) / 100.0 * v(1201) * 2.0
        if k == "tasting":
            return v(901) * self.mult(b, 901) / (2.0 * v(902)) * 60.0
        if k == "parking":
            return 4.0 * v(502)
        if k == "vault":
            return v(601) / 3.0 * VAULT_TAP_SHARE if online else 0.0
        return 0.0

    def income(self, online=True):
        """The stations' money per minute as the game estimates it (offline earnings, order rewards)."""
        return sum(self.station_rate(b, online) for b in self.world.buildings)

    def milk_per_minute(self):
        """Milk the farms pour: a pour per cow and feeding round, as in the farm's money per minute."""
        total = 0.0
        for b in self.world.buildings:
            if b.kind != "farm" or b.id not in self.unlocked:
                continue
            a, r, s = self.value(b, 101), self.value(b, 103), self.value(b, 104) / 100.0
            if a <= 0 or r <= 0 or not self.econ.milk_per_pour:
                continue
            pours = a / ((60.0 / s) * a / r + 70.0) * 60.0
            row = min(self.building_levels[b.id], len(self.econ.milk_per_pour)) - 1
            total += pours * self.econ.milk_per_pour[row]
        return total

    def chain_stages(self):
        """(kind, building, lumps per minute it takes when always busy, money per lump) of the chain."""
        out = []
        for b in self.world.buildings:
            if b.id not in self.unlocked:
                continue
            v = lambda t, nth=0: self.value(b, t, nth)
            if b.kind == "press":
                batch = max(v(203), 2.0) if b.unit(203) else 2.0
                out.append(("press", b, batch * v(202) / 100.0 * MINUTE / PRESS_CYCLE_SECONDS,
                            v(201) * self.mult(b, 201)))
            elif b.kind == "pool":
                # every slot soaks a rack at once; the crane lowering and lifting them can fall behind
                k = self.building_levels[b.id]
                slots = 4 * min(max(k - 1, 0), 3) + 4
                soaking = slots * MINUTE / model.SOAK_SECONDS * v(302) / 100.0
                crane = CRANE_RACKS_PER_MINUTE * v(302, 1) / 100.0
                out.append(("pool", b, LUMPS_PER_RACK * min(soaking, crane),
                            v(301) * self.mult(b, 301) / LUMPS_PER_RACK))
            elif b.kind == "packing":
                out.append(("packing", b, PIECES_PER_BOX * v(1002) / 100.0 * MINUTE / BOX_SECONDS,
                            v(1001) * self.mult(b, 1001) / PIECES_PER_BOX))
        return out

    def kept_share(self):
        """The share of the milk poured that the tank's trim to whole portions leaves."""
        return max(0.0, 1.0 - self.econ.cheese_milk / 2.0 / self.econ.delivery_milk)

    def stage_capacity(self):
        """Lumps per minute the slowest stage after the tank takes."""
        caps = {}
        for k, _, cap, _ in self.chain_stages():
            caps[k] = caps.get(k, 0.0) + cap
        return min(caps.get(kind, 0.0) for kind in ("press", "pool", "packing"))

    def lumps_per_minute(self):
        """Lumps through the whole chain: the least of the milk and of every stage's throughput."""
        if self.milk_stock > 0:
            return self.stage_capacity()
        return min(self.milk_per_minute() * self.kept_share() / self.econ.cheese_milk, self.stage_capacity())

    def draw_stock(self, seconds):
        """The chain works the milk in the tanks first, at the rate of its slowest stage."""
        if self.milk_stock <= 0:
            return
        drawn = self.stage_capacity() * self.econ.cheese_milk - self.milk_per_minute() * self.kept_share()
        self.milk_stock = max(0.0, self.milk_stock - drawn * seconds / MINUTE)

    def milk_taken_share(self):
        """Once the tanks are full a farm pours, and is paid, only as fast as the chain takes milk."""
        milk = self.milk_per_minute()
        if milk <= 0:
            return 1.0
        taken = self.stage_capacity() * self.econ.cheese_milk / max(self.kept_share(), 1e-9)
        return min(1.0, taken / milk)

    def boxes_per_minute(self):
        """Boxes the packing line fills while playing; None where the chain is left out (no shortage)."""
        if not self.econ.cheese_milk:
            return None
        return self.lumps_per_minute() / PIECES_PER_BOX

    def order_need(self):
        """Boxes of the order the player takes: the fewest on offer at its star, plus the box store's
        capacity on every offset_every-th offer."""
        needs = self.econ.order_need_by_star
        if not needs:
            return self.econ.order_need
        need = needs[min(self.star, len(needs) - 1)]
        every = self.econ.offset_every
        if every and self.star > 0 and (self.offers_from_star1 + 1) % every == 0:
            packing = next((b for b in self.world.buildings if b.kind == "packing"), None)
            need += self.value(packing, 1005) if packing else 0.0
        return need

    def take_boxes(self, need):
        if self.boxes_per_minute() is None:
            return True
        if self.boxes < need:
            return False
        self.boxes -= need
        return True

    def earning_rate(self):
        """Money per minute the player really earns while playing."""
        if not self.econ.cheese_milk:
            return self.income()
        chain = {"press", "pool", "packing", "drying", "farm"}
        rate = sum(self.station_rate(b) for b in self.world.buildings if b.kind not in chain)
        rate += self.milk_taken_share() * sum(self.station_rate(b) for b in self.world.buildings
                                             if b.kind == "farm")
        flow = self.lumps_per_minute()
        for kind in ("press", "pool", "packing"):
            left = flow
            # lines and pools draw in order: the first takes what it can, the next the rest
            for k, _, cap, pay in self.chain_stages():
                if k == kind:
                    take = min(left, cap)
                    rate += take * pay
                    left -= take
        # the drying racks pay next to nothing per rack: left out
        return rate

    # ---- actions
    def money_actions(self):
        """(price, kind, building, unit) of everything that money can buy now."""
        out = []
        for b in self.world.buildings:
            if b.id in self.unlocked:
                for u in b.units:
                    lv = self.level(b, u)
                    _, hi = u.level_range(self.building_levels[b.id])
                    if lv < hi:
                        out.append((u.costs[lv], "unit", b, u))
            elif self.can_unlock(b):
                out.append((float(b.unlock.cost), "unlock", b, None))
        if (self.world.workshop_cost and "workshop" not in self.unlocked and self.star > 1):
            out.append((float(self.world.workshop_cost), "workshop", None, None))
        out.sort(key=lambda a: (a[0] / (1.0 if a[1] == "unit" else UNLOCK_EAGERNESS), a[2].id if a[2] else 0))
        return out

    def can_unlock(self, b):
        un = b.unlock
        if un.cost is None:
            return False
        if b.area == 9:
            return self.star > 0
        if un.pre_level >= 2:
            return self.building_levels.get(un.pre_building, 0) >= un.pre_level
        if un.pre_level == 1:
            pre = self.world.building(un.pre_building)
            return pre is not None and self.built(pre)
        return True

    def buy(self, price, kind, b, u):
        self.money -= price
        self.purchases += 1
        if kind == "unit":
            before = self.electricity_cap()
            lv = self.level(b, u)
            self.unit_levels[u.data_id] = lv + 1
            self.add_star(u.star)
            if b.id == 71:
                self.electricity += self.electricity_cap() - before
            if self.first_unit_buy is None:
                self.first_unit_buy = self.t
        elif kind == "unlock":
            self.unlocked.add(b.id)
            self.unlock_times.setdefault(b.id, self.t)
            for other in self.world.buildings:
                if other.unlock.with_building == b.id:
                    self.unlocked.add(other.id)
                    self.unlock_times.setdefault(other.id, self.t)
            if self.first_unlock is None:
                self.first_unlock = self.t
            self.log.append((self.t, f"unlock {b.name} ({b.id})"))
        elif kind == "workshop":
            self.unlocked.add("workshop")
            self.log.append((self.t, "unlock food workshop"))

    def try_building_levels(self):
        bought = True
        while bought:
            bought = False
            for b in self.world.buildings:
                if b.id not in self.unlocked or not b.levelled:
                    continue
                k = self.building_levels[b.id]
                if k >= model.BUILDING_LEVELS:
                    continue
                if any(self.level(b, u) < u.level_range(k)[1] for u in b.units):
                    continue
                coin, elec, star = b.coin_costs[k - 1], b.electric_costs[k - 1], b.unlock_stars[k - 1]
                if self.coins >= coin and self.electricity >= elec and self.star >= star:
                    self.coins -= coin
                    self.electricity -= elec
                    self.building_levels[b.id] = k + 1
                    self.add_star(model.STAR_PER_BUILDING_LEVEL)
                    bought = True

    def add_star(self, value):
        th = self.world.star_thresholds
        self.star_sum = min(self.star_sum + value, th[-1])
        self.sum_curve.append((self.t, self.star_sum))
        star = 0
        for k in range(1, len(th)):
            if self.star_sum >= th[k]:
                star = k
            else:
                break
        if star != self.star:
            for k in range(self.star + 1, star + 1):
                for kind, amount in self.econ.star_rewards[k] if k < len(self.econ.star_rewards) else ():
                    self.grant(kind, amount, k)
            self.star = star
            self.star_times.setdefault(star, self.t)

    def grant(self, kind, amount, star=None):
        """A reward of the task list or of a star: coins, and a chest's money as boxes' worth of income."""
        star = self.star if star is None else star
        if kind == "Coin":
            self.coins += amount
        elif kind in self.econ.chests:
            boxes, coins = self.econ.chests[kind]
            box = self.income() * self.econ.order_mul[min(star, len(self.econ.order_mul) - 1)]
            self.earn(amount * boxes * box)
            self.coins += amount * coins

    def claim_tasks(self):
        """Claims every task-list entry whose conditions hold, the way the player claims them at once."""
        tasks, tracked = self.econ.tasks, self.econ.task_conditions
        while self.next_task < len(tasks):
            conds, (kind, amount) = tasks[self.next_task]
            for cond, target in conds:
                value = self.condition_value(*tracked[cond], cond)
                if value - self.task_start.get(cond, 0.0) < target:
                    return
            self.next_task += 1
            self.grant(kind, amount)
            self.task_start = {c: self.condition_value(k, src, c) for c, (k, src) in tracked.items()
                               if k == "sum"}

    def report(self, conditions):
        """Records what each condition would report now: (time, {condition: value})."""
        self.reports.append((self.t, {cond: self.condition_value(kind, sources, cond)
                                      for cond, (kind, sources) in conditions.items()}))

    def condition_value(self, kind, sources, cond):
        if kind == "sum":
            return {"EarnMoney": self.money_earned, "CompleteOrder": self.orders_done,
                    "CompletedCheese": self.boxes_done, "GetTips": self.tips_done}.get(cond, 0.0)
        best = 0.0
        for b, u in sources:
            if u is None:
                if b.id in self.unlocked:
                    best = max(best, self.building_levels[b.id])
                continue
            lv = self.level(b, u)
            best = max(best, lv if kind == "level" else u.values[lv])
        return best

    def earn(self, amount):
        self.money += amount
        self.money_earned += amount


def simulate(world, econ, days=8, schedule=None, conditions=None):
    """conditions: {condition: (kind, [(building, unit or None for its level)])} to record as it goes."""
    schedule = schedule or Schedule()
    p = Player(world, econ)
    conditions = conditions or {}
    sessions = schedule.sessions(days)
    guide = list(econ.guide_unlocks)
    next_order = econ.order_cd_first_day
    next_fixed = econ.fixed_order_cd
    last_end = None
    for start, end in sessions:
        if last_end is not None:
            gap_min = (start - last_end) / MINUTE
            offline = ((OFFLINE_CHOICE * econ.offline_mul[min(p.star, len(econ.offline_mul) - 1)]
                        + econ.home_offline_mul) * p.income(online=False) * min(gap_min, OFFLINE_CAP_MINUTES))
            p.earn(offline)
            # cooldowns ran while away
            next_order = min(next_order, start)
            next_fixed = min(next_fixed, start)
        p.t = start
        while p.t < end:
            while guide and guide[0][0] <= p.t - sessions[0][0]:
                _, bid = guide.pop(0)
                b = world.building(bid)
                if bid not in p.unlocked:
                    p.money = max(p.money, 200.0)
                    p.buy(float(b.unlock.cost), "unlock", b, None)
            p.claim_tasks()
            p.try_building_levels()
            if conditions:
                p.report(conditions)
            actions = p.money_actions()
            if actions and p.money >= actions[0][0]:
                p.buy(*actions[0])
                continue
            rate = p.earning_rate() / MINUTE
            target = actions[0][0] if actions else None
            wait = end - p.t
            if target is not None and rate > 0:
                wait = min(wait, (target - p.money) / rate + 1e-6)
            boxes_rate = p.boxes_per_minute()
            boxes_rate = boxes_rate / MINUTE if boxes_rate is not None else None
            for due, need in ((next_order, p.order_need()), (next_fixed, econ.fixed_order_need)):
                due_in = max(due - p.t, 0.0)
                if boxes_rate is not None and p.boxes < need:
                    due_in = max(due_in, (need - p.boxes) / boxes_rate if boxes_rate > 0 else wait)
                wait = min(wait, due_in)
            if guide:
                wait = min(wait, max(guide[0][0] + sessions[0][0] - p.t, 0.0))
            wait = max(wait, 0.5)
            p.earn(rate * wait)
            if boxes_rate is not None:
                p.boxes += boxes_rate * wait
                p.draw_stock(wait)
            p.coins += econ.mission_coins_per_hour * wait / HOUR
            if world.building(61) is not None and 61 in p.unlocked:
                p.tips_done += wait / TIP_TAP_SECONDS
            p.t += wait
            day = p.t >= DAY
            need = p.order_need()
            if p.t >= next_order and p.take_boxes(need):
                star = min(p.star, len(econ.order_mul) - 1)
                p.earn(p.income() * econ.order_mul[star] * need)
                p.coins += econ.order_coins[star]
                p.orders_done += 1
                p.boxes_done += need
                if p.star > 0:
                    p.offers_from_star1 += 1
                cd = econ.order_cd if day else econ.order_cd_first_day
                next_order = p.t + cd + ORDER_FILL_SECONDS
            if (p.t >= next_fixed and world.building(81) is not None
                    and p.take_boxes(econ.fixed_order_need)):
                star = min(p.star, len(econ.order_mul) - 1)
                p.earn(p.income() * econ.order_mul[star] * econ.fixed_order_need)
                p.coins += econ.fixed_order_coins
                p.orders_done += 1
                p.boxes_done += econ.fixed_order_need
                next_fixed = p.t + econ.fixed_order_cd + ORDER_FILL_SECONDS
        if conditions:
            p.report(conditions)
        last_end = end
        p.trace.append((p.t, p.income(), p.star_sum, p.money, p.coins, p.electricity))
    return p


def continuous(world, econ, hours):
    """One unbroken session, as a seeded headless run of the game plays it."""
    return simulate(world, econ, days=1, schedule=Schedule(first_session_minutes=hours * 60.0,
                                                           session_hours=(9.0,)))


def fmt_time(seconds):
    if seconds is None:
        return "never"
    if seconds < 120:
        return f"{seconds:.0f} s"
    if seconds < 2 * HOUR:
        return f"{seconds / MINUTE:.0f} min"
    if seconds < 2 * DAY:
        return f"{seconds / HOUR:.1f} h"
    return f"{seconds / DAY:.1f} days"


def summary(p, label):
    lines = [f"{label}: {len(p.world.star_thresholds) - 1} stars, max star sum "
             f"{p.world.max_star_sum():.0f}, last threshold {p.world.star_thresholds[-1]:.0f}"]
    lines.append(f"  first unit level bought   {fmt_time(p.first_unit_buy)}")
    lines.append(f"  first building unlocked   {fmt_time(p.first_unlock)}")
    for k in range(1, len(p.world.star_thresholds)):
        lines.append(f"  star {k} (sum {p.world.star_thresholds[k]:>5.0f})      "
                     f"{fmt_time(p.star_times.get(k))}")
    lines.append(f"  income at the end         {p.income():,.0f} per minute, "
                 f"{p.purchases} purchases, {p.money_earned:,.0f} money earned")
    for t, what in p.log[:12]:
        lines.append(f"    {fmt_time(t):>9}  {what}")
    return "\n".join(lines)
