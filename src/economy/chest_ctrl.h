#pragma once
// Chests: loot boxes of money or coins and manager cards. A chest's contents are drawn once, when it is
// made, into a view model for the chest screen; its rewards are granted when it is opened, before its view
// shows. ChestCtrl shows the views of opened chests one after another, each when the previous one closes,
// and shows a chest as an offer that grants only when the offer screen confirms.
//
// The chest screen hears ShowChestPanel (205) with [std::shared_ptr<ChestViewModle>, ChestCallback end] and
// ShowChestTipPanel (206) with [view model, ChestCallback grant, ChestCallback end], both delivered at once;
// it runs `end` once when the player closes the chest. Queued chests belong to the scene that opened them:
// when it ends, the queue is emptied.
//
//   ChestCtrl::Instance()->OpenChests(static_cast<int>(ChestType::Rare), 3, [this] { ...; });

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "framework/base_behavior.h"
#include "framework/config/chest_tables.h"
#include "framework/config/res_data.h"
#include "framework/game_enums.h"
#include "framework/singletons.h"

namespace eng {
class Sprite;
}

using ChestCallback = std::function<void()>;

struct ChestItemVeiwModle {
    int dataId = 0;
    // Money, coins or cards.
    float count = 0.0f;
    // A specified card shows as RareCard or EpicCard.
    ChestItemType itemType = ChestItemType::None;
    // Cards: the manager and what it had when the chest was made.
    int itemId = 0;
    const eng::Sprite* iconSp = nullptr;
    std::string name;
    int curLv = 0;
    bool isMaxLv = false;
    int curCount = 0;
    int maxCount = 0;
    // The first card of this manager that a chest gives.
    bool isNewUnlock = false;
};

struct ChestViewModle {
    ChestType chestType = ChestType::None;
    // The cards of each kind the chest gives.
    int rareCardCount = 0;
    int epicCardCount = 0;
    // Set only for a chest shown as an offer.
    ResourcesUsed openCost;
    std::vector<ChestItemVeiwModle> itemVeiwModles;
};

// Made through std::make_shared: its view's callbacks keep it alive while the chest screen holds them.
class Chest : public std::enable_shared_from_this<Chest> {
public:
    // Type 0, or a type without a row, leaves an empty chest (logged): no view model, nothing granted.
    explicit Chest(ChestType type);
    explicit Chest(int chestId);

    std::optional<TreasureChestData> chestData;
    std::shared_ptr<ChestViewModle> chestViewModle;
    // Run, in order, when the chest's view closes.
    std::vector<ChestCallback> endCallback;
    // The rewards have been granted.
    bool IsSave = false;

    // Draws the contents once.
    void PrepareData();
    // Grants the contents once.
    void GetChestRewards();
    // Shows the view (ShowChestPanel, at once), then grants the rewards (a second grant does nothing).
    void OpenChestNotTip(ChestCallback finishCallBack);
    // Shows the chest as an offer at that price (ShowChestTipPanel, at once); the offer screen grants it.
    void OpenChestHasTip(const ResourcesUsed& price, ChestCallback finishCallBack);
    // The card mark of a manager: the preference int "1_Card_" + id.
    static std::string CardMarkKey(int directorId);
    static bool IsFirstFreeChest(ChestType type);
    // Removes the blacklisted ids of that chest type and of every chest; returns the same list.
    static std::vector<int>& FilterCardId(ChestType type, std::vector<int>& ids);
    static void SetCardItemsMsg(int directorId, ChestItemVeiwModle& item);

    // The combined end callback that the screen runs once.
    ChestCallback EndCallback();

private:
    void Load(int chestId);
    void SpreadCards(std::vector<ChestItemVeiwModle*>& items, int pool) const;
};

class ChestSceneGuard;

class ChestCtrl : public Singleton<ChestCtrl> {
public:
    // Chests whose views wait, first in first out; the showing chest stays at the head.
    std::deque<std::shared_ptr<Chest>> m_queueOpenChests;
    std::shared_ptr<Chest> m_cCurOpenChest;

    // Makes the chest, grants it at once and queues its view.
    void OpenChest(int chestType, ChestCallback finishCallback);
    void OpenChests(int chestType, int count, ChestCallback finishCallback);
    // Makes the chest and shows it as an offer; nothing is granted until the offer screen confirms.
    void OpenChestHasTip(int chestType, const ResourcesUsed& price, ChestCallback finishCallback);
    // The chest kind of a chest reward (FreeChest, RareChest, EpicChest); None for any other reward.
    static ChestType ChestOfReward(ResourcesType type);
    // A queued chest's view closed: the next one shows.
    void CloseChest();
    // Forgets the showing chest and the queue (their scene ended).
    void ClearQueue();

private:
    void GuardScene();

    eng::Ref<ChestSceneGuard> m_sceneGuard;
};

// Lives in the scene that queued chests; when the scene ends, their queue goes with it.
class ChestSceneGuard : public BaseBehavior {
public:
    void OnDestroy() override;
};
