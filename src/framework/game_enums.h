/*
 * Turns member lists into scoped enums and the tables that translate between their numbers and
 * names. Each list is a macro that does nothing until DAIRY_ENUM expands it twice, once for the
 * enum's members and once for its table entries, so an added or renamed member needs an edit in
 * one place. Inside a list the backslash joins the lines before comments are removed, so a //
 * comment there would swallow the rest of the list. Several enums reuse a member name or number
 * with another meaning, so a cast from one to another can change what a value says.
 */
#pragma once
// Enumerations shared across the game's subsystems.
//
// Numbers are fixed because configuration rows and saves hold them, and member names are stored as text
// (unlock keys, reward rows, chest rows, station object names), so each enumeration is declared once from a
// member list that also produces its exact name/value table (eng::EnumName / eng::EnumParse).
// Misspelt members are kept as they are stored.

#include "framework/dairy_enum.h"

// Currencies and reward kinds.
#define DAIRY_RESOURCES_TYPE(X, E) \
    X(E, None, 0)                  \
    X(E, Money, 1)                 \
    X(E, Coin, 2)                  \
    X(E, Diamond, 3)               \
    X(E, Ticket, 4)                \
    X(E, Electricity, 5)           \
    X(E, RareCard, 6)              \
    X(E, EpicCard, 7)              \
    X(E, FreeChest, 8)             \
    X(E, RareChest, 9)             \
    X(E, EpicChest, 10)            \
    X(E, Star, 11)                 \
    X(E, TimeMoney, 12)            \
    X(E, Achievement, 14)
// With the member macro as X, X(E, Money, 1) becomes "Money = 1,"; with the entry macro it becomes
// a table entry pairing ResourcesType::Money with its text. The number 13 has no member, so a loop
// from 0 to 14 meets a value without an entry. Because the underlying type is fixed, converting a
// stored 13 is still legal C++, and a switch over this type needs a path for such values.
DAIRY_ENUM(ResourcesType, int32_t, DAIRY_RESOURCES_TYPE);

// Kinds of factory area.
#define DAIRY_BAREA_TYPE(X, E) \
    X(E, Default, 0)           \
    X(E, Dairy, 1)             \
    X(E, Processing, 2)        \
    X(E, Soaking, 3)           \
    X(E, Ripening, 4)          \
    X(E, Parking, 5)           \
    X(E, Vault, 6)             \
    X(E, Generator, 7)         \
    X(E, Office, 8)            \
    X(E, Tasting, 9)           \
    X(E, Packing, 10)          \
    X(E, Storage, 11)          \
    X(E, FinishingDie, 12)     \
    X(E, Workshop, 998)        \
    X(E, OrderArea, 999)
// The number doubles as the hundreds part of BUnitType: Packing is 10 and its units run from 1001
// to 1099. Only 1 to 12 have units there; Default, Workshop and OrderArea have none. After 12 the
// numbers jump to 998, so an array indexed by them would be mostly empty.
DAIRY_ENUM(BAreaType, int32_t, DAIRY_BAREA_TYPE);

// Upgradable unit kinds: area x 100 + n, area x 100 + 99 the area's own row; the office (8) numbers its
// vehicles 8, vehicle digit (0 milk truck, 1 fork truck, 2 forklift, 3 order truck, 4 press forklift),
// attribute digit (1 speed, 2 number, 3 capacity).
#define DAIRY_BUNIT_TYPE(X, E)       \
    X(E, CowNumber, 101)             \
    X(E, MilkCrop, 102)              \
    X(E, RobotNumber, 103)           \
    X(E, RobotSpeed, 104)            \
    X(E, MilkCapacity, 105)          \
    X(E, Upgrade, 199)               \
    X(E, ProcessingIncome, 201)      \
    X(E, ProgressingSpeed, 202)      \
    X(E, ProgressingCount, 203)      \
    X(E, ProgressingStorage, 204)    \
    X(E, ProgressingUpgrade, 299)    \
    X(E, SoakingIncome, 301)         \
    X(E, SoakingSpeed, 302)          \
    X(E, SoakingUpgrade, 399)        \
    X(E, RipeningNumber, 401)        \
    X(E, RipeningSpeed, 402)         \
    X(E, RipeningIncome, 403)        \
    X(E, RipeningUpgrade, 499)       \
    X(E, ParkingNumber, 501)         \
    X(E, ParkingIncome, 502)         \
    X(E, ParkingUpgrade, 599)        \
    X(E, VaultIncome, 601)           \
    X(E, VaultUpgrade, 699)          \
    X(E, AltematorNumber, 701)       \
    X(E, BatteryNumber, 702)         \
    X(E, AlternatorRoomUpgrade, 799) \
    X(E, MilkTruckSpeed, 801)        \
    X(E, MilkTruckNumber, 802)       \
    X(E, MilkTruckCapacity, 803)     \
    X(E, ForkTruckSpeed, 811)        \
    X(E, ForkTruckNumber, 812)       \
    X(E, ForkTruckCapacity, 813)     \
    X(E, ForkliftSpeed, 821)         \
    X(E, ForkliftNumber, 822)        \
    X(E, ForkliftCapacity, 823)      \
    X(E, OrderTruckSpeed, 831)       \
    X(E, OrderTruckNumber, 832)      \
    X(E, PForkliftSpeed, 841)        \
    X(E, PForkliftNumber, 842)       \
    X(E, PForkliftCapacity, 843)     \
    X(E, TastingIncome, 901)         \
    X(E, TastingSpeed, 902)          \
    X(E, TastingUpgrade, 999)        \
    X(E, PackingIncome, 1001)        \
    X(E, PackingSpeed, 1002)         \
    X(E, PackingSlice, 1003)         \
    X(E, PackingEquipment, 1004)     \
    X(E, PackingStorage, 1005)       \
    X(E, PackingUpgrade, 1099)       \
    X(E, StorgeNumber, 1101)         \
    X(E, StorgeSpeed, 1102)          \
    X(E, StorgeUpgrade, 1199)        \
    X(E, DieIncome, 1201)            \
    X(E, DieSpeed, 1202)             \
    X(E, DieUpgrade, 1299)
// Integer division by 100 gives the BAreaType number: 1003 / 100 is 10, Packing. For an office
// unit the remainder splits again: 822 % 100 is 22, so vehicle 2 (forklift) and attribute 2
// (number). Outside the office the last digits share no meaning except 99: 102 is MilkCrop but 202
// is ProgressingSpeed. Some combinations do not exist: the office has no 899, and the order truck
// has no capacity member. TastingUpgrade and BAreaType::OrderArea are both 999, so a bare integer
// does not tell which enum it belongs to.
DAIRY_ENUM(BUnitType, int32_t, DAIRY_BUNIT_TYPE);

// Mission condition kinds.
#define DAIRY_MC_TYPE(X, E)                      \
    X(E, None, 0)                                \
    X(E, UnlockDairy, 1)                         \
    X(E, UpgradeDairy, 2)                        \
    X(E, UnlockDairyCows, 3)                     \
    X(E, UnlockDairyRobot, 4)                    \
    X(E, UpgradeDairyRobotSpeed, 5)              \
    X(E, UpgradeDairyEquipment, 6)               \
    X(E, UpgradeDairyCapacity, 7)                \
    X(E, UnlockProcessing, 8)                    \
    X(E, UpgradeProcessing, 9)                   \
    X(E, UpgradeProcessingEquipment, 10)         \
    X(E, UpgradeProcessingSpeed, 11)             \
    X(E, UpgradeProcessingCount, 12)             \
    X(E, UpgradeProcessingStorage, 13)           \
    X(E, UnlockSoaking, 14)                      \
    X(E, UpgradeSoaking, 15)                     \
    X(E, UpgradeSoakingEquipment, 16)            \
    X(E, UpgradeSoakingSpeed, 17)                \
    X(E, UpgradeRipening, 18)                    \
    X(E, UpgradeRipeningSpeed, 19)               \
    X(E, UpgradeRipeningIncome, 20)              \
    X(E, UnlockRipeningEquipment, 21)            \
    X(E, UpgradeParking, 22)                     \
    X(E, UnlockParkingSpaces, 23)                \
    X(E, UpgradeParkingCharge, 24)               \
    X(E, UpgradeFactoryVault, 25)                \
    X(E, UpgradeVaultIncome, 26)                 \
    X(E, GetTips, 27)                            \
    X(E, UpgradeAlternatorRoom, 28)              \
    X(E, UnlockBattery, 29)                      \
    X(E, UpgradeAlternator, 30)                  \
    X(E, UpgradeStorageRoom, 31)                 \
    X(E, UpgradeStorageCapacity, 32)             \
    X(E, UpgradeStorageSpeed, 33)                \
    X(E, UnlockPacking, 34)                      \
    X(E, UpgradePacking, 35)                     \
    X(E, UpgradePackingEquipment, 36)            \
    X(E, UpgradePackingSpeed, 37)                \
    X(E, UnlockPackingSlice, 38)                 \
    X(E, UnlockPackingEquipment, 39)             \
    X(E, UpgradePackingStorage, 40)              \
    X(E, UpgradeMilkTruckSpeed, 41)              \
    X(E, UnlockMilkTruck, 42)                    \
    X(E, UpgradeTruckCapacity, 43)               \
    X(E, UnlockForkTruck, 44)                    \
    X(E, UpgradeForkTruckSeed, 45)               \
    X(E, UpgradeForkTruckCapacity, 46)           \
    X(E, UpgradeForkliftSpeed, 47)               \
    X(E, UnlockeForklift, 48)                    \
    X(E, UpgradeForkliftCapacity, 49)            \
    X(E, UnlockDeliveryTruck, 50)                \
    X(E, UpgradeDeliveryTruckSpeed, 51)          \
    X(E, UpgradePForkliftSpeed, 52)              \
    X(E, UnlockePForklift, 53)                   \
    X(E, UpgradePForkliftCapacity, 54)           \
    X(E, UnlockTasting, 55)                      \
    X(E, UpgradeTasting, 56)                     \
    X(E, UpgradeTastingEnvironment, 57)          \
    X(E, UpgradeTastingSpeed, 58)                \
    X(E, UnlockPressing, 59)                     \
    X(E, UpgradePressing, 60)                    \
    X(E, UpgradePressingEquipment, 61)           \
    X(E, UpgradePressingSpeed, 62)               \
    X(E, EarnMoney, 63)                          \
    X(E, CompleteOrder, 64)                      \
    X(E, CompletedCheese, 65)                    \
    X(E, CompletedCollection_Customer, 66)       \
    X(E, CompletedCollection_Cheese, 67)         \
    X(E, CompletedCollection_CheeseHumorous, 68) \
    X(E, MissionComplete, 69)                    \
    X(E, UnlockWorkshop, 70)                     \
    X(E, CompletedWorkshopOrder, 71)
// The numbers run from 0 to 71 without a gap, so a new kind can take 72 at the end; inserting one
// in the middle and renumbering would make stored numbers point at other conditions. No formula
// links them to BUnitType: unlocking cows is 3 here, while CowNumber is 101 there.
DAIRY_ENUM(MCType, int32_t, DAIRY_MC_TYPE);

// The numbers rise along a mission's path, from locked to rewards collected, so reordering would
// break any comparison by size. Finished (3) and rewarded (4) are separate, so a reward still owed
// can be told from one already taken. There is no None: a zero-initialised state is NotUnLock.
#define DAIRY_MISSION_STATE(X, E)       \
    X(E, NotUnLock, 0)                  \
    X(E, NotAccept, 1)                  \
    X(E, HasAccepedButNoFinish, 2)      \
    X(E, HasFinishedButNoGetRewards, 3) \
    X(E, HasGotRewards, 4)
DAIRY_ENUM(MissionState, int32_t, DAIRY_MISSION_STATE);

// Badges of the badge manager.
#define DAIRY_RED_DOT_TAG(X, E) \
    X(E, None, 0)               \
    X(E, MunicipalRedDot, 1)    \
    X(E, HandBookRedDot, 2)     \
    X(E, MissionComplete, 3)    \
    X(E, OrderReward, 4)        \
    X(E, OrderFinishCD, 5)      \
    X(E, DirectorUpgrade, 6)    \
    X(E, ShopRedDot, 7)         \
    X(E, OfficeRedDot, 8)       \
    X(E, LeaderboardReward, 9)  \
    X(E, WorkshopRedDot, 10)
// MissionComplete is 3 here and 69 in MCType. The text is the same in both tables, so the number
// depends on which enum it is parsed as.
DAIRY_ENUM(RedDotTag, int32_t, DAIRY_RED_DOT_TAG);

// The blacklist row filed under Almost applies to every chest type.
#define DAIRY_CHEST_TYPE(X, E) \
    X(E, None, 0)              \
    X(E, Free, 1)              \
    X(E, Rare, 2)              \
    X(E, Epic, 3)              \
    X(E, Newbie, 4)            \
    X(E, Special, 5)           \
    X(E, Almost, 99999)
// Almost does not fit in 16 bits, so a narrower underlying type would not compile. ResourcesType
// numbers the first three chests 7 higher (FreeChest 8 against Free 1, EpicChest 10 against Epic
// 3), but the offset ends there: Newbie, 4, would land on 11, which is Star.
DAIRY_ENUM(ChestType, int32_t, DAIRY_CHEST_TYPE);

// None, Money and Coin have the same numbers as in ResourcesType, but the cards do not: RareCard
// is 3 here and 6 there, where 3 means Diamond. SpecifiedCard has no member of that name there at
// all, so converting a chest item needs a case for it.
#define DAIRY_CHEST_ITEM_TYPE(X, E) \
    X(E, None, 0)                   \
    X(E, Money, 1)                  \
    X(E, Coin, 2)                   \
    X(E, RareCard, 3)               \
    X(E, EpicCard, 4)               \
    X(E, SpecifiedCard, 5)
DAIRY_ENUM(ChestItemType, int32_t, DAIRY_CHEST_ITEM_TYPE);

// State of the chest screen's open button.
#define DAIRY_CHEST_STATUS(X, E) \
    X(E, Free, 0)                \
    X(E, Used, 1)                \
    X(E, Ads, 2)
// Free is 0, so a zero-initialised status reads as free, not as unset. It is unrelated to
// ChestType::Free, which is 1.
DAIRY_ENUM(ChestStatus, int32_t, DAIRY_CHEST_STATUS);

// Quality of a manager card.
#define DAIRY_DQUALITY(X, E) \
    X(E, None, 0)            \
    X(E, Rare, 1)            \
    X(E, Epic, 2)
// These numbers are one lower than the same names in ChestType: Rare is 1 here and 2 there, so
// casting a rare chest's type to a quality would yield Epic.
DAIRY_ENUM(DQuality, int32_t, DAIRY_DQUALITY);

// Manager ids. Members 1 to 13 are also the object names of the stations those managers serve.
#define DAIRY_DIR_ID_TO_AREA(X, E) \
    X(E, None, 0)                  \
    X(E, DairyFarm1, 1)            \
    X(E, DairyFarm2, 2)            \
    X(E, Storage, 3)               \
    X(E, Processing1, 4)           \
    X(E, Processing2, 5)           \
    X(E, Processing3, 6)           \
    X(E, Soaking1, 7)              \
    X(E, Soaking2, 8)              \
    X(E, Ripening, 9)              \
    X(E, Packing, 10)              \
    X(E, Tasting, 11)              \
    X(E, Ripening2, 12)            \
    X(E, Packing2, 13)             \
    X(E, OrderReduceCD, 101)       \
    X(E, OrderCoin, 102)           \
    X(E, OrderMoney, 103)          \
    X(E, CowMilk, 201)             \
    X(E, PackingStorage, 202)      \
    X(E, OrderMaterial, 203)       \
    X(E, WorkshopAch, 204)         \
    X(E, OfflineMoney, 205)        \
    X(E, ResDiamonds, 206)         \
    X(E, WorkshopStorage, 301)     \
    X(E, WorkshopOrderTime, 302)   \
    X(E, WorkshopReduceNeed, 303)
// Ripening2 (12) and Packing2 (13) do not follow their first stations (9 and 10), so adding 1 to
// an id does not reach the next station of the same kind: Ripening + 1 is Packing. The ids are not
// BAreaType numbers either; Storage is 3 here and 11 there. The station-name rule ends at 13, so
// code that finds objects by member name has to leave out None and the ids from 101 up.
DAIRY_ENUM(DirIDToArea, int32_t, DAIRY_DIR_ID_TO_AREA);

// Bubbles shown over workers and vehicles.
#define DAIRY_EMOJI_TYPE(X, E) \
    X(E, normal, 0)            \
    X(E, needShelf, 1)         \
    X(E, soakingFull, 2)       \
    X(E, vomit, 3)             \
    X(E, joy, 4)               \
    X(E, needPackage_1, 5)     \
    X(E, needPackage_2, 6)     \
    X(E, needMilkStorage, 7)   \
    X(E, needMilk_Lack, 8)     \
    X(E, needMilk_TimeOut, 9)  \
    X(E, lazy, 10)             \
    X(E, tasteWell, 11)        \
    X(E, needParkingSpace, 12) \
    X(E, mad, 13)              \
    X(E, whistle, 14)          \
    X(E, frivolous, 15)        \
    X(E, Swear, 16)            \
    X(E, shelfFull, 17)
// The table takes the text exactly as spelt in the list, so case matters when adding or renaming:
// Swear starts with a capital, the other members do not. There is no None, so a zero-initialised
// value is normal.
DAIRY_ENUM(EmojiType, int32_t, DAIRY_EMOJI_TYPE);

// Which speed pair of the vehicle configuration a unit takes.
#define DAIRY_SPEED_TYPE(X, E) \
    X(E, None, 0)              \
    X(E, MilkCar, 1)           \
    X(E, FeedSpeed, 2)         \
    X(E, ForkTruck, 3)         \
    X(E, DieforkTruck, 4)      \
    X(E, AutoForklift, 5)      \
    X(E, TruckWorker, 6)
// ForkTruck is 3 here but 1 in OfficeItemType and vehicle digit 1 in BUnitType, so choosing a
// speed pair from either of those needs a mapping.
DAIRY_ENUM(SpeedType, int32_t, DAIRY_SPEED_TYPE);

// Activity of a moving unit.
#define DAIRY_ASTATUS(X, E) \
    X(E, None, 0)           \
    X(E, Idle, 1)           \
    X(E, Work, 2)           \
    X(E, Move, 3)           \
    X(E, Wait, 4)           \
    X(E, Stroll, 5)         \
    X(E, Lazy, 6)
// None (0) is separate from Idle (1), so a zero-initialised status does not compare equal to idle.
DAIRY_ENUM(AStatus, int32_t, DAIRY_ASTATUS);

// The office vehicle kind an office trigger stands for.
#define DAIRY_OFFICE_ITEM_TYPE(X, E) \
    X(E, MilkTruck, 0)               \
    X(E, ForkTruck, 1)               \
    X(E, ForkLift, 2)                \
    X(E, ForkLift_2, 3)              \
    X(E, OrderCart, 4)               \
    X(E, FeedRobot, 5)
// The first three numbers equal the vehicle digit of BUnitType, so 800 + 10 x 1 + 1 gives 811,
// ForkTruckSpeed. The match stops there: ForkLift_2 is 3, but 831 is OrderTruckSpeed; OrderCart is
// 4, but 841 is PForkliftSpeed; and FeedRobot, 5, has no 85x member.
DAIRY_ENUM(OfficeItemType, int32_t, DAIRY_OFFICE_ITEM_TYPE);

// Kinds of positional sound.
#define DAIRY_AUDIO_SOURCE_TYPE(X, E) \
    X(E, None, 0)                     \
    X(E, Clean, 1)                    \
    X(E, PlaneMove, 2)                \
    X(E, Laminator_Steam, 3)          \
    X(E, MilkTruck, 4)                \
    X(E, Cow, 5)                      \
    X(E, LiquidFlow, 6)               \
    X(E, Alternator, 7)               \
    X(E, MilkPipe, 8)                 \
    X(E, Laminator_Work, 9)           \
    X(E, Crane, 10)                   \
    X(E, packageRobot, 11)
DAIRY_ENUM(AudioSourceType, int32_t, DAIRY_AUDIO_SOURCE_TYPE);

// Format argument of the offer dispatcher behind the reward gate.
#define DAIRY_ADS_TYPE(X, E) \
    X(E, None, 0)            \
    X(E, Interstitial, 1)    \
    X(E, Banner, 2)          \
    X(E, Reward, 3)
DAIRY_ENUM(AdsType, int32_t, DAIRY_ADS_TYPE);

// Timed reward offers of the heads-up display; Ads_FlashScale clears order cooldowns.
#define DAIRY_ADS_TAG(X, E) \
    X(E, Ads_Usual, 0)      \
    X(E, Ads_SpeedFast, 1)  \
    X(E, Ads_Milk, 2)       \
    X(E, Ads_FlashScale, 3) \
    X(E, Ads_VIPCash, 4)
// The Ads_ prefix is part of the name in the table. Zero is a real offer, Ads_Usual, so it cannot
// stand for "no offer".
DAIRY_ENUM(ADSTag, int32_t, DAIRY_ADS_TAG);

// Buildings that open after a waiting time.
#define DAIRY_UNLOCK_BUILDING_TYPE(X, E) \
    X(E, Tasting, 0)                     \
    X(E, WorkShop, 1)
// WorkShop has a capital S, unlike BAreaType::Workshop, so the name of one does not match the
// other. The numbers differ too: Tasting is 0 here and 9 there.
DAIRY_ENUM(UnlockBuildingType, int32_t, DAIRY_UNLOCK_BUILDING_TYPE);

// Ingredient kinds of the food workshop.
#define DAIRY_WORKSHOP_RES(X, E) \
    X(E, None, 0)                \
    X(E, Cheese, 1)              \
    X(E, SideDishes, 2)          \
    X(E, Seasoning, 3)
DAIRY_ENUM(WorkshopRes, int32_t, DAIRY_WORKSHOP_RES);

#define DAIRY_ORDER_TYPE(X, E) \
    X(E, None, 0)              \
    X(E, FixedOrder, 1)        \
    X(E, SelectedOrder, 2)
DAIRY_ENUM(OrderType, int32_t, DAIRY_ORDER_TYPE);

// Show/hide groups.
#define DAIRY_HS_STATUS(X, E) \
    X(E, None, 0)             \
    X(E, Show, 1)             \
    X(E, Hide, 2)
// Three states, not a bool: true would convert to Show (1), but false would become None (0), not
// Hide (2).
DAIRY_ENUM(HSStatus, int32_t, DAIRY_HS_STATUS);

#define DAIRY_HS_TAG(X, E) \
    X(E, None, 0)          \
    X(E, PanelButton, 1)
DAIRY_ENUM(HSTag, int32_t, DAIRY_HS_TAG);

// Scene, page and screen ids of the action-centre camera framework.
#define DAIRY_SCENE_TYPE(X, E) \
    X(E, Null, 0)              \
    X(E, Main, 1)
DAIRY_ENUM(SceneType, int32_t, DAIRY_SCENE_TYPE);

#define DAIRY_PAGE_TYPE(X, E) \
    X(E, Null, 0)             \
    X(E, Main, 1)
// PageType has the same members and numbers as SceneType but is a separate scoped type, so the
// compiler rejects a page id passed where a scene id is expected.
DAIRY_ENUM(PageType, int32_t, DAIRY_PAGE_TYPE);

// Total is 0, an id like the others and not a count of the screens. The numbered screens match
// their suffix, so Screen_2 is 2.
#define DAIRY_SCREEN_TYPE(X, E) \
    X(E, Total, 0)              \
    X(E, Screen_1, 1)           \
    X(E, Screen_2, 2)
DAIRY_ENUM(ScreenType, int32_t, DAIRY_SCREEN_TYPE);
