#pragma once
// The managers of the current world: which managers serve a building, their levels and cards, the prices of
// the next level, the buff, the hiring condition, lock tips and icons.
//
// A manager's level selects a row of its level table; the first effect value of that row / 10000 is its buff
// (0 while not hired). Level and cards live in the preference store itself, shared by both worlds, when the
// row's saveTag is above 0, and in the world's save store otherwise; every write reaches the device at once,
// together with any payment made just before it.
//
//   if (directors->UpgradeDirector(id)) ...   // pays the coins and takes the cards for one level, saved

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "framework/game_enums.h"
#include "framework/owned_event.h"
#include "framework/singletons.h"

namespace eng {
class Sprite;
}

struct DirectorData;

class DirectorMgr : public SingletonAutoMono<DirectorMgr> {
public:
    static inline const std::string kIconAtlas = "DirectorSprites";
    static inline const std::string kBuffAtlas = "Normal";

    // Developer switch: card and coin needs read 0.
    bool IsGMDirector = false;
    // Upgrade listeners by manager id.
    std::map<int, OwnedEvent<>> directorUpgradeCallBack;
    // Run after cards were added (the second with the manager id).
    OwnedEvent<> AddCardCallback;
    OwnedEvent<int> AddCardEvent;
    // Building id to the ids of the managers that serve it, in row order; filled at start.
    std::map<int, std::vector<int>> dicBuildingLstId;

    void Start() override { Init(); }

    // Fills dicBuildingLstId from the manager rows.
    void Init();
    // A new empty list when the building has no manager.
    std::vector<int> GetDirectorIDByBuilding(int buildingId) const;
    // The numTag-th (from 1) manager of the building; 0 when there is none.
    int GetBuildingDirectorID(int buildingId, int numTag) const;

    // The listener lasts as long as its owner (null: as long as this manager).
    void AttachDirectorUpgradeEvent(int id, const eng::Object* owner, std::function<void()> callback);
    void EventDispatcher(int id);
    // Opens the managers screen at that manager's card, when the scene has the screen.
    void ShowDirectorPanel(int id);

    // Ids of the managers of that quality that can be hired now, in row order.
    std::vector<int> GetGainDirector(DQuality quality) const;
    bool IsActiveDirector(const DirectorData& data) const;
    DQuality GetDirectorQuality(int id) const;
    bool IsContainsDirector(int id) const;

    // Not at the maximum level, enough cards and enough coins for the next level.
    bool IsCanUpgrade(int id) const;
    bool IsMaxLv(int id) const;
    int GetDirectorCardNeedCount(int id) const;
    int GetDirectorCoinNeedCount(int id) const;

    int GetDiretorCardCount(int id) const;
    void SaveDiretorCardCount(int id, int count);
    // Adds the amount rounded half to even and saves; then the card listeners run. The channel is not used.
    // Without `flush` the count waits for the caller's own save, which brings it to the device with the rest
    // of one grant.
    void AddDirectorCards(int id, float amount, const std::string& channel, bool flush = true);
    // 0 means not hired.
    int GetDiretorLevel(int id) const;
    void AddDiretorLevel(int id, int levels);
    // Written where the manager's level is read (preference store or save store, by saveTag).
    void SetDiretorLevel(int id, int level);

    // The managers screen's level-up with what the player holds: at the maximum level, or with cards or
    // coins short, nothing happens (false). Otherwise the cards are taken, the coins paid and the level
    // raised in one save; then the manager's upgrade listeners run.
    bool UpgradeDirector(int id);
    // The level-up after the screen had the player pay the shortfall in diamonds. `cardsUsed` and `coinsUsed`
    // are the part of the need the player's own stock pays (the cards and the whole coins held at the tap,
    // up to the need); the diamonds paid for the rest. The cards are taken from those held now (cards gained
    // since stay), at most `coinsUsed` coins are taken, the level is raised, all in one save; then the
    // listeners. False (nothing changed) at the maximum level.
    bool UpgradeDirectorCoveringShortfall(int id, int cardsUsed, int coinsUsed);

    // Null when no row has the id.
    DirectorData* GetDirectorData(int id) const;
    // Empty when no row has the id.
    std::string GetDirectorName(int id) const;
    // First effect value of the level's row / 10000; 0 when not hired or without a row.
    float GetDirectorBuff(int id) const;
    // The text on a manager that cannot be hired yet.
    std::string GetLockTips(const DirectorData& data) const;

    // Portraits from the atlas "DirectorSprites" + world id; the buff icon from the atlas "Normal". Null when
    // the sprite is missing.
    const eng::Sprite* GetDiretorIconSprite(int id) const;
    const eng::Sprite* GetDiretorIconWhiteSprite(int id) const;
    const eng::Sprite* GetBuffIconSprite(const std::string& spriteName) const;
    // Only the Head Factory lets the player pay a shortfall of cards or coins with diamonds.
    bool IsCanUseDiamond() const;

private:
    const eng::Sprite* PortraitSprite(int id, const char* suffix) const;
    bool IsShared(int id) const;
    void WriteLevel(int id, int level);
    void WriteCards(int id, int count);
    // Brings the save store and the wallet to the device in one transaction.
    static void SaveNow();
};
