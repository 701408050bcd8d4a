"""The limited-time event: schedule, money milestones and the leaderboard.

Milestones and the simulated competitors are scaled to the money that the
pacing player earns in the New Factory during one period, so a change of the
New Factory economy moves them along.
"""

import random

from content import reward
from model import nice
from texts import key

RUNTIME_HOURS = 72          # one event period
SPACE_HOURS = 96            # between two periods
OPEN_AFTER_HOURS = 2        # from the first opening to the first start
OPEN_PLAY_SECONDS = 1200    # Head Factory play that opens the first period

# share of the pacing player's period money at which each milestone lies
MILESTONE_SHARES = [0.00003, 0.0002, 0.001, 0.004, 0.012, 0.03, 0.07, 0.15, 0.3, 0.5, 0.75]
MILESTONE_REWARDS = [("Diamond", 10), ("Coin", 10), ("FreeChest", 1), ("Diamond", 20), ("EpicCard", 2),
                     ("Coin", 25), ("RareChest", 1), ("Diamond", 40), ("EpicCard", 5), ("EpicChest", 1),
                     ("Diamond", 100)]
EVENT_CARD = 13             # the event's manager card


def activity_time(open_mission):
    return {
        "Open_PlaySec": OPEN_PLAY_SECONDS,
        "Open_MissionId": open_mission,
        "day": 1,
        "time": "20:00",
        "runtime": RUNTIME_HOURS,
        "AfterMissiontime": OPEN_AFTER_HOURS,
        "spacetime": SPACE_HOURS,
        "UIShowTime": 43200,
    }


def milestones(period_money):
    out = []
    for i, (share, (res, value)) in enumerate(zip(MILESTONE_SHARES, MILESTONE_REWARDS), start=1):
        card = EVENT_CARD if res in ("RareCard", "EpicCard") else -1
        out.append({"id": i, "SumOfMoney": nice(period_money * share), "rewards": reward(res, value, card)})
    return out


def event_rows(period_money):
    return [{
        "LimitedActivityMapId": 101,
        "LimitedActivityTitle": key("Event_Title", "Cheese Rush"),
        "LimitedWaitTalkList": [key("Event_Wait_01", "The New Factory opens soon!"),
                                key("Event_Wait_02", "Get ready for the Cheese Rush."),
                                key("Event_Wait_03", "New machines are waiting.")],
        "LimitedRunningTalkList": [key("Event_Run_01", "Earn money in the New Factory!"),
                                   key("Event_Run_02", "Every coin counts towards the rewards.")],
        "LimitedRewardTalkList": [key("Event_Reward_01", "Well done! Collect your rewards.")],
        "lARewardDatas": milestones(period_money),
        "directorCards": [EVENT_CARD],
    }]


# Leaderboard: rank bands from the top, each starting at a share of the period money.
RANK_AREAS = [(1, 1, 3, 0.6), (2, 4, 10, 0.25), (3, 11, 30, 0.08), (4, 31, 100, 0.02), (5, 101, -1, 0.0)]
RANK_REWARDS = [(1, 1, [("Diamond", 300), ("EpicChest", 2)]), (2, 3, [("Diamond", 200), ("EpicChest", 1)]),
                (3, 10, [("Diamond", 120), ("RareChest", 2)]), (4, 30, [("Diamond", 60), ("RareChest", 1)]),
                (5, 100, [("Diamond", 30)]), (6, -1, [])]
COMPETITORS = 60
SEGMENTS = [720, 720, 1440, 1440]   # minutes of the period, in four parts
GROWTH = [1.0, 3.0, 6.0, 10.0]      # relative points per minute in each part (money grows over a period)


def leaderboard(period_money, seed=7):
    rng = random.Random(seed)
    players = []
    weight = sum(c * g for c, g in zip(SEGMENTS, GROWTH))
    for pid in range(1, COMPETITORS + 1):
        # final scores from a tenth of a percent to one and a half times the pacing player's
        final = period_money * 10 ** rng.uniform(-3.0, 0.18)
        per = final / weight
        players.append({"id": pid, "name": f"Player{pid}", "lstCount": list(SEGMENTS),
                        "lstScore": [round(per * g, 2) for g in GROWTH]})
    return {
        "showMaxRank": 100,
        "rankAreas": [{"id": i, "startRank": a, "endRank": b, "startScore": nice(period_money * s)}
                      for i, a, b, s in RANK_AREAS],
        "rankRewards": [{"id": i, "rank": r, "rewards": [reward(res, v) for res, v in rs]}
                        for i, r, rs in RANK_REWARDS],
        "playerMsgs": players,
    }
