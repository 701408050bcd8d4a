/*
 * Guards the name and number tables of the game's enums, because both are stored outside the code
 * and a changed one would make old data read wrongly. A generic round trip covers the listed
 * enums, exact sizes catch a member added to or dropped from the long lists, and a hand-written
 * table fixes single numbers that the round trip would accept at any value. The last test settles
 * how text is parsed.
 */
#include "framework/game_enums.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/math_util_lite.h"

namespace {

// Every member parses back from its name, and no two members share a name or a number.
template <typename E>
void ExpectExactTable(const char* enumName) {
    std::set<std::string_view> names;
    std::set<long long> values;
    for (const auto& entry : eng::EnumTable<E>::entries) {
        // The second part of insert's result is false when the element was already there, so a
        // repeated name or number fails at the member that repeats it.
        EXPECT_TRUE(names.insert(entry.name).second) << enumName << " repeats " << entry.name;
        EXPECT_TRUE(values.insert(static_cast<long long>(entry.value)).second)
            << enumName << "::" << entry.name;
        // Both directions are needed, since one lookup could work while the other fails. The parse
        // returns an optional, and comparing it directly makes an unknown name a failed check
        // rather than a read of an empty value.
        EXPECT_EQ(eng::EnumParse<E>(entry.name), entry.value) << enumName << "::" << entry.name;
        EXPECT_EQ(eng::EnumName(entry.value), entry.name) << enumName;
    }
}

// An enum is covered only if it is listed here, so a new one needs its own line. The string is
// used in failure messages alone.
TEST(GameEnums, EveryTableRoundTrips) {
    ExpectExactTable<ResourcesType>("ResourcesType");
    ExpectExactTable<BAreaType>("BAreaType");
    ExpectExactTable<BUnitType>("BUnitType");
    ExpectExactTable<MCType>("MCType");
    ExpectExactTable<MissionState>("MissionState");
    ExpectExactTable<RedDotTag>("RedDotTag");
    ExpectExactTable<ChestType>("ChestType");
    ExpectExactTable<ChestItemType>("ChestItemType");
    ExpectExactTable<ChestStatus>("ChestStatus");
    ExpectExactTable<DQuality>("DQuality");
    ExpectExactTable<DirIDToArea>("DirIDToArea");
    ExpectExactTable<EmojiType>("EmojiType");
    ExpectExactTable<SpeedType>("SpeedType");
    ExpectExactTable<AStatus>("AStatus");
    ExpectExactTable<OfficeItemType>("OfficeItemType");
    ExpectExactTable<AudioSourceType>("AudioSourceType");
    ExpectExactTable<AdsType>("AdsType");
    ExpectExactTable<ADSTag>("ADSTag");
    ExpectExactTable<UnlockBuildingType>("UnlockBuildingType");
    ExpectExactTable<WorkshopRes>("WorkshopRes");
    ExpectExactTable<OrderType>("OrderType");
    ExpectExactTable<HSStatus>("HSStatus");
    ExpectExactTable<HSTag>("HSTag");
    ExpectExactTable<SceneType>("SceneType");
    ExpectExactTable<PageType>("PageType");
    ExpectExactTable<ScreenType>("ScreenType");
    ExpectExactTable<PlaneType>("PlaneType");
    ExpectExactTable<EaseType>("EaseType");
}

// A member added on purpose means changing its count here. For EaseType the table of curves in the
// easing test has to grow as well.
TEST(GameEnums, MemberCountsOfTheLongLists) {
    EXPECT_EQ(eng::EnumTable<BUnitType>::entries.size(), 55u);
    EXPECT_EQ(eng::EnumTable<MCType>::entries.size(), 72u);
    EXPECT_EQ(eng::EnumTable<EaseType>::entries.size(), 32u);
    EXPECT_EQ(eng::EnumTable<DirIDToArea>::entries.size(), 26u);
    EXPECT_EQ(eng::EnumTable<EmojiType>::entries.size(), 18u);
    // MCType and EaseType are numbered densely in declared order.
    int i = 0;
    // The counter is the expected number, so a member inserted in the middle or moved fails here
    // even though names and numbers stay unique. With 72 members the last one has to be 71.
    for (const auto& entry : eng::EnumTable<MCType>::entries) EXPECT_EQ(static_cast<int>(entry.value), i++);
    i = 0;
    for (const auto& entry : eng::EnumTable<EaseType>::entries) EXPECT_EQ(static_cast<int>(entry.value), i++);
}

// -1 when the name is not a member.
template <typename E>
int NumberOf(std::string_view name) {
    // Expected numbers in the table below are all positive, so -1 can't pass for one of them. Text
    // made of digits parses as a number and would not give -1 just for being no name.
    auto value = eng::EnumParse<E>(name);
    return value ? static_cast<int>(*value) : -1;
}

// Stored names and numbers where a slip would be easy: gaps, block starts and misspellings.
TEST(GameEnums, StoredNamesKeepTheirNumbers) {
    // The name field only labels a failure; the lookup is done by the string passed to NumberOf in
    // the same row, so both have to be changed together.
    struct Case {
        std::string name;
        int value;
        int parsed;
    };
    // The spellings are part of the stored data: StorgeNumber or AltematorNumber put into correct
    // English would no longer match what was written before, and the lookup would give -1.
    const Case cases[] = {
        {"ResourcesType::Achievement", 14, NumberOf<ResourcesType>("Achievement")},
        {"ResourcesType::TimeMoney", 12, NumberOf<ResourcesType>("TimeMoney")},
        {"BAreaType::FinishingDie", 12, NumberOf<BAreaType>("FinishingDie")},
        {"BAreaType::Workshop", 998, NumberOf<BAreaType>("Workshop")},
        {"BAreaType::OrderArea", 999, NumberOf<BAreaType>("OrderArea")},
        {"BUnitType::ProgressingSpeed", 202, NumberOf<BUnitType>("ProgressingSpeed")},
        {"BUnitType::AltematorNumber", 701, NumberOf<BUnitType>("AltematorNumber")},
        {"BUnitType::OrderTruckNumber", 832, NumberOf<BUnitType>("OrderTruckNumber")},
        {"BUnitType::PForkliftCapacity", 843, NumberOf<BUnitType>("PForkliftCapacity")},
        {"BUnitType::TastingUpgrade", 999, NumberOf<BUnitType>("TastingUpgrade")},
        {"BUnitType::StorgeNumber", 1101, NumberOf<BUnitType>("StorgeNumber")},
        {"BUnitType::DieUpgrade", 1299, NumberOf<BUnitType>("DieUpgrade")},
        {"MCType::UpgradeForkTruckSeed", 45, NumberOf<MCType>("UpgradeForkTruckSeed")},
        {"MCType::UnlockeForklift", 48, NumberOf<MCType>("UnlockeForklift")},
        {"MCType::EarnMoney", 63, NumberOf<MCType>("EarnMoney")},
        {"MCType::CompletedCheese", 65, NumberOf<MCType>("CompletedCheese")},
        {"ChestType::Almost", 99999, NumberOf<ChestType>("Almost")},
        {"DirIDToArea::Packing2", 13, NumberOf<DirIDToArea>("Packing2")},
        {"DirIDToArea::OrderMoney", 103, NumberOf<DirIDToArea>("OrderMoney")},
        {"DirIDToArea::ResDiamonds", 206, NumberOf<DirIDToArea>("ResDiamonds")},
        {"DirIDToArea::WorkshopReduceNeed", 303, NumberOf<DirIDToArea>("WorkshopReduceNeed")},
        {"EmojiType::Swear", 16, NumberOf<EmojiType>("Swear")},
        {"AudioSourceType::packageRobot", 11, NumberOf<AudioSourceType>("packageRobot")},
        {"RedDotTag::WorkshopRedDot", 10, NumberOf<RedDotTag>("WorkshopRedDot")},
        {"MissionState::HasAccepedButNoFinish", 2, NumberOf<MissionState>("HasAccepedButNoFinish")},
        {"EaseType::easeInOutElastic", 31, NumberOf<EaseType>("easeInOutElastic")},
    };
    for (const auto& c : cases) EXPECT_EQ(c.parsed, c.value) << c.name;
}

// Unlock keys and reward rows are written with the member name; numbers from older rows still parse.
TEST(GameEnums, NamesAreCaseSensitiveAndNumbersParse) {
    EXPECT_EQ(eng::EnumName(BAreaType::Processing), "Processing");
    EXPECT_FALSE(eng::EnumParse<BAreaType>("processing").has_value());
    // A number in text form gives the member with that value, here 3 for Diamond, while the
    // misspelt name below gives an empty optional instead of some default member.
    EXPECT_EQ(eng::EnumParse<ResourcesType>("3"), ResourcesType::Diamond);
    EXPECT_FALSE(eng::EnumParse<ChestItemType>("Diamona").has_value());
}

}  // namespace
