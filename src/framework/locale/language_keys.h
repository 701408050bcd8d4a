/*
 * Expands one table of list and key pairs more than once, so the constants that code uses and the
 * rows a test walks through All() come from the same entries and cannot drift apart. Here each key
 * becomes a string_view constant whose text is its own name; the source file turns the same
 * entries into SceneKey rows. A new key therefore needs one new entry in the table and nothing
 * else. Misspelling a constant in code stops the build, whereas a misspelled list name does not,
 * because the list survives only as text.
 */
#pragma once
// The text keys that the game's scenes and screens name themselves, by the list of the scene's text table
// (Language_TextData) that shows them; the guides' typewriter lines are under NoviceGuideTexts. Code takes
// a key from here (LanguageKeys::HandBook_Title) rather than writing it out, so that a test can check every
// key in use against the English pack. The configuration tables name their own keys in their rows, and
// "GameData/Language_Text" those of the common captions.

#include <span>
#include <string_view>

// X is the name of a macro taking a list and a key, and the table calls it once per entry, so the
// caller decides what an entry becomes. A key must be a valid C++ identifier and unique over the
// whole table, even between different lists, because all keys become constants in one namespace; a
// list name may repeat. Every line except the last must end in a backslash, so an entry added at
// the end needs one put on the line before it. A // comment inside the table would swallow all the
// entries that follow it.
#define DAIRY_SCENE_TEXT_KEYS(X)                                    \
    X(HandBookTexts, HandBook_Title)                                \
    X(HandBookTexts, HandBook_Tab_Customer)                         \
    X(HandBookTexts, HandBook_Tab_Cheese)                           \
    X(HandBookTexts, HandBook_Tab_Humorous)                         \
    X(HandBookTexts, HandBook_Locked)                               \
    X(HandBookTexts, HandBook_Collected)                            \
    X(HandBookTexts, HandBook_NewEntry)                             \
    X(HandBookTexts, HandBook_Milestone)                            \
    X(MunicipalTexts, Municipal_Title)                              \
    X(MunicipalTexts, Municipal_Desc)                               \
    X(MunicipalTexts, Municipal_Missions)                           \
    X(ShopTexts, Shop_Title)                                        \
    X(ShopTexts, Shop_Diamonds)                                     \
    X(ShopTexts, Shop_Chests)                                       \
    X(ShopTexts, Shop_Managers)                                     \
    X(ShopTexts, Shop_FreeChest)                                    \
    X(ShopTexts, Shop_RareChest)                                    \
    X(ShopTexts, Shop_EpicChest)                                    \
    X(DoubleIncome, DoubleIncome_Title)                             \
    X(DoubleIncome, DoubleIncome_Desc)                              \
    X(DoubleIncome, DoubleIncome_TimeLeft)                          \
    X(OrderTexts, Order_Title)                                      \
    X(OrderTexts, Order_Selected)                                   \
    X(OrderTexts, Order_Fixed)                                      \
    X(OrderTexts, Order_Need)                                       \
    X(OrderTexts, Order_Reward)                                     \
    X(OrderTexts, Order_Cooldown)                                   \
    X(ManagerTexts, Manager_Title)                                  \
    X(ManagerTexts, Manager_Level)                                  \
    X(ManagerTexts, Manager_Cards)                                  \
    X(ManagerTexts, Manager_Buff)                                   \
    X(ManagerTexts, Manager_Locked)                                 \
    X(WorldChangeTexts, WorldChange_Title)                          \
    X(WorldChangeTexts, WorldChange_Locked)                         \
    X(WorldChangeTexts, WorldChange_NeedStar)                       \
    X(WorldChangeTexts, WorldChange_Current)                        \
    X(UpgradePanel_DairyFarm, UpgradePanel_DairyFarm_Title)         \
    X(UpgradePanel_DairyFarm, UpgradePanel_DairyFarm_Desc)          \
    X(UpgradePanel_DairyFarm2, UpgradePanel_DairyFarm2_Title)       \
    X(UpgradePanel_DairyFarm2, UpgradePanel_DairyFarm2_Desc)        \
    X(UpgradePanel_Storage, UpgradePanel_Storage_Title)             \
    X(UpgradePanel_Storage, UpgradePanel_Storage_Desc)              \
    X(UpgradePanel_Processing1, UpgradePanel_Processing1_Title)     \
    X(UpgradePanel_Processing1, UpgradePanel_Processing1_Desc)      \
    X(UpgradePanel_Processing2, UpgradePanel_Processing2_Title)     \
    X(UpgradePanel_Processing2, UpgradePanel_Processing2_Desc)      \
    X(UpgradePanel_Processing3, UpgradePanel_Processing3_Title)     \
    X(UpgradePanel_Processing3, UpgradePanel_Processing3_Desc)      \
    X(UpgradePanel_Soaking, UpgradePanel_Soaking_Title)             \
    X(UpgradePanel_Soaking, UpgradePanel_Soaking_Desc)              \
    X(UpgradePanel_Soaking2, UpgradePanel_Soaking2_Title)           \
    X(UpgradePanel_Soaking2, UpgradePanel_Soaking2_Desc)            \
    X(UpgradePanel_Ripening, UpgradePanel_Ripening_Title)           \
    X(UpgradePanel_Ripening, UpgradePanel_Ripening_Desc)            \
    X(UpgradePanel_Packing, UpgradePanel_Packing_Title)             \
    X(UpgradePanel_Packing, UpgradePanel_Packing_Desc)              \
    X(UpgradePanel_Tasting, UpgradePanel_Tasting_Title)             \
    X(UpgradePanel_Tasting, UpgradePanel_Tasting_Desc)              \
    X(UpgradePanel_Vault, UpgradePanel_Vault_Title)                 \
    X(UpgradePanel_Vault, UpgradePanel_Vault_Desc)                  \
    X(UpgradePanel_GeneratorRoom, UpgradePanel_GeneratorRoom_Title) \
    X(UpgradePanel_GeneratorRoom, UpgradePanel_GeneratorRoom_Desc)  \
    X(UpgradePanel_Parking, UpgradePanel_Parking_Title)             \
    X(UpgradePanel_Parking, UpgradePanel_Parking_Desc)              \
    X(PlaneADSTexts, PlaneADS_Title)                                \
    X(PlaneADSTexts, PlaneADS_Desc)                                 \
    X(MoneyADSTexts, MoneyADS_Title)                                \
    X(MoneyADSTexts, MoneyADS_Desc)                                 \
    X(TastingUnlockUITexts, TastingUnlock_Title)                    \
    X(TastingUnlockUITexts, TastingUnlock_Desc)                     \
    X(TastingUnlockUITexts, TastingUnlock_Building)                 \
    X(SceneTexts, Scene_Office)                                     \
    X(SceneTexts, Scene_OrderOffice)                                \
    X(SceneTexts, Scene_TownHall)                                   \
    X(SceneTexts, Scene_Workshop)                                   \
    X(SceneTexts, Scene_Warehouse)                                  \
    X(ADS_Customer, ADS_Customer_Title)                             \
    X(ADS_Customer, ADS_Customer_Desc)                              \
    X(ADS_Milk, ADS_Milk_Title)                                     \
    X(ADS_Milk, ADS_Milk_Desc)                                      \
    X(ADS_FlashScale, ADS_FlashScale_Title)                         \
    X(ADS_FlashScale, ADS_FlashScale_Desc)                          \
    X(NoviceGuideTexts, Guide_01)                                   \
    X(NoviceGuideTexts, Guide_02)                                   \
    X(NoviceGuideTexts, Guide_03)                                   \
    X(NoviceGuideTexts, Guide_04)                                   \
    X(NoviceGuideTexts, Guide_05)                                   \
    X(NoviceGuideTexts, Guide_06)                                   \
    X(NoviceGuideTexts, Guide_07)                                   \
    X(NoviceGuideTexts, Guide_08)                                   \
    X(NoviceGuideTexts, Guide_09)                                   \
    X(NoviceGuideTexts, NewFactoryGuide_01)                         \
    X(NoviceGuideTexts, NewFactoryGuide_02)                         \
    X(ADS_SpeedUp, ADS_SpeedUp_Title)                               \
    X(ADS_SpeedUp, ADS_SpeedUp_Desc)                                \
    X(OfflineTexts, Offline_Title)                                  \
    X(OfflineTexts, Offline_Desc)                                   \
    X(OfflineTexts, Offline_TimeAway)                               \
    X(OfficeTexts, Office_Title)                                    \
    X(OfficeTexts, Office_Desc)

namespace LanguageKeys {

// The # operator quotes the key as it is spelled, so X(ShopTexts, Shop_Title) becomes a constant
// Shop_Title holding "Shop_Title", and renaming the entry changes both the identifier and the text
// looked up in the packs. The list argument is dropped here and matters only to All(). Being
// inline, a constant may be defined in every source file that includes this header and still be
// one object; being constexpr, it is ready before any code runs at start-up.
#define DAIRY_SCENE_TEXT_KEY_(list, key) inline constexpr std::string_view key = #key;
// No separators are needed between the entries, because each expansion ends in its own semicolon.
// The helper macro is undefined right after this use, so it does not leak into the files that
// include this header, while the table macro stays defined for the source file to expand again.
DAIRY_SCENE_TEXT_KEYS(DAIRY_SCENE_TEXT_KEY_)
#undef DAIRY_SCENE_TEXT_KEY_

struct SceneKey {
    // Both views point at string literals, so a SceneKey owns nothing and can be copied freely.
    // The rows are filled by position, list first and key second; since both fields have the same
    // type, swapping them here would still compile and would quietly exchange the two names in
    // every row.
    std::string_view list;  // the Language_TextData list (or guide) that shows it
    std::string_view key;
};

// Every key above, in declaration order.
std::span<const SceneKey> All();

}  // namespace LanguageKeys
