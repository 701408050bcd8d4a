/*
 * Draws a chest's contents from the config tables, grants them and hands the view model to the
 * chest screen through events. Making a Chest runs Load and PrepareData, which fill
 * chestViewModle; a chest without one grants nothing. ChestCtrl::OpenChest grants straight away
 * and then queues the view, and the end callback that the screen runs leads to CloseChest, which
 * shows the next. IsSave keeps the rewards from being granted twice, since OpenChestNotTip grants
 * again after showing. ChestCtrl::OpenChestHasTip stays outside the queue and leaves the grant to
 * the screen.
 */
#include "economy/chest_ctrl.h"

#include <algorithm>
#include <cmath>

#include "economy/director_mgr.h"
#include "economy/main_mgr.h"
#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/platform/log.h"
#include "engine/platform/player_prefs.h"
#include "engine/platform/random.h"
#include "framework/config/director_tables.h"
#include "framework/config/game_data.h"
#include "framework/game_constants.h"
#include "framework/game_event_key.h"
#include "framework/logic/logic_node_mgr.h"
#include "framework/save/data_mgr.h"

namespace {

constexpr const char* kInitFailed = "宝箱数据初始化失败！";

// A whole number from minCount to maxCount - 1.
int DrawCount(const ChestItem& row) {
    // Equal or reversed bounds cannot be drawn from: 5 and 5 give 5, where 2 and 5 would give 2, 3
    // or 4.
    if (row.maxCount <= row.minCount) {
        eng::Log::Format(
            eng::LogLevel::Warning,
            "Chest: item {} has no range to draw from (minCount {}, maxCount {}); it gives minCount", row.id,
            row.minCount, row.maxCount);
        return row.minCount;
    }
    return eng::Random::Range(row.minCount, row.maxCount);
}

// The chest screen's cards of one kind, with the cap of each item's row.
struct CardSlot {
    ChestItemVeiwModle* item;
    int cap;
};

void SendNow(uint32_t key, EventParams params) {
    if (LogicNodeMgr* root = LogicNodeMgr::Instance()) root->SendEventNow(key, params);
}

}  // namespace

// ---- Chest ----

Chest::Chest(ChestType type) {
    if (type == ChestType::None) {
        eng::Log::Warning(kInitFailed);
        return;
    }
    Load(static_cast<int>(type));
}

Chest::Chest(int chestId) {
    Load(chestId);
}

void Chest::Load(int chestId) {
    const GameData* root = DataMgr::gd();
    const TreasureChestData* row = root ? root->chestDic.Find(chestId) : nullptr;
    if (!row) {
        eng::Log::Warning(kInitFailed);
        return;
    }
    chestData = *row;
    PrepareData();
}

std::string Chest::CardMarkKey(int directorId) {
    return "1_Card_" + std::to_string(directorId);
}

bool Chest::IsFirstFreeChest(ChestType type) {
    return type == ChestType::Free && eng::PlayerPrefs::GetInt(G::FIRST_CHEST_OPEN, 0) != 1;
}

std::vector<int>& Chest::FilterCardId(ChestType type, std::vector<int>& ids) {
    const GameData* root = DataMgr::gd();
    if (!root) return ids;
    // Two passes: the blacklist of this chest type, then the one under Almost, which applies
    // whatever the type. A missing blacklist removes nothing.
    for (ChestType list : {type, ChestType::Almost}) {
        if (const ChestBlacklist* blacklist = root->chestBlacklistDic.Find(list)) {
            std::erase_if(ids, [&](int id) {
                return std::find(blacklist->lstCard.begin(), blacklist->lstCard.end(), id) !=
                       blacklist->lstCard.end();
            });
        }
    }
    return ids;
}

// Takes a snapshot for the screen: the level and card counts are those before this chest is
// granted. The count starts at 1, the card that the caller then takes off its pool; PrepareData
// spreads the rest later.
void Chest::SetCardItemsMsg(int directorId, ChestItemVeiwModle& item) {
    item.itemId = directorId;
    item.count = 1.0f;
    item.isMaxLv = false;
    item.isNewUnlock = eng::PlayerPrefs::GetInt(CardMarkKey(directorId), 0) != 1;
    if (DirectorMgr* directors = DirectorMgr::Instance()) {
        item.iconSp = directors->GetDiretorIconSprite(directorId);
        item.curLv = directors->GetDiretorLevel(directorId);
        item.curCount = directors->GetDiretorCardCount(directorId);
        item.maxCount = directors->GetDirectorCardNeedCount(directorId);
        item.name = directors->GetDirectorName(directorId);
    }
}

// Works in three steps: choose the items and give each card item one card, spread the rest of each
// pool over those items, then total them. The view model is published only at the end, so
// chestViewModle is either complete or null.
void Chest::PrepareData() {
    if (chestViewModle || !chestData) return;
    const GameData* root = DataMgr::gd();
    if (!root) return;
    DirectorMgr* directors = DirectorMgr::Instance();
    MainMgr* main = MainMgr::Instance();
    const TreasureChestData& data = *chestData;

    auto view = std::make_shared<ChestViewModle>();
    view->chestType = data.chestType;
    int rarePool = data.rareCardCount;
    int epicPool = data.epicCardCount;

    // A free chest gives money or coins, never both.
    std::vector<int> itemIds = data.itemIdList;
    if (data.chestType == ChestType::Free) {
        // Picks the type to leave out, so a 0 removes the coins and keeps the money. Ids without a
        // row stay in the list and are skipped in the loop below.
        const ChestItemType dropped =
            eng::Random::Range(0, 2) == 0 ? ChestItemType::Coin : ChestItemType::Money;
        std::erase_if(itemIds, [&](int id) {
            const ChestItem* row = root->chestItemDic.Find(id);
            return row && row->itemType == dropped;
        });
    }

    // kinds and caps run parallel to itemVeiwModles: the three grow together at the end of the
    // loop, so one index means the same item in each.
    enum class Kind { Other, Rare, Epic };
    std::vector<Kind> kinds;
    std::vector<int> caps;
    // Picks one manager of that quality that can be gained now and is not blacklisted, and takes
    // one card from the pool. With no candidate the count stays 0, so the item is dropped, and the
    // pool is left whole for the other items.
    auto drawCard = [&](DQuality quality, int& pool, ChestItemVeiwModle& item) {
        if (!directors) return Kind::Other;
        std::vector<int> candidates = directors->GetGainDirector(quality);
        FilterCardId(data.chestType, candidates);
        if (candidates.empty()) return Kind::Other;
        SetCardItemsMsg(
            candidates[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(candidates.size())))],
            item);
        --pool;
        return quality == DQuality::Rare ? Kind::Rare : Kind::Epic;
    };

    for (int id : itemIds) {
        const ChestItem* row = root->chestItemDic.Find(id);
        if (!row) continue;
        ChestItemVeiwModle item;
        item.dataId = id;
        item.itemType = row->itemType;
        item.name = row->name;
        Kind kind = Kind::Other;
        switch (row->itemType) {
            case ChestItemType::Money:
                item.count = (main ? main->GetCheeseValue(1) : 0.0f) * static_cast<float>(DrawCount(*row));
                break;
            case ChestItemType::Coin:
                item.count = static_cast<float>(DrawCount(*row));
                break;
            case ChestItemType::RareCard:
                // For cards, minCount only switches the item on: above 0 it may draw. How many
                // cards it gives comes from the pool, with maxCount as its cap.
                if (rarePool > 0 && row->minCount > 0) kind = drawCard(DQuality::Rare, rarePool, item);
                break;
            case ChestItemType::EpicCard:
                if (epicPool > 0 && row->minCount > 0) kind = drawCard(DQuality::Epic, epicPool, item);
                break;
            case ChestItemType::SpecifiedCard: {
                // Given whatever the blacklists and the hiring condition say.
                if (!directors || !directors->IsContainsDirector(row->specifiedCardId) || row->minCount <= 0)
                    break;
                // The manager's own quality decides which pool pays and which card type is shown.
                // With that pool empty, or another quality, the count stays 0 and the item is
                // dropped.
                const DQuality quality = directors->GetDirectorQuality(row->specifiedCardId);
                if (quality == DQuality::Rare && rarePool > 0) {
                    SetCardItemsMsg(row->specifiedCardId, item);
                    item.itemType = ChestItemType::RareCard;
                    --rarePool;
                    kind = Kind::Rare;
                } else if (quality == DQuality::Epic && epicPool > 0) {
                    SetCardItemsMsg(row->specifiedCardId, item);
                    item.itemType = ChestItemType::EpicCard;
                    --epicPool;
                    kind = Kind::Epic;
                }
                break;
            }
            default:
                break;
        }
        if (item.count == 0.0f) continue;
        view->itemVeiwModles.push_back(std::move(item));
        kinds.push_back(kind);
        caps.push_back(row->maxCount);
    }

    // Pointers only once the list is complete.
    std::vector<CardSlot> rare, epic;
    for (size_t i = 0; i < view->itemVeiwModles.size(); ++i) {
        if (kinds[i] == Kind::Rare) rare.push_back({&view->itemVeiwModles[i], caps[i]});
        if (kinds[i] == Kind::Epic) epic.push_back({&view->itemVeiwModles[i], caps[i]});
    }
    // For example, 10 cards over two items with caps 4 and 3: each item already holds one, so the
    // pool is 8. The first loop adds 3 and 2 to reach the caps, and the second deals the last 3 at
    // random, so all 10 are given.
    auto spread = [](std::vector<CardSlot>& slots, int pool) {
        // Without this the second loop would never end, as no slot could take from the pool.
        if (slots.empty()) return;
        // First within each item's cap, one card at a time with even odds ...
        while (pool > 0) {
            bool allFull = true;
            for (CardSlot& slot : slots) {
                if (slot.item->count >= static_cast<float>(slot.cap)) continue;
                allFull = false;
                if (eng::Random::value() > 0.5f) {
                    slot.item->count += 1.0f;
                    if (--pool == 0) break;
                }
            }
            if (allFull) break;
        }
        // ... then what is left, ignoring the caps.
        while (pool > 0) {
            for (CardSlot& slot : slots) {
                if (eng::Random::value() > 0.5f) {
                    slot.item->count += 1.0f;
                    if (--pool == 0) break;
                }
            }
        }
    };
    spread(rare, rarePool);
    spread(epic, epicPool);
    auto total = [](const std::vector<CardSlot>& slots) {
        int sum = 0;
        for (const CardSlot& slot : slots) sum += eng::Mathf::RoundToInt(slot.item->count);
        return sum;
    };
    view->rareCardCount = total(rare);
    view->epicCardCount = total(epic);
    chestViewModle = std::move(view);
}

void Chest::GetChestRewards() {
    if (IsSave || !chestViewModle) return;
    DirectorMgr* directors = DirectorMgr::Instance();
    MainMgr* main = MainMgr::Instance();
    for (const ChestItemVeiwModle& item : chestViewModle->itemVeiwModles) {
        switch (item.itemType) {
            case ChestItemType::RareCard:
            case ChestItemType::EpicCard:
                // Later chests see this manager as known; this chest's isNewUnlock was read
                // earlier, so its view still shows the card as new.
                eng::PlayerPrefs::SetInt(CardMarkKey(item.itemId), 1);
                // Written with the rest below: a kill must not leave half a chest granted.
                if (directors)
                    directors->AddDirectorCards(item.itemId, item.count, ResourcesChannel::Chest, false);
                break;
            case ChestItemType::Money:
                if (main) main->AddRescoure(item.count, ResourcesType::Money, ResourcesChannel::Chest);
                break;
            case ChestItemType::Coin:
                if (main) main->AddRescoure(item.count, ResourcesType::Coin, ResourcesChannel::Chest);
                break;
            default:
                break;
        }
    }
    if (IsFirstFreeChest(chestViewModle->chestType)) eng::PlayerPrefs::SetInt(G::FIRST_CHEST_OPEN, 1);
    IsSave = true;
    // The chest's cards and money reach the device together.
    if (main)
        main->SaveNow();
    else
        eng::PlayerPrefs::Save();
}

ChestCallback Chest::EndCallback() {
    // The queue counts on one run per shown chest; a second run does nothing.
    auto ran = std::make_shared<bool>(false);
    // Copies of the callback share one flag through the pointer, and self keeps the chest alive as
    // long as a copy exists. shared_from_this needs a chest owned by a shared_ptr, so this cannot
    // be called from the constructor.
    return [self = shared_from_this(), ran] {
        if (*ran) return;
        *ran = true;
        // The list is read when the view closes, so callbacks added after it opened still run. The
        // copy lets a callback change endCallback without upsetting the loop.
        const std::vector<ChestCallback> callbacks = self->endCallback;
        for (const ChestCallback& callback : callbacks)
            if (callback) callback();
    };
}

void Chest::OpenChestNotTip(ChestCallback finishCallBack) {
    if (finishCallBack) endCallback.push_back(std::move(finishCallBack));
    SendNow(GameEventKey::ShowChestPanel, {chestViewModle, EndCallback()});
    GetChestRewards();
}

void Chest::OpenChestHasTip(const ResourcesUsed& price, ChestCallback finishCallBack) {
    if (finishCallBack) endCallback.push_back(std::move(finishCallBack));
    if (chestViewModle) chestViewModle->openCost = price;
    ChestCallback grant = [self = shared_from_this()] { self->GetChestRewards(); };
    SendNow(GameEventKey::ShowChestTipPanel, {chestViewModle, grant, EndCallback()});
}

// ---- ChestCtrl ----

void ChestCtrl::GuardScene() {
    if (m_sceneGuard) return;
    // The scene that queued the chests has ended without a word (or this is the first chest).
    if (m_cCurOpenChest || !m_queueOpenChests.empty()) ClearQueue();
    if (eng::GameObject* object = eng::GameObject::Create("ChestCtrl"))
        m_sceneGuard = object->AddComponent<ChestSceneGuard>();
}

void ChestCtrl::OpenChest(int chestType, ChestCallback finishCallback) {
    GuardScene();
    auto chest = std::make_shared<Chest>(static_cast<ChestType>(chestType));
    // An empty chest is neither granted nor queued, and its finishCallback does not run.
    if (!chest->chestViewModle) return;
    // Granted before waiting in the queue, so a chest whose view is never reached has still paid
    // out. In OpenChests it also means that the next chest is made with this one's cards already
    // counted.
    chest->GetChestRewards();
    if (finishCallback) chest->endCallback.push_back(std::move(finishCallback));
    // Comes last: the caller's callback runs while this chest is still current, so a chest it
    // opens is queued behind, and CloseChest then shows it in turn.
    chest->endCallback.push_back([] { ChestCtrl::Instance()->CloseChest(); });
    // Queued before its view opens, so that a screen closing at once finds it at the head.
    m_queueOpenChests.push_back(chest);
    if (!m_cCurOpenChest) {
        m_cCurOpenChest = chest;
        chest->OpenChestNotTip({});
    }
}

void ChestCtrl::OpenChests(int chestType, int count, ChestCallback finishCallback) {
    // The callback goes to each chest: with a count of 3 it runs three times, once as each view
    // closes.
    for (int i = 0; i < count; ++i) OpenChest(chestType, finishCallback);
}

void ChestCtrl::OpenChestHasTip(int chestType, const ResourcesUsed& price, ChestCallback finishCallback) {
    auto chest = std::make_shared<Chest>(static_cast<ChestType>(chestType));
    if (!chest->chestViewModle) return;
    chest->OpenChestHasTip(price, std::move(finishCallback));
}

ChestType ChestCtrl::ChestOfReward(ResourcesType type) {
    switch (type) {
        case ResourcesType::FreeChest:
            return ChestType::Free;
        case ResourcesType::RareChest:
            return ChestType::Rare;
        case ResourcesType::EpicChest:
            return ChestType::Epic;
        default:
            return ChestType::None;
    }
}

void ChestCtrl::CloseChest() {
    // The closing view must belong to the head of the queue. This also stops a late close after
    // ClearQueue, when no chest is current.
    if (!m_cCurOpenChest || m_queueOpenChests.empty() || m_queueOpenChests.front() != m_cCurOpenChest) {
        eng::Log::Error("宝箱逻辑有问题，请检查！！");
        return;
    }
    // The head and the current chest are updated before the next view opens, since that view can
    // close at once and come back here.
    m_queueOpenChests.pop_front();
    m_cCurOpenChest = nullptr;
    if (m_queueOpenChests.empty()) return;
    m_cCurOpenChest = m_queueOpenChests.front();
    m_cCurOpenChest->OpenChestNotTip({});
}

void ChestCtrl::ClearQueue() {
    m_queueOpenChests.clear();
    m_cCurOpenChest = nullptr;
}

void ChestSceneGuard::OnDestroy() {
    // Instance is asked for only when a controller exists, so that ending a scene does not make a
    // new one.
    if (ChestCtrl::IsInitialized()) ChestCtrl::Instance()->ClearQueue();
}
