#pragma once
// The older level bars shared by the Head Factory buildings (tasting room, vault, parking): the bar's button
// and its level-up. A station's UpgradeLv override calls OlderBarButton with its own level-up, which starts
// with OlderBarLevelUp and then applies what the station shows for the new level.

#include <functional>
#include <string>

class BuildingBase;

// The level-up at once when the wallet holds the bar's electricity and coins, the stars suffice and the unit
// levels the bar counts reach its maxima; otherwise the coin offer with the level-up as its action.
void OlderBarButton(BuildingBase& building, int index, const std::function<void()>& levelUp);
// The common part of a bar's level-up: the base show, the bar's coins paid (saved at once with the level),
// the bar's level + 1 and the hub's counters. Returns the bar's new level; -1 for a bar the building lacks.
int OlderBarLevelUp(BuildingBase& building, int index);
// A reward level of a niuLV entry: +1 while it is below 90; returns whether it rose.
bool OlderRewardLevel(BuildingBase& building, int entry);
